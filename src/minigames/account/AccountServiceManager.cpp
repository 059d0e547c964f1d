/*
 * Claims the single instance, keeps its object across scene loads, then checks the dependencies
 * and fetches the device's account client. Auth is set before IsReady, and a failed check leaves
 * both unset.
 */
#include "minigames/account/AccountServiceManager.h"

namespace tk::minigames {

void AccountServiceManager::Awake() {
    if (!Instance.Claim(*this)) return;
    object().KeepAcrossLoads();
    CallAfter("CheckDependencies", 0, &AccountServiceManager::CheckDependencies);
}

void AccountServiceManager::CheckDependencies() {
    if (const auto status = AccountClient::CheckDependencies(); status != AccountDependencies::Available) {
        return LogError("The account service's dependencies are unavailable: {}", EnumName(status));
    }
    Auth = &Device::Current().Get<AccountClient>();
    IsReady = true;
    Log("Authentication is ready.");
}

}  // namespace tk::minigames
