#!/usr/bin/env python3
"""Generate the breakdown event constants and names from breakdown.list.

    gen_breakdown.py breakdown.list OUTDIR      writes Breakdown.hpp and Breakdown.cpp
"""
import re
import sys

from listfile import entries, generated


def read(path):
    kinds = []
    for lineno, line in entries(path):
        m = re.fullmatch(r'(\d+) ([A-Z][A-Za-z0-9]*) "([^"]+)"( part)?', line)
        if not m:
            sys.exit(f"{path}:{lineno}: expected ID Constant \"name\" [part]")
        kinds.append((int(m.group(1)), m.group(2), m.group(3), not m.group(4)))
    ids = [k[0] for k in kinds]
    if ids != sorted(set(ids)):
        sys.exit(f"{path}: ids must be unique and in ascending order")
    if len({k[1] for k in kinds}) != len(kinds):
        sys.exit(f"{path}: a constant is named twice")
    return kinds


HEADER = """#pragma once

namespace db2 {

// The breakdown event ids the grammars fire.
namespace bd {
enum : long {
%s};
}  // namespace bd

struct BreakdownKind {
    long id;
    const char* name;
    // False for ids that mark a part of a statement rather than its kind.
    bool isStatement;
};

// The kind of an id, or null for an id no dialect fires.
const BreakdownKind* findBreakdownKind(long id);

}  // namespace db2
"""

SOURCE = """#include "Breakdown.hpp"

#include <algorithm>
#include <iterator>

namespace db2 {
namespace {

const BreakdownKind kinds[] = {
%s};

}  // namespace

const BreakdownKind* findBreakdownKind(long id)
{
    const auto* found = std::lower_bound(std::begin(kinds), std::end(kinds), id,
        [](const BreakdownKind& kind, long value) { return kind.id < value; });
    return found != std::end(kinds) && found->id == id ? found : nullptr;
}

}  // namespace db2
"""


def main():
    kinds = read(sys.argv[1])
    out = sys.argv[2]
    constants = "".join(f"    {const} = {id_},  // {name}\n" for id_, const, name, _ in kinds)
    rows = "".join(f'    {{{id_}, "{name}", {"true" if statement else "false"}}},\n'
                   for id_, _, name, statement in kinds)
    for file_name, text in (("Breakdown.hpp", HEADER % constants), ("Breakdown.cpp", SOURCE % rows)):
        with generated(f"{out}/{file_name}", "gen_breakdown.py", "breakdown.list") as f:
            f.write(text)


if __name__ == "__main__":
    main()
