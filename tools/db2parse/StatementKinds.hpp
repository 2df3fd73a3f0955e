#pragma once
// Readable names for the breakdown event ids the grammars fire; they come from the
// parsers' own list of ids (breakdown.list).

#include "Breakdown.hpp"

namespace db2tool {

using StatementKind = db2::BreakdownKind;

// The kind of an id, or null for an id no dialect fires.
inline const StatementKind* findStatementKind(long id)
{
    return db2::findBreakdownKind(id);
}

}  // namespace db2tool
