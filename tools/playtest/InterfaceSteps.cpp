/*
 * Carries out script steps by reporting touches, keys and text to the current device's input and
 * stepping the playtest so that the game reacts. `Press`, `Type` and `Choose` go through `Tap`,
 * which finds a control by its object's name and refuses one that a finger could not work.
 * `UntilText` waits for words on the screen, and `Look` moves the simulated room's view. A step
 * that cannot be done throws StepFailure.
 */
#include "playtest/InterfaceSteps.h"

#include "platform/ar/SimulatedRoom.h"
#include "platform/physics/Collider.h"
#include "platform/render/Font.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Interface.h"
#include "platform/ui/TextField.h"

namespace tk::playtest {
namespace {

// Corners 0 and 2 lie opposite each other, so their mean is the middle even when the control is
// rotated.
Vec2 CentreOf(const Control& control) {
    const auto corners = RectTransform::Of(control.object()).WorldCorners();
    return Vec2{corners[0].x + corners[2].x, corners[0].y + corners[2].y} / 2;
}

/// Empty when a finger on its middle would work it.
std::string Obstruction(const Control& control) {
    const Vec2 centre = CentreOf(control), screen = Device::Current().screen.Size();
    SceneObject* hit = Interface::Current().ObjectAt(centre);
    if (!hit || !Rect{0, 0, screen.x, screen.y}.Contains(centre)) return "hidden";
    // The object hit may be a part of the control, such as its label, so it is the nearest control
    // above it that has to be this one.
    if (hit->GetInParents<Control>() != &control) return "covered by " + hit->name;
    return control.interactable ? "" : "disabled";
}

/// Taps the first control of that name that can be reached, and returns it.
template <class Kind>
Ref<Kind> Tap(Playtest& test, const std::vector<Kind*>& controls, const std::string& name) {
    std::string reason;
    for (Kind* control : controls) {
        // A control that is not running may set the reason but not replace one. If one button of
        // that name is covered and a later one is inactive, the failure says "covered by", which
        // tells more than "hidden".
        if (control->object().name != name || (!control->IsRunning() && !reason.empty())) continue;
        reason = control->IsRunning() ? Obstruction(*control) : "hidden";
        if (!reason.empty()) continue;
        // The steps below run the game, and the press may change or remove the control, so the
        // reference and the point are taken beforehand.
        const Ref<Kind> tapped = control;
        const Vec2 centre = CentreOf(*control);
        // The touch begins and ends in separate frames, so that the game can see it go down before
        // it goes up.
        for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
            Input::Current().ReportTouch(0, phase, centre);
            test.Step();
        }
        return tapped;
    }
    throw StepFailure(reason.empty() ? "there is no such control" : name + " is " + reason);
}

template <class Kind>
Ref<Kind> Tap(Playtest& test, const std::string& name) {
    // Inactive controls are searched too, so that the failure can say "hidden" and not that there
    // is no such control.
    return Tap(test, test.device().scene.FindAll<Kind>(Inactive::Include), name);
}

}  // namespace

void Press(Playtest& test, const Words& words) { Tap<Control>(test, words[0]); }

void Type(Playtest& test, const Words& words) {
    const auto field = Tap<TextField>(test, words[0]);
    // Counts characters and not bytes: an "é" takes two bytes of UTF-8 but one Backspace. Each
    // character costs two frames, one with the key down and one with it up.
    for (std::size_t left = DecodeUtf8(field->Text()).size(); left > 0; --left) {
        for (const bool down : {true, false}) {
            Input::Current().ReportKey("Backspace", down);
            test.Step();
        }
    }
    Input::Current().ReportText(words[1]);
    test.Step();
}

void Choose(Playtest& test, const Words& words) {
    const SceneObject* list = Tap<Dropdown>(test, words[0])->OpenList();
    if (!list) throw StepFailure("it has no options");
    // The search is limited to the open list, so a button of the same name elsewhere is not taken
    // for the option.
    Tap(test, list->GetAllInChildren<Button>(), words[1]);
}

void UntilText(Playtest& test, const Words& words) {
    const auto shown = [&] {
        // Part of a text is enough: "Lap 2" is found in "Lap 2 of 3". Text that shows already
        // passes without a frame being run.
        return std::ranges::any_of(test.device().Get<Interface>().VisibleTexts(),
                                   [&](const std::string& text) { return text.find(words[0]) != std::string::npos; });
    };
    if (!test.RunUntil(shown, Number(words[1]))) throw StepFailure("it was not shown in time");
}

void Look(Playtest& test, const Words& words) {
    constexpr float kWholePrintDistance = 0.33f, kCloseUpDistance = 0.13f;
    auto* room = test.device().scene.Find<SimulatedRoom>();
    const SceneObject* target = test.device().scene.FindByName(words[0]);
    if (!room) throw StepFailure("there is no simulated room in view");
    if (!target) throw StepFailure("no such object is shown");
    const auto* collider = target->Get<Collider>();
    // Aims at the collider's middle where there is one, else at the object's origin, and turns
    // that world point into the room's own space for `CarryToSee`.
    const Vec3 point = room->transform().ToLocal(target->transform.ToWorld(collider ? collider->center : Vec3{}));
    // What belongs to the room is viewed from 0.33 away, anything else from 0.13.
    room->CarryToSee(point, target->IsWithin(room->object()) ? kWholePrintDistance : kCloseUpDistance);
    test.Step();
}

}  // namespace tk::playtest
