#pragma once
// Allocation failures on demand.  A program that links AllocationFaults.cpp replaces
// operator new (every form) and malloc with versions that count the allocations of
// the thread that armed them and fail the n-th: throwing operator new throws
// std::bad_alloc, the nothrow forms and malloc return null.  Unarmed they count
// nothing and fail nothing.
//
// sweep() runs a piece of work once to count its allocations, then again with each
// chosen allocation failing in turn, and hands every outcome to a check.  The stride
// between the failing allocations comes from DB2_FAULT_STRIDE (1 sweeps every one)
// and otherwise keeps a sweep to about `points` runs: every allocation of the small
// scripts the tests sweep, since a fault hides at a single allocation as easily as
// anywhere (a stream that grows its buffer there, one setter of five).

#include <cstddef>
#include <functional>
#include <string>

namespace faults {

// From now on the calling thread's allocations are counted from 1 and the `failAt`-th
// fails (none when 0); with `persistent`, every one after it fails too, as when the
// memory is gone for good.
void arm(std::size_t failAt, bool persistent = false);
// Stops counting; returns how many allocations were counted since arm().
std::size_t disarm();
// How many allocations the last armed stretch counted (so far, while it lasts).
std::size_t counted();
// How many allocations failed since arm().
std::size_t failures();

// Arms for a scope.
class Armed {
public:
    explicit Armed(std::size_t failAt, bool persistent = false) { arm(failAt, persistent); }
    ~Armed() { disarm(); }
    Armed(const Armed&) = delete;
    Armed& operator=(const Armed&) = delete;
};

struct SweepFigures {
    std::size_t allocations = 0;  // in the run without failures
    std::size_t runs = 0;         // runs with a failure
    std::size_t stride = 0;
    std::size_t failed = 0;       // runs that ended in the allocation failure's error
    std::size_t recovered = 0;    // runs that ended as the run without failure did
};

// One run of the work under test.  `failAt` names the allocation that fails (0: none);
// the run arms the faults itself around exactly the calls under test (so that the
// test's own bookkeeping never fails) and returns its outcome as text; the check
// decides whether an outcome is acceptable.
using Attempt = std::function<std::string(std::size_t failAt, bool persistent)>;

SweepFigures sweep(const std::string& label, const Attempt& attempt,
                   const std::function<void(std::size_t failAt, bool persistent, const std::string& clean,
                                            const std::string& outcome)>& check,
                   std::size_t points = 5000);

// The leak checker's verdict on what is unreachable now, where the program runs under
// it: false when it found leaks (and printed them).  True elsewhere.
bool noLeaksSoFar();

}  // namespace faults
