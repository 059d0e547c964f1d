/*
 * Counts attempts per key under one mutex, clearing out expired tallies before each decision.
 */
#include "services/accounts/AttemptLimit.h"

namespace tk::services {
namespace {

constexpr std::size_t kMaxKeys = 10000;

}  // namespace

bool AttemptLimit::Allow(const std::string& key, UnixTime now) {
    const std::lock_guard lock(mutex);
    std::erase_if(tallies, [&](const auto& entry) { return now - entry.second.since >= seconds; });
    if (tallies.size() >= kMaxKeys && !tallies.contains(key)) return false;

    Tally& tally = tallies.try_emplace(key, Tally{now, 0}).first->second;
    // A refused attempt leaves count and start alone, so retrying never prolongs the wait: with 60
    // seconds, a tally begun at 100 goes at 160.
    if (tally.count >= attempts) return false;
    ++tally.count;
    return true;
}

void AttemptLimit::Forget(const std::string& key) {
    const std::lock_guard lock(mutex);
    tallies.erase(key);
}

}  // namespace tk::services
