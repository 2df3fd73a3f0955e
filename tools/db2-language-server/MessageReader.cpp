#include "MessageReader.hpp"

#include "LanguageServer.hpp"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace db2lsp {
namespace {

constexpr char kHeaderName[] = "content-length:";
constexpr std::size_t kHeaderNameSize = sizeof kHeaderName - 1;

// Where the header's name starts in `line`, in any letter case; npos if nowhere.  A
// header after the remains of a message sent without one is still found.
std::size_t findHeaderName(const std::string& line)
{
    std::string lower(line);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find(kHeaderName);
}

// The value of a Content-Length header: digits between optional blanks; -1 if it is
// anything else.
long long parseLength(const std::string& value)
{
    std::size_t i = value.find_first_not_of(" \t");
    if (i == std::string::npos || !std::isdigit(static_cast<unsigned char>(value[i])))
        return -1;
    long long length = 0;
    for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i) {
        if (length > (1LL << 50))
            return -1;
        length = length * 10 + (value[i] - '0');
    }
    return value.find_first_not_of(" \t", i) == std::string::npos ? length : -1;
}

}  // namespace

bool MessageReader::readLine(std::string& line, bool& tooLong)
{
    line.clear();
    tooLong = false;
    std::streambuf& buffer = *in.rdbuf();
    for (;;) {
        const int c = buffer.sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return !line.empty();
        }
        if (c == '\n')
            break;
        if (line.size() == kMaxHeaderLine) {
            tooLong = true;
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

bool MessageReader::skipInput(unsigned long long bytes)
{
    char buffer[64 * 1024];
    while (bytes > 0) {
        const std::streamsize part = static_cast<std::streamsize>(std::min<unsigned long long>(bytes, sizeof buffer));
        in.read(buffer, part);
        if (in.gcount() != part)
            return false;
        bytes -= static_cast<unsigned long long>(part);
    }
    return true;
}

bool MessageReader::skipToHeader()
{
    std::streambuf& buffer = *in.rdbuf();
    std::size_t matched = 0;
    for (;;) {
        const int c = buffer.sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return false;
        }
        const char lower = static_cast<char>(std::tolower(c));
        // The name's first letter occurs in it only once: a mismatch starts afresh here.
        if (lower == kHeaderName[matched])
            ++matched;
        else
            matched = lower == kHeaderName[0] ? 1 : 0;
        if (matched == kHeaderNameSize)
            return true;
    }
}

MessageReader::Result MessageReader::next(std::string& body, std::string& problem)
{
    // What the last refusal left to skip: the client has its answer before the reader
    // waits for the rest.
    if (skipBody > 0) {
        const unsigned long long skip = skipBody;
        skipBody = 0;
        if (!skipInput(skip))
            return Result::End;
    }
    if (skipToNext) {
        skipToNext = false;
        if (!skipToHeader())
            return Result::End;
        resumeInHeader = true;
    }
    long long length = -1;
    bool any = false;
    bool bad = false;
    std::string line;
    bool tooLong = false;
    // Headers up to an empty line; only Content-Length matters.
    for (;;) {
        if (resumeInHeader) {
            resumeInHeader = false;
            if (!readLine(line, tooLong))
                return Result::End;
            line.insert(0, kHeaderName);
        } else if (!readLine(line, tooLong)) {
            return Result::End;
        }
        if (line.empty() && !tooLong) {
            if (any)
                break;
            continue;
        }
        if (tooLong) {
            problem = "a header line of more than " + std::to_string(kMaxHeaderLine) + " bytes";
            skipToNext = true;
            return Result::Unreadable;
        }
        any = true;
        const std::size_t name = findHeaderName(line);
        if (name != std::string::npos) {
            length = parseLength(line.substr(name + kHeaderNameSize));
            if (length < 0)
                bad = true;
        }
    }
    if (bad || length < 0) {
        // What follows is a body of unknown length: the next message starts at the
        // next Content-Length header.
        problem = "a message without a valid Content-Length header";
        skipToNext = true;
        return Result::Unreadable;
    }
    if (static_cast<unsigned long long>(length) > maxBody) {
        skipBody = static_cast<unsigned long long>(length);
        problem = "a message of " + std::to_string(length) + " bytes is too big (at most " +
                  std::to_string(maxBody) + ")";
        return Result::Unreadable;
    }
    body.assign(static_cast<std::size_t>(length), '\0');
    if (length > 0 && !in.read(body.data(), length))
        return Result::End;
    return Result::Message;
}

void serve(std::istream& in, LanguageServer& server, std::size_t maxBody)
{
    MessageReader reader(in, maxBody);
    std::string body;
    std::string problem;
    while (!server.exitRequested()) {
        switch (reader.next(body, problem)) {
        case MessageReader::Result::End:
            return;
        case MessageReader::Result::Unreadable:
            server.reportUnreadable(problem);
            break;
        case MessageReader::Result::Message:
            server.handle(body);
            break;
        }
    }
}

}  // namespace db2lsp
