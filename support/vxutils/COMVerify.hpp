#pragma once
#include <string>

namespace vxutils {

struct COMVerify {
    // Raises _com_error carrying `result` when it is a failure; the file and line name
    // the call that produced it.
    static void Check(long result, const std::string& file, unsigned line);
};

}  // namespace vxutils
