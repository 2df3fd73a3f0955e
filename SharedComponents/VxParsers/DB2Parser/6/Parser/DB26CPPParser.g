// The grammar of DB2 version 6.  The parsers of the later dialects extend it and hold
// only what they change.
//
// A script is parsed statement by statement; an error anywhere in a statement is
// reported once by statementOrSeparator, which then skips to the next separator.
// Actions call into the frame (db2::ParserFrame), which keeps quiet while the parser
// is guessing.

header "pre_include_hpp" {
#include "ParserFrame.hpp"
#include "CancelParsersException.hpp"
}

options {
    language = "Cpp";
}

class DB26CPPParser extends Parser;

options {
    k = 1;
    importVocab = DB26;
    defaultErrorHandler = false;
    classHeaderSuffix = "public db2::ParserFrame";
}

{
public:
    // Every token a rule matches, and every token recovery skips, is reported to the
    // token-delivery stage.  Final, as LA below, so that the rules call it directly.
    void match(int t) final
    {
        matchAndReport(t);
    }

    void match(const antlr::BitSet& b) final
    {
        matchAndReport(b);
    }

    using antlr::Parser::consumeUntil;

    void consumeUntil(const antlr::BitSet& b) override
    {
        consumeAndReportUntil(b);
    }

    // Reading lookahead runs the lexer, which talks to the hub and may fail.  Final, so
    // that the rules' many look-ahead calls are direct calls.
    int LA(unsigned int i) final
    {
        return lookAheadType(i);
    }

    antlr::RefToken LT(unsigned int i) final
    {
        return lookAheadToken(i);
    }

    void consume() final
    {
        consumeToken();
    }

    unsigned int mark() final
    {
        return markTokens();
    }

    void rewind(unsigned int marker) final
    {
        rewindTokens(marker);
    }
}

// ---- Script and statement loop ----

script
    : statementList EOF { emitParserCompleted(); }
    ;
    exception
    catch [antlr::TokenStreamException& e] { endAfterError(e); }
    catch [antlr::NoViableAltException& e] { endAfterError(e); }
    catch [antlr::MismatchedTokenException& e] { endAfterError(e); }
    catch [antlr::RecognitionException& e] { endAfterError(e); }
    catch [CancelParsersException& e] { handleCancel(); }

statementList
    : { offerStatementStartSuggestions(); }
      ( { offerStatementStartSuggestions(); } statementOrSeparator )+
    ;
    exception
    catch [antlr::TokenStreamException& e] { handleTokenStreamError(e); }
    catch [antlr::NoViableAltException& e] { handleRecognitionError(e); }
    catch [antlr::MismatchedTokenException& e] { handleRecognitionError(e); }
    catch [antlr::RecognitionException& e] { handleRecognitionError(e); }

// A word outside the dialect's statement-start set is not reported as a token: the
// error names it, and recovery skips to the next separator.
statementOrSeparator
    : (
        ( separatorOnly ) => separatorOnly
      | { isStatementStart(LA(1)) }? statement statementEnd
      | word:. { reportUnknownWord(word); recoverToStatementEnd(); }
      )
    ;
    exception
    catch [antlr::TokenStreamException& e] { handleTokenStreamError(e); }
    catch [antlr::NoViableAltException& e] { handleRecognitionError(e); }
    catch [antlr::MismatchedTokenException& e] { handleRecognitionError(e); }
    catch [antlr::RecognitionException& e] { handleRecognitionError(e); }

// ---- Statement dispatch ----

// Each dialect's dispatch tries the statements it adds and then hands on to the
// dispatch of the version before it; statement names the newest.
statement
    : version6Statement
    ;

version6Statement
// Whether an UPDATE or DELETE was searched or positioned matters only to the rules
// that embed one.
{ int changeType = 0; }
    : (
        alterStatement
      | commitStatement
      | createStatement
      | endDeclareSectionStatement
      | rollbackStatement
      | callStatement
      | commentOnStatement
      | connectStatement
      | describeStatement
      | disconnectStatement
      | dropStatement
      | executeStatement
      | explainStatement
      | flushEventMonitorStatement
      | freeLocatorStatement
      | grantStatement
      | includeStatement
      | lockTableStatement
      | prepareStatement
      | refreshTableStatement
      | renameStatement
      | revokeStatement
      | releaseStatement
      | setStatement
      | signalStatement
      | wheneverStatement
      | ( valuesIntoStatement ) => valuesIntoStatement
      // A SELECT is tried as SELECT INTO only when INTO ends its list: most are queries.
      | { db2::lookahead::isSelectIntoAhead(tokens()) }? selectIntoOrQuery
      | { LA(2) == LITERAL_declare }? beginDeclareSectionStatement
      | compoundStatement
      | selectStatement
      // Data change and cursors.
      | insertStatement
      | changeType = updateStatement
      | changeType = deleteStatement
      | declareStatement
      | openStatement
      | fetchStatement
      | closeStatement
      // Every word of the statement-start set arrives here; one that no statement rule
      // takes fails with the runtime's no-viable-alternative error.
      | { false }? .
      )
    ;

// ---- Separators ----

statementEnd
    : ( SEMICOLON { onSemicolon(); }
      | ( BATCH_SEPERATOR | BATCH_SEPERATOR_EOF { LA(1) == EOF_ }? ) { onBatchSeparator(); }
      | EOF { emitParserCompleted(); }
      )
      moreBatchSeparators
    ;

separatorOnly
    : ( SEMICOLON { onSemicolon(); }
      | ( BATCH_SEPERATOR | BATCH_SEPERATOR_EOF { LA(1) == EOF_ }? ) { onBatchSeparator(); }
      )
      moreBatchSeparators
    ;

// Separator lines after the first end nothing more.
moreBatchSeparators
    : ( options { greedy = true; } :
        BATCH_SEPERATOR
      | BATCH_SEPERATOR_EOF { LA(1) == EOF_ }?
      )*
    ;

// ---- COMMIT and ROLLBACK ----

commitStatement
    : "commit" ( "work" )? { fireBreakdownEvent(db2::bd::Commit); }
    ;

rollbackStatement
    : "rollback" ( "work" )? { fireBreakdownEvent(db2::bd::Rollback); }
    ;

// ---- BEGIN and END DECLARE SECTION ----

beginDeclareSectionStatement
    : "begin" "declare" "section" { fireBreakdownEvent(db2::bd::BeginDeclareSection); }
    ;

endDeclareSectionStatement
    : "end" "declare" "section" { fireBreakdownEvent(db2::bd::EndDeclareSection); }
    ;

