// Parsing as a host sees it: tokens with their positions, errors, breakdown events and
// suggestions through the host's callbacks; files, missing files and strings; the case
// without an error listener; standard exceptions; cancellation from each callback; and
// the batch separator across parses.

#include "HostObjects.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace {

// Drives a COM-style SQL parser through recording host callbacks and checks what each callback
// receives. Each test builds one or more Host objects, calls ParseStream or ParseFile, and
// compares the recorded vectors either with literal expectations or with a second Host that parsed
// the same script untouched. Many tests hook the recorders' onToken or onEvent lambdas to keep
// descriptors, change them, swap callbacks or start a nested parse while the outer parse is still
// running, so the order of those calls matters. The constants hold the token type ids that the
// assertions compare against.
constexpr long kStatementStart = -100;
constexpr long kStatementEnd = -101;
constexpr long kParserCompleted = 0;
constexpr long kSemicolon = 580;
constexpr long kBatchSeparator = 581;

// A parser with every callback of the host attached.
struct Host {
    // The parser class defaults to the first entry of parserClasses(). EXPECT_EQ is used rather
    // than ASSERT_EQ because gtest's ASSERT macros return from the enclosing function and cannot
    // be used in a constructor. The member default initializers have already created every
    // recorder before this body attaches them.
    explicit Host(const ParserClass& cls = parserClasses()[0]) : parser(createParser(cls))
    {
        EXPECT_EQ(S_OK, parser->SetTokenProcessor(tokens.get()));
        EXPECT_EQ(S_OK, parser->SetErrorListener(errors.get()));
        EXPECT_EQ(S_OK, parser->SetBreakdownProcessor(breakdown.get()));
        EXPECT_EQ(S_OK, parser->SetSuggestionProcessor(suggestions.get()));
    }
    // Copies each recorded token's type in delivery order, so two parses can be compared as whole
    // sequences.
    std::vector<long> types() const
    {
        std::vector<long> result;
        for (const TokenRecord& t : tokens->tokens)
            result.push_back(t.type);
        return result;
    }
    // Returns each recorded UTF-16 value as UTF-8, in delivery order, for direct comparison with
    // std::string literals.
    std::vector<std::string> values() const
    {
        std::vector<std::string> result;
        for (const TokenRecord& t : tokens->tokens)
            result.push_back(toUtf8(t.value));
        return result;
    }

    // Declared first, so it is initialized before the recorders. The constructor body runs only
    // after all members exist, so each Set call gets a live object.
    ComPtr<IVxSQLParser> parser;
    ComPtr<HostTokenProcessor> tokens = make<HostTokenProcessor>();
    ComPtr<HostErrorListener> errors = make<HostErrorListener>();
    ComPtr<HostBreakdownProcessor> breakdown = make<HostBreakdownProcessor>();
    ComPtr<HostSuggestionProcessor> suggestions = make<HostSuggestionProcessor>();
};

// mkstemp replaces the XXXXXX in the array with a unique suffix and opens the file, so the
// modified array holds the real path that is returned. The caller must remove the file. EXPECT is
// used because this function returns a value. If mkstemp fails, the write also fails, and the test
// logs both failures but goes on.
std::string writeTempFile(const std::string& bytes)
{
    char name[] = "/tmp/host_parse_testXXXXXX";
    const int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(static_cast<ssize_t>(bytes.size()), write(fd, bytes.data(), bytes.size()));
    close(fd);
    return name;
}

TEST(HostParseTest, EveryTokenReachesTheTokenProcessorWithItsPlaceInTheScript)
{
    for (const ParserClass& cls : parserClasses()) {
        SCOPED_TRACE(cls.name);
        Host host(cls);
        // A fresh Host per class keeps each class's recordings separate.
        ASSERT_EQ(S_OK, host.parser->ParseStream(Wide("commit;\n-- c\nrollback")));
        // The later dialects' pseudo tokens carry texts.
        const std::string end = &cls == &parserClasses()[0] ? "" : "STATEMENT_PARSE_END_TOKEN_TYPE";
        // Expected order: start pseudo, commit, semicolon, end pseudo, then the next statement's
        // start pseudo, newline, comment, newline and rollback. Only this prefix is fixed, because
        // more tokens follow.
        const std::vector<std::string> values = {"", "commit", ";", end, "", "\n", "-- c", "\n", "rollback"};
        // Checked first so that got.begin() + values.size() below stays inside the vector.
        ASSERT_GE(host.tokens->tokens.size(), values.size());
        const std::vector<std::string> got = host.values();
        EXPECT_EQ(values, std::vector<std::string>(got.begin(), got.begin() + values.size()));
        const auto& t = host.tokens->tokens;
        EXPECT_EQ(kStatementStart, t[0].type);
        EXPECT_EQ(kSemicolon, t[2].type);
        EXPECT_EQ(kStatementEnd, t[3].type);
        EXPECT_EQ(cls.ws, t[5].type);
        EXPECT_EQ(cls.slComment, t[6].type);
        // The last delivered token, not a fixed index, must be the completed pseudo token of type
        // 0.
        EXPECT_EQ(kParserCompleted, t.back().type) << "the parse closes with the completed pseudo token";
        // rollback: line 3, column 1, position 13, length 8
        EXPECT_EQ(3, t[8].line);
        EXPECT_EQ(1, t[8].column);
        EXPECT_EQ(13, t[8].position);
        EXPECT_EQ(8, t[8].length);
        EXPECT_EQ((std::vector<long>{56, 342}),
                  std::vector<long>(host.breakdown->ids.begin(), host.breakdown->ids.begin() + 2))
            << "COMMIT, then the comment";
        EXPECT_TRUE(host.errors->errors.empty());
    }
}

// A host may keep a token's descriptor, change it, or let it go: one it keeps holds its
// own token for good, and what it changes in one shows in no other token's.
TEST(HostParseTest, DescriptorsKeptOrChangedByTheHostStayTheirOwnTokens)
{
    // Mixes a long string literal with a trailing comment, so both long texts and short ones pass
    // through the descriptors.
    const char* script = "select a, 'a text longer than a short string holds' from t; -- note\ncommit;";
    // A parse with no hooks gives the reference sequence that the hooked parse must reproduce.
    Host plain;
    ASSERT_EQ(S_OK, plain.parser->ParseStream(Wide(script)));

    Host host;
    std::vector<ComPtr<IVxTokenDescriptor>> kept;
    std::size_t seen = 0;
    host.tokens->onToken = [&](IVxTokenDescriptor* token) {
        // Keeps tokens 0, 3, 6 and so on, and overwrites line, type and value on every other
        // token. Ten tokens would keep indices 0, 3, 6 and 9.
        if (seen++ % 3 == 0) {
            kept.emplace_back(token);
            return;
        }
        Wide changed("changed");
        EXPECT_EQ(S_OK, token->SetLine(999));
        EXPECT_EQ(S_OK, token->SetType(12345));
        EXPECT_EQ(S_OK, token->SetValue(changed));
    };
    ASSERT_EQ(S_OK, host.parser->ParseStream(Wide(script)));

    const std::vector<TokenRecord>& got = host.tokens->tokens;
    const std::vector<TokenRecord>& expected = plain.tokens->tokens;
    // Every recorded field must match the plain parse, so neither keeping a descriptor nor writing
    // into one changes what was recorded for any token.
    ASSERT_EQ(expected.size(), got.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].line, got[i].line);
        EXPECT_EQ(expected[i].column, got[i].column);
        EXPECT_EQ(expected[i].position, got[i].position);
        EXPECT_EQ(expected[i].length, got[i].length);
        EXPECT_EQ(expected[i].type, got[i].type);
        EXPECT_EQ(toUtf8(expected[i].value), toUtf8(got[i].value));
    }
    // The kept count is the ceiling of size / 3; for example, 10 tokens keep (10 + 2) / 3 = 4.
    ASSERT_EQ((got.size() + 2) / 3, kept.size());
    for (std::size_t k = 0; k < kept.size(); ++k) {
        SCOPED_TRACE(k);
        // kept[k] came from token k*3, so its getters, called after the parse, must still return
        // that token's own values.
        const TokenRecord& own = expected[k * 3];
        long line = 0, type = 0, position = 0, length = 0;
        LPWSTR value = nullptr;
        ASSERT_EQ(S_OK, kept[k]->GetLine(&line));
        ASSERT_EQ(S_OK, kept[k]->GetType(&type));
        ASSERT_EQ(S_OK, kept[k]->GetPosition(&position));
        ASSERT_EQ(S_OK, kept[k]->GetLength(&length));
        ASSERT_EQ(S_OK, kept[k]->GetValue(&value));
        EXPECT_EQ(own.line, line);
        EXPECT_EQ(own.type, type);
        EXPECT_EQ(own.position, position);
        EXPECT_EQ(own.length, length);
        // The string returned by GetValue goes through takeTaskMem before it is compared.
        EXPECT_EQ(toUtf8(own.value), toUtf8(takeTaskMem(value)));
    }
}

// Texts of every length around those a descriptor holds in itself, one descriptor
// going from long texts to short ones and back: each token shows its own text whole.
TEST(HostParseTest, TokenTextsOfEveryLengthComeBackWhole)
{
    // Holds 72 characters, enough for the longest prefix taken below, which is 69.
    const std::string digits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::vector<std::string> texts;
    // Identifiers x, x0, x01 and so on, of lengths 1 to 70.
    for (std::size_t n = 1; n <= 70; ++n)
        texts.push_back("x" + digits.substr(0, n - 1));
    // n-- > 0 runs the body with n from 69 down to 0, giving quoted literals of lengths 71 down to
    // 2, the last one ''. One descriptor is thus walked from long texts down to short ones.
    for (std::size_t n = 70; n-- > 0;)
        texts.push_back("'" + digits.substr(0, n) + "'");
    // A final short identifier after the run of shrinking texts; 141 texts in all.
    texts.push_back("x");
    std::string script = "select ";
    for (std::size_t i = 0; i < texts.size(); ++i)
        script += (i ? ", " : "") + texts[i];
    script += " from t;";
    // Runs once with no kept descriptors and once keeping some, so the texts can be compared in
    // both cases.
    for (const bool keepSome : {false, true}) {
        SCOPED_TRACE(keepSome ? "every seventh descriptor kept" : "none kept");
        Host host;
        std::vector<ComPtr<IVxTokenDescriptor>> kept;
        host.tokens->onToken = [&](IVxTokenDescriptor* token) {
            // Keeps the descriptor whenever the recorded count is a multiple of seven.
            if (keepSome && host.tokens->tokens.size() % 7 == 0)
                kept.emplace_back(token);
        };
        ASSERT_EQ(S_OK, host.parser->ParseStream(Wide(script.c_str())));
        std::vector<std::string> got;
        for (const TokenRecord& t : host.tokens->tokens) {
            const std::string value = toUtf8(t.value);
            // Keywords, commas, the table name and the empty pseudo tokens start with neither 'x'
            // nor a quote, so only the generated texts are collected. The script is ASCII, so byte
            // length equals character count.
            if (!value.empty() && (value[0] == 'x' || value[0] == '\'')) {
                got.push_back(value);
                EXPECT_EQ(static_cast<long>(value.size()), t.length) << value;
            }
        }
        EXPECT_EQ(texts, got);
        for (const ComPtr<IVxTokenDescriptor>& token : kept) {
            long position = 0, length = 0;
            LPWSTR value = nullptr;
            ASSERT_EQ(S_OK, token->GetPosition(&position));
            ASSERT_EQ(S_OK, token->GetLength(&length));
            ASSERT_EQ(S_OK, token->GetValue(&value));
            // Position and length index the ASCII script directly, so the kept descriptor must
            // return exactly that slice.
            EXPECT_EQ(script.substr(position, length), toUtf8(takeTaskMem(value)));
        }
    }
}

// Keeps every n-th descriptor and reads nothing of any while its call runs.
class KeepingProcessor : public Callback<IVxTokenProcessor, IID_IVxTokenProcessor> {
public:
    // every must not be zero, because ProcessToken takes seen modulo every.
    explicit KeepingProcessor(std::size_t every) : every(every) {}
    // Keeps the first token and every every-th one after it; with every = 5 that is indices 0, 5,
    // 10 and so on. It never calls a getter on any descriptor.
    HRESULT STDMETHODCALLTYPE ProcessToken(IVxTokenDescriptor* token) override
    {
        if (seen++ % every == 0)
            kept.emplace_back(token);
        return S_OK;
    }
    // The other interface methods do nothing and report S_OK.
    HRESULT STDMETHODCALLTYPE ClearCollectedTokens() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Cancel() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RegisterSink(IVxTokenProcessorSink*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UnRegisterSink(IVxTokenProcessorSink*) override { return S_OK; }

    // Holding a ComPtr keeps a reference to each descriptor after its call returns.
    std::vector<ComPtr<IVxTokenDescriptor>> kept;

private:
    std::size_t every;
    std::size_t seen = 0;
};

// A descriptor the host keeps without reading it in its call holds its token's text
// once the parse is over and its script gone: here a script of a size the heap maps
// pages for and unmaps when it is freed, and another parsed after it.
TEST(HostParseTest, DescriptorsKeptUnreadHoldTheirTextsAfterTheScriptIsGone)
{
    std::string script;
    // Each statement differs. For i = 3 the text is "select c3, 'v21' from t3; -- n3\n", so every
    // kept token has a distinct expected text.
    for (int i = 0; i < 2000; ++i)
        script += "select c" + std::to_string(i) + ", 'v" + std::to_string(i * 7) + "' from t" + std::to_string(i % 13) +
                  "; -- n" + std::to_string(i) + "\n";
    script += "-- " + std::string(200000, 'c') + "\n";
    // Uses the class at index 3 of parserClasses() only.
    ComPtr<IVxSQLParser> parser = createParser(parserClasses()[3]);
    ComPtr<KeepingProcessor> keeper(new KeepingProcessor(5));
    ASSERT_EQ(S_OK, parser->SetTokenProcessor(keeper.get()));
    ASSERT_EQ(S_OK, parser->ParseStream(Wide(script.c_str())));
    // other has the same length as script, but every 'c', 'v' and digit becomes 'q', and so do the
    // 200000 comment characters. Any text a kept descriptor read from memory reused for this
    // second script would no longer match script.
    std::string other = script;
    for (char& c : other)
        c = c == 'c' || c == 'v' || (c >= '0' && c <= '9') ? 'q' : c;
    // Keeping every token of the second parse makes it run through the full callback path.
    ComPtr<KeepingProcessor> another(new KeepingProcessor(1));
    ASSERT_EQ(S_OK, parser->SetTokenProcessor(another.get()));
    ASSERT_EQ(S_OK, parser->ParseStream(Wide(other.c_str())));

    // With one token in five kept from thousands of statements, more than 1000 must be present;
    // fewer would mean the keeper saw far fewer tokens.
    ASSERT_GT(keeper->kept.size(), 1000u);
    int wrong = 0;
    for (const ComPtr<IVxTokenDescriptor>& token : keeper->kept) {
        long type = 0, position = 0, length = 0;
        LPWSTR value = nullptr;
        ASSERT_EQ(S_OK, token->GetType(&type));
        ASSERT_EQ(S_OK, token->GetPosition(&position));
        ASSERT_EQ(S_OK, token->GetLength(&length));
        ASSERT_EQ(S_OK, token->GetValue(&value));
        const std::string text = toUtf8(takeTaskMem(value));
        // type > 0 skips the start, end and completed pseudo tokens (-100, -101, 0). wrong grows
        // on every mismatch, but only the first four are printed.
        if (type > 0 && text != script.substr(position, length) && ++wrong < 5)
            ADD_FAILURE() << "at " << position << ": \"" << text << "\", expected \""
                          << script.substr(position, length) << "\"";
    }
    EXPECT_EQ(0, wrong);
}

// Breakdown events as descriptors: one the host keeps holds its own id, one it changes
// changes no other.
TEST(HostParseTest, BreakdownEventsKeptOrChangedByTheHostStayTheirOwn)
{
    // Several statements with line and block comments, so at least six breakdown events arise.
    const char* script = "commit; -- a\nrollback; /* b */ commit; select a from t; -- c\ncommit;";
    Host plain;
    ASSERT_EQ(S_OK, plain.parser->ParseStream(Wide(script)));
    ASSERT_GE(plain.breakdown->ids.size(), 6u);

    Host host;
    std::vector<ComPtr<IVxBreakdownEvent>> kept;
    host.breakdown->onEvent = [&](IVxBreakdownEvent* event) {
        // The kept events are expected to be those at even indices 0, 2, 4 and so on, which the
        // loop below checks as ids[k * 2]. Every other event has its id overwritten with -7.
        if (host.breakdown->ids.size() % 2 == 1)
            kept.emplace_back(event);
        else
            EXPECT_EQ(S_OK, event->SetEventId(-7));
    };
    ASSERT_EQ(S_OK, host.parser->ParseStream(Wide(script)));
    // Overwriting events with -7 must leave the recorded ids identical to the plain parse.
    EXPECT_EQ(plain.breakdown->ids, host.breakdown->ids);
    ASSERT_EQ((plain.breakdown->ids.size() + 1) / 2, kept.size());
    for (std::size_t k = 0; k < kept.size(); ++k) {
        long id = 0;
        ASSERT_EQ(S_OK, kept[k]->GetEventId(&id));
        EXPECT_EQ(plain.breakdown->ids[k * 2], id) << k;
    }
}

// A callback that parses again on the same object: the token descriptor and the
// breakdown event it was handed still hold their own values when the inner parse ends.
TEST(HostParseTest, ObjectsLentToACallbackKeepTheirValuesThroughAParseInsideIt)
{
    const char* script = "commit; rollback;";
    // Longer than thirty-two bytes and ending in a comment, so the inner parse's texts differ in
    // length and kind from the outer token's.
    const char* inner = "select 'another text, longer than thirty-two bytes' from t; commit; -- c\n";
    // Runs the test twice: once checking the token descriptor, once checking the breakdown event.
    for (const bool breakdown : {false, true}) {
        SCOPED_TRACE(breakdown ? "breakdown event" : "token descriptor");
        Host host;
        bool started = false, checked = false;
        // started stops the hooks from firing again inside the inner parse; checked proves the
        // inner parse ran and returned.
        const auto parseInside = [&] {
            started = true;
            EXPECT_EQ(S_OK, host.parser->ParseStream(Wide(inner)));
            checked = true;
        };
        host.tokens->onToken = [&](IVxTokenDescriptor* token) {
            // Acts once, on the second recorded token, which is "commit" because the
            // statement-start pseudo token comes first.
            if (breakdown || started || host.tokens->tokens.size() != 2)
                return;
            parseInside();
            long line = 0, column = 0, position = 0, length = 0, type = 0;
            LPWSTR value = nullptr;
            ASSERT_EQ(S_OK, token->GetLine(&line));
            ASSERT_EQ(S_OK, token->GetColumn(&column));
            ASSERT_EQ(S_OK, token->GetPosition(&position));
            ASSERT_EQ(S_OK, token->GetLength(&length));
            ASSERT_EQ(S_OK, token->GetType(&type));
            ASSERT_EQ(S_OK, token->GetValue(&value));
            EXPECT_EQ((std::vector<long>{1, 1, 0, 6, host.tokens->tokens[1].type}),
                      (std::vector<long>{line, column, position, length, type}));
            EXPECT_EQ("commit", toUtf8(takeTaskMem(value)));
        };
        host.breakdown->onEvent = [&](IVxBreakdownEvent* event) {
            if (!breakdown || started)
                return;
            // Taken before the nested parse, so it is the id recorded for this very event.
            const long own = host.breakdown->ids.back();
            parseInside();
            long id = 0;
            ASSERT_EQ(S_OK, event->GetEventId(&id));
            EXPECT_EQ(own, id);
        };
        ASSERT_EQ(S_OK, host.parser->ParseStream(Wide(script)));
        // Fails if the selected hook never reached the nested parse.
        EXPECT_TRUE(checked);
    }
}

// A token processor that hands the parse on to another from inside its own call, the
// parser holding the only reference to it: it lives until its call has ended, the next
// tokens go to the other, and it is let go then.
class HandingOnProcessor : public HostTokenProcessor {
public:
    // alive is set true here and false in the destructor, so the test can follow the object's
    // lifetime without holding a reference.
    HandingOnProcessor(IVxSQLParser* parser, IVxTokenProcessor* next, bool& alive)
        : parser(parser), next(next), alive(alive)
    {
        alive = true;
    }
    ~HandingOnProcessor() override { alive = false; }
    HRESULT STDMETHODCALLTYPE ProcessToken(IVxTokenDescriptor* token) override
    {
        // The base class records first, so tokens.size() already includes this token.
        const HRESULT result = HostTokenProcessor::ProcessToken(token);
        // On its third token it installs next as the parser's processor.
        if (tokens.size() == 3) {
            EXPECT_EQ(S_OK, parser->SetTokenProcessor(next));
            EXPECT_TRUE(alive) << "released inside its own call";
            // Writes to a member after the swap; if the parser had already destroyed the object,
            // this write would hit freed memory.
            tokens.push_back(tokens.back());  // still its own object to write to
        }
        return result;
    }

private:
    // Plain pointers: this object holds no reference to the parser or to next.
    IVxSQLParser* parser;
    IVxTokenProcessor* next;
    bool& alive;
};

TEST(HostParseTest, ATokenProcessorReplacedInsideItsOwnCallLivesUntilTheCallEnds)
{
    const char* script = "commit; rollback;";
    Host plain;
    ASSERT_EQ(S_OK, plain.parser->ParseStream(Wide(script)));
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "in a parse inside a token's call" : "in the parse");
        Host host;
        bool alive = false;
        // No ComPtr holds first, so its lifetime is left to the parser's reference.
        auto* first = new HandingOnProcessor(host.parser.get(), host.tokens.get(), alive);
        if (!nested) {
            ASSERT_EQ(S_OK, host.parser->SetTokenProcessor(first));  // the only reference
            ASSERT_EQ(S_OK, host.parser->ParseStream(Wide(script)));
        } else {
            // The outer parse's first token starts the inner one, in which the processor
            // is replaced: the outer call still runs, so the replaced one stays.
            ComPtr<HostTokenProcessor> starter = make<HostTokenProcessor>();
            // Acts only on the starter's first token, so just one inner parse runs.
            starter->onToken = [&](IVxTokenDescriptor*) {
                if (starter->tokens.size() != 1)
                    return;
                ASSERT_EQ(S_OK, host.parser->SetTokenProcessor(first));
                ASSERT_EQ(S_OK, host.parser->ParseStream(Wide(script)));
                // The inner parse has returned, but this outer token call is still on the stack.
                EXPECT_TRUE(alive) << "released before the outer call ended";
            };
            ASSERT_EQ(S_OK, host.parser->SetTokenProcessor(starter.get()));
            ASSERT_EQ(S_OK, host.parser->ParseStream(Wide("values 1;")));
        }
        // Once every call has returned, the destructor must have run.
        EXPECT_FALSE(alive) << "let go once the calls ended";
        // The tokens after its third reached the other, in order.
        const std::size_t rest = plain.tokens->tokens.size() - 3;
        ASSERT_GE(host.tokens->tokens.size(), rest);
        for (std::size_t i = 0; i < rest; ++i)
            EXPECT_EQ(plain.tokens->tokens[3 + i].position, host.tokens->tokens[i].position) << i;
    }
}

TEST(HostParseTest, ErrorsReachTheListenerWithLineAndColumnFromOne)
{
    // Each case pairs a script with the exact messages the listener must record, in order.
    struct Case {
        const char* script;
        std::vector<std::string> errors;
    };
    // In the third script the tab moves to column 9 and "commit" fills 9 to 14, so the control
    // character sits at column 15.
    const Case cases[] = {
        {"commit;\n  bogus;", {"line 2, column 3: Unknown identifier : bogus .Expecting a SQL keyword"}},
        {"commit ~;", {"line 1, column 8: invalid character '~'"}},
        {"\tcommit\x01;", {"line 1, column 15: invalid character 0x01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Host host;
        // Errors do not fail the call: ParseStream still returns S_OK.
        ASSERT_EQ(S_OK, host.parser->ParseStream(Wide(c.script)));
        EXPECT_EQ(c.errors, host.errors->errors);
    }
}

TEST(HostParseTest, SuggestionGroupsResetTheHostsSetFirst)
{
    Host host;
    // Suggestion events are recorded as "reset" or as "+" followed by the suggested text.
    ASSERT_EQ(S_OK, host.parser->ParseStream(Wide("commit")));
    // The first group begins with a reset, then the statement-starting keywords, each followed by
    // a space.
    const std::vector<std::string> start = {"reset", "+select ", "+insert ", "+update ",
                                            "+delete ", "+with ", "+values "};
    ASSERT_GE(host.suggestions->events.size(), start.size());
    EXPECT_EQ(start, std::vector<std::string>(host.suggestions->events.begin(),
                                              host.suggestions->events.begin() + start.size()));
}

// The filter must have rejected only the whitespace type, and none of that type may reach the
// processor.
TEST(HostParseTest, TokenFilterIsAskedWithTheTypeAsDecimalTextAndDropsWhatItRejects)
{
    for (const ParserClass& cls : parserClasses()) {
        SCOPED_TRACE(cls.name);
        Host host(cls);
        ComPtr<HostTokenFilter> filter = make<HostTokenFilter>();
        ASSERT_EQ(S_OK, host.parser->SetTokenFilter(filter.get()));
        ASSERT_EQ(S_OK, host.parser->ParseStream(Wide("commit ;")));
        EXPECT_EQ((std::vector<long>{cls.ws}), filter->rejected);
        for (const TokenRecord& t : host.tokens->tokens)
            EXPECT_NE(cls.ws, t.type);
        // Type ids are passed as decimal text, so the first one asked is the statement-start
        // pseudo type written as "-100".
        EXPECT_EQ(u"-100", filter->asked.front());
        for (const std::u16string& state : filter->stateNames)
            EXPECT_EQ(u"", state);
        // One more query than deliveries, because the rejected blank was asked about but not
        // delivered.
        EXPECT_EQ(filter->asked.size(), host.tokens->tokens.size() + 1);

        // Taken away, then set again (from inside a token's call): asked again from the
        // next token on.
        const std::size_t filtered = host.tokens->tokens.size();
        // Passing nullptr removes the filter, so the blank between "commit" and ";" is delivered
        // again.
        ASSERT_EQ(S_OK, host.parser->SetTokenFilter(nullptr));
        host.tokens->tokens.clear();
        ASSERT_EQ(S_OK, host.parser->ParseStream(Wide("commit ;")));
        EXPECT_EQ(filtered + 1, host.tokens->tokens.size()) << "the blank is delivered";
        filter->asked.clear();
        host.tokens->tokens.clear();
        // The filter is set during the first token's call, after that token was already passed on,
        // so the filter is asked from the second token on. With N tokens delivered, that is N - 1
        // delivered tokens plus the dropped blank, N queries in all.
        host.tokens->onToken = [&](IVxTokenDescriptor*) {
            if (host.tokens->tokens.size() == 1)
                EXPECT_EQ(S_OK, host.parser->SetTokenFilter(filter.get()));
        };
        ASSERT_EQ(S_OK, host.parser->ParseStream(Wide("commit ;")));
        EXPECT_EQ(filtered, host.tokens->tokens.size()) << "the blank is dropped";
        EXPECT_EQ(host.tokens->tokens.size(), filter->asked.size()) << "every token but the first asked, the blank too";
    }
}

TEST(HostParseTest, FilesAreParsedAndAMissingFileOrAFolderIsAnEmptyScript)
{
    // A separate Host for each input, so their recordings stay apart.
    Host fromFile, fromString, missing, folder, empty;
    const std::string path = writeTempFile("commit;\r\nrollback;\r\n");
    ASSERT_EQ(S_OK, fromFile.parser->ParseFile(Wide(path.c_str())));
    ASSERT_EQ(S_OK, fromString.parser->ParseStream(Wide("commit;\r\nrollback;\r\n")));
    // Removed only after ParseFile has returned.
    std::remove(path.c_str());
    EXPECT_EQ(fromString.values(), fromFile.values());
    EXPECT_EQ(fromString.types(), fromFile.types());
    ASSERT_GE(fromFile.tokens->tokens.size(), 8u);
    EXPECT_EQ("rollback", toUtf8(fromFile.tokens->tokens[6].value));
    // "commit;\r\n" takes bytes 0 to 8, counting the \r\n, so rollback starts at 9.
    EXPECT_EQ(9, fromFile.tokens->tokens[6].position) << "positions are byte offsets in the file";

    // Still S_OK: a missing file gives the same token types and errors as an empty string.
    ASSERT_EQ(S_OK, missing.parser->ParseFile(Wide("/nonexistent/dir/script.sql")));
    ASSERT_EQ(S_OK, empty.parser->ParseStream(Wide("")));
    EXPECT_EQ(empty.types(), missing.types());
    EXPECT_EQ(empty.errors->errors, missing.errors->errors) << "the missing file itself is not reported";

    // A folder opens here like a file and fails only when read.
    ASSERT_EQ(S_OK, folder.parser->ParseFile(Wide(testing::TempDir().c_str())));
    EXPECT_EQ(empty.types(), folder.types());
    EXPECT_EQ(empty.errors->errors, folder.errors->errors) << "the folder itself is not reported";
}

TEST(HostParseTest, TheErrorListenerNeverHearsAPasswordTheTokenProcessorGetsIt)
{
    // Column 26 in the first expected message is where Secret22 starts, after "CONNECT TO db USER
    // USING ". The listener's text shows asterisks in its place.
    Host host;
    ASSERT_EQ(S_OK, host.parser->ParseStream(Wide("CONNECT TO db USER USING Secret22;\n"
                                                  "CREATE SERVER s WRAPPER drda AUTHORIZATION u PASSWORD Secret30 Secret31;")));
    ASSERT_EQ(2u, host.errors->errors.size());
    EXPECT_EQ("line 1, column 26: expecting \"using\", found '********'", host.errors->errors[0]);
    EXPECT_EQ("line 2, column 64: unexpected token: ********", host.errors->errors[1]);
    std::vector<std::string> values = host.values();
    // The processor still receives the unmasked values.
    EXPECT_NE(std::find(values.begin(), values.end(), "Secret22"), values.end());
    EXPECT_NE(std::find(values.begin(), values.end(), "Secret31"), values.end());
}

TEST(HostParseTest, NullInputIsRefusedBeforeAnything)
{
    Host host;
    // Both entry points return E_POINTER for a null input, and no token is delivered.
    EXPECT_EQ(E_POINTER, host.parser->ParseStream(nullptr));
    EXPECT_EQ(E_POINTER, host.parser->ParseFile(nullptr));
    EXPECT_TRUE(host.tokens->tokens.empty());
}

TEST(HostParseTest, WithoutAnErrorListenerTheScriptTextGoesNowhere)
{
    // Only a token processor is attached: no error listener.
    ComPtr<IVxSQLParser> parser = createParser(parserClasses()[3]);
    ComPtr<HostTokenProcessor> tokens = make<HostTokenProcessor>();
    ASSERT_EQ(S_OK, parser->SetTokenProcessor(tokens.get()));
    // gtest's internal capture intercepts both streams, so any text the parser writes there while
    // reporting errors would show up.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(S_OK, parser->ParseStream(Wide("connect to db user me using s3cret; bogus")));
    // A missing path is parsed too, and must also stay silent.
    EXPECT_EQ(S_OK, parser->ParseFile(Wide("/nonexistent/s3cret.sql")));
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_FALSE(tokens->tokens.empty()) << "the parse still runs";

    // A listener set afterwards hears only about the later parse's own errors.
    ComPtr<HostErrorListener> errors = make<HostErrorListener>();
    // Attached only now; it starts empty and records only later parses.
    ASSERT_EQ(S_OK, parser->SetErrorListener(errors.get()));
    EXPECT_EQ(S_OK, parser->ParseStream(Wide("commit;")));
    EXPECT_TRUE(errors->errors.empty());
}

TEST(HostParseTest, StandardExceptionInsideAParseBecomesSQLParserException)
{
    for (const bool file : {false, true}) {
        Host host;
        // Every token throws std::length_error, so the parse cannot finish.
        host.tokens->onToken = [](IVxTokenDescriptor*) { throw std::length_error("basic_string::_M_create"); };
        // A temp file is written in both iterations, so the cleanup below is the same either way.
        const std::string path = writeTempFile("commit;");
        try {
            // The return values are ignored, because each call is expected to throw instead.
            if (file)
                host.parser->ParseFile(Wide(path.c_str()));
            else
                host.parser->ParseStream(Wide("commit;"));
            ADD_FAILURE() << "no exception";
        } catch (const SQLParserException& e) {
            // Both the file and the string path must produce this same message text.
            EXPECT_EQ("SQLLangageParser.parseFile failed due to basic_string::_M_create", e.getMessage());
        }
        std::remove(path.c_str());
        // The object is still usable.
        host.tokens->onToken = nullptr;
        host.tokens->tokens.clear();
        EXPECT_EQ(S_OK, host.parser->ParseStream(Wide("commit;")));
        EXPECT_FALSE(host.tokens->tokens.empty());
    }
}

// ---- Cancellation ----

TEST(HostParseTest, EAbortFromAnyCallbackStopsTheParseQuietly)
{
    // Contains an invalid statement, so the error listener and the breakdown processor are called
    // as well as the token callbacks.
    const char* script = "commit;\nbogus ~;\nrollback;\ncommit;";
    // Each case arms one callback to abort at its n-th call and returns that call count.
    struct Case {
        const char* name;
        std::function<int(Host&, HostTokenFilter&)> arm;
        std::function<int(Host&, HostTokenFilter&)> calls;
    };
    // Each arm uses the comma operator: it calls failFrom(n, E_ABORT), then returns n, which
    // becomes the expected call count.
    const Case cases[] = {
        {"ProcessToken", [](Host& h, auto&) { return h.tokens->failFrom(3, E_ABORT), 3; },
         [](Host& h, auto&) { return h.tokens->calls; }},
        {"IsTokenValid", [](Host&, auto& f) { return f.failFrom(3, E_ABORT), 3; },
         [](Host&, auto& f) { return f.calls; }},
        {"OnError", [](Host& h, auto&) { return h.errors->failFrom(1, E_ABORT), 1; },
         [](Host& h, auto&) { return h.errors->calls; }},
        {"OnEvent", [](Host& h, auto&) { return h.breakdown->failFrom(1, E_ABORT), 1; },
         [](Host& h, auto&) { return h.breakdown->calls; }},
        {"ResetSuggestions", [](Host& h, auto&) { return h.suggestions->failFrom(1, E_ABORT), 1; },
         [](Host& h, auto&) { return h.suggestions->calls; }},
        {"OnSuggestion", [](Host& h, auto&) { return h.suggestions->failFrom(2, E_ABORT), 2; },
         [](Host& h, auto&) { return h.suggestions->calls; }},
    };
    // A parse with no aborting callback gives the full token count that each aborted parse must
    // fall short of.
    Host full;
    ASSERT_EQ(S_OK, full.parser->ParseStream(Wide(script)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host host;
        ComPtr<HostTokenFilter> filter = make<HostTokenFilter>();
        ASSERT_EQ(S_OK, host.parser->SetTokenFilter(filter.get()));
        // The filter is passed as a reference so that one Case signature fits every callback.
        const int abortingCall = c.arm(host, *filter.get());
        EXPECT_EQ(S_OK, host.parser->ParseStream(Wide(script))) << "the host never sees the cancellation";
        EXPECT_EQ(abortingCall, c.calls(host, *filter.get())) << "no call after the one that aborted";
        EXPECT_LT(host.tokens->tokens.size(), full.tokens->tokens.size());
        ASSERT_FALSE(full.tokens->tokens.empty());
        // No completed pseudo token, type 0, is delivered after an abort.
        EXPECT_TRUE(host.tokens->tokens.empty() || host.tokens->tokens.back().type != kParserCompleted);

        // The next parse of the same object runs to its end.
        host.tokens->failFrom(0, S_OK), filter->failFrom(0, S_OK), host.errors->failFrom(0, S_OK);
        host.breakdown->failFrom(0, S_OK), host.suggestions->failFrom(0, S_OK);
        host.tokens->tokens.clear();
        EXPECT_EQ(S_OK, host.parser->ParseStream(Wide(script)));
        ASSERT_FALSE(host.tokens->tokens.empty());
        // The same parser object now reaches its completed token.
        EXPECT_EQ(kParserCompleted, host.tokens->tokens.back().type);
    }
}

TEST(HostParseTest, ProcessingStopsAtTheCallThatAborts)
{
    Host host;
    // The second token aborts, so exactly two ProcessToken calls happen, the aborting one
    // included.
    host.tokens->failFrom(2, E_ABORT);
    ASSERT_EQ(S_OK, host.parser->ParseStream(Wide("commit; rollback; commit;")));
    EXPECT_EQ(2, host.tokens->calls);
}

// ---- Batch separator ----

TEST(HostParseTest, BatchSeparatorIsEmptyUntilSetAndStaysForLaterParses)
{
    for (const ParserClass& cls : parserClasses()) {
        SCOPED_TRACE(cls.name);
        Host host(cls);
        // Clears the recorder, parses two lines naming the separator in different cases, and
        // counts tokens of either separator type id.
        const auto separators = [&] {
            host.tokens->tokens.clear();
            EXPECT_EQ(S_OK, host.parser->ParseStream(Wide("commit\ngo\nrollback\nGO\n")));
            int count = 0;
            for (const TokenRecord& t : host.tokens->tokens)
                count += t.type == kBatchSeparator || t.type == kBatchSeparator + 1;
            return count;
        };
        EXPECT_EQ(0, separators()) << "no separator before SetBatchSeparator";
        ASSERT_EQ(S_OK, host.parser->SetBatchSeparator(Wide("go")));
        EXPECT_EQ(2, separators());
        EXPECT_EQ(2, separators()) << "the separator persists";
        // An empty separator switches recognition off again.
        ASSERT_EQ(S_OK, host.parser->SetBatchSeparator(Wide("")));
        EXPECT_EQ(0, separators());
        // A mixed-case spelling still matches both "go" and "GO" in the script.
        ASSERT_EQ(S_OK, host.parser->SetBatchSeparator(Wide("Go")));
        EXPECT_EQ(2, separators()) << "recognised without regard to letter case";
    }
}

}  // namespace
