/*
 * Replaces the global new and delete to count allocations per thread and the bytes held per tally.
 * A CountedTo switches its thread to a tally and restores the previous one when it ends, so scopes
 * can nest. A block is taken off the tally it was charged to, whichever thread frees it.
 */
#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/Bench.h"

// Every block carries a header that says how large it is and to which tally it counts.
namespace {

// The alignment pads the header to a multiple of 16 bytes, so the memory behind it stays as
// aligned as malloc's own.
struct alignas(16) Header {
    std::size_t size;
    int tally;
};

constexpr int kTallies = 16;

thread_local std::size_t allocations = 0;
thread_local int countingTo = 0;
std::atomic<std::int64_t> held[kTallies];

}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + size));
    if (!header) throw std::bad_alloc();
    *header = {size, countingTo};
    // Without the header: a request for 100 bytes adds 100.
    held[countingTo] += static_cast<std::int64_t>(size);
    return header + 1;
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    if (!memory) return;
    Header* header = static_cast<Header*>(memory) - 1;
    held[header->tally] -= static_cast<std::int64_t>(header->size);
    std::free(header);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { operator delete(memory); }

namespace tk::bench {

std::size_t AllocationsOnThisThread() { return allocations; }

CountedTo::CountedTo(int tally) : previous(std::exchange(countingTo, tally)) {}
CountedTo::~CountedTo() { countingTo = previous; }

std::int64_t HeldBy(int tally) { return held[tally]; }

}  // namespace tk::bench
