/*
 * Casts a ray through the middle of the screen every frame and acts when it meets a different
 * collider, choosing the action by the tag of the object. Looking at a rock selects its obstacle
 * in TempARObsticle and wires the deploy button, whose handler later sends a robot to that
 * selection. Looking at the ground drops the selection again. EndGaze runs before each StartGaze
 * and takes back the outline of the previous target.
 */
#include "spectator/tools/ARGazeInteractor.h"

#include "race/helpers/AudioManager.h"
#include "spectator/guide/GroundArrows.h"
#include "spectator/guide/StartTutorial.h"
#include "spectator/obstacles/RemoveObsticlesAR.h"
#include "spectator/tools/OutlineUtil.h"
#include "spectator/tools/PickupLimiter.h"
#include "spectator/tools/Robert.h"
#include "spectator/tools/ToolInventory.h"

namespace tk::spectator {
namespace {

// The mere presence of the key ends the guide, whatever its value.
bool GuideIsRunning() { return !Prefs().HasKey("tutorial"); }

// Null when the coordinator, its button object or the Button on it is missing, so callers test the
// result.
Button* DeployButton() {
    const RemoveObsticlesAR* coordinator = RemoveObsticlesAR::Instance.Get();
    return coordinator && coordinator->WorkerBotDeployButton ? coordinator->WorkerBotDeployButton->Get<Button>()
                                                             : nullptr;
}

void PlayDeploySound() {
    if (race::AudioManager::instance) race::AudioManager::instance->PlaySound("deploy");
}

}  // namespace

void ARGazeInteractor::DeployNewRockWorkerBot() {
    PlayDeploySound();
    firstInactiveBot = FirstIdleRobot();
    // Everything is checked before the stock goes down, so a press that can send nobody costs no
    // robot, though the sound has played.
    if (!firstInactiveBot || !ToolInventory::Instance || !RemoveObsticlesAR::Instance) return;

    ToolInventory& inventory = *ToolInventory::Instance;
    inventory.WorkerBotCount = std::max(inventory.WorkerBotCount - 1, 0);
    ShowCount(inventory.WorkerBotsText, inventory.WorkerBotCount);
    // Read before the robot is switched on, so it leaves this one out. With 3 slots and a count of
    // 2, 2 >= 3 - 1 holds: this robot takes the last slot and the button goes dead.
    tempCount = TempARObsticle->WorkerBotsCount;
    const bool fillsLastSlot = tempCount >= std::ssize(TempARObsticle->WorkerBots) - 1;
    if (Button* button = DeployButton(); button && fillsLastSlot) button->interactable = false;

    RemoveObsticlesAR::Instance->AutoFillBar = true;
    // Shown on this device first; the call below then names the same obstacle and slot.
    // WorkerBot::OnEnable marks the robot Active, so the next press picks another.
    TempARObsticle->SetBotActive(firstInactiveBot->BotIndex, true);
    RemoveObsticlesAR::Instance->DeployWorkerBotNetwork(TempARObsticle->Index, firstInactiveBot->BotIndex);
}

// The guide's variant neither lowers the robot count nor calls DeployWorkerBotNetwork.
void ARGazeInteractor::DeployNewRockWorkerBotTut() {
    PlayDeploySound();
    if (RemoveObsticlesAR::Instance) RemoveObsticlesAR::Instance->AutoFillBar = true;
    if (WorkerBot* robot = FirstIdleRobot()) robot->object().SetActive(true);
}

/// None at an obstacle that has been cleared since it was chosen: a robot sent there would be lost.
WorkerBot* ARGazeInteractor::FirstIdleRobot() const {
    if (!TempARObsticle || !TempARObsticle->object().IsActive()) return nullptr;
    // The lowest idle slot wins; empty slots and objects without a WorkerBot are passed over.
    for (const auto& slot : TempARObsticle->WorkerBots) {
        if (WorkerBot* robot = slot ? slot->Get<WorkerBot>() : nullptr; robot && !robot->Active) return robot;
    }
    return nullptr;
}

void ARGazeInteractor::SpawnRobetAtHitPoint(SceneObject* robot) const {
    if (!robot) return;
    // Uses the point saved by the latest StartGaze, raised by yOffset, with no rotation.
    robot->transform.SetPose({RobertHitPos.point + kUp * yOffset});
    robot->SetActive(true);
}

void ARGazeInteractor::SetLayerOnAllMeshRenderers(SceneObject* root, std::string_view layer) {
    if (!root) return;
    const auto found = FindLayer(layer);
    if (!found) return LogError("Layer '{}' not found!", layer);
    OutlineUtil::MoveRenderers(*root, *found, true);
}

void ARGazeInteractor::Update() {
    const auto hit = CastThrough(Device::Current().screen.Size() / 2, maxDistance);
    // While the ray stays on one collider nothing runs, so each look triggers its action once;
    // looking away and back triggers it again.
    if (hit && &hit->collider->transform() == currentTarget.Get()) return;
    EndGaze();
    if (hit) StartGaze(*hit);
}

void ARGazeInteractor::EndGaze() {
    SetLayerOnAllSkinnedMeshRenderers(currentTargetChild0.Get(), "Default");
    if (currentNewTargetOutline) SetLayerOnAllMeshRenderers(&currentNewTargetOutline->object(), "Default");
    currentTargetChild0 = nullptr;
    currentTarget = currentNewTargetOutline = nullptr;
}

void ARGazeInteractor::StartGaze(const RayHit& hit) {
    SceneObject& target = hit.collider->object();
    currentTarget = target.transform;
    // Saved before the tags are handled, because LookAtGround may place the guide's robot at this
    // point.
    RobertHitPos = hit;
    currentTargetChild0 = target.Child(0);
    SetActive(currentTargetChild0, true);
    Log("[GazeEnter] {}, tag: {}", target.name, target.tag);

    const std::string& tag = target.tag;
    // Both tags select the rock, but the guide's own rock gives no hint.
    if (tag == "newrock" || tag == "newrocktut") {
        SelectRock(target);
        if (tag == "newrock") Robert::HintOnce("deployworkerbot", &Robert::DeployWorkerBots);
    } else if (tag == "eggpickup" || PickupLimiter::ToolTagged(tag)) {
        if (PickupLimiter::Instance) PickupLimiter::Instance->TryPickup(&target);
        if (tag == "eggpickup" && GuideIsRunning() && StartTutorial::Instance) StartTutorial::Instance->NextStep(0);
    } else if (tag == "ground1") {
        LookAtGround(target);
    } else if (tag == "newwallobs") {
        Outline(target);
    } else if (tag == "workerbot") {
        if (ToolInventory::Instance) ToolInventory::Instance->SetCurrentWorkerBot(target.Get<WorkerBot>());
        Robert::HintOnce("equipetool", &Robert::EquipeTools);
        SetLayerOnAllSkinnedMeshRenderers(target.Child(0), "Outline");
    } else {
        AdvanceHunts(target, kEggletObstacle);
    }
}

void ARGazeInteractor::Outline(const SceneObject& target) {
    if (!target.Child(0)) return;
    // Remembered so that EndGaze can put these renderers back on the Default layer.
    currentNewTargetOutline = target.Child(0)->transform;
    SetLayerOnAllMeshRenderers(target.Child(0), "Outline");
}

void ARGazeInteractor::SelectRock(const SceneObject& rock) {
    Outline(rock);
    auto* obstacle = rock.Get<ARObsticles>();
    RemoveObsticlesAR* coordinator = RemoveObsticlesAR::Instance.Get();
    ToolInventory* inventory = ToolInventory::Instance.Get();
    // The rock is outlined even when this returns, but the earlier selection then stays.
    if (!obstacle || !coordinator || !inventory) return;

    TempARObsticle = obstacle;
    tempCount = obstacle->WorkerBotsCount;
    coordinator->ShowFillerPanel(true);
    if (coordinator->RemoveObsFiller) coordinator->RemoveObsFiller->SetFillAmount(obstacle->currentFill);
    // With no robots left, the count is held at 0 and the button is not wired.
    if (inventory->WorkerBotCount <= 0) {
        inventory->WorkerBotCount = 0;
        return ShowCount(inventory->WorkerBotsText, 0);
    }
    Arrive(obstacle->Index, 0);
    coordinator->AutoFillBar = true;
    if (Button* button = DeployButton()) {
        button->object().SetActive(true);
        button->interactable = true;
        // This runs at every look at a rock. Without the clearing, handlers would pile up and one
        // press would send several robots.
        button->onClick.Clear();
        button->onClick.Add(*this, &ARGazeInteractor::DeployNewRockWorkerBot);
        Log("AddListener AddListener AddListener");
    }
}

void ARGazeInteractor::LookAtGround(const SceneObject& ground) {
    // Without a selection FirstIdleRobot finds nobody, so a deploy does nothing until a rock is
    // looked at again.
    TempARObsticle = nullptr;
    if (Button* button = DeployButton()) button->interactable = false;
    if (RemoveObsticlesAR::Instance) RemoveObsticlesAR::Instance->ShowFillerPanel(false);
    // firstStep is only raised while the guide runs, and the robot is placed at the first look at
    // the ground.
    if (GuideIsRunning() && !std::exchange(firstStep, true)) SpawnRobetAtHitPoint(RobertToSpawn.Get());
    if (ToolInventory* inventory = ToolInventory::Instance.Get()) {
        SetActive(inventory->selectButton, false);
        // A missing key switches the send buttons off and a value of 1 switches them on; any other
        // value leaves them as they are.
        if (!Prefs().HasKey("sendbutton")) inventory->SendButtonsActivation(false);
        if (Prefs().GetInt("sendbutton") == 1) inventory->SendButtonsActivation(true);
    }
    // Ground without a PlaneCurrentTarget leaves the arrows pointing at their earlier targets.
    if (const auto* targets = ground.Get<PlaneCurrentTarget>(); targets && GroundArrowMesh::Instance) {
        GroundArrowMesh::Instance->Target1 = targets->target1;
        GroundArrowMesh::Instance->Target2 = targets->target2;
    }
}

}  // namespace tk::spectator
