#include "platform/account/AccountClient.h"

#include "platform/device/Device.h"

namespace tk {
namespace {

AccountBackend* Backend() { return Device::Current().Find<AccountBackend>(); }

}  // namespace

AccountCall::AccountCall(AccountClient& client, AccountRequest request)
    : client(client), signOutsBefore(client.signOuts), answer(Backend()->Send(std::move(request))) {}

Routine AccountCall::Completion() {
    do {
        co_await NextFrame();
    } while (answer.wait_for(std::chrono::seconds(0)) == std::future_status::timeout);

    cancelled = client.signOuts != signOutsBefore;
    if (cancelled) co_return;
    reply = answer.get();
    if (reply.user) client.user = reply.user;
    if (!reply.token.empty()) client.token = reply.token;
}

AccountDependencies AccountClient::CheckDependencies() {
    return Backend() ? AccountDependencies::Available : AccountDependencies::NoAccountService;
}

AccountCall AccountClient::CreateUser(const std::string& email, const std::string& password) {
    return {*this, {AccountOperation::CreateUser, email, password}};
}

AccountCall AccountClient::SignIn(const std::string& email, const std::string& password) {
    return {*this, {AccountOperation::SignIn, email, password}};
}

AccountCall AccountClient::UpdateProfile(const std::string& displayName) {
    return {*this, {.operation = AccountOperation::UpdateProfile, .displayName = displayName, .token = token}};
}

AccountCall AccountClient::SendVerificationEmail() {
    return {*this, {.operation = AccountOperation::SendVerification, .token = token}};
}

AccountCall AccountClient::Reload() { return {*this, {.operation = AccountOperation::Reload, .token = token}}; }

void AccountClient::SignOut() {
    ++signOuts;
    user.reset();
    if (!token.empty()) Backend()->Send({.operation = AccountOperation::SignOut, .token = std::exchange(token, "")});
}

}  // namespace tk
