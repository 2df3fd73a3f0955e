#pragma once
// A hub that writes down every event of a parse as a short string, so that a test can
// compare a whole event sequence with a table.
//
//   pseudo tokens      [START] [END] [GROUP_BEGIN] [GROUP_END] [LIST_BEGIN] [LIST_END]
//                      [BLOCK_BEGIN] [BLOCK_END] [BATCH_END] [COMPLETED]
//   tokens             NAME'text'           "commit"'COMMIT', WS' ', EOF''
//                      with positions:      NAME'text'@line:column
//   errors             error line:column message, error message
//   invalid characters invalid line:column c
//   breakdown events   B56
//   suggestions        S[select |insert |...]   (one entry per group)
//   clear suggestions  C

#include "Dialects.hpp"
#include "ParserEventController.hpp"

#include <string>
#include <vector>

class RecordingHub : public ParserEventController {
public:
    explicit RecordingHub(const db2::Dialect& dialect, bool withPositions = false)
        : dialect(dialect), withPositions(withPositions)
    {
    }

    void DeliverToken(antlr::RefToken& token) override;
    void Error(const std::string& text) override;
    void Error(int line, int column, const std::string& message) override;
    void Error(int line, int column, const char& character) override;
    void DeliverSuggestion(const std::string& text, bool first) override;
    void ClearSuggestions() override;
    void FireBreakdownEvent(long id) override;

    std::vector<std::string> events;
    std::vector<antlr::RefToken> tokens;

    std::string renderToken(const antlr::RefToken& token) const;

private:
    const db2::Dialect& dialect;
    bool withPositions;
};

// Parses `script` in `dialect` and returns every event.
std::vector<std::string> parseEvents(const db2::Dialect& dialect, const std::string& script,
                                     const std::string& batchSeparator = "",
                                     bool withPositions = false);

// Runs only the lexer and returns its tokens and reports, up to the end of input.
std::vector<std::string> lexEvents(const db2::Dialect& dialect, const std::string& script,
                                   const std::string& batchSeparator = "",
                                   bool withPositions = false);

// The four dialects, for tests that hold in each.
const std::vector<const db2::Dialect*>& allDialects();

// One line per event, for readable failure messages.
std::string joinEvents(const std::vector<std::string>& events);
