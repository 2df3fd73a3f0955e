#pragma once
// Look-ahead of SQL procedure bodies and compound statements (7.1 on).  A body is a
// list of statements, each ended by a semicolon, that goes on while the next token can
// begin a statement; the words that close a list (END, ELSE, ELSEIF, UNTIL, WHEN) begin
// none.  Every test reads at most three tokens, so a body of any size or nesting is
// parsed without trials.

#include "TokenWindow.hpp"

namespace db2 {
namespace lookahead {

// A label: a name and its colon.
inline bool isStatementLabelAhead(const TokenWindow& t)
{
    return t.LA(2) == tok::COLON && t.isName(1);
}

// Whether the next token begins a statement of a body (labelled or not).
inline bool isSqlProcedureStatementStart(const TokenWindow& t)
{
    const int type = t.LA(1);
    return t.keywords().sqlControlStart.contains(type) || t.keywords().sqlStatementStart.contains(type) ||
           isStatementLabelAhead(t);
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
    if (t.keywords().keywordStatementStart.contains(type))
        return false;
    return isStatementLabelAhead(t) && t.LA(3) == kw::BEGIN;
}

}  // namespace lookahead
}  // namespace db2
