#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/account/AccountBackend.h"

namespace tk::backends {

struct AccountEndpoint {
    std::string host;
    std::uint16_t port = 0;
    std::string caFile{};       ///< Certificates to trust in place of the system's, for a server with its own.
    bool alwaysTls = false;     ///< Without it, only this machine is spoken to in the clear.
    double connectSeconds = 5;  ///< How long a server that never takes the connection is waited for.
};

/// Speaks to the account service over HTTP, on a thread of its own.
class HttpAccounts : public AccountBackend {
public:
    explicit HttpAccounts(AccountEndpoint endpoint);

    std::future<AccountReply> Send(AccountRequest request) override;

private:
    struct Job {
        AccountRequest request;
        std::promise<AccountReply> reply;
    };

    void Work(const std::stop_token& stop);

    AccountEndpoint endpoint;
    std::mutex mutex;
    std::condition_variable_any wake;
    std::deque<Job> jobs;
    std::jthread worker;
};

}  // namespace tk::backends
