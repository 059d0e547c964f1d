/*
 * Counts a spectator's label down from `remainingTime` once all spectators are reported ready,
 * until the room's event sets it to zero and swaps the collecting panels for the start display.
 */
#include "spectator/guide/Sync321ForAll.h"

#include "race/lobby/NetworkManager.h"

namespace tk::spectator {

void Sync321ForAll::Update() {
    if (!flag && race::NetworkManager::Instance && race::NetworkManager::Instance->AllSpecReady) {
        // `flag` stays set after the count runs out, so AllSpecReady, which may remain true,
        // cannot start it again.
        flag = countdownActive = true;
        if (timerText) timerText->object().SetActive(true);
    }
    if (!countdownActive) return;
    remainingTime = std::max(remainingTime - FrameTime(), 0.0f);
    countdownActive = remainingTime > 0;
    // Rounded up, so 0.2 seconds still reads 1 and 0 appears only when the time is gone.
    SetText(timerText, fmt::format("{:.0f}", std::ceil(remainingTime)));
    Log(" Spectator Timer: {}", remainingTime);
}

void Sync321ForAll::OnEvent(const RoomEvent& event) {
    if (!event.As<race::ThirtySecondsPassed>()) return;
    Log(" EVENT_30SEC_PASSED received  timer done, show start countdown");
    countdownActive = false;
    remainingTime = 0;
    SetText(timerText, "0");
    SetActive(CountDown, true);
    SetActive(WorkerBots, false);
    SetActive(Tools, false);
}

}  // namespace tk::spectator
