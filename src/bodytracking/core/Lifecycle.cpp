/*
 * Subscribes a handler and at once replays to it the groups that are ready.
 */
#include "bodytracking/core/Lifecycle.h"

namespace tk::body {

void ReadyEvent::Add(const Tracked& subscriber, const GroupEvent::Handler& handler) {
    // A handler may destroy its own subscriber, so this is checked before each group.
    const Ref<const Tracked> listening = subscriber;
    onReady.Add(subscriber, handler);
    for (int group = 0; listening && lifecycle && group < lifecycle->GroupSize(); ++group) {
        if (lifecycle->IsReady(group)) handler(group);
    }
}

}  // namespace tk::body
