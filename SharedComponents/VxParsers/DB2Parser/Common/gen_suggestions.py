#!/usr/bin/env python3
"""Generate the suggestion groups from suggestions.list.

    gen_suggestions.py suggestions.list OUTDIR

Writes Suggestions.hpp: for each group a constant db2::sg::Name that the grammar hands to
suggest(), its texts delivered in the order listed (the first one flagged as first), and
all texts as strings made once (suggestionStrings()).
"""
import re
import sys

from listfile import entries, generated


def read_groups(path):
    groups = {}
    for lineno, line in entries(path):
        match = re.match(r"([A-Z][A-Za-z0-9]*)\s+(.*)$", line)
        if not match:
            sys.exit(f"{path}:{lineno}: a group name and its texts expected")
        name, rest = match.groups()
        texts = re.findall(r'"((?:[^"\\]|\\.)*)"', rest)
        if not texts or re.sub(r'"((?:[^"\\]|\\.)*)"', "", rest).strip():
            sys.exit(f"{path}:{lineno}: texts in double quotes expected")
        if name in groups:
            sys.exit(f"{path}:{lineno}: group {name} defined twice")
        if texts in groups.values():
            sys.exit(f"{path}:{lineno}: group {name} repeats another group's texts")
        groups[name] = texts
    return groups


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    groups = read_groups(argv[1])
    with generated(f"{argv[2]}/Suggestions.hpp", "gen_suggestions.py", "suggestions.list") as out:
        out.write("#pragma once\n\n#include <string>\n\nnamespace db2 {\n\n"
                  "// The texts an editor may complete with at one point of a statement; they\n"
                  "// stand from `first` on among suggestionStrings() as well.\n"
                  "struct SuggestionGroup {\n"
                  "    const char* const* texts;\n"
                  "    int first;\n"
                  "    int count;\n"
                  "};\n\n")
        # The hub takes each text as a std::string: every group's texts are made into
        # strings once, in group order, instead of at each offer.
        out.write("// Every group's texts in order, made once.\n"
                  "inline const std::string* suggestionStrings()\n{\n"
                  "    static const std::string strings[] = {\n")
        for texts in groups.values():
            out.write("        " + " ".join(f'"{t}",' for t in texts) + "\n")
        out.write("    };\n    return strings;\n}\n\nnamespace sg {\n")
        first = 0
        for name, texts in groups.items():
            items = ", ".join(f'"{t}"' for t in texts)
            out.write(f"inline constexpr const char* {name}_[] = {{{items}}};\n"
                      f"inline constexpr SuggestionGroup {name}{{{name}_, {first}, {len(texts)}}};\n")
            first += len(texts)
        out.write("}  // namespace sg\n\n}  // namespace db2\n")

if __name__ == "__main__":
    main(sys.argv)
