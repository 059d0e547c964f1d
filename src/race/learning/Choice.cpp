/*
 * Keeps an answer's number in step with its label: Start reads it from the text, setChoice
 * overwrites both, and Of withholds answers whose text could not be read.
 */
#include "race/learning/Choice.h"

#include "platform/device/Parse.h"
#include "platform/physics/Collider.h"

namespace tk::race {

void Choice::Start() {
    SetActive(particles, false);
    txtZone = object().GetInChildren<Label>(Inactive::Include);
    if (!txtZone) return Log("no text zone");
    Log("text zone found");

    const auto written = ParseNumber<int>(txtZone->text);
    unreadable = !written;
    if (!written) return LogError("[Choice] The text \"{}\" of {} is no number.", txtZone->text, object().name);
    number = *written;
}

void Choice::setChoice(int n, bool b) {
    if (img) img->SetEnabled(b);
    txtZone = object().GetInChildren<Label>(Inactive::Include);
    number = n;
    // A number given here replaces unreadable text, so Of accepts the answer again.
    unreadable = false;
    if (!txtZone) return Log("no text zone 2");
    // Written even when the picture hides it, so that a Start running after this call parses the
    // same number.
    txtZone->text = std::to_string(n);
    txtZone->color.a = b ? 0 : 1;
    b ? Log("color transparent, {}", txtZone->color.a) : Log("color opaque, {}", txtZone->color.a);
}

void Choice::setImage(const Sprite& sprite) {
    if (img) img->sprite = sprite;
}

Choice* Choice::Of(const Collider& trigger) {
    auto* choice = trigger.object().Get<Choice>();
    return choice && !choice->unreadable ? choice : nullptr;
}

}  // namespace tk::race
