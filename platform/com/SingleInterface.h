#pragma once
// QueryInterface of an object that offers IUnknown and one interface of its own: the
// data objects handed to hosts, class factories, and the callbacks of tests and tools.
#include "ComPlatform.h"

namespace vxcom {

template <class Interface>
HRESULT querySingleInterface(Interface* self, REFIID offered, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == offered) {
        *ppv = self;
        self->AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

}  // namespace vxcom
