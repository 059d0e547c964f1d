/*
 * Owns the objects and drives their components from waking to destruction. Register and activity
 * changes lead to Settle, which wakes and enables; RunStarts then calls Start and puts the
 * component on the tick lists that RunTick walks. Callbacks may add, disable or condemn components
 * while a list is being walked, so removal leaves a null in the tick list and destruction waits
 * for FinishFrame. That function must come after the frame's callbacks, since it frees objects and
 * closes the gaps. The flags on each component (held, awake, running, started, doomed) record how
 * far it has got and keep a step from repeating.
 */
#include "platform/scene/Scene.h"

#include <stdexcept>

#include "platform/scene/Component.h"

namespace tk {

SceneObject& Scene::Create(std::string objectName, Vec3 position, Vec3 euler) {
    SceneObject& object = *objects.emplace_back(new SceneObject(*this, std::move(objectName)));
    object.transform.SetLocalPosition(position);
    object.transform.SetLocalEuler(euler);
    return object;
}

void Scene::Assemble(const std::function<void()>& build) {
    // A nested call just builds, and its components join the outer batch, which wakes when the
    // outermost call ends.
    if (assembling) return build();
    assembling = true;
    std::exception_ptr failure;
    try {
        build();
    } catch (...) {
        failure = std::current_exception();
    }
    // The flag and the list are reset before anything wakes, so an Awake can add components or
    // assemble again without touching this batch.
    assembling = false;
    std::vector<Component*> added = std::exchange(assembled, {});
    if (failure) std::rethrow_exception(failure);  // half-wired components stay held and never wake
    for (Component* component : added) component->held = false;
    Settle(std::move(added));
}

SceneObject& Scene::Instantiate(const Template& original, SceneObject* parent) {
    if (!original) throw std::logic_error("the template to copy is missing");
    SceneObject* copy = nullptr;
    Assemble([&] {
        copy = &original(*this);
        if (parent) copy->SetParent(parent, false);
    });
    return *copy;
}

SceneObject& Scene::Instantiate(const Template& original, const Pose& pose, SceneObject* parent) {
    SceneObject* copy = nullptr;
    // This outer Assemble makes the inner one nested, so the components wake after the pose is set
    // instead of before it.
    Assemble([&] {
        copy = &Instantiate(original, parent);
        copy->transform.SetPose(pose);
    });
    return *copy;
}

SceneObject* Scene::FindByName(std::string_view objectName, Inactive inactive) const {
    for (const auto& object : objects) {
        if (object->name == objectName && (object->IsActive() || inactive == Inactive::Include)) return object.get();
    }
    return nullptr;
}

SceneObject* Scene::FindByTag(std::string_view tag) const {
    const auto tagged = FindAllByTag(tag);
    return tagged.empty() ? nullptr : tagged.front();
}

std::vector<SceneObject*> Scene::FindAllByTag(std::string_view tag) const {
    std::vector<SceneObject*> tagged;
    for (const auto& object : objects) {
        if (object->IsActive() && object->tag == tag) tagged.push_back(object.get());
    }
    return tagged;
}

void Scene::Register(Component& component) {
    component.serial = ++componentsAdded;
    component.held = assembling;
    if (assembling) {
        assembled.push_back(&component);
    } else {
        Settle({&component});
    }
}

void Scene::Settle(std::vector<Component*> components) {
    // SetActive gathers components in tree order; sorting by serial restores the order in which
    // they were added.
    std::ranges::sort(components, {}, &Component::serial);
    const auto mayBegin = [](const Component& c) {
        return !c.held && !c.doomed && c.object().IsActive() && !c.object().IsDoomed();
    };
    // Two passes, so that each Awake in the batch comes before the first OnEnable. The conditions
    // are tested again in the second pass because an Awake may have disabled or doomed a
    // neighbour.
    for (Component* component : components) {
        if (component->awake || !mayBegin(*component)) continue;
        component->awake = true;
        component->Guarded([&] { component->Awake(); });
    }
    for (Component* component : components) {
        if (component->running) {
            if (!component->enabled || !component->object().IsActive()) component->scene().Disable(*component);
        } else if (component->awake && component->enabled && mayBegin(*component)) {
            component->scene().Enable(*component);
        }
    }
}

void Scene::Enable(Component& component) {
    component.running = true;
    // A component that has not started gets no ticks yet; RunStarts lists it. One that is enabled
    // again goes straight back to its lists.
    if (component.started) {
        List(component);
    } else {
        unstarted.emplace_back(component);
    }
    component.Guarded([&] { component.OnEnable(); });
}

void Scene::Disable(Component& component) {
    component.running = false;
    for (int tick = 0; tick < Component::kTickCount; ++tick) Unlist(component, tick);
    component.Guarded([&] { component.OnDisable(); });
}

void Scene::List(Component& component) {
    for (int tick = 0; tick < Component::kTickCount; ++tick) {
        // Fills a place only where it reads kUnlisted, so a component that is already listed does
        // not get a second entry.
        if (component.tickPlace[tick] != Component::kUnlisted) continue;
        component.tickPlace[tick] = static_cast<int>(ticks[tick].members.size());
        ticks[tick].members.push_back(&component);
    }
}

void Scene::Unlist(Component& component, int tick) {
    if (component.tickPlace[tick] < 0) return;
    // The entry becomes null instead of being erased, because RunTick may be walking this list and
    // the other components' stored places must stay right. SweepTickLists closes the gap later.
    ticks[tick].members[std::exchange(component.tickPlace[tick], Component::kUnlisted)] = nullptr;
    ticks[tick].hasGaps = true;
}

void Scene::RunStarts() {
    // A Start may enable more components, which start in this same pass.
    while (!unstarted.empty()) {
        // Takes the whole batch away first, so a Start that enables others appends to a fresh list
        // and not to the one being walked.
        for (const Ref<Component>& component : std::exchange(unstarted, {})) {
            if (!component || !component->running || component->started || component->object().IsDoomed()) continue;
            // Marked and listed before the call: a Start that disables its own component is then
            // unlisted properly, and enabling it later does not start it twice.
            component->started = true;
            List(*component);
            component->Guarded([&] { component->Start(); });
        }
    }
}

void Scene::RunTick(int tick, void (Component::*callback)()) {
    const auto& members = ticks[tick].members;
    // The count is fixed at the outset, so components listed during this tick wait for the next
    // one. Indexing keeps working if the vector reallocates meanwhile.
    for (std::size_t i = 0, count = members.size(); i < count; ++i) {
        if (Component* component = members[i]) component->Guarded([&] { (component->*callback)(); });
    }
}

void Scene::RunFixedUpdates() { RunTick(Component::kFixed, &Component::FixedUpdate); }
void Scene::RunUpdates() { RunTick(Component::kFrame, &Component::Update); }
void Scene::RunLateUpdates() { RunTick(Component::kLate, &Component::LateUpdate); }

void Scene::SendFocus(bool focused) {
    for (Component* component : FindAll<Component>()) {
        if (component->running) component->Guarded([&] { component->OnFocusChanged(focused); });
    }
}

void Scene::SweepTickLists() {
    for (int tick = 0; tick < Component::kTickCount; ++tick) {
        if (!std::exchange(ticks[tick].hasGaps, false)) continue;
        // Closing gaps moves entries, so places are renumbered: in [A, null, C], C goes from place
        // 2 to place 1.
        std::erase(ticks[tick].members, nullptr);
        int place = 0;
        for (Component* component : ticks[tick].members) component->tickPlace[tick] = place++;
    }
}

void Scene::FinishFrame() {
    const double now = Device::Current().clock.time + 1e-5;
    // A farewell callback may condemn more.
    while (true) {
        std::vector<SceneObject*> due;
        // Picks out the objects whose time has come and drops their sentences, along with those
        // whose object is already gone. With a delay of 2 made at time 10, the sentence stays
        // until the clock reaches 12, less the small slack.
        std::erase_if(doomedObjects, [&](const Sentence& sentence) {
            if (sentence.object && sentence.due <= now) due.push_back(sentence.object.Get());
            return !sentence.object || sentence.due <= now;
        });
        if (due.empty() && doomedComponents.empty()) break;
        for (const Ref<Component>& component : std::exchange(doomedComponents, {})) {
            if (!component) continue;
            // Farewell callbacks run while the object still owns the component; the next line then
            // frees it.
            Retire(*component);
            std::erase_if(component->object().components, [&](const auto& c) { return c.get() == component.Get(); });
        }
        if (!due.empty()) DestroyNow(due);
    }
    scheduler.Sweep();
    SweepTickLists();
}

void Scene::Unload(bool keptObjectsToo) {
    // Objects that farewell callbacks create belong to the old scene as well.
    while (true) {
        std::vector<SceneObject*> roots;
        for (const auto& object : objects) {
            if (!object->parent && (keptObjectsToo || !object->kept)) roots.push_back(object.get());
        }
        if (roots.empty()) break;
        DestroyNow(roots);
    }
    FinishFrame();
}

void Scene::DestroyNow(const std::vector<SceneObject*>& roots) {
    // Dooms the roots before the first callback, so that Settle will not wake or enable anything
    // beneath them from here on.
    for (SceneObject* root : roots) root->doomed = true;
    for (SceneObject* root : roots) {
        // A dying root counts as inactive, so this sends OnDisable through the tree while its
        // objects and components still exist.
        root->dying = true;
        root->RefreshActive();
    }
    std::vector<Component*> leaving;
    // Collects components by walking up from each object to a dying root. The walk follows
    // creation order, which becomes the order of the OnDestroy calls.
    for (const auto& object : objects) {
        const SceneObject* above = object.get();
        while (above && !above->dying) above = above->parent;
        if (!above) continue;
        for (const auto& component : object->components) leaving.push_back(component.get());
    }
    for (Component* component : leaving) Retire(*component);

    // Marks the descendants after the callbacks have run, so a child that a callback attached to
    // the tree goes with it.
    const auto condemn = [](const auto& self, SceneObject& object) -> void {
        object.dying = true;
        for (SceneObject* child : object.children) self(self, *child);
    };
    for (SceneObject* root : roots) {
        condemn(condemn, *root);
        if (root->parent) std::erase(root->parent->children, root);
    }
    // Routines go before the components that they point into, and components before any object.
    for (Component* component : leaving) component->StopAllRoutines();
    scheduler.Sweep();
    // The dead objects leave the scene's list before their components are destroyed, so look-ups
    // made from a destructor do not meet them or a null entry.
    std::vector<std::unique_ptr<SceneObject>> dead;
    for (auto& object : objects) {
        if (object->dying) dead.push_back(std::move(object));
    }
    std::erase(objects, nullptr);
    for (const auto& object : dead) {
        while (!object->components.empty()) {
            // Frees the last added component first. It is popped before its destructor runs at the
            // end of this block, so the list does not hold a half-destroyed one.
            const auto last = std::move(object->components.back());
            object->components.pop_back();
        }
    }
}

void Scene::Retire(Component& component) {
    // Doomed comes first, so OnDisable cannot bring the component back. OnDestroy goes only to a
    // component that woke, and clearing awake keeps it from being called twice.
    component.doomed = true;
    if (component.running) Disable(component);
    if (std::exchange(component.awake, false)) component.Guarded([&] { component.OnDestroy(); });
}

}  // namespace tk
