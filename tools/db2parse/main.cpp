// db2parse: checks DB2 scripts, or reports every event of their parse.
//
//   db2parse [options] [FILE...]     no FILE, or -, reads standard input
//
// Exit status: 0 when no script has an error, 1 when one has, 2 when the tool could
// not run.

#include "Dialects.hpp"
#include "EventWriter.hpp"
#include "ProcessorScript.hpp"
#include "StatementSplitter.hpp"
#include "vxutils/ScriptFile.hpp"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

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
    std::vector<std::string> files;
};

// Runs the chosen job on one script; returns its number of errors.
int runOne(const Options& options, const db2::Dialect& dialect, std::istream& input,
           const std::string& name)
{
    const auto format = options.format == "json" ? db2tool::Format::Json : db2tool::Format::Text;
    const std::string text = vxutils::ReadScript(input);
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
            db2tool::writeStatementsJson(std::cout, splitter.statements());
        else
            db2tool::writeStatementsText(std::cout, splitter.statements());
        return splitter.errorCount();
    }
    if (options.suggest) {
        db2tool::SuggestionRecorder recorder(dialect);
        db2::parseScript(dialect, text, recorder, scriptOptions);
        for (const std::string& text : recorder.current())
            std::cout << text << '\n';
        return recorder.errorCount();
    }
    db2tool::ErrorPrinter printer(std::cout, name);
    db2::parseScript(dialect, text, printer, scriptOptions);
    return printer.errorCount();
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    CLI::App app{"Checks DB2 scripts, or reports every event of their parse."};
    app.add_option("--dialect", options.dialect, "DB2 version: 6, 7.1, 7.2, 8 or 11.5 (default)")
        ->check(CLI::IsMember({"6", "7.1", "7.2", "8", "11.5"}));
    app.add_option("--batch-separator", options.batchSeparator,
                   "a word of one or two characters on a line of its own that ends a batch");
    app.add_option("--format", options.format, "text or json")->check(CLI::IsMember({"text", "json"}));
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
                       "the statement terminator a processor script starts with (implies --clp)")
            ->check([](const std::string& value) {
                return db2::isValidTerminator(value) ? std::string()
                                                     : std::string("one or two characters, no letter, digit, "
                                                                   "blank or quote");
            });
    lex->excludes(clp)->excludes(terminator);
    app.add_option("FILE", options.files, "scripts to read; none, or -, reads standard input");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e);
        return status == 0 ? 0 : 2;
    }
    if (options.files.empty())
        options.files.push_back("-");
    if (!options.terminator.empty())
        options.processorScript = true;

    const db2::Dialect& dialect = *db2::findDialect(options.dialect);
    int errors = 0;
    for (const std::string& file : options.files) {
        const bool standardInput = file == "-";
        const std::string name = standardInput ? "<stdin>" : file;
        std::ifstream stream;
        if (!standardInput) {
            std::error_code ec;
            if (std::filesystem::is_directory(file, ec)) {
                std::cerr << "db2parse: " << file << ": is a directory\n";
                return 2;
            }
            stream.open(file, std::ios::binary);
            if (!stream) {
                std::cerr << "db2parse: " << file << ": " << std::strerror(errno) << '\n';
                return 2;
            }
        }
        std::istream& input = standardInput ? std::cin : stream;
        try {
            errors += runOne(options, dialect, input, name);
        } catch (const std::exception& e) {
            std::cout.flush();
            std::cerr << "db2parse: " << name << ": parse failed: " << e.what() << '\n';
            return 2;
        }
        if (input.bad()) {
            std::cerr << "db2parse: " << name << ": read error\n";
            return 2;
        }
    }
    if (!options.events && !options.lex && !options.suggest && !options.split) {
        std::cout << errors << (errors == 1 ? " error" : " errors") << " in "
                  << options.files.size() << (options.files.size() == 1 ? " file" : " files") << '\n';
    }
    std::cout.flush();
    return errors == 0 ? 0 : 1;
}
