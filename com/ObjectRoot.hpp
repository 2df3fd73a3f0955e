#pragma once
// What every creatable object of the module shares: a plain (single-threaded) reference
// count, the module lock held while it lives, and aggregation.
//
// Not aggregated, the object is its own controlling unknown and answers IID_IUnknown
// with its primary interface, the one pointer that all its interfaces share.
// Aggregated, its interfaces delegate QueryInterface, AddRef and Release to the outer
// object, and the outer object holds it through a separate, non-delegating IUnknown.

#include "ComPlatform.h"
#include "ModuleLock.hpp"

#include <new>

namespace vxcom {

template <class Primary>
class ObjectRoot : public Primary {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        return m_outer ? m_outer->QueryInterface(riid, ppv) : innerQueryInterface(riid, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_outer ? m_outer->AddRef() : innerAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_outer ? m_outer->Release() : innerRelease(); }

    // Creates an object of class T (derived from ObjectRoot) the way a class factory
    // does: plain without `outer`, aggregated with it (and then only for IID_IUnknown).
    template <class T>
    static HRESULT create(IUnknown* outer, REFIID riid, void** ppv)
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (outer && riid != IID_IUnknown)
            return CLASS_E_NOAGGREGATION;
        T* object = nullptr;
        try {
            object = new T(outer);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        // The creation reference keeps the object alive through QueryInterface and
        // destroys it if that fails.
        ObjectRoot* root = object;
        root->innerAddRef();
        const HRESULT hr = root->innerQueryInterface(riid, ppv);
        root->innerRelease();
        return hr;
    }

protected:
    explicit ObjectRoot(IUnknown* outer) : m_outer(outer), m_inner(*this) { ModuleLock::lock(); }
    virtual ~ObjectRoot() { ModuleLock::unlock(); }
    ObjectRoot(const ObjectRoot&) = delete;
    ObjectRoot& operator=(const ObjectRoot&) = delete;

    // The interfaces besides IUnknown that the primary interface pointer answers.
    virtual bool hasInterface(REFIID riid) const = 0;

private:
    // The non-delegating IUnknown an aggregating object holds.
    struct InnerUnknown : IUnknown {
        explicit InnerUnknown(ObjectRoot& root) : root(root) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
        {
            return root.innerQueryInterface(riid, ppv);
        }
        ULONG STDMETHODCALLTYPE AddRef() override { return root.innerAddRef(); }
        ULONG STDMETHODCALLTYPE Release() override { return root.innerRelease(); }
        ObjectRoot& root;
    };

    HRESULT innerQueryInterface(REFIID riid, void** ppv)
    {
        if (!ppv)
            return E_POINTER;
        IUnknown* found = nullptr;
        if (riid == IID_IUnknown)
            found = m_outer ? static_cast<IUnknown*>(&m_inner) : static_cast<Primary*>(this);
        else if (hasInterface(riid))
            found = static_cast<Primary*>(this);
        *ppv = found;
        if (!found)
            return E_NOINTERFACE;
        found->AddRef();
        return S_OK;
    }
    ULONG innerAddRef() { return ++m_refCount; }
    ULONG innerRelease()
    {
        const ULONG count = --m_refCount;
        if (count == 0)
            delete this;
        return count;
    }

    IUnknown* const m_outer;
    InnerUnknown m_inner;
    ULONG m_refCount = 0;
};

}  // namespace vxcom
