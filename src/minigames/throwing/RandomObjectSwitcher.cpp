/*
 * Picks at random among the objects whose bins still work, shows the pick and plays the effect
 * over its bin. Each change hides the previous object, gathers the usable ones and then renews the
 * hint. When a bin's state changes, the current object stays if it is still usable, and otherwise
 * a new pick is made.
 */
#include "minigames/throwing/RandomObjectSwitcher.h"

#include "minigames/throwing/RecycleGameManager.h"
#include "platform/render/ParticleSystem.h"

namespace tk::minigames {
namespace {

/// In the order of BinType.
constexpr struct {
    // A pointer to member lets one table serve both to fill the hint fields and to reach them by
    // bin type, so its order must follow the enum.
    Ref<SceneObject> RandomObjectSwitcher::*field;
    std::string_view name;
} kHints[] = {{&RandomObjectSwitcher::blueHint, "PortalBlue"},
              {&RandomObjectSwitcher::greenHint, "PortalGreen"},
              {&RandomObjectSwitcher::blackHint, "PortalBlack"},
              {&RandomObjectSwitcher::brownHint, "PortalBrown"}};

// With no game manager present, every bin counts as working.
bool IsUsable(const Ref<SceneObject>& object) {
    const auto* trash = object ? object->Get<TrashItem>() : nullptr;
    return trash && !(RecycleGameManager::Instance && RecycleGameManager::Instance->IsBinBroken(trash->correctBinType));
}

Ref<ParticleSystem> EffectOf(const Ref<SceneObject>& hint) { return hint ? hint->Get<ParticleSystem>() : nullptr; }

}  // namespace

void RandomObjectSwitcher::Start() {
    // Hides all the objects first, so that only the one picked below is showing.
    SetAllActive(objects, false);
    FindBinHints();
    TurnOffAllHints();
    ActivateRandomObject();
}

void RandomObjectSwitcher::ActivateRandomObject() {
    if (objects.empty()) return;
    // The index starts at -1, so the first call has nothing to hide.
    if (currentIndex >= 0 && currentIndex < std::ssize(objects)) SetActive(objects[currentIndex], false);

    std::vector<int> candidates;
    for (int i = 0; i < std::ssize(objects); ++i) {
        if (IsUsable(objects[i])) candidates.push_back(i);
    }
    if (candidates.empty()) {
        CurrentObject = nullptr;
        TurnOffAllHints();
        return LogWarning("No valid trash left to show because all related bins are broken.");
    }
    // With candidates 0, 2 and 3 and 2 showing, the draw is between 0 and 3. A lone candidate is
    // kept even if it was just shown, so the draw always has something to pick.
    if (candidates.size() > 1) std::erase(candidates, currentIndex);
    currentIndex = candidates[Rng().Index(candidates.size())];
    CurrentObject = objects[currentIndex];
    CurrentObject->SetActive(true);
    Log("New Trash: {}", CurrentObject->name);
    UpdateBinHint();
}

void RandomObjectSwitcher::RefreshAfterBinStateChanged() {
    IsUsable(CurrentObject) ? UpdateBinHint() : ActivateRandomObject();
}

void RandomObjectSwitcher::UpdateBinHint() {
    FindBinHints();
    TurnOffAllHints();
    if (!CurrentObject) return;
    const auto* trash = CurrentObject->Get<TrashItem>();
    if (!trash) return LogWarning("No TrashItem on: {}", CurrentObject->name);
    // The check keeps a value outside the enum from indexing past the table.
    if (IsNamed(trash->correctBinType)) Play(EffectOf(this->*kHints[static_cast<int>(trash->correctBinType)].field));
}

void RandomObjectSwitcher::FindBinHints() {
    for (const auto& [field, name] : kHints) {
        // Only empty fields are looked up, so hints assigned in the scene win over the names.
        if (!(this->*field)) this->*field = scene().FindByName(name);
    }
}

void RandomObjectSwitcher::TurnOffAllHints() {
    for (const auto& hint : kHints) Stop(EffectOf(this->*hint.field));
}

}  // namespace tk::minigames
