#pragma once
// A smart pointer to a COM interface: AddRef on copy, Release when it lets go.
#include "ComPlatform.h"

#include <utility>

namespace vxcom {

template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(T* p) : m_p(p) { if (m_p) m_p->AddRef(); }
    ComPtr(const ComPtr& other) : ComPtr(other.m_p) {}
    ComPtr(ComPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    ~ComPtr() { if (m_p) m_p->Release(); }

    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(m_p, other.m_p);
        return *this;
    }

    // Takes over a reference the caller already owns.
    static ComPtr attach(T* p)
    {
        ComPtr result;
        result.m_p = p;
        return result;
    }
    // For out-parameters: lets go of the current pointer first.
    T** operator&()
    {
        *this = ComPtr();
        return &m_p;
    }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};

}  // namespace vxcom
