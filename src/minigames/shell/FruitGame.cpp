/*
 * Tosses the listed fruits one second apart, while each pointer press casts a ray that marks and
 * counts the fruit it hits.
 */
#include "minigames/shell/FruitGame.h"

#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace tk::minigames {
namespace {

constexpr float kJumpImpulse = 25;
constexpr float kReach = 50;

// An empty reference or an object without a body is passed over.
void Toss(const Ref<SceneObject>& fruit) {
    if (auto* body = fruit ? fruit->Get<RigidBody>() : nullptr) body->AddForce(kUp * kJumpImpulse, ForceMode::Impulse);
}

}  // namespace

void Fruit::getClicked() {
    isSelected = true;
    if (auto* renderer = object().Get<Renderer>()) renderer->OwnMaterial().color = kBlack;
    onClicked.Fire();
}

Routine cubesFalling::playGame() {
    // The routine sleeps between tosses, and the public list may change meanwhile; looping over a
    // copy keeps the iteration valid.
    const auto lineUp = fruits;
    for (const auto& fruit : lineUp) {
        co_await Seconds(1);
        Toss(fruit);
        Log("jump");
    }
    respawnFruits();
}

void cubesFalling::respawnFruits() {
    // The emptiness test must come first, as `front` needs an element.
    if (!fruits.empty() && !isGameFinished()) Toss(fruits.front());
}

bool cubesFalling::isGameFinished() {
    // Entries that are empty or lack a Fruit have no say in the result.
    for (const auto& object : fruits) {
        const auto* fruit = object ? object->Get<Fruit>() : nullptr;
        if (fruit && !fruit->getSelected()) gameFinished = false;
    }
    return gameFinished;
}

void cubesFalling::Update() {
    const Input& input = Input::Current();
    const Camera* camera = input.PointerPressed() ? Camera::Main() : nullptr;
    if (!camera) return;
    const auto hit = Raycast(camera->ScreenPointToRay(input.PointerPosition()), kReach);
    if (!hit) return;
    SceneObject& tapped = hit->collider->object();
    Log("name : {}", tapped.name);
    if (auto* fruit = tapped.Get<Fruit>()) {
        fruit->getClicked();
        // A tap on a fruit that is already marked counts again.
        ++score;
    }
}

}  // namespace tk::minigames
