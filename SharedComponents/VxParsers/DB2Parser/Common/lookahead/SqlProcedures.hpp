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
bool isStatementLabelAhead(const TokenWindow& t);

// Whether the next token begins a statement of a body (labelled or not).
bool isSqlProcedureStatementStart(const TokenWindow& t);

// A declaration at the head of a block: DECLARE, but not of a temporary table, which
// is a statement of the block.
bool isSqlDeclarationAhead(const TokenWindow& t);

// DECLARE CONTINUE, EXIT or UNDO HANDLER (after DECLARE).
bool isHandlerDeclarationAhead(const TokenWindow& t);

// A dynamic compound statement (7.2 on): BEGIN, unless BEGIN DECLARE SECTION or BEGIN
// COMPOUND follows, or a label, its colon and BEGIN.  A statement's keyword is taken
// for the statement, never for a label: the lexer reports the comments it reads and
// places the statement's start at the token it read last, so the statements of the
// versions before must not read further than they did.
bool isDynamicCompoundAhead(const TokenWindow& t);

}  // namespace lookahead
}  // namespace db2
