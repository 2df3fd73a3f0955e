// Runs the parser case files of tests/cases in every dialect.
//
// A case file is a list of scripts, each followed by what its parse must report:
//
//   # a comment
//   [outcome]                  the view the cases below are compared in
//   [stream separator=go]      ... and the batch separator of their parses
//   SELECT * FROM T            the script: every line up to the first "=>" line
//   "commit\n\ngo\n"            a script in quotes on one line, with \n, \r, \t, \\ and \"
//                              escapes: for blank lines, line ends and empty scripts
//   => B278                    expected in every dialect not named below
//   @7.2,8 => error 1:1 ...    expected in the dialects named (6, 7.1, 7.2, 8, 11.5)
//   @6 => skip                 not checked in that dialect
//
// Version 11.5 extends version 8: where a case names 8 and not 11.5, 11.5 expects what
// 8 does.
//
// Views:
//   accepted   ok when the parse reports no error, else refused
//   outcome    breakdown ids and errors, in order            B276 B278
//   errors     errors only                                   error 1:8 message
//   last       the suggestion group standing last, C for a clear, none
//   structure  LIST and BLOCK pseudo tokens, breakdown ids, errors
//   events     every event, tokens included (RecordingHub's notation)
//   stream     the same, the texts of the later dialects' pseudo tokens left out and
//              the statement-start suggestions written S
// A line end, carriage return or tab inside an event is written \n, \r, \t.
// Several expected events are separated by a blank; an empty "=>" expects nothing.

#include "RecordingHub.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Case {
    std::string file;
    int line = 0;
    std::string view;
    std::string separator;
    std::string script;
    std::string expected;                           // every dialect without an override
    std::map<std::string, std::string> overrides;   // by dialect name
};

const char* const dialectNames[] = {"6", "7.1", "7.2", "8", "11.5"};

std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        parts.push_back(trim(part));
    return parts;
}

// A quoted script with its escapes resolved; any other script as it stands.
std::string unquoted(const std::string& script)
{
    const std::string text = trim(script);
    if (text.size() < 2 || text.front() != '"' || text.back() != '"' || text.find('\n') != std::string::npos)
        return script;
    std::string out;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] != '\\' || i + 2 >= text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next;
    }
    return out;
}

std::vector<Case> readCases(const std::string& path)
{
    std::ifstream in(path);
    std::vector<Case> cases;
    std::string view = "outcome";
    std::string separator;
    Case current;
    bool inExpectations = false;
    int number = 0;
    const std::string name = path.substr(path.find_last_of('/') + 1);
    auto finish = [&] {
        if (inExpectations) {
            current.script = unquoted(current.script);
            cases.push_back(current);
        }
        current = Case();
        inExpectations = false;
    };
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        const std::string line = trim(raw);
        const bool expectation = line.compare(0, 2, "=>") == 0 ||
                                 (line.compare(0, 1, "@") == 0 && line.find("=>") != std::string::npos);
        if (expectation) {
            if (current.script.empty())
                ADD_FAILURE() << name << ":" << number << ": an expectation without a script";
            inExpectations = true;
            const auto arrow = line.find("=>");
            const std::string expected = trim(line.substr(arrow + 2));
            if (line[0] == '@') {
                for (const std::string& dialect : split(line.substr(1, arrow - 1), ','))
                    current.overrides[dialect] = expected;
            } else {
                current.expected = expected;
            }
            continue;
        }
        if (inExpectations)
            finish();
        if (line.empty() || line[0] == '#')
            continue;
        if (line.front() == '[' && line.back() == ']' && current.script.empty()) {
            const std::vector<std::string> words = split(line.substr(1, line.size() - 2), ' ');
            view = words.at(0);
            separator.clear();
            for (std::size_t i = 1; i < words.size(); ++i) {
                if (words[i].compare(0, 10, "separator=") == 0)
                    separator = words[i].substr(10);
                else if (!words[i].empty())
                    ADD_FAILURE() << name << ":" << number << ": unknown view option " << words[i];
            }
            continue;
        }
        if (current.script.empty()) {
            current.file = name;
            current.line = number;
            current.view = view;
            current.separator = separator;
            current.script = raw;
        } else {
            current.script += "\n" + raw;
        }
    }
    finish();
    return cases;
}

std::string joined(const std::vector<std::string>& parts)
{
    std::string out;
    for (const std::string& part : parts)
        out += (out.empty() ? "" : " ") + part;
    return out;
}

bool startsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// Control characters written as escapes, so that an expectation stays on one line.
std::string escaped(const std::string& event)
{
    std::string out;
    for (char c : event) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

// The later dialects name their statement-end and end-of-parse pseudo tokens; the
// statement-start suggestions come so often that they get a short name.
std::string withoutPseudoTokenText(const std::string& event)
{
    if (event == "S[select |insert |update |delete |with |values ]")
        return "S";
    if (event == "[END]'STATEMENT_PARSE_END_TOKEN_TYPE'")
        return "[END]";
    if (event == "[COMPLETED]'PARSER_COMPLETED_TOKEN_TYPE'")
        return "[COMPLETED]";
    return event;
}

std::string render(const std::string& view, const std::vector<std::string>& events)
{
    std::vector<std::string> kept;
    if (view == "accepted") {
        for (const std::string& event : events)
            if (startsWith(event, "error "))
                return "refused";
        return "ok";
    }
    if (view == "last") {
        std::string last = "none";
        for (const std::string& event : events)
            if (startsWith(event, "S[") || event == "C")
                last = event;
        return escaped(last);
    }
    for (const std::string& event : events) {
        const bool breakdown = startsWith(event, "B") && event.size() > 1 && isdigit(event[1]);
        const bool error = startsWith(event, "error ");
        const bool structural = event == "[LIST_BEGIN]" || event == "[LIST_END]" ||
                                event == "[BLOCK_BEGIN]" || event == "[BLOCK_END]";
        if ((view == "outcome" && (breakdown || error)) || (view == "errors" && error) ||
            (view == "structure" && (breakdown || error || structural)) || view == "events")
            kept.push_back(escaped(event));
        else if (view == "stream")
            kept.push_back(escaped(withoutPseudoTokenText(event)));
    }
    return joined(kept);
}

std::vector<std::string> caseFiles()
{
    std::vector<std::string> files;
    if (DIR* dir = opendir(DB2_CASES_DIR)) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > 6 && name.compare(name.size() - 6, 6, ".cases") == 0)
                files.push_back(std::string(DB2_CASES_DIR) + "/" + name);
        }
        closedir(dir);
    }
    std::sort(files.begin(), files.end());
    return files;
}

class ParserCases : public ::testing::TestWithParam<std::string> {};

TEST_P(ParserCases, ReportWhatTheyExpect)
{
    const std::vector<Case> cases = readCases(GetParam());
    ASSERT_FALSE(cases.empty()) << GetParam() << " holds no case";
    const db2::Dialect* const dialects[] = {&db2::db26Dialect, &db2::db271Dialect, &db2::db272Dialect,
                                            &db2::db28Dialect, &db2::db2115Dialect};
    for (const Case& c : cases) {
        for (std::size_t d = 0; d < std::size(dialects); ++d) {
            auto found = c.overrides.find(dialectNames[d]);
            if (found == c.overrides.end() && dialects[d] == &db2::db2115Dialect)
                found = c.overrides.find("8");
            const std::string expected = found == c.overrides.end() ? c.expected : found->second;
            if (expected == "skip")
                continue;
            EXPECT_EQ(render(c.view, parseEvents(*dialects[d], c.script, c.separator)), expected)
                << c.file << ":" << c.line << ": in dialect " << dialectNames[d] << " [" << c.view
                << "]\n" << c.script;
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param.substr(info.param.find_last_of('/') + 1);
    name = name.substr(0, name.size() - 6);
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, ParserCases, ::testing::ValuesIn(caseFiles()), caseName);

}  // namespace
