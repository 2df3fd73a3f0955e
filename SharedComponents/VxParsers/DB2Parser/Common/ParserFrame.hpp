#pragma once
// What the four generated DB2 parsers share: token reporting, pseudo tokens, the
// statement state, error reporting and recovery, suggestions and breakdown events.
// Each generated parser derives from antlr::LLkParser and from this class; its
// members action routes the runtime's match and consumeUntil through here.

#include "Breakdown.hpp"
#include "ClauseSet.hpp"
#include "PasswordScan.hpp"
#include "PseudoTokens.hpp"
#include "RoutineForms.hpp"
#include "TokenChecks.hpp"
#include "Suggestions.hpp"
#include "TokenWindow.hpp"
#include "WordLookAhead.hpp"
#include "lookahead/LookAhead.hpp"
#include "lookahead/ParenScans.hpp"
#include "Keywords.hpp"
#include "Vocabulary.hpp"

#include <antlr/BitSet.hpp>
#include <antlr/CharScanner.hpp>
#include "TokenQueue.hpp"

#include <antlr/LLkParser.hpp>
#include <antlr/RecognitionException.hpp>
#include <antlr/TokenStreamException.hpp>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class ParserEventController;

namespace db2 {

class LexerFrame;
class ParseProbe;
class TokenGen;

// What a parser needs to know of its dialect beyond its generated tables.
struct ParserDialect {
    const Vocabulary& vocabulary;
    int wsType;
    // The end-of-parse and statement-end pseudo tokens carry their names as text.
    bool namedPseudoTokens;
    // Which words name objects, begin statements and label them.
    const KeywordSets& keywords;
    // Positions of a definition statement's clause set.
    int clauseSetSize;
};


class ParserFrame {
public:
    virtual ~ParserFrame() = default;

    // Binds the frame to its parser and token-delivery stage; the lexer is the stage's
    // stream of the dialect's lexer name.
    void attach(antlr::LLkParser& self, TokenGen& tokenGen, const ParserDialect& dialect);
    // The same for a pipeline that knows its parts: nothing to look up.
    void attach(antlr::LLkParser& self, TokenGen& tokenGen, TokenQueue* queue, antlr::CharScanner* lexer,
                LexerFrame* lexerFrame, const ParserDialect& dialect);
    void setController(ParserEventController* controller) { eventController = controller; }
    // Told where statements end, and starting as after a separator when the probe says
    // so (ParseProbe.hpp).
    void setProbe(ParseProbe* probe);

    // ---- Reporting matched tokens ----
    void reportToken(antlr::RefToken token) { reportToken(token, token->getType()); }
    void reportToken(const antlr::RefToken& token, int type);
    void matchAndReport(int type);
    void matchAndReport(const antlr::BitSet& set);
    void consumeAndReportUntil(const antlr::BitSet& set);

    // The runtime's lookahead.  A failure of the token stream or a stop request from
    // the hub while the lexer reads lookahead can happen inside a trial; trials catch
    // only recognition errors, so it leaves them all, without their rewind and
    // guessing decrement, for the statement loop (which never runs inside a trial) to
    // handle.  The guessing count is therefore dropped to 0 on its way out.
    // Look-ahead reads the pipeline's TokenQueue directly.
    int lookAheadType(unsigned int i)
    {
        if (tokenQueue->holds(i))
            return tokenQueue->heldType(i);
        return readLookAheadType(i);
    }
    antlr::RefToken lookAheadToken(unsigned int i)
    {
        if (tokenQueue->holds(i))
            return tokenQueue->heldToken(i);
        return readLookAheadToken(i);
    }
    void consumeToken() { tokenQueue->advance(); }
    unsigned int markTokens() { return tokenQueue->enter(); }
    void rewindTokens(unsigned int marker) { tokenQueue->leave(marker); }

    // ---- Pseudo tokens (the callers make sure the parser is not guessing) ----
    void emitStatementStart();
    void emitStatementParseEnd();
    void emitParenGroupBegin();
    void emitParenGroupEnd();
    void emitListBegin();
    void emitListEnd();
    void emitBlockBegin();
    void emitBlockEnd();
    void emitBatchEnd();
    void emitParserCompleted();

    // ---- Statement state ----
    void enterCompound() { ++statement.compoundDepth; }
    void leaveCompound() { --statement.compoundDepth; }
    // Inside the body of an SQL procedure or compound statement a plain name may stand
    // where a host variable would: the body declares its variables.
    void enterSqlBody() { ++statement.sqlBodyDepth; }
    void leaveSqlBody() { --statement.sqlBodyDepth; }
    bool isInSqlBody() const { return statement.sqlBodyDepth > 0; }
    bool setForBitData() { statement.forBitData = true; return true; }
    bool resetForBitData() { statement.forBitData = false; return true; }
    bool isForBitData() const { return statement.forBitData; }
    void setPrimaryKey(bool set) { statement.primaryKeySet = set; }
    bool isPrimaryKeySet() const { return statement.primaryKeySet; }

    // A definition statement's clause set, all clear (the grammar calls it bs).
    ClauseSet newClauseSet() const { return ClauseSet(dialect->clauseSetSize); }

    // Counter helpers for semantic predicates; each holds.
    static bool increment(int& counter) { ++counter; return true; }
    static bool decrement(int& counter) { --counter; return true; }
    static bool assign(int& counter, int value) { counter = value; return true; }

    // ---- Statement loop ----
    bool isStatementStart(int type) const;
    void offerStatementStartSuggestions();
    // A SEMICOLON ends the statement unless it separates statements of a compound one.
    void onSemicolon();
    void onBatchSeparator();
    // A word that begins no statement, reported at its own position.
    void reportUnknownWord(const antlr::RefToken& word);
    void recoverToStatementEnd();

    // Error handlers of the statement loop (script, statementList and
    // statementOrSeparator): rethrow while guessing, otherwise report the error and
    // recover to the next statement separator.
    void handleTokenStreamError(const antlr::TokenStreamException& e);
    void handleRecognitionError(const antlr::RecognitionException& e);
    // script's handlers: report and recover as above, then complete the parse.  A stop
    // request raised meanwhile ends the parse quietly, like one raised anywhere else.
    void endAfterError(const antlr::TokenStreamException& e);
    void endAfterError(const antlr::RecognitionException& e);
    // The host stopped the parse: rethrown while guessing, otherwise it ends here.
    void handleCancel();

    // ---- Suggestions and breakdown events (nothing leaves while guessing) ----
    // One group of suggestions.list (db2::sg::...).
    void suggest(const SuggestionGroup& group);
    void clearSuggestions();
    void fireBreakdownEvent(long id);

    bool isGuessing() const { return state->guessing > 0; }
    // The dialect's keyword sets, for the decisions the grammar's own tests cannot make.
    const KeywordSets& keywordSets() const { return dialect->keywords; }

    // The look-ahead as the statement families' tests read it (lookahead/*.hpp): the
    // grammar calls them as db2::lookahead::isSomethingAhead(tokens()).
    TokenWindow tokens() const { return TokenWindow(*parser, tokenQueue, dialect->keywords); }

    // ---- Queries and expressions (ParserFrameQueries.cpp) ----
    // A rule with a message of its own notes where it was entered (the lexer has just
    // read the rule's first token); a failed check inside it is then reported with
    // the rule's message at that place.  While guessing the check's own exception
    // travels on, so that the trial simply fails.  Call only from a catch block.
    struct RulePosition { int line; int column; };
    RulePosition rulePosition() const;
    [[noreturn]] void rethrowWithRuleMessage(const char* message, const RulePosition& at);

    void suggestOrClear(bool offer, const SuggestionGroup& group);
    // Anything typed after a FROM or a COMMA of its list withdraws "<tableExpr> ".
    void clearSuggestionsUnlessEnd();
    void suggestAfterTableName();
    void suggestGroupBy(bool whereFound);
    void suggestRowCount();
    void suggestAfterCondition(int mode);
    void suggestAfterSelectItem();

    // Names, words and statement ends at a look-ahead position.
    bool isNameAt(int i) const;
    // An identifier that is no keyword, spelt as `word` (lower case) in any case: the
    // words a clause needs that name objects everywhere else.
    bool isWordAt(int i, const char* word) const;
    bool isStatementEndAt(int i) const;

    // A colon and BEGIN in the characters after the token the lexer read last; a test
    // that reads no token further, so that the marks of the statement stay where they are.
    bool isColonBeginNext() const { return isColonBeginAhead(*lexer); }
    // The same for two words after it (CURRENT TEMPORAL after SET).
    bool isTwoWordsNext(const char* first, const char* second) const
    {
        return isTwoWordsAhead(*lexer, first, second);
    }
    // And for one word (ATOMIC after a label's BEGIN, SECTION after BEGIN DECLARE).
    bool isWordNext(const char* word) const { return isWordsAhead(*lexer, {word}); }
    // A left parenthesis after the token at look-ahead i (the list of CREATE TYPE .. AS),
    // or after the token matched last for i = 0 (a procedure's parameters).
    // Where the lexer has read no further than that token, the characters after it tell
    // and no token further is read (comments included, which the lexer reports when it
    // reads the token after them); where it has read further, the token does.
    bool isParenAfter(unsigned int i) { return isCharAfter(i, '(', tok::LPAREN); }
    // A dot after the token at look-ahead i (a qualified name), told the same way.
    bool isDotAfter(unsigned int i) { return isCharAfter(i, '.', tok::DOT); }
    // The token after the one matched last is one of the words (lower case), told the same
    // way: by the characters while the lexer has read no further, else by the token.
    bool isOneOfWordsNext(std::initializer_list<const char*> words);
    // The token after the one at look-ahead i is the word (lower case), told the same way
    // (SOURCE after a procedure's qualified name).
    bool isWordAfter(unsigned int i, const char* word);
    // The scans over parenthesised groups that keep their answers through the statement.
    lookahead::ParenScans& parenScans() { return scans; }
    // A predicate at LT(1) that surely parses whole (lookahead::isPlainComparisonAhead),
    // with the stack to parse it: one that would go too deep is left to the trial, which
    // reports the depth where it always has.
    bool isPlainComparisonAhead() const;

    // A decision with no viable alternative, for use in a predicate (it never returns).
    // In a statement that has gone too deep, the depth is what gets reported.
    bool noViableAlt();

    // ---- Secrets (ParserFrameStatements.cpp) ----
    // The text of the token matched last, read before look-ahead goes further.
    std::string getText() const;

private:
    // The punctuation `c`, of token type `type`, after the token at look-ahead i.
    bool isCharAfter(unsigned int i, char c, int type);
    // The runtime's message for an error, with the offending token's text masked where
    // it stands where a password may stand, or after such a token (PasswordScan.hpp).
    std::string errorMessage(const antlr::RecognitionException& e) const;
    void emit(int type);
    void resetStatementState();
    // Nothing of the statement would carry on past its end.
    bool statementStateClear() const;
    void noteStatementEnding(bool fresh, bool afterSeparator, bool offeredBefore = false);
    // Look-ahead that reads the stream.
    int readLookAheadType(unsigned int i);
    antlr::RefToken readLookAheadToken(unsigned int i);
    [[noreturn]] void throwMismatch(int type);
    // Reports LA(1), which has the given type, unless guessing, and consumes it.
    void reportMatched(std::size_t at, int type);
    // LA(1), read if it was not yet.
    const TokenQueue::Queued& firstHeld();
    // What a reported token tells of the statement: its start, and the password scan.
    void noteReported(const antlr::RefToken& token, int type);
    // The trials' marks go with them.
    void abandonTrials()
    {
        state->guessing = 0;
        tokenQueue->abandonMarks();
    }
    // Every level of a nested construct matches at least one token, so the check on
    // each match bounds the recursion: input nested deeper than the stack allows is a
    // syntax error, not a crash.  Once a statement has gone too deep, every further
    // match in it fails at once: otherwise each trial on the way back up would dive to
    // the limit again, and the time would grow with the square of the depth.
    void checkNestingDepth()
    {
        if (nestedTooDeeply || stackUsed() > stackBudget)
            failNestedTooDeeply();
    }
    // The stack the parse has used so far, from where it was attached.
    std::uintptr_t stackUsed() const
    {
        const std::uintptr_t here = stackAddress();
        return here < stackBase ? stackBase - here : here - stackBase;
    }
    [[noreturn]] void failNestedTooDeeply();
    static std::uintptr_t stackAddress()
    {
        return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    }

    antlr::LLkParser* parser = nullptr;
    TokenQueue* tokenQueue = nullptr;
    std::uintptr_t stackBase = 0;
    std::uintptr_t stackBudget = 0;
    lookahead::ParenScans scans;
    bool nestedTooDeeply = false;
    int nestedTooDeeplyLine = 0;
    int nestedTooDeeplyColumn = 0;
    antlr::ParserInputState* state = nullptr;
    const ParserDialect* dialect = nullptr;

    ParserEventController* eventController = nullptr;
    antlr::CharScanner* lexer = nullptr;
    LexerFrame* lexerFrame = nullptr;
    const std::string* suggestionTexts = nullptr;
    TokenGen* tokenGen = nullptr;
    ParseProbe* probe = nullptr;
    bool skipStatementStartOffer = false;

    // What the frame knows of the statement being parsed; all of it is cleared by error
    // recovery, the open flag and the password scan by every statement end.
    struct StatementState {
        bool open = false;                // a token of it has been reported
        bool separatorJustEnded = false;  // a separator ended one; no token reported since
        bool forBitData = false;
        bool primaryKeySet = false;
        int compoundDepth = 0;
        int sqlBodyDepth = 0;
        PasswordScan passwords;           // its reported tokens, read for a password
    };
    StatementState statement;
};

}  // namespace db2
