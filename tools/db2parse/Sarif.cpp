#include "Sarif.hpp"

#include "EventWriter.hpp"
#include "TextIndex.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace db2tool {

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

// JSON written as it goes, laid out as the JSON library lays out a document with an
// indent of two: the log is built of the tool's own records rather than of the
// library's values, whose destructors allocate (a failure there ends the process
// instead of the run).
class PrettyJson {
public:
    explicit PrettyJson(std::string& out) : out(out) {}

    PrettyJson& beginObject() { return open('{'); }
    PrettyJson& endObject() { return close('}'); }
    PrettyJson& beginArray() { return open('['); }
    PrettyJson& endArray() { return close(']'); }
    // The name of the next member of the object open now.
    PrettyJson& key(const char* name)
    {
        element();
        out += '"';
        out += name;
        out += "\": ";
        keyed = true;
        return *this;
    }
    PrettyJson& string(const std::string& value)
    {
        element();
        out += nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return *this;
    }
    PrettyJson& number(long long value)
    {
        element();
        out += std::to_string(value);
        return *this;
    }
    PrettyJson& boolean(bool value)
    {
        element();
        out += value ? "true" : "false";
        return *this;
    }

private:
    // Before a value or a key: a value after its key stays on the key's line.
    void element()
    {
        if (keyed) {
            keyed = false;
            return;
        }
        if (depth == 0)
            return;
        out += empty ? "\n" : ",\n";
        empty = false;
        out.append(static_cast<std::size_t>(depth) * 2, ' ');
    }
    PrettyJson& open(char bracket)
    {
        element();
        out += bracket;
        ++depth;
        empty = true;
        return *this;
    }
    PrettyJson& close(char bracket)
    {
        --depth;
        if (!empty) {
            out += '\n';
            out.append(static_cast<std::size_t>(depth) * 2, ' ');
        }
        out += bracket;
        empty = false;
        return *this;
    }

    std::string& out;
    int depth = 0;
    bool empty = true;   // nothing written yet in the object or array open now
    bool keyed = false;  // a key was written and waits for its value
};

void writeArtifact(PrettyJson& json, const std::string& name)
{
    json.key("artifactLocation").beginObject();
    if (name == "-")
        json.key("description").beginObject().key("text").string("standard input").endObject();
    else
        json.key("uri").string(uriReference(name));
    json.endObject();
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
    struct Result {
        std::string name;
        std::string message;
        bool invalidCharacter = false;
        bool hasRegion = false;
        bool hasEnd = false;
        long long startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
    };
    struct Notification {
        std::string name;
        std::string message;
    };
    std::string version;
    std::vector<Result> results;
    std::vector<Notification> notifications;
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
        Data::Result result;
        result.name = name;
        result.message = error.message;
        result.invalidCharacter = error.invalidCharacter;
        if (error.line > 0) {
            // Editors' columns: UTF-16 code units from 1, a tab one column.
            const std::size_t start = index.offsetOfColumn(error.line, error.column);
            const std::size_t end = std::min(text.size(), start + std::max<std::size_t>(error.length, 1));
            const LspPosition from = index.position(start);
            const LspPosition to = index.position(end);
            result.hasRegion = true;
            result.startLine = from.line + 1;
            result.startColumn = from.character + 1;
            if (to.line > from.line || to.character > from.character) {
                result.hasEnd = true;
                result.endLine = to.line + 1;
                result.endColumn = to.character + 1;
            }
        }
        data->results.push_back(std::move(result));
    }
}

void SarifLog::addUnreadable(const std::string& name, const std::string& why)
{
    data->notifications.push_back({name, why});
}

void SarifLog::write(std::ostream& out) const
{
    std::string text;
    PrettyJson json(text);
    json.beginObject()
        .key("$schema").string("https://docs.oasis-open.org/sarif/sarif/v2.1.0/errata01/os/schemas/sarif-schema-2.1.0.json")
        .key("version").string("2.1.0")
        .key("runs").beginArray().beginObject();
    json.key("tool").beginObject().key("driver").beginObject()
        .key("name").string("db2parse")
        .key("version").string(data->version)
        .key("rules").beginArray();
    const struct {
        const char* id;
        const char* name;
        const char* description;
    } rules[] = {
        {kSyntaxError, "SyntaxError", "The script does not follow the DB2 SQL syntax of the chosen version."},
        {kInvalidCharacter, "InvalidCharacter", "A character that no DB2 SQL token may hold."},
    };
    for (const auto& rule : rules)
        json.beginObject()
            .key("id").string(rule.id)
            .key("name").string(rule.name)
            .key("shortDescription").beginObject().key("text").string(rule.description).endObject()
            .key("defaultConfiguration").beginObject().key("level").string("error").endObject()
            .endObject();
    json.endArray().endObject().endObject();

    json.key("invocations").beginArray().beginObject().key("executionSuccessful").boolean(data->notifications.empty());
    if (!data->notifications.empty()) {
        json.key("toolExecutionNotifications").beginArray();
        for (const Data::Notification& notification : data->notifications) {
            json.beginObject()
                .key("level").string("error")
                .key("message").beginObject().key("text").string(notification.message).endObject()
                .key("locations").beginArray().beginObject().key("physicalLocation").beginObject();
            writeArtifact(json, notification.name);
            json.endObject().endObject().endArray().endObject();
        }
        json.endArray();
    }
    json.endObject().endArray();

    json.key("columnKind").string("utf16CodeUnits").key("results").beginArray();
    for (const Data::Result& result : data->results) {
        json.beginObject()
            .key("ruleId").string(result.invalidCharacter ? kInvalidCharacter : kSyntaxError)
            .key("ruleIndex").number(result.invalidCharacter ? 1 : 0)
            .key("level").string("error")
            .key("message").beginObject().key("text").string(result.message).endObject()
            .key("locations").beginArray().beginObject().key("physicalLocation").beginObject();
        writeArtifact(json, result.name);
        if (result.hasRegion) {
            json.key("region").beginObject().key("startLine").number(result.startLine)
                .key("startColumn").number(result.startColumn);
            if (result.hasEnd)
                json.key("endLine").number(result.endLine).key("endColumn").number(result.endColumn);
            json.endObject();
        }
        json.endObject().endObject().endArray().endObject();
    }
    json.endArray().endObject().endArray().endObject();
    text += '\n';
    out << text;
}

}  // namespace db2tool
