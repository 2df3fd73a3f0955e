#pragma once
// Look-ahead of SQL procedure bodies and compound statements (7.1 on).  A body is a
// list of statements, each ended by a semicolon, that goes on while the next token can
// begin a statement; the words that close a list (END, ELSE, ELSEIF, UNTIL, WHEN) begin
// none.  Every test reads at most three tokens, so a body of any size or nesting is
// parsed without trials.

#include "Routines.hpp"
#include "TokenWindow.hpp"

namespace db2 {
namespace lookahead {

// A label: a name and its colon.
inline bool isStatementLabelAhead(const TokenWindow& t)
{
    return t.LA(2) == tok::COLON && t.isName(1);
}

inline bool isSqlControlStatementStart(int type)
{
    switch (type) {
    case kw::BEGIN: case kw::FOR: case kw::LOOP: case kw::REPEAT: case kw::WHILE: case kw::IF:
    case kw::CASE: case kw::GET: case kw::ALLOCATE: case kw::ASSOCIATE: case kw::GOTO:
    case kw::ITERATE: case kw::LEAVE: case kw::RETURN: case kw::SIGNAL: case kw::RESIGNAL:
        return true;
    default:
        return false;
    }
}

// The SQL statements a body may hold begin with these words.
inline bool isSqlBodyStatementStart(int type)
{
    switch (type) {
    case kw::ALTER: case kw::CALL: case kw::CLOSE: case kw::COMMENT: case kw::COMMIT:
    case kw::CONNECT: case kw::CREATE: case kw::DECLARE: case kw::DELETE_: case kw::DESCRIBE:
    case kw::DISCONNECT: case kw::DROP: case kw::EXECUTE: case kw::EXPLAIN: case kw::FETCH:
    case kw::FLUSH: case kw::FREE: case kw::GRANT: case kw::INSERT: case kw::LOCK: case kw::OPEN:
    case kw::PREPARE: case kw::REFRESH: case kw::RELEASE: case kw::RENAME: case kw::REVOKE:
    case kw::ROLLBACK: case kw::SAVEPOINT: case kw::SELECT: case kw::SET: case kw::UPDATE:
    case kw::VALUES: case kw::WITH: case tok::LPAREN:
        return true;
    default:
        return false;
    }
}

// Whether the next token begins a statement of a body (labelled or not).
inline bool isSqlProcedureStatementStart(const TokenWindow& t)
{
    const int type = t.LA(1);
    return isSqlControlStatementStart(type) || isSqlBodyStatementStart(type) || isStatementLabelAhead(t);
}

// A declaration at the head of a block: DECLARE, but not of a temporary table, which
// is a statement of the block.
inline bool isSqlDeclarationAhead(const TokenWindow& t)
{
    return t.LA(1) == kw::DECLARE && t.LA(2) != kw::GLOBAL;
}

// DECLARE CONTINUE, EXIT or UNDO HANDLER (after DECLARE).
inline bool isHandlerDeclarationAhead(const TokenWindow& t)
{
    const int type = t.LA(1);
    return (type == kw::CONTINUE || type == kw::EXIT || type == kw::UNDO) && t.LA(2) == kw::HANDLER;
}

// The options of CREATE PROCEDURE go on while an option's word follows; a label before
// the body is a name and its colon, whatever the name.
inline bool isSqlProcedureOptionStart(const TokenWindow& t)
{
    switch (t.LA(1)) {
    case kw::CONTAINS: case kw::READS: case kw::MODIFIES:
        return t.LA(2) != tok::COLON;
    default:
        return t.LA(2) != tok::COLON && isProcedureOptionStart(t.LA(1));
    }
}

// A dynamic compound statement (7.2 on): BEGIN, unless BEGIN DECLARE SECTION or BEGIN
// COMPOUND follows, or a label, its colon and BEGIN.  A statement's keyword is taken
// for the statement, never for a label: the lexer reports the comments it reads and
// places the statement's start at the token it read last, so the statements of the
// versions before must not read further than they did.
inline bool isDynamicCompoundAhead(const TokenWindow& t)
{
    const int type = t.LA(1);
    if (type == kw::BEGIN)
        return t.LA(2) != kw::DECLARE && t.LA(2) != kw::COMPOUND;
    if (isCompoundStatementStart(type) || type == kw::SAVEPOINT)
        return false;
    return isStatementLabelAhead(t) && t.LA(3) == kw::BEGIN;
}

}  // namespace lookahead
}  // namespace db2
