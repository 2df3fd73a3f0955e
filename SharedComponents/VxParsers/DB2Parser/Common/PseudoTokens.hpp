#pragma once
// Tokens the parser makes itself to mark where statements, lists, groups, blocks and
// batches begin and end.  They are delivered like tokens but never matched.

namespace db2 {

enum PseudoTokenType : int {
    PARSER_COMPLETED_TOKEN_TYPE = 0,
    STATEMENT_START_TOKEN_TYPE = -100,
    STATEMENT_PARSE_END_TOKEN_TYPE = -101,
    PAREN_GROUP_BEGIN_TOKEN_TYPE = -102,
    PAREN_GROUP_END_TOKEN_TYPE = -103,
    LIST_BEGIN_TOKEN_TYPE = -106,
    LIST_END_TOKEN_TYPE = -107,
    BLOCK_BEGIN_TOKEN_TYPE = -108,
    BLOCK_END_TOKEN_TYPE = -109,
    BATCH_END_TOKEN_TYPE = -110,
};

// The constant's name, or null for a type that is no pseudo token.
const char* pseudoTokenName(int type);

}  // namespace db2
