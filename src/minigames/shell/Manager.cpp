/*
 * Asks the device to open the link; a missing opener and a refused link both end in a warning and
 * the event.
 */
#include "minigames/shell/Manager.h"

#include "platform/device/Opener.h"

namespace tk::minigames {

void Manager::OpenLink() {
    auto* opener = Device::Current().Find<Opener>();
    if (opener && opener->Open(WebsiteLink)) return;
    LogWarning("Nothing on this device can open \"{}\".", WebsiteLink);
    onLinkNotOpened.Fire();
}

}  // namespace tk::minigames
