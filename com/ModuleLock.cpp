#include "ModuleLock.hpp"

#include <atomic>

namespace vxcom {

namespace {
// Objects live in one apartment each, but the module is entered from any thread.
std::atomic<long> lockCount{0};
}  // namespace

void ModuleLock::lock() { ++lockCount; }
void ModuleLock::unlock() { --lockCount; }
long ModuleLock::count() { return lockCount.load(); }

}  // namespace vxcom
