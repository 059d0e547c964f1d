#include "platform/account/AccountProtocol.h"

#include <arpa/inet.h>

#include "platform/device/Parse.h"

namespace tk {

const char* PathOf(AccountOperation operation) {
    switch (operation) {
        case AccountOperation::CreateUser: return "/accounts/create";
        case AccountOperation::SignIn: return "/accounts/sign-in";
        case AccountOperation::UpdateProfile: return "/accounts/profile";
        case AccountOperation::SendVerification: return "/accounts/send-verification";
        case AccountOperation::Reload: return "/accounts/reload";
        case AccountOperation::SignOut: return "/accounts/sign-out";
    }
    return "";
}

std::string NormalizedEmail(std::string_view typed) {
    std::string email(Trimmed(typed));
    for (char& c : email) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return email;
}

bool IsLoopback(std::string_view host) {
    in_addr address{};
    if (inet_pton(AF_INET, std::string(host).c_str(), &address) != 1) return host == "localhost";
    return ntohl(address.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
}

}  // namespace tk
