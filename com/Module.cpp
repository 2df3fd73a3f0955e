// The module of the shared library VxSDPar: the class table, one class factory per
// class, and the two exported entry points through which a host creates objects and
// asks whether the library may be unloaded.

#include "ParserObjects.hpp"
#include "ModuleLock.hpp"
#include "SingleInterface.h"

#include <atomic>

namespace {

using CreateFunction = HRESULT (*)(IUnknown* outer, REFIID riid, void** ppv);

// A class factory lives as long as the module.  Every reference a host holds on it
// counts as a module lock, so the library is not unloaded under a cached factory.
class ClassFactory : public IClassFactory {
public:
    explicit ClassFactory(CreateFunction create) : m_create(create) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        return vxcom::querySingleInterface(static_cast<IClassFactory*>(this), IID_IClassFactory, riid, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override
    {
        vxcom::ModuleLock::lock();
        return ++m_refCount;
    }
    ULONG STDMETHODCALLTYPE Release() override
    {
        vxcom::ModuleLock::unlock();
        return --m_refCount;
    }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override
    {
        return m_create(outer, riid, ppv);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override
    {
        if (lock)
            vxcom::ModuleLock::lock();
        else
            vxcom::ModuleLock::unlock();
        return S_OK;
    }

private:
    CreateFunction m_create;
    std::atomic<ULONG> m_refCount{0};
};

struct ClassEntry {
    const CLSID& clsid;
    ClassFactory& factory;
};

ClassFactory db26Factory(CreateDB26Parser);
ClassFactory db271Factory(CreateDB271Parser);
ClassFactory db272Factory(CreateDB272Parser);
ClassFactory db28Factory(CreateDB28Parser);

// In the order of registration.
const ClassEntry classTable[] = {
    {CLSID_VxDB26Parser, db26Factory},
    {CLSID_VxDB271Parser, db271Factory},
    {CLSID_VxDB272Parser, db272Factory},
    {CLSID_VxDB28Parser, db28Factory},
};

}  // namespace

#define VX_EXPORT extern "C" __attribute__((visibility("default")))

VX_EXPORT HRESULT STDMETHODCALLTYPE DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    for (const ClassEntry& entry : classTable)
        if (entry.clsid == rclsid)
            return entry.factory.QueryInterface(riid, ppv);
    return CLASS_E_CLASSNOTAVAILABLE;
}

VX_EXPORT HRESULT STDMETHODCALLTYPE DllCanUnloadNow()
{
    return vxcom::ModuleLock::count() == 0 ? S_OK : S_FALSE;
}
