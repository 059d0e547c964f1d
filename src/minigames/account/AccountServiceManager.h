#pragma once

#include "platform/account/AccountClient.h"
#include "platform/scene/Component.h"

namespace tk::minigames {

/// Starts the sign-in client once for each run of the app, and keeps it across scenes.
class AccountServiceManager : public Component {
public:
    static inline Singleton<AccountServiceManager> Instance;

    AccountClient* Auth = nullptr;  ///< the device's; null until it is ready
    bool IsReady = false;

private:
    void Awake() override;
    void CheckDependencies();
};

}  // namespace tk::minigames
