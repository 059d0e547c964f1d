/*
 * Lends each tracked object a counter from a reused pool, and raises it on destruction so that
 * older Refs read as empty.
 */
#include "platform/scene/Ref.h"

#include <deque>
#include <stdexcept>
#include <vector>

#include "platform/device/Log.h"

namespace tk {
namespace {

struct SlotPool {
    // A deque, because growing it at the end leaves the addresses already handed out valid.
    std::deque<std::uint32_t> all;
    std::vector<std::uint32_t*> unused;
};

SlotPool& Slots() {
    static auto* const pool = new SlotPool;  // outlives every Ref, static ones too
    return *pool;
}

}  // namespace

Tracked::Tracked() {
    SlotPool& pool = Slots();
    if (pool.unused.empty()) pool.unused.push_back(&pool.all.emplace_back());
    slot = pool.unused.back();
    pool.unused.pop_back();
}

Tracked::~Tracked() {
    ++*slot;
    Slots().unused.push_back(slot);
}

void ThrowEmptyRef(const std::type_info& target) {
    throw std::logic_error("used a missing or destroyed " + TypeName(target));
}

}  // namespace tk
