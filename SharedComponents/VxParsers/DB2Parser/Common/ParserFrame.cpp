#include "ParserFrame.hpp"

#include "ParseProbe.hpp"

#include "CancelParsersException.hpp"
#include "LexerFrame.hpp"
#include "ScriptToken.hpp"
#include "ParserEventController.hpp"
#include "TokenGen.hpp"

#include <antlr/MismatchedTokenException.hpp>
#include <antlr/NoViableAltException.hpp>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#if defined(__linux__)
#include <pthread.h>
#elif defined(_WIN32)
#include <windows.h>
#endif

namespace db2 {

const char* pseudoTokenName(int type)
{
    switch (type) {
    case PARSER_COMPLETED_TOKEN_TYPE: return "PARSER_COMPLETED_TOKEN_TYPE";
    case STATEMENT_START_TOKEN_TYPE: return "STATEMENT_START_TOKEN_TYPE";
    case STATEMENT_PARSE_END_TOKEN_TYPE: return "STATEMENT_PARSE_END_TOKEN_TYPE";
    case PAREN_GROUP_BEGIN_TOKEN_TYPE: return "PAREN_GROUP_BEGIN_TOKEN_TYPE";
    case PAREN_GROUP_END_TOKEN_TYPE: return "PAREN_GROUP_END_TOKEN_TYPE";
    case LIST_BEGIN_TOKEN_TYPE: return "LIST_BEGIN_TOKEN_TYPE";
    case LIST_END_TOKEN_TYPE: return "LIST_END_TOKEN_TYPE";
    case BLOCK_BEGIN_TOKEN_TYPE: return "BLOCK_BEGIN_TOKEN_TYPE";
    case BLOCK_END_TOKEN_TYPE: return "BLOCK_END_TOKEN_TYPE";
    case BATCH_END_TOKEN_TYPE: return "BATCH_END_TOKEN_TYPE";
    default: return nullptr;
    }
}


namespace {

#if defined(__SANITIZE_ADDRESS__)
#define DB2_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DB2_ADDRESS_SANITIZER 1
#endif
#endif

// How much stack a parse may use below the frame's attachment.  Where the thread's own
// stack can be read, a parse takes half of the room left on it, up to a cap (an 8 MB
// stack gives about 4,000 nested subqueries); the other half is kept for what runs
// between two checks of the depth, for throwing the error and for the host's
// callbacks, so that a thread of 64 KB still ends a deep statement with the error
// rather than an overflow.  Where the stack cannot be read, a parse keeps well inside
// the smallest stack a host thread is likely to run on (one megabyte on 32-bit
// Windows).  The address sanitizer's red zones make every frame several times bigger
// (about seven times for the query rules); its builds get the same nesting depth, not
// the same bytes, where there is room for it.
#ifdef DB2_ADDRESS_SANITIZER
constexpr std::uintptr_t kFrameScale = 8;
#else
constexpr std::uintptr_t kFrameScale = 1;
#endif
constexpr std::uintptr_t kFallbackParseStackBytes = kFrameScale * 256 * 1024;
constexpr std::uintptr_t kMaxParseStackBytes = kFrameScale * 2 * 1024 * 1024;

// The calling thread's stack, lowest and highest address; both 0 where it cannot be
// read.  Read once per thread: for the main thread the C library reads it from the
// process's memory map, which costs more than parsing a short statement.
struct StackBounds {
    std::uintptr_t low = 0;
    std::uintptr_t high = 0;
};

#if defined(__linux__)
StackBounds readStackBounds()
{
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0)
        return {};
    void* lowest = nullptr;
    std::size_t size = 0;
    const int read = pthread_attr_getstack(&attributes, &lowest, &size);
    pthread_attr_destroy(&attributes);
    if (read != 0)
        return {};
    const auto low = reinterpret_cast<std::uintptr_t>(lowest);
    return {low, low + size};
}
#elif defined(_WIN32)
// The stack is one reservation that grows down into it; its lowest pages are guard
// pages and the room the system keeps for handling an overflow, never usable.
constexpr std::uintptr_t kWindowsGuardBytes = 16 * 1024;

StackBounds readStackBounds()
{
    MEMORY_BASIC_INFORMATION region;
    const int local = 0;
    if (VirtualQuery(&local, &region, sizeof region) == 0 || region.AllocationBase == nullptr)
        return {};
    const auto reservation = reinterpret_cast<std::uintptr_t>(region.AllocationBase);
    const auto top = reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize;
    if (top <= reservation + kWindowsGuardBytes)
        return {};
    return {reservation + kWindowsGuardBytes, top};
}
#else
StackBounds readStackBounds()
{
    return {};
}
#endif

const StackBounds& threadStackBounds()
{
    thread_local const StackBounds bounds = readStackBounds();
    return bounds;
}

// The stack a parse attached at `here` may use: half of the room the thread's stack
// has left below it, capped, or the fallback where the thread's stack cannot be read
// or `here` is not on it (a fiber's or coroutine's own stack).
std::uintptr_t parseStackBudget(std::uintptr_t here)
{
    const StackBounds& stack = threadStackBounds();
    if (stack.low != 0 && here > stack.low && here <= stack.high)
        return std::min(kMaxParseStackBytes, (here - stack.low) / 2);
    return kFallbackParseStackBytes;
}

}  // namespace

void ParserFrame::attach(antlr::LLkParser& self, TokenGen& gen, const ParserDialect& parserDialect)
{
    // The frame reads look-ahead from the pipeline's queue only.
    auto* queue = dynamic_cast<TokenQueue*>(&self.getInputState()->getInput());
    if (!queue)
        throw std::logic_error("a parser frame reads its tokens through a TokenQueue");
    auto* scanner = dynamic_cast<antlr::CharScanner*>(gen.getStream(gen.lexerStreamName()));
    attach(self, gen, queue, scanner, dynamic_cast<LexerFrame*>(scanner), parserDialect);
}

void ParserFrame::attach(antlr::LLkParser& self, TokenGen& gen, TokenQueue* queue, antlr::CharScanner* scanner,
                         LexerFrame* scannerFrame, const ParserDialect& parserDialect)
{
    parser = &self;
    stackBase = stackAddress();
    stackBudget = parseStackBudget(stackBase);
    state = self.getInputState().get();
    tokenQueue = queue;
    dialect = &parserDialect;
    tokenGen = &gen;
    lexer = scanner;
    lexerFrame = scannerFrame;
    suggestionTexts = suggestionStrings();
    eventController = nullptr;
    resetStatementState();
}

// ---- Reporting matched tokens ----

inline void ParserFrame::noteReported(const antlr::RefToken& token, int type)
{
    // Separator lines right after the separator that ended a statement belong to that
    // end; were they to open a statement, the next statement's text would begin with
    // them.
    const bool continuesEnd =
        statement.separatorJustEnded && (type == tok::BATCH_SEPERATOR || type == tok::BATCH_SEPERATOR_EOF);
    statement.separatorJustEnded = false;
    if (!statement.open && !continuesEnd && type != dialect->wsType && type != PARSER_COMPLETED_TOKEN_TYPE)
        emitStatementStart();
    if (type > 0 && type != dialect->wsType && !statement.passwords.holding()) {
        const ScriptToken* exact = exactScriptToken(token);
        statement.passwords.next(type, exact ? exact->textInPlace() : token->getText());
    }
}

void ParserFrame::reportToken(const antlr::RefToken& token, int type)
{
    noteReported(token, type);
    tokenGen->deliverToken(token, type);
}

void ParserFrame::failNestedTooDeeply()
{
    if (!nestedTooDeeply) {
        nestedTooDeeply = true;
        antlr::RefToken token = lookAheadToken(1);
        nestedTooDeeplyLine = token->getLine();
        nestedTooDeeplyColumn = token->getColumn();
    }
    throw antlr::RecognitionException("statement nested too deeply", parser->getFilename(),
                                      nestedTooDeeplyLine, nestedTooDeeplyColumn);
}

bool ParserFrame::noViableAlt()
{
    if (nestedTooDeeply)
        checkNestingDepth();
    throw antlr::NoViableAltException(lookAheadToken(1), parser->getFilename());
}

inline const TokenQueue::Queued& ParserFrame::firstHeld()
{
    if (!tokenQueue->holds(1))
        readLookAheadType(1);
    return tokenQueue->heldFirst();
}

// LA(1), at `at` in the delivery stage: it stands in the queue, and stays there as the
// token consumed last.
inline void ParserFrame::reportMatched(std::size_t at, int type)
{
    if (!isGuessing()) {
        noteReported(tokenGen->tokenAt(at), type);
        tokenGen->deliverAt(at, type);
    }
    tokenQueue->advance();
}

void ParserFrame::matchAndReport(int type)
{
    checkNestingDepth();
    const TokenQueue::Queued& first = firstHeld();
    if (first.type != type)
        throwMismatch(type);
    reportMatched(first.at, type);
}

void ParserFrame::throwMismatch(int type)
{
    throw antlr::MismatchedTokenException(parser->getTokenNames(), parser->getNumTokens(),
                                          lookAheadToken(1), type, false, parser->getFilename());
}

void ParserFrame::matchAndReport(const antlr::BitSet& set)
{
    checkNestingDepth();
    const TokenQueue::Queued& first = firstHeld();
    const int type = first.type;
    if (!set.member(type))
        throw antlr::MismatchedTokenException(parser->getTokenNames(), parser->getNumTokens(),
                                              lookAheadToken(1), set, false, parser->getFilename());
    reportMatched(first.at, type);
}

void ParserFrame::consumeAndReportUntil(const antlr::BitSet& set)
{
    for (int type = lookAheadType(1); type != antlr::Token::EOF_TYPE && !set.member(type);
         type = lookAheadType(1)) {
        reportToken(lookAheadToken(1));
        consumeToken();
    }
}

int ParserFrame::readLookAheadType(unsigned int i)
{
    try {
        return tokenQueue->typeAt(i);
    } catch (...) {
        abandonTrials();
        throw;
    }
}

antlr::RefToken ParserFrame::readLookAheadToken(unsigned int i)
{
    try {
        return tokenQueue->tokenAt(i);
    } catch (...) {
        abandonTrials();
        throw;
    }
}

// ---- Pseudo tokens ----

void ParserFrame::emit(int type)
{
    // Made as the lexer makes its tokens: at the start of the token it scanned last.
    const antlr::LexerInputState& state = *lexer->getInputState();
    antlr::RefToken token;
    if (dialect->namedPseudoTokens &&
        (type == PARSER_COMPLETED_TOKEN_TYPE || type == STATEMENT_PARSE_END_TOKEN_TYPE)) {
        // Made once and viewed by every statement end's token: none builds or copies its name.
        // Never freed, so that a token a host keeps reads its name even while the program ends.
        static const std::string& completedName = *new std::string(pseudoTokenName(PARSER_COMPLETED_TOKEN_TYPE));
        static const std::string& endName = *new std::string(pseudoTokenName(STATEMENT_PARSE_END_TOKEN_TYPE));
        token = lexerFrame->makeScriptToken(type, state,
                                            type == PARSER_COMPLETED_TOKEN_TYPE ? completedName : endName,
                                            ScriptToken::Lasting{});
    } else {
        token = lexerFrame->makeScriptToken(type, state);
    }
    if (type == STATEMENT_START_TOKEN_TYPE)
        tokenGen->deliverToken(token);
    else
        reportToken(token);
}

void ParserFrame::emitStatementStart()
{
    statement.passwords.reset();
    statement.open = true;
    emit(STATEMENT_START_TOKEN_TYPE);
}

void ParserFrame::emitStatementParseEnd()
{
    emit(STATEMENT_PARSE_END_TOKEN_TYPE);
    statement.open = false;
    statement.passwords.reset();
}

void ParserFrame::emitParenGroupBegin() { emit(PAREN_GROUP_BEGIN_TOKEN_TYPE); }
void ParserFrame::emitParenGroupEnd() { emit(PAREN_GROUP_END_TOKEN_TYPE); }
void ParserFrame::emitListBegin() { emit(LIST_BEGIN_TOKEN_TYPE); }
void ParserFrame::emitListEnd() { emit(LIST_END_TOKEN_TYPE); }
void ParserFrame::emitBlockBegin() { emit(BLOCK_BEGIN_TOKEN_TYPE); }
void ParserFrame::emitBlockEnd() { emit(BLOCK_END_TOKEN_TYPE); }

void ParserFrame::emitBatchEnd()
{
    statement.compoundDepth = 0;
    emit(BATCH_END_TOKEN_TYPE);
    statement.open = false;
    statement.passwords.reset();
}

void ParserFrame::emitParserCompleted()
{
    emit(PARSER_COMPLETED_TOKEN_TYPE);
    statement.open = false;
    statement.passwords.reset();
}

// ---- Statement loop ----

bool ParserFrame::isStatementStart(int type) const
{
    return dialect->keywords.statementStart.contains(type);
}

void ParserFrame::offerStatementStartSuggestions()
{
    if (skipStatementStartOffer) {
        skipStatementStartOffer = false;
        return;
    }
    suggest(db2::sg::StatementStart);
}

void ParserFrame::onSemicolon()
{
    if (isGuessing())
        return;
    if (statement.compoundDepth <= 0) {
        if (probe)
            noteStatementEnding(statement.compoundDepth == 0 && statementStateClear(), true);
        emitStatementParseEnd();
    }
    offerStatementStartSuggestions();
    statement.separatorJustEnded = true;
}

void ParserFrame::onBatchSeparator()
{
    if (isGuessing())
        return;
    if (probe)
        noteStatementEnding(statementStateClear(), true);
    emitBatchEnd();
    offerStatementStartSuggestions();
    statement.separatorJustEnded = true;
}

void ParserFrame::reportUnknownWord(const antlr::RefToken& word)
{
    if (isGuessing() || !eventController)
        return;
    // The word's own position: counting back from the lexer's column would go wrong
    // for a word that spans lines (a string constant) or holds tabs.
    eventController->Error(word->getLine(), word->getColumn(),
                           "Unknown identifier : " + word->getText() + " .Expecting a SQL keyword");
}

void ParserFrame::recoverToStatementEnd()
{
    try {
        antlr::BitSet stops(dialect->vocabulary.numTokens);
        stops.add(tok::BATCH_SEPERATOR);
        stops.add(tok::BATCH_SEPERATOR_EOF);
        if (statement.compoundDepth <= 0)
            stops.add(tok::SEMICOLON);
        consumeAndReportUntil(stops);
        const int stop = lookAheadType(1);
        const bool offered = stop == tok::BATCH_SEPERATOR || stop == tok::SEMICOLON;
        if (offered)
            offerStatementStartSuggestions();
        reportToken(lookAheadToken(1));
        consumeToken();
        // The state is cleared below, before the next statement; a parse that ends here
        // ends with nothing after the statement.
        if (probe)
            noteStatementEnding(offered, false, true);
        emitStatementParseEnd();
        resetStatementState();
    } catch (const antlr::TokenStreamException& e) {
        if (eventController)
            eventController->Error(lexer->getLine(), lexer->getColumn(), e.getMessage());
    }
    // Anything else leaves the parse as it would outside recovery: the host's stop
    // request for the top rule, a host callback's own exception or a failed allocation
    // for the caller.  Reported here as a syntax error, it would go back to the host
    // that raised it and let the parse run on after memory ran out.
}

void ParserFrame::setProbe(ParseProbe* watcher)
{
    probe = watcher;
    if (probe) {
        statement.separatorJustEnded = probe->afterSeparator;
        skipStatementStartOffer = probe->offeredBefore;
    }
}

bool ParserFrame::statementStateClear() const
{
    return !nestedTooDeeply && statement.sqlBodyDepth == 0 && !statement.forBitData && !statement.primaryKeySet;
}

void ParserFrame::noteStatementEnding(bool fresh, bool afterSeparator, bool offeredBefore)
{
    probe->statementEnding(fresh, afterSeparator, offeredBefore);
}

void ParserFrame::resetStatementState()
{
    nestedTooDeeply = false;
    statement = StatementState{};
    statement.passwords = PasswordScan(&dialect->vocabulary);
}

void ParserFrame::handleTokenStreamError(const antlr::TokenStreamException& e)
{
    if (isGuessing())
        throw;
    if (eventController)
        eventController->Error(lexer->getLine(), lexer->getColumn(), e.getMessage());
    recoverToStatementEnd();
}

void ParserFrame::handleRecognitionError(const antlr::RecognitionException& e)
{
    if (isGuessing())
        throw;
    if (eventController) {
        int line = e.getLine();
        int column = e.getColumn();
        if (line <= 0) {
            // A failed check (" LA(1) == EOF_ ") carries no position: report it at the
            // token where the parser stands.
            const antlr::RefToken at = lookAheadToken(1);
            line = at->getLine();
            column = at->getColumn();
        }
        eventController->Error(line, column, errorMessage(e));
    }
    recoverToStatementEnd();
}

void ParserFrame::endAfterError(const antlr::TokenStreamException& e)
{
    try {
        handleTokenStreamError(e);
        emitParserCompleted();
    } catch (const CancelParsersException&) {
        handleCancel();
    }
}

void ParserFrame::endAfterError(const antlr::RecognitionException& e)
{
    if (isGuessing())
        throw;
    try {
        handleRecognitionError(e);
        emitParserCompleted();
    } catch (const CancelParsersException&) {
        handleCancel();
    }
}

void ParserFrame::handleCancel()
{
    if (isGuessing())
        throw;
}

// ---- Suggestions and breakdown events ----

void ParserFrame::suggest(const SuggestionGroup& group)
{
    if (isGuessing() || !eventController)
        return;
    // The hub and the texts held in locals: the hub's calls could change the members.
    ParserEventController* const hub = eventController;
    const std::string* const texts = (suggestionTexts ? suggestionTexts : suggestionStrings()) + group.first;
    const std::string* const end = texts + group.count;
    if (texts == end)
        return;
    hub->DeliverSuggestion(*texts, true);
    for (const std::string* text = texts + 1; text != end; ++text)
        hub->DeliverSuggestion(*text, false);
}

void ParserFrame::clearSuggestions()
{
    if (!isGuessing() && eventController)
        eventController->ClearSuggestions();
}

void ParserFrame::fireBreakdownEvent(long id)
{
    if (!isGuessing() && eventController)
        eventController->FireBreakdownEvent(id);
}

}  // namespace db2
