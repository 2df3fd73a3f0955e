// Measures the lexer alone and the full parse on script files: MB/s, tokens/s and
// the peak resident memory of the process.
//
//   db2bench [--dialect 6|7.1|7.2|8|11.5] [--mode lex|parse|clp|capi|incremental] [--repeat N] [--edits N]
//            [--separator TEXT] FILE...
//
// --mode clp parses each file as a command line processor script (terminator ";").
// --mode capi parses it through the C interface (db2parse_parse, its result made and freed),
// as the WebAssembly package and the Python module do; it counts no tokens.
//
// --mode incremental parses each file once, then makes --edits N random single-character
// edits of it (a character typed at a random place, then taken away again) and parses
// again after each only what the edit can change (db2::IncrementalScript, events counted
// as a host would receive them).  It reports the time per edit (median, 90th
// percentile, largest) and the statements parsed again per edit.
//
// Each file is read into memory once; the best of N runs is reported, one line per file.
//
//   db2bench --peer [--dialect D] [--mode lex|parse] [--min-time S] FILE
//
// prints the one JSON line the side-by-side drivers read ({"peer": "ours", "bytes": ...,
// "statements": ..., "rejected": ..., "parse_s": ..., "errors": {message: count}}),
// timing one parse, or the median of as many as fit in S seconds.
//
//   db2bench --host [--dialect D] [--repeat N] FILE
//
// times the host's path beside the counting hub's: the parser object made as a class
// factory makes it, the script handed over as UTF-16 through ParseStream, and every
// token, error and breakdown event delivered to a host's callbacks (no suggestion
// processor registered).  It prints both best times and their ratio.
//
//   db2bench --threads N [--dialect D] [--mode lex|parse|clp] [--repeat R] FILE
//
// parses the script on N threads at once, each with its own hub and parser objects,
// and alone on one thread, in turn R times; prints the best wall time of each, the
// scaling (N times the time alone over the time of the N together) and the CPU time a
// parse took on its thread either way: parses that share nothing scale to N where N
// cores are free, and the CPU times tell a busy machine from parses that wait for each
// other, as do the times a parse gave up its core to wait (the most of any round).
//
// Both report the exceptions the parse threw per MiB of script ("throws_per_mib"): a
// syntactic trial that fails throws, and a throw costs about as much as parsing a short
// statement. With --throw-sites N the N most frequent call chains of those throws are
// listed on standard error, the parser's rules innermost first, to find the trial that
// throws.

#include "Dialects.hpp"
#include "db2parse.h"
#include "IncrementalScript.hpp"
#include "ParserObjects.hpp"
#include "ProcessorScript.hpp"
#include "vxutils/ScriptFile.hpp"
#include "vxutils/WideText.hpp"
#include "ParserEventController.hpp"
#include "PseudoTokens.hpp"
#include "SingleInterface.h"
#include "throw_count.hpp"

#include <nlohmann/json.hpp>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {
int siteFrames = 0;
std::unordered_map<std::string, long>* sites = nullptr;

// The call chain of a throw, from the thrower outwards, as far as it has names.
void recordSite()
{
    void* frames[32];
    const int depth = backtrace(frames, 32);
    std::string key;
    int named = 0;
    // Frames 0 and 1 are this function and the counting __cxa_throw.
    for (int i = 2; i < depth && named < siteFrames; ++i) {
        Dl_info info{};
        if (!dladdr(frames[i], &info) || !info.dli_sname)
            continue;
        int status = 0;
        char* name = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
        std::string text = status == 0 && name ? name : info.dli_sname;
        std::free(name);
        const auto paren = text.find('(');
        if (paren != std::string::npos)
            text.erase(paren);
        if (!key.empty())
            key += " < ";
        key += text;
        ++named;
    }
    ++(*sites)[key];
}
}  // namespace

namespace {

// Counts what a host would receive, so that the parse does all its work.
template <class Hub>
class Counting : public Hub {
public:
    void DeliverToken(antlr::RefToken&) override { ++tokens; }
    void Error(const std::string&) override { ++errors; }
    void Error(int, int, const std::string&) override { ++errors; }
    void Error(int, int, const char&) override { ++errors; }
    void DeliverSuggestion(const std::string&, bool) override { ++suggestions; }
    void FireBreakdownEvent(long) override { ++breakdowns; }

    long tokens = 0;
    long errors = 0;
    long suggestions = 0;
    long breakdowns = 0;
};
using CountingHub = Counting<ParserEventController>;

struct Run {
    double seconds = 0;
    long tokens = 0;
    long errors = 0;
    long throws = 0;
};

double perMiB(long count, std::size_t bytes)
{
    return bytes ? count * 1048576.0 / bytes : 0;
}

db2::ScriptOptions processorScript(const std::string& separator)
{
    db2::ScriptOptions options;
    options.processorScript = true;
    options.batchSeparator = separator;
    return options;
}

// The C interface's whole parse, its result made and freed: the work a binding of it (the
// WebAssembly package, the Python module) asks of the library for each script.
void parseThroughCInterface(const db2::Dialect& dialect, const std::string& text, const std::string& separator,
                            CountingHub& counts)
{
    db2parse_options options;
    db2parse_options_init(&options);
    options.dialect = dialect.version;
    if (!separator.empty())
        options.batch_separator = separator.c_str();
    db2parse_result* result = db2parse_parse(text.data(), text.size(), &options);
    if (!result || result->failure) {
        std::fprintf(stderr, "db2bench: the C interface failed: %s\n", result ? result->failure : "out of memory");
        std::exit(1);
    }
    counts.errors += static_cast<long>(result->error_count);
    db2parse_free_result(result);
}

Run runOnce(const db2::Dialect& dialect, const std::string& mode, const std::string& text,
            const std::string& separator)
{
    CountingHub counts;
    const long thrownBefore = bench::thrownSoFar();
    const auto start = std::chrono::steady_clock::now();
    if (mode == "lex")
        dialect.lex(text, counts, separator, [&counts](antlr::RefToken&) { ++counts.tokens; });
    else if (mode == "clp")
        db2::parseScript(dialect, text, counts, processorScript(separator));
    else if (mode == "capi")
        parseThroughCInterface(dialect, text, separator, counts);
    else
        dialect.parse(text, counts, separator);
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.throws = bench::thrownSoFar() - thrownBefore;
    run.tokens = counts.tokens;
    run.errors = counts.errors;
    return run;
}

// The same, told where the segments of an incremental parse end.
class CountingSegments : public Counting<db2::SegmentHub> {
public:
    void endSegment() override { ++segments; }

    long segments = 0;
};

int runIncremental(const db2::Dialect& dialect, const std::string& file, const std::string& text,
                   const std::string& separator, int edits)
{
    db2::ScriptOptions options;
    options.batchSeparator = separator;
    db2::IncrementalScript script(dialect, options);
    CountingSegments counts;
    auto start = std::chrono::steady_clock::now();
    script.parse(text, counts);
    const double whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::size_t statements = script.segmentCount();
    std::mt19937 random(1);
    static const char kTyped[] = "abcxyz019 ;'\"(),.@-*/\n";
    std::vector<double> times;
    long reparsed = 0;
    std::size_t at = 0;
    for (int i = 0; i < edits; ++i) {
        start = std::chrono::steady_clock::now();
        db2::SegmentSplice splice;
        if (i % 2 == 0) {
            at = random() % (script.text().size() + 1);
            const char typed = kTyped[random() % (sizeof kTyped - 1)];
            splice = script.edit(at, 0, std::string_view(&typed, 1), counts);
        } else {
            splice = script.edit(at, 1, std::string_view(), counts);
        }
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        reparsed += static_cast<long>(splice.added);
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const char* base = std::strrchr(file.c_str(), '/');
    std::printf("%-28s %-11s %7.2f MB  whole parse %7.3f s  %zu statements  %d edits: %8.3f ms median, %8.3f ms "
                "90th percentile, %8.3f ms largest, %.1f statements parsed again per edit\n",
                base ? base + 1 : file.c_str(), "incremental", text.size() / 1e6, whole, statements, edits,
                sorted[sorted.size() / 2], sorted[sorted.size() * 9 / 10], sorted.back(),
                static_cast<double>(reparsed) / edits);
    return 0;
}

// What the side-by-side drivers want to know besides the time: statements as their
// pseudo tokens mark them, those with an error, and the errors by message.
// The end of input opens a statement of its own, which holds nothing and is not counted.
class PeerHub : public CountingHub {
public:
    explicit PeerHub(const db2::Dialect& dialect) : dialect(dialect) {}

    void DeliverToken(antlr::RefToken& token) override
    {
        CountingHub::DeliverToken(token);
        const int type = token->getType();
        if (type == db2::STATEMENT_START_TOKEN_TYPE) {
            opened = true;
            statementFailed = false;
        } else if (opened && type != dialect.wsType && type != dialect.slCommentType &&
                   type != dialect.mlCommentType) {
            opened = false;
            if (type != antlr::Token::EOF_TYPE)
                ++statements;
        }
    }
    void Error(const std::string& message) override { note(message); }
    void Error(int, int, const std::string& message) override { note(message); }
    void Error(int, int, const char&) override { note("invalid character"); }

    long statements = 0;
    long rejected = 0;
    std::map<std::string, long> messages;

private:
    void note(const std::string& message)
    {
        ++errors;
        ++messages[message];
        if (!statementFailed && statements > 0) {
            statementFailed = true;
            ++rejected;
        }
    }
    const db2::Dialect& dialect;
    bool opened = false;
    bool statementFailed = false;
};

int runPeer(const db2::Dialect& dialect, const std::string& mode, double minTime, const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "db2bench: cannot read %s\n", file.c_str());
        return 2;
    }
    const std::string text = vxutils::ReadScript(in);
    std::vector<double> times;
    long statements = 0, rejected = 0, tokens = 0, throws = 0;
    std::map<std::string, long> messages;
    const auto began = std::chrono::steady_clock::now();
    do {
        PeerHub hub(dialect);
        const long thrownBefore = bench::thrownSoFar();
        const auto start = std::chrono::steady_clock::now();
        if (mode == "lex")
            dialect.lex(text, hub, "", [&hub](antlr::RefToken&) { ++hub.tokens; });
        else if (mode == "clp")
            db2::parseScript(dialect, text, hub, processorScript(""));
        else
            dialect.parse(text, hub, "");
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        statements = hub.statements;
        rejected = hub.rejected;
        tokens = hub.tokens;
        messages = hub.messages;
        throws = bench::thrownSoFar() - thrownBefore;
    } while (std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() < minTime);
    std::sort(times.begin(), times.end());
    nlohmann::json line{{"peer", mode == "lex" ? "ours-lex" : mode == "clp" ? "ours-clp" : "ours"},
                        {"bytes", text.size()},
                        {"statements", statements},
                        {"rejected", rejected},
                        {"parse_s", times[times.size() / 2]},
                        {"runs", times.size()},
                        {"tokens", tokens},
                        {"throws", throws},
                        {"throws_per_mib", std::round(perMiB(throws, text.size()) * 10) / 10},
                        {"errors", messages}};
    std::printf("%s\n", line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    return 0;
}

// The call chains of all throws over every run, most frequent first.
void printSites(int count)
{
    if (!sites)
        return;
    std::vector<std::pair<long, std::string>> ranked;
    for (const auto& site : *sites)
        ranked.emplace_back(site.second, site.first);
    std::sort(ranked.rbegin(), ranked.rend());
    for (int i = 0; i < count && i < static_cast<int>(ranked.size()); ++i)
        std::fprintf(stderr, "%9ld  %s\n", ranked[i].first, ranked[i].second.c_str());
}

// ---- The host's path ----

template <class Interface, const IID& interfaceId>
class HostCallback : public Interface {
public:
    virtual ~HostCallback() = default;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        return vxcom::querySingleInterface(static_cast<Interface*>(this), interfaceId, riid, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }  // lives on main's stack
    long calls = 0;

private:
    ULONG refs = 0;
};

class HostTokens : public HostCallback<IVxTokenProcessor, IID_IVxTokenProcessor> {
public:
    HRESULT STDMETHODCALLTYPE ProcessToken(IVxTokenDescriptor*) override { return ++calls, S_OK; }
    HRESULT STDMETHODCALLTYPE ClearCollectedTokens() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Cancel() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RegisterSink(IVxTokenProcessorSink*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UnRegisterSink(IVxTokenProcessorSink*) override { return S_OK; }
};

class HostErrors : public HostCallback<IVxErrorListener, IID_IVxErrorListener> {
public:
    HRESULT STDMETHODCALLTYPE OnError(LPWSTR) override { return ++calls, S_OK; }
    HRESULT STDMETHODCALLTYPE GetErrorMessages(LPWSTR*) override { return E_NOTIMPL; }
};

class HostBreakdown : public HostCallback<IVxBreakdownProcessor, IID_IVxBreakdownProcessor> {
public:
    HRESULT STDMETHODCALLTYPE OnEvent(IVxBreakdownEvent*) override { return ++calls, S_OK; }
    HRESULT STDMETHODCALLTYPE RegisterSink(IVxBreakdownSink*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UnRegisterSink(IVxBreakdownSink*) override { return S_OK; }
};

int runHost(const std::string& version, const db2::Dialect& dialect, int repeat, const std::string& file)
{
    using Create = HRESULT (*)(IUnknown*, REFIID, void**);
    const Create create = version == "6" ? CreateDB26Parser
                          : version == "7.1" ? CreateDB271Parser
                          : version == "7.2" ? CreateDB272Parser
                          : version == "8" ? CreateDB28Parser
                                           : nullptr;
    if (!create) {
        // The hosts' parser objects are those of the four COM classes.
        std::fprintf(stderr, "db2bench --host: no parser object for version %s (6, 7.1, 7.2 or 8)\n",
                     version.c_str());
        return 2;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "db2bench: cannot read %s\n", file.c_str());
        return 2;
    }
    const std::string text = vxutils::ReadScript(in);
    vxutils::WideString wide = vxutils::WideText::FromAnsi(text);
    IVxSQLParser* parser = nullptr;
    if (FAILED(create(nullptr, IID_IVxSQLParser, reinterpret_cast<void**>(&parser))) || !parser) {
        std::fprintf(stderr, "db2bench: no parser object\n");
        return 2;
    }
    HostTokens tokens;
    HostErrors errors;
    HostBreakdown breakdown;
    parser->SetTokenProcessor(&tokens);
    parser->SetErrorListener(&errors);
    parser->SetBreakdownProcessor(&breakdown);
    double bestHost = 1e30, bestHub = 1e30;
    long hostTokens = 0, hubTokens = 0;
    for (int i = 0; i < repeat; ++i) {
        tokens.calls = 0;
        auto start = std::chrono::steady_clock::now();
        parser->ParseStream(wide.data());
        bestHost = std::min(bestHost, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        hostTokens = tokens.calls;
        const Run hub = runOnce(dialect, "parse", text, "");
        bestHub = std::min(bestHub, hub.seconds);
        hubTokens = hub.tokens;
    }
    parser->Release();
    std::printf("host %.3f s, counting hub %.3f s, host/hub %.2f (tokens %ld / %ld)\n", bestHost, bestHub,
                bestHost / bestHub, hostTokens, hubTokens);
    return 0;
}

// ---- Threads ----

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

// Times a thread gave up its core to wait (for a lock, say).
long threadWaits()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

struct ThreadRound {
    double wall = 0;
    double cpu = 0;  // the most a parse took on its thread
    long waits = 0;  // of all the parses together
    long tokens = 0;
};

// `count` parses at once, each on a thread of its own, started together.
ThreadRound parseOnThreads(const db2::Dialect& dialect, const std::string& mode, const std::string& text,
                           const std::string& separator, int count)
{
    std::vector<double> cpu(count);
    std::vector<long> waits(count);
    std::vector<long> tokens(count);
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i)
        threads.emplace_back([&, i] {
            ++ready;
            while (!go.load())
                std::this_thread::yield();
            const double before = threadCpuSeconds();
            const long waitsBefore = threadWaits();
            tokens[i] = runOnce(dialect, mode, text, separator).tokens;
            cpu[i] = threadCpuSeconds() - before;
            waits[i] = threadWaits() - waitsBefore;
        });
    while (ready.load() < count)
        std::this_thread::yield();
    const auto start = std::chrono::steady_clock::now();
    go = true;
    for (std::thread& thread : threads)
        thread.join();
    ThreadRound round;
    round.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    round.cpu = *std::max_element(cpu.begin(), cpu.end());
    for (const long w : waits)
        round.waits += w;
    round.tokens = *std::min_element(tokens.begin(), tokens.end());
    if (*std::max_element(tokens.begin(), tokens.end()) != round.tokens)
        round.tokens = -1;  // the parses disagreed
    return round;
}

int runThreads(const db2::Dialect& dialect, const std::string& mode, const std::string& separator, int count,
               int repeat, const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "db2bench: cannot read %s\n", file.c_str());
        return 2;
    }
    const std::string text = vxutils::ReadScript(in);
    ThreadRound alone, together;
    alone.wall = alone.cpu = together.wall = together.cpu = 1e30;
    for (int i = 0; i < repeat; ++i) {
        const ThreadRound one = parseOnThreads(dialect, mode, text, separator, 1);
        const ThreadRound many = parseOnThreads(dialect, mode, text, separator, count);
        if (many.tokens != one.tokens) {
            std::fprintf(stderr, "db2bench --threads: the parses on %d threads delivered other tokens\n", count);
            return 1;
        }
        alone.wall = std::min(alone.wall, one.wall);
        alone.cpu = std::min(alone.cpu, one.cpu);
        together.wall = std::min(together.wall, many.wall);
        together.cpu = std::min(together.cpu, many.cpu);
        together.waits = std::max(together.waits, many.waits);
    }
    std::printf("threads %d: alone %.3f s, together %.3f s, scaling %.2f; CPU a parse %.3f s alone, %.3f s "
                "together (x%.2f); waits of the parses together %ld\n",
                count, alone.wall, together.wall, count * alone.wall / together.wall, alone.cpu, together.cpu,
                together.cpu / alone.cpu, together.waits);
    return 0;
}

long peakMemoryKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string version = db2::defaultDialectVersion, mode = "parse", separator;
    int repeat = 3;
    int edits = 200;
    bool peer = false, host = false;
    int threadCount = 0;
    double minTime = 0;
    int siteCount = 0;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--dialect" && i + 1 < argc)
            version = argv[++i];
        else if (arg == "--mode" && i + 1 < argc)
            mode = argv[++i];
        else if (arg == "--repeat" && i + 1 < argc)
            repeat = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--edits" && i + 1 < argc)
            edits = std::max(2, std::atoi(argv[++i]));
        else if (arg == "--separator" && i + 1 < argc)
            separator = argv[++i];
        else if (arg == "--peer")
            peer = true;
        else if (arg == "--host")
            host = true;
        else if (arg == "--threads" && i + 1 < argc)
            threadCount = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--min-time" && i + 1 < argc)
            minTime = std::atof(argv[++i]);
        else if (arg == "--throw-sites" && i + 1 < argc)
            siteCount = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--site-frames" && i + 1 < argc)
            siteFrames = std::max(1, std::atoi(argv[++i]));
        else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "usage: db2bench [--dialect V] [--mode lex|parse|clp|capi|incremental] [--repeat N] "
                                 "[--edits N] [--separator TEXT] [--throw-sites N [--site-frames F]] FILE...\n"
                                 "       db2bench --peer [--dialect V] [--mode lex|parse|clp] [--min-time S] FILE\n"
                                 "       db2bench --host [--dialect V] [--repeat N] FILE\n"
                                 "       db2bench --threads N [--dialect V] [--mode lex|parse|clp] [--repeat R] FILE\n");
            return 2;
        } else
            files.push_back(arg);
    }
    std::unordered_map<std::string, long> siteCounts;
    if (siteCount) {
        sites = &siteCounts;
        bench::onThrow(recordSite);
        if (!siteFrames)
            siteFrames = 6;
    }
    const db2::Dialect* dialect = db2::findDialect(version);
    if (!dialect || (mode != "lex" && mode != "parse" && mode != "clp" && mode != "capi" && mode != "incremental") || files.empty()) {
        std::fprintf(stderr, "db2bench: need a known dialect, mode lex, parse, clp, capi or incremental, and files\n");
        return 2;
    }
    if (mode == "incremental") {
        for (const std::string& file : files) {
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "db2bench: cannot read %s\n", file.c_str());
                return 2;
            }
            runIncremental(*dialect, file, vxutils::ReadScript(in), separator, edits);
        }
        return 0;
    }
    if (host && files.size() == 1)
        return runHost(version, *dialect, repeat, files.front());
    if (threadCount && files.size() == 1)
        return runThreads(*dialect, mode, separator, threadCount, repeat, files.front());
    if (peer) {
        if (files.size() != 1) {
            std::fprintf(stderr, "db2bench --peer: one file\n");
            return 2;
        }
        // The peer line reports what its hub counted; the C interface's parse has no hub.
        if (mode == "capi") {
            std::fprintf(stderr, "db2bench --peer: mode lex, parse or clp\n");
            return 2;
        }
        const int status = runPeer(*dialect, mode, minTime, files.front());
        printSites(siteCount);
        return status;
    }
    std::printf("%-28s %-5s %9s %9s %10s %12s %8s %9s %10s\n", "file", "mode", "MB", "seconds", "MB/s",
                "tokens/s", "errors", "peak MiB", "throw/MiB");
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "db2bench: cannot read %s\n", file.c_str());
            return 2;
        }
        const std::string text = vxutils::ReadScript(in);
        Run best = runOnce(*dialect, mode, text, separator);
        for (int i = 1; i < repeat; ++i) {
            Run run = runOnce(*dialect, mode, text, separator);
            if (run.seconds < best.seconds)
                best = run;
        }
        const double mb = text.size() / 1e6;
        const char* base = std::strrchr(file.c_str(), '/');
        std::printf("%-28s %-5s %9.2f %9.3f %10.2f %12.0f %8ld %9.1f %10.1f\n", base ? base + 1 : file.c_str(),
                    mode.c_str(), mb, best.seconds, mb / best.seconds, best.tokens / best.seconds,
                    best.errors, peakMemoryKiB() / 1024.0, perMiB(best.throws, text.size()));
    }
    printSites(siteCount);
    return 0;
}
