#pragma once
// Exceptions thrown in this process, counted on their way to the runtime: the library
// pays nothing for the count, which only the benchmark program makes.

namespace bench {

// Every exception thrown so far.
long thrownSoFar();
// Called at each throw, before it unwinds (nullptr: nothing is called).
void onThrow(void (*hook)());

}  // namespace bench
