#!/usr/bin/env python3
"""Writes a tool's manual page from its --help and a page fragment of our own.

    make-manpage.py TOOL FRAGMENT VERSION OUT       (OUT ending in .gz is written compressed)

FRAGMENT is roff: its first line ".\\" summary: TEXT" gives the NAME line; the rest
(DESCRIPTION, EXIT STATUS, SEE ALSO ...) follows the OPTIONS section, which is made
from the help text: a line indented by two spaces starts an entry, deeper lines go on
with it, a line ending in ":" starts a subsection.
"""
import gzip
import os
import re
import subprocess
import sys


def escape(text):
    text = text.replace("\\", "\\e")
    return re.sub(r"^([.'])", r"\\&\1", text)


def help_text(tool):
    try:
        run = subprocess.run([tool, "--help"], stdin=subprocess.DEVNULL, capture_output=True, text=True,
                             timeout=20)
    except subprocess.TimeoutExpired:
        return ""
    return run.stdout if run.returncode == 0 else ""


def options_section(text):
    lines = []
    usage = None
    for raw in text.splitlines():
        line = raw.rstrip()
        if not line:
            continue
        if line.startswith("Usage:"):
            usage = line[len("Usage:"):].strip()
            continue
        if usage is None:
            continue  # the description line before the usage
        entry = re.match(r"^  (\S.*?)(?:\s{2,}(\S.*))?$", line)
        if re.match(r"^\S.*:$", line):
            lines.append(".SS " + escape(line[:-1]))
        elif entry:
            lines.append(".TP")
            lines.append(r"\fB" + escape(entry.group(1)) + r"\fR")
            if entry.group(2):
                lines.append(escape(entry.group(2)))
        else:
            lines.append(escape(line.strip()))
    return usage, lines


def main():
    tool, fragment_path, version, out = sys.argv[1:5]
    name = os.path.basename(tool)
    with open(fragment_path, encoding="utf-8") as f:
        fragment = f.read().splitlines()
    summary = re.match(r'^\.\\" summary: (.*)$', fragment[0]).group(1)
    usage, options = options_section(help_text(tool))
    page = [
        '.TH "%s" 1 "" "%s %s" "User Commands"' % (name.upper(), name, version),
        ".SH NAME",
        "%s \\- %s" % (name, escape(summary)),
        ".SH SYNOPSIS",
        r"\fB%s\fR %s" % (name, escape(usage.split(None, 1)[1] if usage and " " in usage else "[OPTIONS]")),
    ]
    if options:
        page += [".SH OPTIONS"] + options
    page += fragment[1:]
    data = ("\n".join(page) + "\n").encode("utf-8")
    if out.endswith(".gz"):
        # Compressed as Debian installs manual pages, with no time stamp in the file.
        data = gzip.compress(data, 9, mtime=0)
    with open(out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
