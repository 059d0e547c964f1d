#include "race/helpers/ObjectMover.h"

namespace tk::race {
namespace {

void Show(const Ref<Label>& label, float value) {
    // Steps out and back leave a rounding error, which must not read as "-0.00".
    if (label) label->text = fmt::format("{:.2f}", std::abs(value) < 0.005f ? 0 : value);
}

}  // namespace

void ObjectMover::Move(Vec3 direction) {
    if (!targetObject) return;
    const Vec3 position = targetObject->transform.Position() + direction * moveAmount;
    targetObject->transform.SetPosition(position);
    Show(xText, position.x);
    Show(yText, position.y);
    Show(zText, position.z);
}

}  // namespace tk::race
