// Two ways through the parser that must agree: a script with no processor command,
// read as a processor script with ";" as its terminator, gives the events of its plain
// parse.  The scripts are those of the parser case files.

#include "ProcessorScript.hpp"
#include "RecordingHub.hpp"

#include <gtest/gtest.h>

#include <dirent.h>
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The script of every case of the case files: its lines up to the first "=>" line;
// a script in quotes on one line keeps its quotes (it is SQL all the same).
std::vector<std::string> caseScripts()
{
    std::vector<std::string> files;
    if (DIR* dir = opendir(DB2_CASES_DIR)) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > 6 && name.compare(name.size() - 6, 6, ".cases") == 0)
                files.push_back(std::string(DB2_CASES_DIR) + "/" + name);
        }
        closedir(dir);
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> scripts;
    for (const std::string& file : files) {
        std::ifstream in(file);
        std::string script;
        for (std::string line; std::getline(in, line);) {
            const std::size_t first = line.find_first_not_of(" \t");
            const std::string stripped = first == std::string::npos ? "" : line.substr(first);
            const bool result = stripped.rfind("=>", 0) == 0 || (stripped.rfind("@", 0) == 0 &&
                                                                stripped.find("=>") != std::string::npos);
            if (result) {
                if (!script.empty())
                    scripts.push_back(script);
                script.clear();
            } else if (!script.empty() || (!stripped.empty() && stripped[0] != '#' && stripped[0] != '[')) {
                script += line + "\n";
            }
        }
    }
    return scripts;
}

// A processor reads the script as SQL throughout: no command, no shell line, no
// terminator line, no body that ";" would cut.
bool plainSqlForTheProcessor(const std::string& script, const db2::Dialect& dialect)
{
    if (script.find("--#") != std::string::npos)
        return false;
    for (const db2::ScriptPiece& piece : db2::splitProcessorScript(script, dialect, ";"))
        if (piece.kind == db2::ScriptPiece::Command || piece.kind == db2::ScriptPiece::Shell || piece.holdsSemicolon)
            return false;
    return true;
}

TEST(Differential, ProcessorModeAgreesWithThePlainParse)
{
    const std::vector<std::string> scripts = caseScripts();
    ASSERT_GT(scripts.size(), 500u);
    db2::ScriptOptions processor;
    processor.processorScript = true;
    int compared = 0;
    for (const db2::Dialect* dialect : allDialects()) {
        for (const std::string& script : scripts) {
            if (!plainSqlForTheProcessor(script, *dialect))
                continue;
            ++compared;
            RecordingHub plain(*dialect, true);
            db2::parseScript(*dialect, script, plain, db2::ScriptOptions{});
            RecordingHub read(*dialect, true);
            db2::parseScript(*dialect, script, read, processor);
            EXPECT_EQ(joinEvents(read.events), joinEvents(plain.events))
                << "dialect " << dialect->version << ":\n" << script;
        }
    }
    EXPECT_GT(compared, 1000);
}

}  // namespace
