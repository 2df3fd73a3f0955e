// db2parse: checks DB2 scripts, or reports every event of their parse.
//
//   db2parse [options] [FILE...]     no FILE, or -, reads standard input
//
// Exit status: 0 when every script was read and none has an error, 1 when one has an
// error or could not be read, 2 when the tool could not run: a bad option, no script
// read at all, or output that could not be written.

#include "Dialects.hpp"
#include "EventWriter.hpp"
#include "OptionChecks.hpp"
#include "ProcessorScript.hpp"
#include "Sarif.hpp"
#include "ScriptText.hpp"
#include "StatementSplitter.hpp"
#include "vxutils/ScriptFile.hpp"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

namespace {

struct Options {
    std::string dialect = db2::defaultDialectVersion;
    std::string batchSeparator;
    std::string format = "text";
    bool events = false;
    bool lex = false;
    bool suggest = false;
    bool split = false;
    bool processorScript = false;
    std::string terminator;
    int maxErrors = 100;
    std::vector<std::string> files;
};

// Runs the chosen job on one script; returns its number of errors.
int runOne(const Options& options, const db2::Dialect& dialect, const std::string& text, const std::string& name,
           db2tool::SarifLog* sarif)
{
    const auto format = options.format == "json" ? db2tool::Format::Json : db2tool::Format::Text;
    if (options.lex) {
        db2tool::EventWriter writer(std::cout, format, dialect);
        dialect.lex(text, writer, options.batchSeparator,
                    [&writer](antlr::RefToken& token) { writer.DeliverToken(token); });
        return writer.errorCount();
    }
    db2::ScriptOptions scriptOptions;
    scriptOptions.processorScript = options.processorScript;
    if (!options.terminator.empty())
        scriptOptions.terminator = options.terminator;
    scriptOptions.batchSeparator = options.batchSeparator;
    if (options.events) {
        db2tool::EventWriter writer(std::cout, format, dialect);
        db2::parseScript(dialect, text, writer, scriptOptions);
        return writer.errorCount();
    }
    if (options.split) {
        db2tool::StatementSplitter splitter(dialect);
        db2::parseScript(dialect, text, splitter, scriptOptions);
        if (format == db2tool::Format::Json)
            db2tool::writeStatementsJson(std::cout, splitter.statementsAndEnd(), name);
        else
            db2tool::writeStatementsText(std::cout, splitter.statementsAndEnd());
        return splitter.errorCount();
    }
    if (options.suggest) {
        db2tool::SuggestionRecorder recorder(dialect);
        db2::parseScript(dialect, text, recorder, scriptOptions);
        for (const std::string& text : recorder.current())
            std::cout << text << '\n';
        return recorder.errorCount();
    }
    if (sarif) {
        db2tool::ErrorRecorder recorder;
        db2::parseScript(dialect, text, recorder, scriptOptions);
        sarif->addScript(name, text, recorder.errors());
        return static_cast<int>(recorder.errors().size());
    }
    db2tool::ErrorPrinter printer(std::cout, name, format, options.maxErrors);
    db2::parseScript(dialect, text, printer, scriptOptions);
    printer.finish();
    return printer.errorCount();
}

// The whole of a file, or of standard input for "-"; false with the reason when it
// cannot be read.
bool readInput(const std::string& file, std::string& text, std::string& why)
{
    if (file == "-") {
        text = vxutils::ReadScript(std::cin);
        if (std::cin.bad()) {
            why = "read error";
            return false;
        }
        return true;
    }
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        why = "is a directory";
        return false;
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        why = std::strerror(errno);
        return false;
    }
    text = vxutils::ReadScript(stream);
    if (stream.bad()) {
        why = "read error";
        return false;
    }
    return true;
}

// True once output could not be written (a full disk, a closed pipe).
bool outputFailed()
{
    std::cout.flush();
    return !std::cout || std::ferror(stdout);
}

std::string plural(int count, const char* one, const char* many)
{
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    CLI::App app{"Checks DB2 scripts, or reports every event of their parse."};
    app.set_version_flag("--version", std::string("db2parse ") + DB2PARSERS_VERSION);
    app.add_option("--dialect", options.dialect, "DB2 version: 6, 7.1, 7.2, 8 or 11.5 (default)")
        ->check(CLI::IsMember({"6", "7.1", "7.2", "8", "11.5"}));
    app.add_option("--batch-separator", options.batchSeparator,
                   "a word of one or two characters on a line of its own that ends a batch")
        ->check([](const std::string& value) { return db2tool::checkBatchSeparator(value); });
    app.add_option("--format", options.format, "text, json or sarif (errors only)")
        ->check(CLI::IsMember({"text", "json", "sarif"}));
    auto* events = app.add_flag("--events", options.events, "every event of the parse, in order");
    auto* lex = app.add_flag("--lex", options.lex, "only the lexer: every token up to the end of input");
    auto* suggest = app.add_flag("--suggest", options.suggest, "what may follow the end of the script");
    auto* split = app.add_flag("--split", options.split,
                               "the script statement by statement: lines, kind, errors");
    events->excludes(lex)->excludes(suggest)->excludes(split);
    lex->excludes(suggest)->excludes(split);
    suggest->excludes(split);
    auto* clp = app.add_flag("--clp", options.processorScript,
                             "a command line processor script: terminators, processor commands, ! lines");
    auto* terminator =
        app.add_option("--terminator", options.terminator,
                       "the statement terminator a processor script starts with, or auto: the one its "
                       "lines show (implies --clp)")
            ->check([](const std::string& value) {
                return value == "auto" || db2::isValidTerminator(value) ? std::string()
                                                     : std::string("one or two characters, no letter, digit, "
                                                                   "blank or quote");
            });
    lex->excludes(clp)->excludes(terminator);
    app.add_option("--max-errors", options.maxErrors,
                   "error lines shown per script, the rest counted (0: all; default 100)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("FILE", options.files, "scripts to read; none, or -, reads standard input");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e);
        return status == 0 ? 0 : 2;
    }
    const bool checking = !options.events && !options.lex && !options.suggest && !options.split;
    if (options.format == "sarif" && !checking) {
        std::cerr << "db2parse: --format sarif reports errors only: it does not go with --events, --lex, "
                     "--suggest or --split\n";
        return 2;
    }
    if (options.files.empty())
        options.files.push_back("-");
    if (!options.terminator.empty())
        options.processorScript = true;

    const db2::Dialect& dialect = *db2::findDialect(options.dialect);
    std::unique_ptr<db2tool::SarifLog> sarif;
    if (options.format == "sarif")
        sarif = std::make_unique<db2tool::SarifLog>(DB2PARSERS_VERSION);
    const bool json = options.format == "json";
    int errors = 0;
    int checked = 0;
    int notChecked = 0;
    for (const std::string& file : options.files) {
        const bool standardInput = file == "-";
        const std::string name = standardInput ? "<stdin>" : file;
        std::string text;
        std::string why;
        bool ok = readInput(file, text, why);
        if (ok) {
            db2tool::decodeScript(text);
            try {
                errors += runOne(options, dialect, text, sarif ? file : name, sarif.get());
            } catch (const std::exception& e) {
                std::cout.flush();
                why = std::string("parse failed: ") + e.what();
                ok = false;
            }
        }
        if (ok) {
            ++checked;
        } else {
            ++notChecked;
            std::cerr << "db2parse: " << db2tool::oneLine(name) << ": " << db2tool::oneLine(why) << '\n';
            if (sarif)
                sarif->addUnreadable(file, name + ": " + why);
            else if (json && checking)
                std::cout << nlohmann::ordered_json{{"event", "not_checked"}, {"file", name}, {"message", why}}.dump(
                                 -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                          << '\n';
        }
        if (outputFailed())
            break;
    }
    if (sarif)
        sarif->write(std::cout);
    else if (checking && json)
        std::cout << nlohmann::ordered_json{{"event", "summary"}, {"errors", errors}, {"files", checked},
                                            {"not_checked", notChecked}}
                         .dump()
                  << '\n';
    else if (checking)
        std::cout << plural(errors, "error", "errors") << " in " << plural(checked, "file", "files")
                  << (notChecked ? ", " + plural(notChecked, "file", "files") + " not checked" : std::string()) << '\n';
    if (outputFailed()) {
        const int code = errno;
        std::cerr << "db2parse: the output could not be written" << (code ? std::string(": ") + std::strerror(code) : "")
                  << '\n';
        return 2;
    }
    if (checked == 0)
        return 2;
    return errors == 0 && notChecked == 0 ? 0 : 1;
}
