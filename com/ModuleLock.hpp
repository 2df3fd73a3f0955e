#pragma once
// The module's lock count: one for every live object and every lock a host takes
// through a class factory.  The library may be unloaded only while it is 0.
namespace vxcom {

struct ModuleLock {
    static void lock();
    static void unlock();
    static long count();
};

}  // namespace vxcom
