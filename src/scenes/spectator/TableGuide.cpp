/*
 * Leads a new helper through four cards, from fetching an egg to cheering, with a practice heap of
 * rocks to try the work on, and points the ground's arrows at what to do next. The Next buttons
 * move StartTutorial from step to step; the last card, or a preference saved earlier, ends the
 * guide through one shared function. AddGuide looks up pickups by name, so AddPickups must run
 * first, and AddPlacementAndStart needs the StartTutorial that is added here.
 */
#include "race/helpers/Delays.h"
#include "scenes/look/Controls.h"
#include "scenes/look/Flourishes.h"
#include "scenes/race/RaceSet.h"
#include "scenes/spectator/Robots.h"
#include "scenes/spectator/Table.h"
#include "spectator/guide/StartTutorial.h"

namespace tk::scenes {
namespace {

using namespace palette;
using namespace spectator;

constexpr Vec3 kPracticePlace{22, 0, -138};

/// Keeps the ground's two targets on what needs doing: yellow for what to fetch, red for what blocks the road.
class ArrowTargets : public Component {
public:
    Ref<SceneObject> guide, firstCard, egg;
    Ref<StartTutorial> tutorial;

private:
    void Update() override {
        // Both helpers accept an empty reference: it has no transform and counts as not shown.
        const auto transformOf = [](const Ref<SceneObject>& object) { return object ? &object->transform : nullptr; };
        const auto shown = [](const Ref<SceneObject>& object) { return object && object->IsActive(); };
        const RemoveObsticlesAR& coordinator = *RemoveObsticlesAR::Instance;
        // The first card has no entry among the tutorial's steps, so while it is up the choice
        // below falls through to the ordinary errands, which lead to an egg.
        const bool stepRuns = guide->IsActive() && !firstCard->IsActive();
        // The first match wins: the running step's target, then the egglet, then the truck, then
        // an egg if the helper has no robot left. The Cheer step has no target, so during it
        // nothing is marked in yellow.
        const Ref<SceneObject> errand = stepRuns                    ? tutorial->steps[tutorial->currentStepIndex].Target
                                        : shown(coordinator.Egglet) ? coordinator.Egglet
                                        : shown(coordinator.Truck)  ? coordinator.Truck
                                        : ToolInventory::Instance->WorkerBotCount == 0 ? egg
                                                                                       : nullptr;
        // The current obstacle has precedence. If it is not shown, the loop moves on through the
        // copies and stays with the first that is.
        Ref<SceneObject> blockage = EntryAt(coordinator.ObsticlesAR, coordinator.obsIndex);
        for (const auto& copy : coordinator.ObsticlesAR) {
            if (!shown(blockage)) blockage = copy;
        }
        auto& targets = *object().Get<PlaneCurrentTarget>();
        // The arrows and the ground's own component must agree on the targets, so both are set
        // together in every frame.
        GroundArrowMesh::Instance->Target1 = targets.target1 = transformOf(errand);
        GroundArrowMesh::Instance->Target2 = targets.target2 = transformOf(blockage);
    }
};

SceneObject& AddGround(const Table& table) {
    SceneObject& ground = table.land.CreateChild("Ground");
    ground.tag = "ground1";
    ground.SetLayer("table");
    auto& slab = ground.Add<BoxCollider>();
    slab.size = {1600, 2, 1400};  // well past the print, since the arrows start at the foot of the screen
    // Lowered by half its thickness of 2, so that its upper face lies at y = 0, where the robots
    // stand.
    slab.center = -kUp;
    ground.Add<PlaneCurrentTarget>();
    return ground;
}

SceneObject& AddStepCard(SceneObject& guide, const char* icon, const char* text, const char* speech) {
    SceneObject& card = AddCard(guide, "GuideCard", icon, text, kSun);
    // The cards speak through the guide's one audio source, which therefore has to be added before
    // the first card is built.
    WhenShown(card, [&voice = *guide.Get<AudioSource>(), line = AudioClip::Load(fmt::format("speech/{}", speech))] {
        voice.Play(line);
    });
    return card;
}

/// The guide's own button, over the real one: its robot is free.
SceneObject& AddPracticeButton(const Table& table, SceneObject& guide, ARObsticles& practice) {
    Button& button = AddButton(guide, "Deploy", "🤖", "Send", {kBottomRight, {-84, 84}, {136, 136}});
    button.object().SetActive(false);
    // The rocks must be set before the call, so that the robot is sent to the practice heap and
    // not to an obstacle of the race. The gaze is captured by itself, since the table passed in
    // may not outlive this function.
    button.onClick.Add([&gaze = table.gaze, &practice] {
        gaze.TempARObsticle = practice;
        gaze.DeployNewRockWorkerBotTut();
    });
    return button.object();
}

}  // namespace

SceneObject& AddCountdownCard(SceneObject& hud, std::string name, std::string lastWord) {
    constexpr Color kColors[] = {kTomato, kOrange, kSun, kLime};
    SceneObject& root = AddBox(hud, std::move(name));
    root.SetActive(false);
    Label& count = AddHeadline(root, "", {kMiddle, {0, 90}, {900, 220}}, 170);
    count.object().Add<PopIn>().startScale = 0.3f;
    AnimationClip clip("count", 4);
    const auto show = [&count, kColors](int beat, const std::string& text) {
        count.text = text;
        count.color = kColors[beat];
        // Switching the label off and on again starts its pop-in afresh for each beat; a changed
        // text alone would not.
        for (const bool shown : {false, true}) count.object().SetActive(shown);
    };
    for (int beat = 1; beat < 4; ++beat) {
        // Beats 1, 2 and 3 fall at 0.25, 0.5 and 0.75 of the clip and show "2", "1" and the last
        // word. The "3" is beat 0 and is set directly as the card appears.
        clip.At(beat / 4.0f, [show, beat, text = beat < 3 ? std::to_string(3 - beat) : lastWord] { show(beat, text); });
    }
    root.Add<Animator>().AddState(clip);
    WhenShown(root, [show] { show(0, "3"); });
    HideAfter(root, 4);
    return root;
}

void AddGuide(const Table& table, const RobotFactory& robots, SceneObject& owner) {
    ARObsticles& practice = AddPracticeRocks(table, robots, kPracticePlace);
    SceneObject& guide = AddBox(table.hud, "Guide");
    guide.Add<AudioSource>();
    SceneObject& eggs = AddStepCard(guide, "🥚", "Aim the ring at an egg to get a robot.", "guide-eggs");
    SceneObject& tools = AddStepCard(guide, "🔨", "Robots love tools. Aim at a tool to collect it.", "guide-tools");
    SceneObject& work = AddStepCard(
        guide, "🪨", "Aim at the rocks and press Send. Then aim at the robot and give it a tool.", "guide-work");
    SceneObject& cheer =
        AddStepCard(guide, "📣", "Clear the road for your racer, and press Cheer to help with the sums!", "guide-cheer");
    SceneObject& practiceButton = AddPracticeButton(table, guide, practice);
    eggs.SetActive(true);
    table.gaze.RobertCollectWorkerBots = eggs;

    auto& tutorial = owner.Add<StartTutorial>();
    // Each step names its arrow target, then what it shows and what it hides. The practice button
    // comes and goes with the work card, and the egg card, which no step shows, was switched on by
    // hand above.
    tutorial.steps = {
        {"Tools", table.land.FindChild("HammerPickup"), false, {{0, {tools}}}, {{0, {eggs}}}},
        {"Work", practice.object(), false, {{0, {work, practiceButton}}}, {{0, {tools}}}},
        {"Cheer", nullptr, false, {{0, {cheer}}}, {{0, {work, practiceButton}}}},
    };
    // This card and the countdown below are created here because AddPlacementAndStart reads both
    // from the tutorial to decide when they may appear.
    tutorial.waitingLoopRoot = AddCard(table.hud, "GuideWait", "⏳",
                                       "Waiting for the other helpers to finish the guide. Keep collecting!", kOcean);
    tutorial.ThreeTwoOneStart = AddCountdownCard(table.hud, "GuideCountdown", "Collect!");
    tutorial.OnGuide_EvnetComplete.Add([] { PlayClip(AudioClip::Load("sounds/chime")); });

    auto& seen = guide.Add<PlayerPrefCheck>();
    seen.prefKey = "tutorial";
    // Runs from the last card's button or from the preference check, so it cannot assume which
    // card is up: it hides the whole guide with its rocks and completes step 2, the last one. The
    // table is copied, which copies just its references, because the parameter is gone by the time
    // this runs.
    const auto finish = [table, &guide, &tutorial, &practice] {
        SetAllActive({guide, practice.object(), table.gaze.RobertToSpawn}, false);
        tutorial.CurrentStepComplete(2);
        Prefs().SetInt("sendbutton", 1);
        table.inventory.SendButtonsActivation(true);
        tutorial.GuideComplete();
    };
    seen.OnActive_Evnet.Add(finish);
    // The number is the index of the step to open, not of the card being left: 0 opens Tools, 1
    // Work and 2 Cheer.
    AddCardButton(eggs, "Next", "👉", "Next").onClick.Add([&tutorial] { tutorial.NextStep(0); });
    AddCardButton(tools, "Next", "👉", "Next").onClick.Add([&tutorial, &seen] {
        seen.Setpref();  // from here on, looking at an egg no longer leads back to the first step
        tutorial.NextStep(1);
    });
    AddCardButton(work, "Next", "👉", "Next").onClick.Add([&tutorial] { tutorial.NextStep(2); });
    AddCardButton(cheer, "Done", "👍", "Done").onClick.Add(finish);

    // Placed on the ground object because its update looks there for the PlaneCurrentTarget that
    // AddGround has added. The references must be filled in before the first update, which uses
    // them unchecked.
    auto& targets = AddGround(table).Add<ArrowTargets>();
    targets.guide = guide;
    targets.firstCard = eggs;
    targets.tutorial = tutorial;
    targets.egg = table.land.FindChild("Egg1");
}

}  // namespace tk::scenes
