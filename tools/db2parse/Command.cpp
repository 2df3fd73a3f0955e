#include "Command.hpp"

#include "Dialects.hpp"
#include "EventWriter.hpp"
#include "JsonLine.hpp"
#include "OptionChecks.hpp"
#include "ProcessorScript.hpp"
#include "Sarif.hpp"
#include "ScriptText.hpp"
#include "StatementSplitter.hpp"
#include "vxutils/ScriptFile.hpp"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <new>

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
           db2tool::SarifLog* sarif, std::ostream& out)
{
    const auto format = options.format == "json" ? db2tool::Format::Json : db2tool::Format::Text;
    if (options.lex) {
        db2tool::EventWriter writer(out, format, dialect);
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
        db2tool::EventWriter writer(out, format, dialect);
        db2::parseScript(dialect, text, writer, scriptOptions);
        return writer.errorCount();
    }
    if (options.split) {
        db2tool::StatementSplitter splitter(dialect);
        db2::parseScript(dialect, text, splitter, scriptOptions);
        if (format == db2tool::Format::Json)
            db2tool::writeStatementsJson(out, splitter.statementsAndEnd(), name);
        else
            db2tool::writeStatementsText(out, splitter.statementsAndEnd());
        return splitter.errorCount();
    }
    if (options.suggest) {
        db2tool::SuggestionRecorder recorder(dialect);
        db2::parseScript(dialect, text, recorder, scriptOptions);
        for (const std::string& text : recorder.current())
            out << text << '\n';
        return recorder.errorCount();
    }
    if (sarif) {
        db2tool::ErrorRecorder recorder;
        db2::parseScript(dialect, text, recorder, scriptOptions);
        sarif->addScript(name, text, recorder.errors());
        return static_cast<int>(recorder.errors().size());
    }
    db2tool::ErrorPrinter printer(out, name, format, options.maxErrors);
    db2::parseScript(dialect, text, printer, scriptOptions);
    printer.finish();
    return printer.errorCount();
}

// The whole of a file, or of standard input for "-"; false with the reason when it
// cannot be read.
bool readInput(const std::string& file, std::istream& standardInput, std::string& text, std::string& why)
{
    if (file == "-") {
        text = vxutils::ReadScript(standardInput);
        if (standardInput.bad()) {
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

// True once output could not be written (a full disk, a closed pipe, no memory for a
// stream's buffer).
bool outputFailed(std::ostream& out)
{
    out.flush();
    return !out || (&out == &std::cout && std::ferror(stdout));
}

// One JSON object on a line of its own, written straight out.
template <class Fields>
void writeLine(std::ostream& out, Fields&& fields)
{
    db2tool::JsonLines lines(out);
    db2tool::JsonLine line(lines);
    fields(line);
    line.end();
}

std::string plural(int count, const char* one, const char* many)
{
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

int runCommandLine(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err)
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
        const int status = app.exit(e, out, err);
        return status == 0 ? 0 : 2;
    }
    const bool checking = !options.events && !options.lex && !options.suggest && !options.split;
    if (options.format == "sarif" && !checking) {
        err << "db2parse: --format sarif reports errors only: it does not go with --events, --lex, "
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
        bool ok = readInput(file, in, text, why);
        if (ok) {
            db2tool::decodeScript(text);
            try {
                errors += runOne(options, dialect, text, sarif ? file : name, sarif.get(), out);
            } catch (const std::bad_alloc&) {
                throw;  // the end of the whole run, not of this script
            } catch (const std::exception& e) {
                out.flush();
                why = std::string("parse failed: ") + e.what();
                ok = false;
            }
        }
        if (ok) {
            ++checked;
        } else {
            ++notChecked;
            err << "db2parse: " << db2tool::oneLine(name) << ": " << db2tool::oneLine(why) << '\n';
            if (sarif)
                sarif->addUnreadable(file, name + ": " + why);
            else if (json && checking)
                writeLine(out, [&](db2tool::JsonLine& line) {
                    line.text("event", "not_checked").text("file", name).text("message", why);
                });
        }
        if (outputFailed(out))
            break;
    }
    if (sarif)
        sarif->write(out);
    else if (checking && json)
        writeLine(out, [&](db2tool::JsonLine& line) {
            line.text("event", "summary").number("errors", errors).number("files", checked)
                .number("not_checked", notChecked);
        });
    else if (checking)
        out << plural(errors, "error", "errors") << " in " << plural(checked, "file", "files")
                  << (notChecked ? ", " + plural(notChecked, "file", "files") + " not checked" : std::string()) << '\n';
    if (outputFailed(out)) {
        const int code = errno;
        // Built of literals: the failure may be that there is no memory left.
        err << "db2parse: the output could not be written";
        if (code)
            err << ": " << std::strerror(code);
        err << '\n';
        return 2;
    }
    if (checked == 0)
        return 2;
    return errors == 0 && notChecked == 0 ? 0 : 1;
}

}  // namespace

namespace db2tool {

int runCommand(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err)
{
    try {
        return runCommandLine(argc, argv, in, out, err);
    } catch (const std::bad_alloc&) {
        // Whatever was written may stop anywhere: the status says not to trust it.  The
        // message is a literal, written without allocating.
        out.flush();
        err << "db2parse: out of memory\n";
        return 2;
    }
}

}  // namespace db2tool
