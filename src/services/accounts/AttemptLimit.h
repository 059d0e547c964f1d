#pragma once

#include <map>
#include <mutex>
#include <string>

#include "services/accounts/AccountStore.h"

namespace tk::services {

/// Allows each key only so many attempts within a time that starts with its first. Any thread may call.
class AttemptLimit {
public:
    AttemptLimit(int attempts, UnixTime seconds) : attempts(attempts), seconds(seconds) {}

    /// Counts an attempt before it is made, so that attempts side by side gain nothing.
    bool Allow(const std::string& key, UnixTime now);
    void Forget(const std::string& key);

private:
    struct Tally {
        UnixTime since;
        int count;
    };

    int attempts;
    UnixTime seconds;
    std::mutex mutex;
    std::map<std::string, Tally> tallies;
};

}  // namespace tk::services
