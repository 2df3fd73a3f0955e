#pragma once
// The transport of the language server: messages framed by a Content-Length header,
// read from a byte stream in bounded memory.

#include <cstddef>
#include <istream>
#include <string>

namespace db2lsp {

class LanguageServer;

// Bodies bigger than this are skipped unread rather than held in memory.
inline constexpr std::size_t kMaxMessageBody = 64u << 20;
// A header line longer than this is not a header.
inline constexpr std::size_t kMaxHeaderLine = 8 * 1024;

class MessageReader {
public:
    explicit MessageReader(std::istream& in, std::size_t maxBody = kMaxMessageBody) : in(in), maxBody(maxBody) {}

    enum class Result {
        Message,     // `body` holds the next message
        Unreadable,  // `problem` says why; the next call goes on to the next message
        End,         // the input ended
    };
    Result next(std::string& body, std::string& problem);

private:
    // Reads a header line into `line` (at most kMaxHeaderLine bytes kept); false at the
    // end of input.
    bool readLine(std::string& line, bool& tooLong);
    // Skips input up to and including the next "Content-Length:" (in any letter case);
    // false at the end of input.
    bool skipToHeader();
    // Skips `bytes` bytes of input; false if it ends first.
    bool skipInput(unsigned long long bytes);

    std::istream& in;
    std::size_t maxBody;
    // The next header line's start was read by skipToHeader.
    bool resumeInHeader = false;
    // Left to skip by the last refusal: a body's bytes, or everything up to a header.
    unsigned long long skipBody = 0;
    bool skipToNext = false;
};

// Hands every message of `in` to `server` until the input ends or the client asks to
// exit.
void serve(std::istream& in, LanguageServer& server, std::size_t maxBody = kMaxMessageBody);

}  // namespace db2lsp
