// libFuzzer target: one parse of an arbitrary script under the checking hub.  The
// input's first byte picks the dialect (low two bits), the batch separator (next two
// bits: none, "go", ";", "@") and whether the script is a command line processor
// script and its first terminator (next two bits: plain, ";", "@", "@@"); the rest is
// the script.  A broken rule of the hub, an exception leaving the parse or a sanitizer
// report is a finding.
//
// Built once per target: DB2_FUZZ_FIXED_DIALECT (a version) parses every input in that
// dialect as a plain script; DB2_FUZZ_PROCESSOR parses every input as a processor
// script (";" when the byte asks for none).  The byte keeps its layout in all of them,
// so that their corpora can seed one another.

#include "CheckingHub.hpp"
#include "Dialects.hpp"
#include "ProcessorScript.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

const db2::Dialect* fixedDialect()
{
    const char* wanted = std::getenv("DB2_FUZZ_DIALECT");
    if (wanted == nullptr || *wanted == '\0')
        return nullptr;
    if (const db2::Dialect* dialect = db2::findDialect(wanted))
        return dialect;
    std::fprintf(stderr, "DB2_FUZZ_DIALECT: no dialect \"%s\" (6, 7.1, 7.2, 8 or 11.5)\n", wanted);
    std::exit(2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const db2::Dialect* const dialects[] = {&db2::db26Dialect, &db2::db271Dialect,
                                                   &db2::db272Dialect, &db2::db28Dialect};
    static const char* const separators[] = {"", "go", ";", "@"};
    static const char* const terminators[] = {"", ";", "@", "@@"};
#ifdef DB2_FUZZ_FIXED_DIALECT
    static const db2::Dialect* const fixed = db2::findDialect(DB2_FUZZ_FIXED_DIALECT);
#else
    static const db2::Dialect* const fixed = fixedDialect();
#endif
    const db2::Dialect& dialect = fixed != nullptr ? *fixed : *dialects[data[0] & 3];
    const std::string separator = separators[(data[0] >> 2) & 3];
    const std::string script(reinterpret_cast<const char*>(data + 1), size - 1);

    db2::ScriptOptions options;
    options.batchSeparator = separator;
    options.processorScript = ((data[0] >> 4) & 3) != 0;
#if defined(DB2_FUZZ_FIXED_DIALECT)
    options.processorScript = false;
#elif defined(DB2_FUZZ_PROCESSOR)
    options.processorScript = true;
#endif
    if (options.processorScript && ((data[0] >> 4) & 3) != 0)
        options.terminator = terminators[(data[0] >> 4) & 3];

    CheckingHub hub(script);
    try {
        db2::parseScript(dialect, script, hub, options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dialect %s, separator \"%s\": exception left the parse: %s\n", dialect.version,
                     separator.c_str(), e.what());
        std::abort();
    } catch (...) {
        std::fprintf(stderr, "dialect %s, separator \"%s\": exception left the parse\n", dialect.version,
                     separator.c_str());
        std::abort();
    }
    hub.finish();
    if (!hub.problem.empty()) {
        std::fprintf(stderr, "dialect %s, separator \"%s\": %s\n", dialect.version, separator.c_str(),
                     hub.problem.c_str());
        std::abort();
    }
    return 0;
}
