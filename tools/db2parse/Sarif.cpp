#include "Sarif.hpp"

#include "EventWriter.hpp"
#include "TextIndex.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace db2tool {

using json = nlohmann::ordered_json;

namespace {

constexpr const char* kSyntaxError = "syntax-error";
constexpr const char* kInvalidCharacter = "invalid-character";

// A file name as a relative or absolute URI reference: bytes outside the unreserved
// set and the path's own delimiters are percent-encoded (a colon too, which would
// otherwise read as a scheme).
std::string uriReference(const std::string& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string uri;
    for (unsigned char c : path) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            std::string("-._~/!$&'()*+,;=@").find(static_cast<char>(c)) != std::string::npos) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

json artifact(const std::string& name)
{
    if (name == "-")
        return {{"description", {{"text", "standard input"}}}};
    return {{"uri", uriReference(name)}};
}

}  // namespace

// ---- ErrorRecorder ----

void ErrorRecorder::DeliverToken(antlr::RefToken& token)
{
    // Pseudo tokens and the end of input stand where a real token does.
    if (unmatched == entries.size() || token->getType() <= 0 || token->getText().empty())
        return;
    const int line = token->getLine();
    const int column = token->getColumn();
    for (; unmatched < entries.size(); ++unmatched) {
        Entry& entry = entries[unmatched];
        if (entry.line > line || (entry.line == line && entry.column > column))
            return;  // still ahead
        if (entry.line == line && entry.column == column && !entry.invalidCharacter)
            entry.length = token->getText().size();
    }
}

void ErrorRecorder::Error(const std::string& text)
{
    entries.push_back(Entry{0, 0, text, false, 0});
}

void ErrorRecorder::Error(int line, int column, const std::string& message)
{
    entries.push_back(Entry{line, column, message, false, 0});
}

void ErrorRecorder::Error(int line, int column, const char& character)
{
    // The lexer counts this column from 0; the character is one byte.
    entries.push_back(Entry{line, column + 1, "invalid character " + describeCharacter(character), true, 1});
}

// ---- SarifLog ----

struct SarifLog::Data {
    std::string version;
    json results = json::array();
    json notifications = json::array();
};

SarifLog::SarifLog(std::string toolVersion) : data(std::make_unique<Data>())
{
    data->version = std::move(toolVersion);
}

SarifLog::~SarifLog() = default;

void SarifLog::addScript(const std::string& name, const std::string& text,
                         const std::vector<ErrorRecorder::Entry>& errors)
{
    const TextIndex index(text);
    for (const ErrorRecorder::Entry& error : errors) {
        json physical{{"artifactLocation", artifact(name)}};
        if (error.line > 0) {
            // Editors' columns: UTF-16 code units from 1, a tab one column.
            const std::size_t start = index.offsetOfColumn(error.line, error.column);
            const std::size_t end = std::min(text.size(), start + std::max<std::size_t>(error.length, 1));
            const LspPosition from = index.position(start);
            const LspPosition to = index.position(end);
            json region{{"startLine", from.line + 1}, {"startColumn", from.character + 1}};
            if (to.line > from.line || to.character > from.character) {
                region["endLine"] = to.line + 1;
                region["endColumn"] = to.character + 1;
            }
            physical["region"] = region;
        }
        data->results.push_back({{"ruleId", error.invalidCharacter ? kInvalidCharacter : kSyntaxError},
                                 {"ruleIndex", error.invalidCharacter ? 1 : 0},
                                 {"level", "error"},
                                 {"message", {{"text", error.message}}},
                                 {"locations", json::array({{{"physicalLocation", physical}}})}});
    }
}

void SarifLog::addUnreadable(const std::string& name, const std::string& why)
{
    data->notifications.push_back({{"level", "error"},
                                   {"message", {{"text", why}}},
                                   {"locations", json::array({{{"physicalLocation", {{"artifactLocation", artifact(name)}}}}})}});
}

void SarifLog::write(std::ostream& out) const
{
    const json rules = json::array(
        {{{"id", kSyntaxError},
          {"name", "SyntaxError"},
          {"shortDescription", {{"text", "The script does not follow the DB2 SQL syntax of the chosen version."}}},
          {"defaultConfiguration", {{"level", "error"}}}},
         {{"id", kInvalidCharacter},
          {"name", "InvalidCharacter"},
          {"shortDescription", {{"text", "A character that no DB2 SQL token may hold."}}},
          {"defaultConfiguration", {{"level", "error"}}}}});
    json invocation{{"executionSuccessful", data->notifications.empty()}};
    if (!data->notifications.empty())
        invocation["toolExecutionNotifications"] = data->notifications;
    const json log{
        {"$schema", "https://docs.oasis-open.org/sarif/sarif/v2.1.0/errata01/os/schemas/sarif-schema-2.1.0.json"},
        {"version", "2.1.0"},
        {"runs", json::array({{{"tool", {{"driver", {{"name", "db2parse"}, {"version", data->version}, {"rules", rules}}}}},
                               {"invocations", json::array({invocation})},
                               {"columnKind", "utf16CodeUnits"},
                               {"results", data->results}}})}};
    out << log.dump(2, ' ', false, json::error_handler_t::replace) << '\n';
}

}  // namespace db2tool
