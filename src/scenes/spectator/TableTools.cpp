/*
 * Builds the tools side of the table: pickups round the pond, the inventory panel and counters,
 * the buttons that send robots, and the hint pop-ups. The builders store their widgets in the
 * shared ToolInventory, coordinator, gaze and Robert objects, which drive them later. WorkButtons
 * then reads the gaze and the inventory each frame to decide which buttons show and which can be
 * pressed. It uses ToolInventory::Instance and Robert::Instance without a check, so the inventory
 * widgets and hints must be in place by the time it runs.
 */
#include "race/helpers/EventRelays.h"
#include "scenes/look/Controls.h"
#include "scenes/look/Effects.h"
#include "scenes/race/RaceSet.h"
#include "scenes/spectator/Robots.h"
#include "scenes/spectator/Table.h"
#include "scenes/spectator/ToolModels.h"
#include "spectator/tools/PickupLimiter.h"
#include "spectator/tools/PickupPoints.h"
#include "spectator/tools/Robert.h"

namespace tk::scenes {
namespace {

using namespace palette;
using namespace spectator;

constexpr Place kDeployPlace{kBottomRight, {-84, 84}, {136, 136}};

/// Shows the buttons that suit whatever is being looked at, and only while they can do something.
class WorkButtons : public Component {
public:
    // AddWorkButtons must set these three before the first LateUpdate, which uses them unchecked.
    Ref<ARGazeInteractor> gaze;
    Ref<Button> deploy, deployOnWall;

    // Returns the object being looked at if it carries this tag, and null if there is no target or
    // it has another tag.
    SceneObject* Gazed(std::string_view tag) const {
        return gaze->currentTarget && gaze->currentTarget->object().tag == tag ? &gaze->currentTarget->object()
                                                                               : nullptr;
    }

private:
    void LateUpdate() override {
        ToolInventory& inventory = *ToolInventory::Instance;
        // The chosen obstacle can differ from what is being looked at now, so it is read
        // separately from Gazed.
        const ARObsticles* chosen = gaze->TempARObsticle.Get();
        // A negative index means that no slot is free.
        const bool hasRoom = chosen && chosen->object().IsActive() && chosen->GetFirstInactiveBotIndex() >= 0;
        // Sets only whether the button can be pressed. Showing it is left to the coordinator,
        // which receives it in AddWorkButtons.
        deploy->interactable = hasRoom && inventory.WorkerBotCount > 0;

        const SceneObject* block = Gazed("newwallobs");
        // This button shares its place with the other one, so it appears only while a wall block
        // is looked at.
        deployOnWall->object().SetActive(block != nullptr);
        deployOnWall->interactable = block && block->Get<ARObsticles>()->GetFirstInactiveBotIndex() >= 0;

        const WorkerBot* robot = inventory.currentWorker.Get();
        // Both the button and the panel go when there is no working robot that could still take a
        // tool. Looking at a robot brings the button back, and looking away leaves it up, so there
        // is time to reach it.
        if (!robot || !robot->Active || robot->HasTool() || robot->GetAllowedToolsForThisBot().empty()) {
            inventory.selectButton->SetActive(false);
            inventory.inventoryPanel->SetActive(false);
        } else if (Gazed("workerbot")) {
            inventory.selectButton->SetActive(true);
        }

        const SceneObject* rock = Gazed("newrock");
        // In vain means a rock in view with no robot in store and none at work on it.
        const bool inVain = rock && inventory.WorkerBotCount == 0 && rock->Get<ARObsticles>()->WorkerBotsCount == 0;
        // Shows the hint on the change from false to true. While the gaze rests on the rock the
        // old and new values are equal, so a dismissed hint does not return until the child looks
        // away and back.
        if (std::exchange(lookingInVain, inVain) != inVain && inVain)
            Robert::Instance->YouNeedMoreWorkerBots->SetActive(true);
    }

    bool lookingInVain = false;
};

/// One of nine places in a ring round the pond, clockwise from the far side.
Vec3 RingPlace(int number) { return Vec3{-22, 0, -42} + Quat::Euler(0, 15 + number * 40.0f, 0) * kForward * 57; }

/// Returns the thing to be taken, which `taken` must report.
SceneObject& AddPickup(PickupPoint& point, const std::string& name, const char* tag, const Model& model, Color color,
                       std::function<void()> taken) {
    // The place holds the pad, the effect and the network view, and stays when the pickup on it is
    // taken. The pickup child is the part that is looked at and hidden.
    SceneObject& place = point.object();
    place.Add<NetworkView>(name);
    Model pad;
    pad.Cone(12.5f, 11.5f, 1.6f, kSnow, 16).At({0, 0.5f, 0});
    pad.Disc(10, color, 16).At({0, 1.4f, 0});
    Show(place, pad);

    SceneObject& pickup = place.CreateChild(name);
    MakeTarget(pickup, tag, 14, 12);
    SceneObject& figure = AddModel(pickup, "Figure", model, kUp * 3);
    figure.transform.SetLocalScale(kOne * 24);
    figure.Add<Animator>().AddState(AnimationClip("float", 2)
                                        .Loop()
                                        .Move(figure.transform, {{}, kUp * 2.5f, {}})
                                        .Turn(figure.transform, {{0, -20, 0}, {0, 20, 0}, {0, -20, 0}}));
    // Taking is noticed by the pickup being disabled, whoever does it. The point owns the listener
    // and sits on the pickup's parent.
    pickup.Add<race::OnDisableEvent>().OnDisable_Evnet.Add(point, std::move(taken));

    // Hung on the place and not on the pickup, or it would vanish together with the thing taken.
    point.PickupEff = AddTwinkle(place, kSun, kUp * 8).object();
    point.PickupEff->transform.SetLocalScale(kOne * 20);
    point.PickupEff->SetActive(false);
    // Added after the effect was hidden, so the pop goes with later showings.
    WhenShown(*point.PickupEff, [] { PlayClip(AudioClip::Load("sounds/pop"), 0.5f); });
    return pickup;
}

Label& AddToolCount(SceneObject& tile) {
    Image& badge = AddPlate(tile, "Count", {kTopRight, {-12, -12}, {38, 38}}, kCream);
    // The radius is half of the 38 unit side, which makes the badge a circle.
    badge.plate = {.cornerRadius = 19, .border = 3, .borderColor = kInk};
    return AddLabel(badge.object(), "0", Stretched(2), 26);
}

// The picture gets a box of its own, so the parent's own image is left alone.
void ShowPicture(SceneObject& parent, ToolType tool, const Place& place) {
    auto& picture = AddBox(parent, "Picture", place).Add<Image>();
    picture.sprite = ToolPicture(tool);
    picture.preserveAspect = true;
}

// A second set of counters, kept in the StartWorkerBotsText and startCountText fields, apart from
// those that AddInventory makes. It starts hidden.
void AddCollectingView(const Table& table) {
    SceneObject& view = AddBox(table.hud, "Collecting", {kBottom, {0, 92}, {780, 76}});
    view.SetActive(false);
    table.inventory.StartWorkerBotsText =
        AddCounter(view, "CollectedRobots", "🤖", "0", {kLeftEdge, {64, 0}, {128, 68}});
    Image& tray = AddPlate(view, "CollectedTools", {kRightEdge, {-320, 0}, {640, 68}}, kCream);
    tray.plate = {.cornerRadius = 34, .border = 4, .lip = 3};
    float x = 46;
    for (const ToolType tool : kAllTools) {
        ShowPicture(tray.object(), tool, {kLeftEdge, {x, 1}, {56, 56}});
        // FieldsOf gives a pointer to the member that groups one tool's fields, so the same line
        // serves whichever tool the loop is at.
        table.inventory.*ToolInventory::FieldsOf(tool)->startCountText =
            AddLabel(tray.object(), "0", {kLeftEdge, {x + 38, -2}, {32, 40}}, 32);
        x += 85;
    }
}

}  // namespace

void AddPickups(const Table& table) {
    // Handed out in this order round the ring. The chain saw is not among them; AddInventory gives
    // one at the start.
    constexpr std::pair<ToolType, const char*> kTools[] = {
        {ToolType::Hammer, "hammer"}, {ToolType::Shovel, "shovel"},   {ToolType::PickAxe, "pickaxe"},
        {ToolType::Axe, "axe"},       {ToolType::Spanner, "spanner"}, {ToolType::Chisel, "chisel"}};
    Model egg;
    egg.Add(RobotEggModel()).Turned({-14, 180, 0});
    const auto* next = kTools;
    // Numbers 0, 3 and 6 become Egg1, Egg2 and Egg3, and the other six take one tool each.
    // Changing the nine or the three means changing kTools too, or `next` runs past its end.
    for (int number = 0; number < 9; ++number) {
        // Places are 40 degrees apart starting at 15, so the last is at 335 and the ring closes
        // evenly.
        SceneObject& place = table.land.CreateChild("PickupPoint", RingPlace(number));
        if (number % 3 == 0) {
            auto& point = place.Add<PickUpEgg>();
            point.EggFx = AddPickup(point, fmt::format("Egg{}", number / 3 + 1), "eggpickup", egg, kOrange,
                                    [&point] { point.NotifyWorkerDisabled(); });
            continue;
        }
        const auto [tool, tag] = *next++;
        Model leaning;
        // The tool is one unit long from its grip, so it is first lowered by half to turn about
        // its middle, then leaned twice, then lifted off the pad.
        leaning.Add(ToolModel(tool)).At({0, -0.5f, 0}).Turned({0, 0, -25}).Turned({35, 0, 0}).At({0, 0.45f, 0});
        auto& point = place.Add<PickUpTools>();
        point.Tool = AddPickup(point, fmt::format("{}Pickup", EnumName(tool)), tag, leaning, kOcean,
                               [&point] { point.NotifyToolDisabled(); });
    }
    table.gaze.object().Add<PickupLimiter>();
}

void AddInventory(const Table& table) {
    ToolInventory& inventory = table.inventory;
    inventory.chainSawCount = 1;
    inventory.WorkerBotsText = AddCounter(table.hud, "Robots", "🤖", "0", {kTopRight, {-96, -52}, {160, 72}});
    AddCollectingView(table);

    Button& select = AddButton(table.hud, "Equip", "🧰", "Tool", {kBottomRight, {-84, 222}, {136, 116}}, kOcean);
    select.onClick.Add(inventory, &ToolInventory::OnSelectButtonPressed);
    inventory.selectButton = select.object();

    SceneObject& panel = AddPanel(table.hud, "Inventory", {kBottom, {0, 128}, {944, 156}});
    inventory.inventoryPanel = panel;
    ComeToFrontWhenShown(panel);
    float x = 76;
    for (const ToolType tool : kAllTools) {
        // A string of its own, copied into the click handler, which outlives this loop. The
        // handler passes it on as the tool's identity, so it must stay the enum name and not the
        // word shown.
        const std::string name(EnumName(tool));
        Button& button = AddButton(panel, name, "", "", {kLeftEdge, {x, -2}, {106, 112}}, kSky);
        ShowPicture(button.object(), tool, Stretched(6, 34, 6, 6));
        AddHeadline(button.object(), ToolWord(tool), {kBottom, {0, 25}, {96, 28}}, 22);
        button.onClick.Add(inventory, [&inventory, name] { inventory.OnToolButtonClicked(name); });
        inventory.*ToolInventory::FieldsOf(tool)->button = button;
        inventory.*ToolInventory::FieldsOf(tool)->countText = AddToolCount(button.object());
        // Buttons are 106 wide at a pitch of 114, which leaves gaps of 8. After the loop x is
        // where the close button goes.
        x += 114;
    }
    AddButton(panel, "CloseTools", "❌", "Close", {kLeftEdge, {x - 2, -2}, {96, 112}}, kSand).onClick.Add([&panel] {
        panel.SetActive(false);
    });
    // Comes last because the labels it writes to are made above and in AddCollectingView.
    inventory.ShowAllCounts();
}

void AddWorkButtons(const Table& table) {
    // The bar must be stored before ShowFillerPanel is called to hide it.
    table.obstacles.RemoveObsFiller = AddBar(table.hud, "Filler", "🚧", {kBottom, {0, 158}, {320, 36}}, kSun);
    table.obstacles.ShowFillerPanel(false);

    auto& buttons = table.hud.Add<WorkButtons>();
    buttons.gaze = table.gaze;
    buttons.deploy = AddButton(table.hud, "Deploy", "🤖", "Send", kDeployPlace);
    buttons.deploy->object().SetActive(false);
    table.obstacles.WorkerBotDeployButton = buttons.deploy->object();

    // Same place as the button above, but shown by WorkButtons and with its own handler for the
    // wall.
    buttons.deployOnWall = AddButton(table.hud, "Deploy", "🤖", "Send", kDeployPlace);
    buttons.deployOnWall->onClick.Add([&buttons] {
        // Looked up afresh at the press, since the gaze may have left the block since the last
        // frame.
        const SceneObject* block = buttons.Gazed("newwallobs");
        if (!block) return;
        // AddWall nests the blocks under the object with ARMainObstacleBlocks, so the search
        // through the parents finds it.
        block->GetInParents<ARMainObstacleBlocks>()->DeployOnSub(block->Get<ARObsticles>());
        PlayClip(AudioClip::Load("sounds/deploy"));
    });
}

void AddHintRobot(const Table& table) {
    // Pairs each pop-up field of Robert with its text and the name of its speech clip, so one loop
    // can fill them.
    const struct {
        Ref<SceneObject> Robert::*popUp;
        const char *text, *speech;
    } hints[] = {{&Robert::DeployWorkerBots, "Press Send to send a robot!", "send-a-robot"},
                 {&Robert::YouNeedMoreWorkerBots, "You need more robots. Look at an egg!", "need-robots"},
                 {&Robert::EquipeTools, "A robot with a tool works faster!", "give-a-tool"},
                 {&Robert::MaxWorkerBots, "You have three robots. That is plenty!", "enough-robots"},
                 {&Robert::MaxTools, "You have three of those. Try another!", "enough-tools"}};
    auto& robert = table.gaze.object().Add<Robert>();
    for (const auto& hint : hints) {
        robert.*hint.popUp = AddRobertPopUp(table.hud, hint.text, {hint.speech}, {kTop, {20, -176}, {640, 84}});
    }
    // A separate loop, since each handler uses all five pop-ups and they must exist before one is
    // shown. They share one place on the screen, so showing one hides the other four.
    for (const auto& hint : hints) {
        WhenShown(*(robert.*hint.popUp), [&robert, shown = robert.*hint.popUp] {
            for (const auto& other : {robert.DeployWorkerBots, robert.YouNeedMoreWorkerBots, robert.EquipeTools,
                                      robert.MaxWorkerBots, robert.MaxTools}) {
                if (other != shown) other->SetActive(false);
            }
        });
    }

    SceneObject& model = table.land.CreateChild("Robert");
    SceneObject& figure = AddModel(model, "Figure", RobotModel(kGrape), {}, {-12, 180, 0});
    figure.transform.SetLocalScale(kOne * 30);
    figure.Add<Animator>().AddState(AnimationClip("hover", 1.6f)
                                        .Loop()
                                        .Move(figure.transform, {{}, kUp * 4, {}})
                                        .Turn(figure.transform, {{0, 0, -6}, {0, 0, 6}, {0, 0, -6}}));
    model.SetActive(false);
    table.gaze.RobertToSpawn = model;
}

// The card speaks and then puts itself away: its clip does not loop, and it calls PlayAudio first
// and TurnOff later. A speech named "send-a-robot" is loaded from "speech/send-a-robot".
SceneObject& AddRobertPopUp(SceneObject& hud, std::string text, const std::vector<std::string>& speeches,
                            const Place& place) {
    SceneObject& card = AddCard(hud, "RobertSays", "🤖", std::move(text), kGrape, place);
    card.Add<AudioSource>();
    auto& robert = card.Add<TurnOffRobert>();
    for (const std::string& speech : speeches) robert.WarningClips.push_back(AudioClip::Load("speech/" + speech));
    card.Add<Animator>().AddState(
        AnimationClip("speak", 4).At(0.02f, [&robert] { robert.PlayAudio(); }).At(0.98f, [&robert] {
            robert.TurnOff();
        }));
    return card;
}

}  // namespace tk::scenes
