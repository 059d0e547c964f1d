#pragma once

#include <future>

#include "platform/account/AccountProtocol.h"

namespace tk {

/// The device's way to the account service.
class AccountBackend {
public:
    virtual ~AccountBackend() = default;

    /// Returns at once. Requests are answered in order, and the future may be dropped at any time.
    virtual std::future<AccountReply> Send(AccountRequest request) = 0;
};

}  // namespace tk
