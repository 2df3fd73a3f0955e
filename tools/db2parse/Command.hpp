#pragma once
// db2parse: checks DB2 scripts, or reports every event of their parse.
//
//   db2parse [options] [FILE...]     no FILE, or -, reads standard input
//
// Exit status: 0 when every script was read and none has an error, 1 when one has an
// error or could not be read, 2 when the tool could not run: a bad option, no script
// read at all, output that could not be written, or too little memory (whatever was
// written then is not the whole of it).

#include <istream>
#include <ostream>

namespace db2tool {

// The whole tool over its command line, reading standard input from `in` and writing to
// `out` and `err`; returns the exit status.
int runCommand(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace db2tool
