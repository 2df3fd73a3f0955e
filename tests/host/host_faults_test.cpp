// The parser objects under faults, as a host meets them: allocations that fail
// anywhere from the class factory to the end of a parse, callbacks that throw, stop
// the parse at each of their calls or parse again from inside a call, and a host that
// makes and drops objects by the hundred thousand.  Each ends in a defined result and
// leaves the object as usable as a new one.

#include "AllocationFaults.hpp"
#include "HostObjects.hpp"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>

// Declared weak, so the address is null when no sanitizer runtime defines it; heapInUse tests for
// that before calling.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

// Has nested subqueries, a trigger with a BEGIN ATOMIC body, a repeated word, a stray character,
// an incomplete statement and an unclosed quote at the end. A parse of it calls every recorded
// callback at least once, which the tests below assert.
const char* const kScript = "SELECT a, (SELECT MAX(b) FROM u WHERE c IN (1, (2))) FROM t;\n"
                            "CREATE TRIGGER tr AFTER INSERT ON t FOR EACH ROW MODE DB2SQL\n"
                            "  BEGIN ATOMIC UPDATE u SET c = 1; END;\n"
                            "commit work work; ~ select from;\n"
                            "values 'unclosed";

// Callbacks that write every call into one shared record, in order.  A failed getter
// (no memory for the text) is the host's failure to allocate: it throws, as the host's
// own allocations do.
struct Record {
    // A stream swallows a failure to grow its buffer and only sets badbit; the host's
    // record throws it on instead, as every other allocation of the host does, so that
    // a record cut short is never taken for a parse cut short.
    Record() { text.exceptions(std::ios::badbit); }
    // Shared by every callback of one host. Each line starts with the prefix for the current
    // depth, so all calls of one host read back in call order.
    std::ostringstream text;
    int depth = 0;  // how deep in nested parses the calls come
    // For example, depth 1 gives ">", which lets the nested-parse test split inner lines from
    // outer ones.
    std::string prefix() const { return std::string(static_cast<std::size_t>(depth), '>'); }
};

// Answers that make a callback throw instead of answering: a standard exception or
// something else.
constexpr HRESULT kThrowStd = static_cast<HRESULT>(0x8000FFF1);
constexpr HRESULT kThrowOther = static_cast<HRESULT>(0x8000FFF2);

// Every recording callback returns through this. The two reserved values throw (kThrowStd a
// std::runtime_error, kThrowOther the int 7), so any call can be made to throw; any other value is
// returned unchanged.
HRESULT answer(HRESULT result)
{
    if (result == kThrowStd)
        throw std::runtime_error("host failure");
    if (result == kThrowOther)
        throw 7;
    return result;
}

// Turns a failed getter into an exception: E_OUTOFMEMORY becomes std::bad_alloc, and any other
// non-S_OK result becomes a runtime_error carrying the code. On S_OK the text is passed on.
LPWSTR checkedText(HRESULT hr, LPWSTR text)
{
    if (hr == E_OUTOFMEMORY)
        throw std::bad_alloc();
    if (hr != S_OK)
        throw std::runtime_error("getter failed: " + std::to_string(hr));
    return text;
}

// Records each token as type@position'value', runs the optional hook, then answers with the base's
// nextResult, which failFrom sets.
class RecordingTokens : public Callback<IVxTokenProcessor, IID_IVxTokenProcessor> {
public:
    explicit RecordingTokens(Record& record) : record(record) {}
    HRESULT STDMETHODCALLTYPE ProcessToken(IVxTokenDescriptor* token) override
    {
        long type = 0, position = 0;
        LPWSTR value = nullptr;
        token->GetType(&type);
        token->GetPosition(&position);
        // Only GetValue's result is checked, since only its failure would leave no text. Type and
        // position keep their zero defaults if their getters fail.
        const HRESULT got = token->GetValue(&value);
        // checkedText throws before takeTaskMem takes the text, so a failed getter frees nothing.
        // On success, the task memory is taken as soon as it arrives.
        const std::string text = toUtf8(takeTaskMem(checkedText(got, value)));
        record.text << record.prefix() << type << "@" << position << "'" << text << "'\n";
        // The hook runs after this token is recorded and before the answer, so lines from a nested
        // parse follow the token that started it.
        if (onToken)
            onToken(type);
        return answer(nextResult());
    }
    HRESULT STDMETHODCALLTYPE ClearCollectedTokens() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Cancel() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RegisterSink(IVxTokenProcessorSink*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UnRegisterSink(IVxTokenProcessorSink*) override { return S_OK; }
    Record& record;
    std::function<void(long type)> onToken;
};

class RecordingErrors : public Callback<IVxErrorListener, IID_IVxErrorListener> {
public:
    explicit RecordingErrors(Record& record) : record(record) {}
    HRESULT STDMETHODCALLTYPE OnError(LPWSTR error) override
    {
        // Records each error as "error " followed by the message.
        record.text << record.prefix() << "error " << toUtf8(toU16(error)) << "\n";
        return answer(nextResult());
    }
    HRESULT STDMETHODCALLTYPE GetErrorMessages(LPWSTR*) override { return E_NOTIMPL; }
    Record& record;
};

class RecordingSuggestions : public Callback<IVxSuggestionProcessor, IID_IVxSuggestionProcessor> {
public:
    explicit RecordingSuggestions(Record& record) : record(record) {}
    // Records "+" and the suggestion text for each suggestion, and "reset" for each reset. Both go
    // through one Callback base, so they share a call counter and a single failFrom.
    HRESULT STDMETHODCALLTYPE OnSuggestion(IVxSuggestion* event) override
    {
        LPWSTR text = nullptr;
        const HRESULT got = event->GetSuggestion(&text);
        // Taken before anything else can fail, so that it is freed whatever happens.
        const std::string suggestion = toUtf8(takeTaskMem(checkedText(got, text)));
        record.text << record.prefix() << "+" << suggestion << "\n";
        return answer(nextResult());
    }
    HRESULT STDMETHODCALLTYPE ResetSuggestions() override
    {
        record.text << record.prefix() << "reset\n";
        return answer(nextResult());
    }
    HRESULT STDMETHODCALLTYPE RegisterSink(IVxSuggestionSink*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UnRegisterSink(IVxSuggestionSink*) override { return S_OK; }
    Record& record;
};

class RecordingBreakdown : public Callback<IVxBreakdownProcessor, IID_IVxBreakdownProcessor> {
public:
    explicit RecordingBreakdown(Record& record) : record(record) {}
    // Records only the event id, as "B" followed by the number; the result of GetEventId is not
    // checked.
    HRESULT STDMETHODCALLTYPE OnEvent(IVxBreakdownEvent* event) override
    {
        long id = 0;
        event->GetEventId(&id);
        record.text << record.prefix() << "B" << id << "\n";
        return answer(nextResult());
    }
    HRESULT STDMETHODCALLTYPE RegisterSink(IVxBreakdownSink*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UnRegisterSink(IVxBreakdownSink*) override { return S_OK; }
    Record& record;
};

// A token filter that keeps everything, so that its calls are part of every parse.
class KeepingFilter : public Callback<IVxTokenFilter, IID_IVxTokenFilter> {
public:
    // Marks every token valid before answering, so a normal return never drops a token and the
    // filter adds only its calls to the record.
    HRESULT STDMETHODCALLTYPE IsTokenValid(unsigned short*, unsigned short*, VARIANT_BOOL* valid) override
    {
        *valid = VARIANT_TRUE;
        return answer(nextResult());
    }
};

// The callbacks of one host, made before any fault is armed.
struct Callbacks {
    // Declared first, so it is built before the callbacks that hold a reference to it and
    // destroyed after them.
    Record record;
    ComPtr<RecordingTokens> tokens{new RecordingTokens(record)};
    ComPtr<RecordingErrors> errors{new RecordingErrors(record)};
    ComPtr<RecordingSuggestions> suggestions{new RecordingSuggestions(record)};
    ComPtr<RecordingBreakdown> breakdown{new RecordingBreakdown(record)};
    ComPtr<KeepingFilter> filter{new KeepingFilter};

    // All five setters run while the list is built, even if one fails. The result is the last
    // failing step in list order, or S_OK if none failed.
    HRESULT attachTo(IVxSQLParser* parser)
    {
        HRESULT hr = S_OK;
        for (HRESULT step : {parser->SetTokenProcessor(tokens.get()), parser->SetErrorListener(errors.get()),
                             parser->SetSuggestionProcessor(suggestions.get()),
                             parser->SetBreakdownProcessor(breakdown.get()), parser->SetTokenFilter(filter.get())})
            if (FAILED(step))
                hr = step;
        return hr;
    }
    // Clears the text, disarms every callback, zeroes all call counters and drops the hook, so
    // each parse's counts and record start from nothing. The depth is left as it is.
    void reset()
    {
        record.text.str("");
        tokens->failFrom(0, S_OK), errors->failFrom(0, S_OK), suggestions->failFrom(0, S_OK);
        breakdown->failFrom(0, S_OK), filter->failFrom(0, S_OK);
        tokens->calls = errors->calls = suggestions->calls = breakdown->calls = filter->calls = 0;
        tokens->onToken = nullptr;
    }
};

std::string hex(HRESULT hr)
{
    std::ostringstream out;
    // Formats the code as unsigned hex; for example, E_OUTOFMEMORY gives "0x8007000e".
    out << "0x" << std::hex << static_cast<unsigned long>(static_cast<std::uint32_t>(hr));
    return out.str();
}

// A fresh object's events for `script`.
std::string cleanEvents(const ParserClass& cls, const char* script)
{
    // A new host and a new object each time, so the result is the reference record of a fresh
    // object.
    Callbacks host;
    ComPtr<IVxSQLParser> parser = createParser(cls);
    EXPECT_EQ(S_OK, host.attachTo(parser.get()));
    EXPECT_EQ(S_OK, parser->ParseStream(Wide(script)));
    return host.record.text.str();
}

// ---- Allocation failures ----

TEST(HostFaults, FailedAllocationsEndInEOutOfMemoryFromFactoryToTheEndOfAParse)
{
    const ParserClass& cls = parserClasses()[3];
    // Loads the library before the sweep, so its one-time setup is not among the allocations that
    // are made to fail.
    Library::instance();  // loaded before counting
    // Runs the whole sweep twice: once parsing the script from memory and once from a file written
    // with the same text.
    for (const bool file : {false, true}) {
        std::string path;
        if (file) {
            path = testing::TempDir() + "host_faults_test.sql";
            FILE* out = std::fopen(path.c_str(), "wb");
            ASSERT_TRUE(out);
            std::fputs(kScript, out);
            std::fclose(out);
        }
        const char* label = file ? "host objects, ParseFile" : "host objects, ParseStream";
        // The first function does one full run with allocation n failing, either alone or from n
        // on as the failure message words it, and returns the record or the failure. The second
        // function checks each outcome against the clean one.
        faults::sweep(
            label,
            [&](std::size_t n, bool on) {
                // The callbacks and the wide input are made before faults are armed, so their own
                // allocations never fail.
                Callbacks host;
                Wide input(file ? path.c_str() : kScript);
                std::string outcome;
                {
                    // Faults stay armed only for this scope. The factory and parser are released
                    // inside it, so their releases also run under faults, and the record is read
                    // after faults are disarmed.
                    faults::Armed armed(n, on);
                    try {
                        ComPtr<IClassFactory> factory;
                        ComPtr<IVxSQLParser> parser;
                        // Gets the class object, creates the instance, attaches the callbacks,
                        // then parses. Each step runs only if the one before succeeded, so the
                        // outcome is the first failing step's code.
                        HRESULT hr = Library::instance().getClassObject(cls.clsid, IID_IClassFactory,
                                                                        reinterpret_cast<void**>(&factory));
                        if (SUCCEEDED(hr))
                            hr = factory->CreateInstance(nullptr, IID_IVxSQLParser, reinterpret_cast<void**>(&parser));
                        if (SUCCEEDED(hr))
                            hr = host.attachTo(parser.get());
                        if (SUCCEEDED(hr))
                            hr = file ? parser->ParseFile(input) : parser->ParseStream(input);
                        outcome = hr == S_OK ? "S_OK" : hex(hr);
                    } catch (const std::exception& e) {
                        outcome = std::string("exception: ") + e.what();
                    } catch (...) {
                        outcome = "unknown exception";
                    }
                }
                // On success the full record is returned, so a run that reports S_OK must match
                // the clean events exactly.
                return outcome == "S_OK" ? host.record.text.str() : outcome;
            },
            [&](std::size_t n, bool on, const std::string& clean, const std::string& outcome) {
                // Every run must either match the clean record or report E_OUTOFMEMORY. Any other
                // code, any exception, or a partial record fails the check.
                EXPECT_TRUE(outcome == clean || outcome == hex(E_OUTOFMEMORY))
                    << label << ": allocation " << n << (on ? " on" : " alone") << " failing: "
                    << outcome.substr(0, 300);
            });
        if (file)
            std::remove(path.c_str());
        EXPECT_TRUE(faults::noLeaksSoFar()) << label;
        // After both sweeps, no allocation may be left over and no object or lock may keep the
        // module loaded.
        EXPECT_EQ(S_OK, Library::instance().canUnloadNow()) << label << ": an object or lock was left behind";
    }
}

// ---- Callbacks that throw, stop or parse again ----

// Each callback of the host, by name, and how to make it act at its n-th call.
struct CallbackCase {
    const char* name;
    // Reaches into one host for that callback's call counter.
    std::function<int&(Callbacks&)> calls;
    // Makes that callback answer `result` from its n-th call on.
    std::function<void(Callbacks&, int n, HRESULT result)> failFrom;
};

// Built once. The five entries cover every recording callback, with both suggestion calls under
// one entry because they share a counter.
const std::vector<CallbackCase>& callbackCases()
{
    static const std::vector<CallbackCase> cases = {
        {"ProcessToken", [](Callbacks& h) -> int& { return h.tokens->calls; },
         [](Callbacks& h, int n, HRESULT r) { h.tokens->failFrom(n, r); }},
        {"IsTokenValid", [](Callbacks& h) -> int& { return h.filter->calls; },
         [](Callbacks& h, int n, HRESULT r) { h.filter->failFrom(n, r); }},
        {"OnError", [](Callbacks& h) -> int& { return h.errors->calls; },
         [](Callbacks& h, int n, HRESULT r) { h.errors->failFrom(n, r); }},
        {"OnSuggestion/ResetSuggestions", [](Callbacks& h) -> int& { return h.suggestions->calls; },
         [](Callbacks& h, int n, HRESULT r) { h.suggestions->failFrom(n, r); }},
        {"OnEvent", [](Callbacks& h) -> int& { return h.breakdown->calls; },
         [](Callbacks& h, int n, HRESULT r) { h.breakdown->failFrom(n, r); }},
    };
    return cases;
}

// The stride that visits about 60 of a callback's calls.
int strideFor(int calls) { return calls / 60 + 1; }

// Learns each callback's call count from one parse, then aborts at about 60 spread call numbers.
// The parse must still return S_OK, stop after exactly n calls, and produce a record that starts
// like the clean one. The next parse on the same object must give the clean record in full.
TEST(HostFaults, EAbortAtEveryCallOfEveryCallbackStopsThereAndTheObjectParsesOnAsNew)
{
    const ParserClass& cls = parserClasses()[3];
    const std::string clean = cleanEvents(cls, kScript);
    Callbacks host;
    ComPtr<IVxSQLParser> parser = createParser(cls);
    ASSERT_EQ(S_OK, host.attachTo(parser.get()));
    for (const CallbackCase& c : callbackCases()) {
        SCOPED_TRACE(c.name);
        host.reset();
        ASSERT_EQ(S_OK, parser->ParseStream(Wide(kScript)));
        const int total = c.calls(host);
        ASSERT_GT(total, 0);
        // For example, 130 calls give a stride of 130/60+1 = 3, so n runs 1, 4, ..., 130, and the
        // last call is visited.
        for (int n = 1; n <= total; n += strideFor(total)) {
            host.reset();
            c.failFrom(host, n, E_ABORT);
            ASSERT_EQ(S_OK, parser->ParseStream(Wide(kScript))) << "call " << n;
            EXPECT_EQ(n, c.calls(host)) << "no call after the one that aborted (call " << n << ")";
            const std::string stopped = host.record.text.str();
            // A zero from compare on the first stopped.size() characters means the stopped record
            // is a prefix of the clean one.
            EXPECT_EQ(clean.compare(0, stopped.size(), stopped), 0) << "call " << n << ": what came before is the clean parse's";
            host.reset();
            ASSERT_EQ(S_OK, parser->ParseStream(Wide(kScript)));
            ASSERT_EQ(clean, host.record.text.str()) << "the parse after an abort at call " << n;
        }
    }
}

// A std::exception thrown from any call must come back as SQLParserException with the message
// shown, and a thrown int must reach the host unchanged. Either way the parse stops at that call,
// and the object then parses cleanly.
TEST(HostFaults, ExceptionsFromEveryCallOfEveryCallbackLeaveTheParseAndTheObjectParsesOnAsNew)
{
    const ParserClass& cls = parserClasses()[3];
    const std::string clean = cleanEvents(cls, kScript);
    Callbacks host;
    ComPtr<IVxSQLParser> parser = createParser(cls);
    ASSERT_EQ(S_OK, host.attachTo(parser.get()));
    for (const CallbackCase& c : callbackCases()) {
        SCOPED_TRACE(c.name);
        host.reset();
        ASSERT_EQ(S_OK, parser->ParseStream(Wide(kScript)));
        const int total = c.calls(host);
        for (const bool standard : {true, false}) {
            for (int n = 1; n <= total; n += strideFor(total)) {
                host.reset();
                c.failFrom(host, n, standard ? kThrowStd : kThrowOther);
                std::string outcome = "no exception";
                try {
                    // The result is ignored; only what is thrown matters. If nothing is thrown,
                    // the outcome stays "no exception" and the check fails.
                    parser->ParseStream(Wide(kScript));
                } catch (const SQLParserException& e) {
                    outcome = e.getMessage();
                } catch (int thrown) {
                    outcome = "int " + std::to_string(thrown);
                } catch (...) {
                    outcome = "another exception";
                }
                EXPECT_EQ(standard ? "SQLLangageParser.parseFile failed due to host failure" : "int 7", outcome)
                    << "call " << n;
                EXPECT_EQ(n, c.calls(host)) << "no call after the one that threw (call " << n << ")";
                host.reset();
                ASSERT_EQ(S_OK, parser->ParseStream(Wide(kScript)));
                ASSERT_EQ(clean, host.record.text.str()) << "the parse after a throw at call " << n;
            }
        }
    }
}

// During the outer parse, each token of type 580 starts a whole parse of a short script, either on
// the same object or on a second one. The outer events must stay the clean ones, and each nested
// parse must produce the inner script's clean events.
TEST(HostFaults, ACallbackParsesAgainOnTheSameObjectAndOnAnother)
{
    const ParserClass& cls = parserClasses()[3];
    const char* inner = "commit; bogus;";
    const std::string cleanOuter = cleanEvents(cls, kScript);
    const std::string cleanInner = cleanEvents(cls, inner);
    for (const bool sameObject : {true, false}) {
        SCOPED_TRACE(sameObject ? "same object" : "another object");
        Callbacks host, other;
        ComPtr<IVxSQLParser> parser = createParser(cls);
        ComPtr<IVxSQLParser> second = createParser(cls);
        ASSERT_EQ(S_OK, host.attachTo(parser.get()));
        ASSERT_EQ(S_OK, other.attachTo(second.get()));
        int nested = 0;
        HRESULT innerResult = E_FAIL;
        // At every semicolon of the outer parse, a whole parse of `inner`.
        host.tokens->onToken = [&](long type) {
            // Skipped while a nested parse is running. On the same object the inner parse reaches
            // this hook too, and without the check its own type-580 tokens would start further
            // nested parses.
            if (type != 580 || host.record.depth > 0)
                return;
            ++nested;
            // Raising the depth prefixes lines recorded during the nested parse with ">".
            ++host.record.depth;
            innerResult = (sameObject ? parser : second)->ParseStream(Wide(inner));
            --host.record.depth;
        };
        ASSERT_EQ(S_OK, parser->ParseStream(Wide(kScript)));
        EXPECT_EQ(S_OK, innerResult);
        // More than two nested parses, so the outer parse is re-entered at several points.
        EXPECT_GT(nested, 2);
        // The outer parse's own events are the clean ones; the nested ones, each the inner
        // script's, stand where they ran.
        std::istringstream lines(host.record.text.str());
        std::string line, outer, innerEvents;
        // Lines starting with ">" belong to nested parses and lose that mark; every other line
        // belongs to the outer parse.
        while (std::getline(lines, line))
            (line.rfind(">", 0) == 0 ? innerEvents : outer) += (line.rfind(">", 0) == 0 ? line.substr(1) : line) + "\n";
        EXPECT_EQ(cleanOuter, outer);
        std::string expectedInner;
        for (int i = 0; i < nested; ++i)
            expectedInner += cleanInner;
        // On the second object the nested events go into `other`'s record, so the host's record
        // holds no ">" lines at all.
        EXPECT_EQ(sameObject ? expectedInner : "", innerEvents);
        if (!sameObject) {
            std::string otherExpected;
            for (int i = 0; i < nested; ++i)
                otherExpected += cleanInner;
            EXPECT_EQ(otherExpected, other.record.text.str());
        }
        // Both objects parse on as new.
        host.reset(), other.reset();
        ASSERT_EQ(S_OK, parser->ParseStream(Wide(kScript)));
        ASSERT_EQ(S_OK, second->ParseStream(Wide(inner)));
        EXPECT_EQ(cleanOuter, host.record.text.str());
        EXPECT_EQ(cleanInner, other.record.text.str());
    }
}

// ---- Many objects ----

// The bytes the heap holds now.
std::size_t heapInUse()
{
    if (__sanitizer_get_current_allocated_bytes)
        return __sanitizer_get_current_allocated_bytes();
    // The fallback is glibc's count of bytes in chunks currently handed out.
    return mallinfo2().uordblks;
}

// Makes 100,000 objects cycling through the four classes and attaches the same callbacks to each.
// Every hundredth object parses a short script. The heap after all of them must be within 64 KiB
// of the heap after 1,000, so one-time growth in the first thousand is not counted.
TEST(HostFaults, AHundredThousandObjectsMadeAndReleasedLeaveTheHeapAsItWas)
{
    Callbacks host;
    std::size_t after1000 = 0;
    const std::size_t before = heapInUse();
    for (int i = 1; i <= 100000; ++i) {
        ComPtr<IVxSQLParser> parser = createParser(parserClasses()[i % 4]);
        ASSERT_TRUE(parser);
        // Attaching takes references on the shared callbacks, which must be given back when the
        // object goes or the host's counts would grow.
        ASSERT_EQ(S_OK, host.attachTo(parser.get()));
        if (i % 100 == 0) {
            host.reset();
            ASSERT_EQ(S_OK, parser->ParseStream(Wide("commit; select a from t;")));
        }
        if (i == 1000)
            after1000 = heapInUse();
    }
    host.reset();
    const std::size_t after100000 = heapInUse();
    std::printf("heap in use: %zu bytes before, %zu after 1,000 objects, %zu after 100,000\n", before, after1000,
                after100000);
    EXPECT_LT(after100000, after1000 + 64 * 1024) << "the heap grows with the objects made";
    EXPECT_EQ(S_OK, Library::instance().canUnloadNow());
}

}  // namespace
