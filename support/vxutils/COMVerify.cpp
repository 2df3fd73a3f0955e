/*
 * Throws _com_error for a failing result; the file and line are not used.
 */
#include "vxutils/COMVerify.hpp"

#include "ComPlatform.h"

namespace vxutils {

void COMVerify::Check(long result, const char*, unsigned)
{
    const auto hr = static_cast<HRESULT>(result);
    if (FAILED(hr))
        throw _com_error(hr);
}

}  // namespace vxutils
