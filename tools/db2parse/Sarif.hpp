#pragma once
// A SARIF 2.1.0 log of the errors of the scripts checked in one run of the tool: one
// run, one result per error with the region of the token it names, and a
// notification per script that could not be read.

#include "ParserEventController.hpp"

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace db2tool {

// Gathers the errors of one parse, each with the length of the token at its position
// (the parser names a token it did not match before delivering it).
class ErrorRecorder : public ParserEventController {
public:
    struct Entry {
        int line = 0;    // from 1; 0 for an error without a position
        int column = 0;  // from 1
        std::string message;
        bool invalidCharacter = false;
        std::size_t length = 0;  // of the token there, 0 when none starts there
    };

    void DeliverToken(antlr::RefToken& token) override;
    void Error(const std::string& text) override;
    void Error(int line, int column, const std::string& message) override;
    void Error(int line, int column, const char& character) override;

    const std::vector<Entry>& errors() const { return entries; }

private:
    std::vector<Entry> entries;
    std::size_t unmatched = 0;  // entries before this one have had their token
};

class SarifLog {
public:
    explicit SarifLog(std::string toolVersion);
    ~SarifLog();

    // The errors of a script whose text (as parsed) is `text`; `name` as given on the
    // command line, or "-" for standard input.
    void addScript(const std::string& name, const std::string& text, const std::vector<ErrorRecorder::Entry>& errors);
    void addUnreadable(const std::string& name, const std::string& why);
    void write(std::ostream& out) const;

private:
    struct Data;
    std::unique_ptr<Data> data;
};

}  // namespace db2tool
