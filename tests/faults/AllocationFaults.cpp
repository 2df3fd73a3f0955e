#include "AllocationFaults.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>

// Under AddressSanitizer the allocator is the sanitizer's (so that it still sees every
// block and its leaks); elsewhere it is the C library's.
extern "C" void* __interceptor_malloc(std::size_t) __attribute__((weak));
extern "C" void* __libc_malloc(std::size_t);
extern "C" int __lsan_do_recoverable_leak_check() __attribute__((weak));

namespace {

struct Counter {
    bool armed = false;
    bool persistent = false;
    std::size_t count = 0;
    std::size_t failAt = 0;
    std::size_t failures = 0;
};
thread_local Counter counter;

void* allocate(std::size_t size)
{
    return __interceptor_malloc ? __interceptor_malloc(size) : __libc_malloc(size);
}

// Counts one allocation of the armed thread; true when it is to fail.
bool shouldFail()
{
    Counter& c = counter;
    if (!c.armed)
        return false;
    ++c.count;
    if (c.failAt == 0 || c.count < c.failAt || (c.count > c.failAt && !c.persistent))
        return false;
    ++c.failures;
    return true;
}

void* newOrNull(std::size_t size)
{
    return shouldFail() ? nullptr : allocate(size ? size : 1);
}

void* newOrThrow(std::size_t size)
{
    if (void* p = newOrNull(size))
        return p;
    throw std::bad_alloc();
}

void* alignedOrNull(std::size_t size, std::align_val_t alignment)
{
    if (shouldFail())
        return nullptr;
    void* p = nullptr;
    const std::size_t a = std::max(sizeof(void*), static_cast<std::size_t>(alignment));
    return posix_memalign(&p, a, size ? size : 1) == 0 ? p : nullptr;
}

void* alignedOrThrow(std::size_t size, std::align_val_t alignment)
{
    if (void* p = alignedOrNull(size, alignment))
        return p;
    throw std::bad_alloc();
}

}  // namespace

extern "C" void* malloc(std::size_t size)
{
    if (shouldFail()) {
        errno = ENOMEM;
        return nullptr;
    }
    return allocate(size);
}

void* operator new(std::size_t size) { return newOrThrow(size); }
void* operator new[](std::size_t size) { return newOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return newOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return newOrNull(size); }
void* operator new(std::size_t size, std::align_val_t a) { return alignedOrThrow(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return alignedOrThrow(size, a); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return alignedOrNull(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return alignedOrNull(size, a);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace faults {

void arm(std::size_t failAt, bool persistent)
{
    counter = Counter{true, persistent, 0, failAt, 0};
}

std::size_t disarm()
{
    counter.armed = false;
    return counter.count;
}

std::size_t failures() { return counter.failures; }

std::size_t counted() { return counter.count; }

SweepFigures sweep(const std::string& label, const Attempt& attempt,
                   const std::function<void(std::size_t, bool, const std::string&, const std::string&)>& check,
                   std::size_t points)
{
    SweepFigures figures;
    const std::string clean = attempt(0, false);
    figures.allocations = counted();
    std::size_t stride = figures.allocations / (points ? points : 1) + 1;
    if (const char* given = std::getenv("DB2_FAULT_STRIDE"))
        stride = std::max<std::size_t>(1, std::strtoul(given, nullptr, 10));
    figures.stride = stride;
    // Every stride-th allocation once (the rest succeed), and from there on for good.
    for (const bool persistent : {false, true}) {
        for (std::size_t n = 1; n <= figures.allocations; n += stride) {
            const std::string outcome = attempt(n, persistent);
            ++figures.runs;
            if (outcome == clean)
                ++figures.recovered;
            else
                ++figures.failed;
            check(n, persistent, clean, outcome);
        }
    }
    std::printf("%s: %zu allocations, every %zu-th failed once and for good: %zu runs, %zu ended in the "
                "failure's error, %zu as without it\n",
                label.c_str(), figures.allocations, stride, figures.runs, figures.failed, figures.recovered);
    return figures;
}

bool noLeaksSoFar()
{
    return !__lsan_do_recoverable_leak_check || __lsan_do_recoverable_leak_check() == 0;
}

}  // namespace faults
