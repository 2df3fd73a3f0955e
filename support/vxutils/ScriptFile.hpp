#pragma once
#include <istream>
#include <string>

namespace vxutils {

// The whole text of a script.  A file's size is known ahead, so its text is read in one
// block of that size: a string grown while reading would, for a moment, hold the old
// and the new block at once, half again the script's size, and reading through a
// stream iterator takes a call per byte.
std::string ReadScript(std::istream& input);

}  // namespace vxutils
