#pragma once
// Readable names for the breakdown event ids the grammars fire.

namespace db2tool {

struct StatementKind {
    long id;
    const char* name;
    // False for ids that mark a part of a statement (a select item, the start of a
    // compound body, a comment) rather than the statement's kind.
    bool isStatement;
};

// The kind of an id, or null for an id no dialect fires.
const StatementKind* findStatementKind(long id);

}  // namespace db2tool
