#pragma once

namespace vxutils {

struct COMVerify {
    // Raises _com_error carrying `result` when it is a failure; the file and line name
    // the call that produced it.  Nothing is allocated on the way: a host that is short of
    // memory still gets the result it is owed.
    static void Check(long result, const char* file, unsigned line);
};

}  // namespace vxutils
