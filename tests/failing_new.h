#pragma once
// Memory that runs out on purpose: in a test program built with
// failing_new.cpp, operator new throws std::bad_alloc for one chosen
// allocation, as it does when the system has no more memory to give.

#include <cstddef>

namespace failing_new {

// From now on allocations of at least `bytes` are counted, and the one
// after the first `skip` of them fails; the others are made as usual.
void Fail_one(std::size_t bytes, int skip);

// Stops counting; true when an allocation failed since Fail_one.
bool Stop();

// Leaves the calling thread's allocations out of the count (a host's
// thread, whose memory is not the server's).
void Spare_this_thread(bool spared);

}  // namespace failing_new
