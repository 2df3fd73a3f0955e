// Stands in for the runtime's __cxa_throw in this program only, counts, and hands on.
// It lives apart from the rest of the program: the runtime's headers declare the
// function with a type of their own.

#include "throw_count.hpp"

#include <dlfcn.h>

namespace {
// Per thread: parses on several threads each count their own.
thread_local long thrown = 0;
void (*hook)() = nullptr;
using Throw = void (*)(void*, void*, void (*)(void*));
}  // namespace

extern "C" [[noreturn]] void __cxa_throw(void* object, void* type, void (*destroy)(void*))
{
    static const Throw next = reinterpret_cast<Throw>(dlsym(RTLD_NEXT, "__cxa_throw"));
    ++thrown;
    if (hook)
        hook();
    next(object, type, destroy);
    __builtin_unreachable();
}

namespace bench {

long thrownSoFar() { return thrown; }
void onThrow(void (*h)()) { hook = h; }

}  // namespace bench
