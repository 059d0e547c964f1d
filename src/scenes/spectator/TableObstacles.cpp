/*
 * Builds the obstacles on the table, a practice copy and a wall that hides a treasure, and wires
 * their signs, cards, sounds and helpers to events. AddTableObstacles makes one hidden ARObsticles
 * copy per entry of kObstacleKinds and stores it in the coordinator's ObsticlesAR at the same
 * index, which is how cleared events and tag lookups find it. Announcements and hunts are added
 * after that loop because they attach to the finished copies. In a hunt, cards lead to a hidden
 * quarry, and a helper slot on the obstacle then does the work in place of robots.
 */
#include "platform/animation/Tween.h"
#include "race/helpers/EventRelays.h"
#include "scenes/look/Controls.h"
#include "scenes/look/Effects.h"
#include "scenes/look/Mascot.h"
#include "scenes/look/Portrait.h"
#include "scenes/race/RaceSet.h"
#include "scenes/spectator/ObstaclePlan.h"
#include "scenes/spectator/Robots.h"
#include "scenes/spectator/Table.h"

namespace tk::scenes {
namespace {

using namespace palette;
using namespace spectator;

/// On the table everything that matters is larger than life.
constexpr float kEnlargement = 2.6f;
/// Quick enough for a small child's patience, and rewarding teamwork: one robot does two fifths of an obstacle in its
/// work period, and three with two tools do it all.
constexpr float kFillPerSecond = 0.015f;
// AddCopy gives these to the copies and AddTableObstacles to the coordinator, so that both sides
// reckon with the same bonuses.
constexpr ClearingBonuses kBonuses{0.4f, 0.4f, 0.6f, 0.8f};
/// Beside and behind the obstacle as a seated child sees it, so that none hides another.
constexpr Vec3 kSlots[] = {{-31, 0, 10}, {31, 0, 10}, {0, 0, 34}};
// The wall and the treasure share kWallPlace, so the treasure appears where the wall stood.
constexpr Vec3 kEggletPlace{-148, 0, 40}, kDiggerPlace{152, 0, -30}, kWallPlace{-58, 0, -146};

/// Runs the egglet's work from the moment that the obstacle is chosen with the egglet collected.
class EggletCall : public Component {
    void Update() override {
        ARObsticles& obstacle = *object().Get<ARObsticles>();
        const RemoveObsticlesAR& coordinator = *RemoveObsticlesAR::Instance;
        // The index counts as a choice only while InZoonNow holds.
        const bool chosen = coordinator.InZoonNow && coordinator.obsIndex == obstacle.Index;
        // Slot 0 is the helper from AddHelperSlot. Showing it recounts the workers, and a count
        // above zero stops this from being repeated each frame.
        if (obstacle.Unique && chosen && obstacle.WorkerBotsCount == 0) obstacle.SetBotActive(0, true);
    }
};

// The first and last keys are equal, so the loop has no jump.
void Bob(SceneObject& object, float height, float seconds) {
    object.Add<Animator>().AddState(
        AnimationClip("bob", seconds).Loop().Move(object.transform, {{}, kUp * height, {}}));
}

// Scale and half turn go on the figure alone, so whatever else hangs on the parent, such as a
// quarry's twinkle, keeps its own size and heading.
SceneObject& AddFigure(SceneObject& parent, const Model& model, float scale, Vec3 place = {}) {
    SceneObject& figure = AddModel(parent, "Figure", model, place, {0, 180, 0});
    figure.transform.SetLocalScale(kOne * scale);
    return figure;
}

// Heading and enlargement apply to the "Pieces" child, not to the copy itself. Robot slots, signs
// and progress bars are children of the copy, so their places stay in table units and do not turn
// with the obstacle.
ARObsticles& AddCopy(SceneObject& parent, std::string name, const std::vector<Model>& pieces, Vec3 place,
                     float heading) {
    auto& copy = parent.CreateChild(std::move(name), place).Add<ARObsticles>();
    copy.baseFillPerSecond = kFillPerSecond;
    // Assigns just the bonus part of the copy; the other fields keep their values.
    static_cast<ClearingBonuses&>(copy) = kBonuses;
    SceneObject& look = copy.object().CreateChild("Pieces", {}, {0, heading, 0});
    look.transform.SetLocalScale(kOne * kEnlargement);
    for (const Model& piece : pieces) copy.Rocks.emplace_back(AddModel(look, "Piece", piece));
    return copy;
}

// The canvas has six units per unit of width: 36 gives 216 by 36, and the 16 of a wall block gives
// 96 by 36.
void AddProgressBar(ARObsticles& copy, float width, Vec3 place) {
    copy.ProgressUIRoot = AddBillboard(copy.object(), "Progress", place, {width * 6, 36}, 6);
    copy.ProgressFillImage = AddBar(*copy.ProgressUIRoot, "Bar", "", Stretched(), kSun);
}

Sprite SignDisc() {
    Model disc;
    disc.Disc(0.98f, kTomato, 32).Turned({-90, 0, 0});
    // Moved to z -1 so that the two discs do not share a plane. The radii 0.98 and 0.82 leave a
    // red rim 0.16 wide.
    disc.Disc(0.82f, kSnow, 32).Turned({-90, 0, 0}).At({0, 0, -1});
    return Portrait(disc, {-1, -1, 2, 2}, 64);
}

/// Hops over an obstacle to say what it needs, for as long as nobody works on it.
void AddNeedSign(ARObsticles& copy, const Sprite& disc, const char* icon) {
    SceneObject& hopper = copy.object().CreateChild("Need", kUp * 42);
    Bob(hopper, 4, 0.9f);
    SceneObject& sign = AddBillboard(hopper, "Sign", {}, {72, 72}, 22);
    sign.Add<Image>().sprite = disc;
    AddIcon(sign, icon, Stretched(14));
    // Copies without a progress bar, those finished by a gesture, keep their sign up. For the
    // others AddProgressBar must have run before this, or the sign would not learn that work has
    // begun.
    if (!copy.ProgressUIRoot) return;
    // The bar's root being shown or hidden stands for work starting or stopping, so the sign is
    // the bar's opposite.
    auto& atWork = copy.ProgressUIRoot->Add<race::GameEvent>();
    atWork.OnEnableEvent.Add(hopper, [&hopper] { hopper.SetActive(false); });
    atWork.OnDisableEvent.Add(hopper, [&hopper] { hopper.SetActive(true); });
}

void AddRobotSlots(ARObsticles& copy, const RobotFactory& robots, WorkerBotType type, bool timed) {
    for (const Vec3 slot : kSlots) robots.AddWorker(copy, type, slot, timed);
}

/// No robots work here: it is always ready for the gesture that finishes it, and so keeps its pieces.
void NeedGesture(ARObsticles& copy) {
    // Empties the list but leaves the models in place, so the full fill below has no pieces to
    // take away.
    copy.Rocks.clear();
    copy.currentFill = 1;
    // Filled again on each showing, so a copy that comes back is ready for its gesture too.
    WhenShown(copy.object(), [&copy] { copy.currentFill = 1; });
    copy.object().Add<RigidBody>().isKinematic = true;  // or the camera's zone would not notice it leave
}

/// A helper that is no robot: while it is shown it counts as one, and it is quick.
SceneObject& AddHelperSlot(ARObsticles& copy, const Model& model, float scale) {
    SceneObject& slot = copy.object().CreateChild("Helper", kSlots[1], {0, 90, 0});
    // Hidden until SetBotActive(0, true) shows it, from EggletCall for the jelly or from the
    // trigger for the sand.
    slot.SetActive(false);
    SceneObject& figure = AddFigure(slot, model, scale);
    figure.Add<Animator>().AddState(AnimationClip("work", 0.5f).Loop().Move(figure.transform, {{}, {0, 1, -7}, {}}));
    WhenShown(slot, [&copy] { copy.RecountWorkers(); });
    // The helper is the single worker of this copy, which is why its callers use index 0.
    copy.WorkerBots = {slot};
    // Replaces the rate set by AddCopy. Before bonuses, 0.2 per second fills the obstacle in 5
    // seconds, where 0.015 needs about 67.
    copy.baseFillPerSecond = 0.2f;
    return slot;
}

// These five cards go into ObsticleTypePopUp in this order and AddEggletHunt appends its own after
// them, so both the order here and the order of the two calls decide the positions in that list.
void AddGesturePopUps(const Table& table) {
    constexpr std::pair<const char*, const char*> kGestures[] = {{"👆", "Tap it!"},
                                                                 {"⬆", "Swipe up over it!"},
                                                                 {"⬇", "Swipe down over it!"},
                                                                 {"➡", "Swipe right over it!"},
                                                                 {"⬅", "Swipe left over it!"}};
    for (const auto& [icon, text] : kGestures) {
        SceneObject& card = AddCard(table.hud, "Gesture", icon, text, kOcean);
        HideAfter(card, 6);
        table.obstacles.ObsticleTypePopUp.emplace_back(card);
    }
}

/// A hunt's card: its button hides it and takes the next step.
SceneObject& AddHuntCard(const Table& table, const char* icon, const char* text, const char* button,
                         const char* buttonIcon, const char* word, std::function<void()> action) {
    SceneObject& card = AddCard(table.hud, fmt::format("{}Card", button), icon, text, kGrape);
    HideAfter(card, 10);
    // The handler owns the action and outlives this call, so whatever the action captures by
    // reference must live as long as the card.
    AddCardButton(card, button, buttonIcon, word).onClick.Add([&card, action = std::move(action)] {
        card.SetActive(false);
        action();
    });
    return card;
}

// The root carries the tag and target while the figure inside it bobs. That leaves the root free
// to be moved, as the digger's drive does, without the two motions fighting over one transform.
SceneObject& AddQuarry(const Table& table, const char* name, const char* tag, const Model& model, float scale,
                       Vec3 place) {
    SceneObject& quarry = table.land.CreateChild(name, place);
    quarry.SetActive(false);
    MakeTarget(quarry, tag, 15, 10);
    Bob(AddFigure(quarry, model, scale), 2, 0.6f);
    AddTwinkle(quarry, kSun, kUp * 16).transform().SetLocalScale(kOne * 26);
    return quarry;
}

// The first card sends the child looking, the second takes the egglet, and the third points back
// to the jelly. From there EggletCall on the jelly notices that it is chosen and shows the helper
// slot.
void AddEggletHunt(const Table& table, ARObsticles& jelly) {
    RemoveObsticlesAR& coordinator = table.obstacles;
    AddHelperSlot(jelly, EggletModel(kSun), 22);
    jelly.object().Add<EggletCall>();
    coordinator.Egglet = AddQuarry(table, "Egglet", "egg", EggletModel(kSun), 22, kEggletPlace);
    coordinator.ObsticleTypePopUp.emplace_back(
        AddHuntCard(table, "🐣", "Only a hungry egglet can eat this jelly. Can you find one?", "FindEgglet", "🔍", "Find",
                    [&gaze = table.gaze] { gaze.FindEggletButton(); }));
    coordinator.EggletFoundPopUp = AddHuntCard(table, "🐣", "You found the egglet!", "CollectEgglet", "🤲", "Take",
                                               [&gaze = table.gaze] { gaze.CollectEgglet(); });
    coordinator.EggletCollectedPopUp =
        AddCard(table.hud, "EggletCollected", "🐣", "Now look at the jelly again!", kGrape);
    HideAfter(*coordinator.EggletCollectedPopUp, 5);
}

// "Find" shows the digger at its place and "Drive" sends it to the sand. Entering the sand's
// trigger swaps it for the helper slot, which does the clearing.
void AddTruckHunt(const Table& table, ARObsticles& sand) {
    RemoveObsticlesAR& coordinator = table.obstacles;
    coordinator.RockWorkerBot = AddHelperSlot(sand, DiggerModel(), 15);
    SceneObject& truck = AddQuarry(table, "Truck", "truck", DiggerModel(), 15, kDiggerPlace);
    coordinator.Truck = truck;
    // Puts the digger back at its start, shown or hidden. The tween must be killed first, or a
    // drive still under way would carry the digger off again.
    const auto park = [&truck](bool shown) {
        KillTweens(truck.transform);
        truck.transform.SetPose({kDiggerPlace});
        truck.SetActive(shown);
    };
    coordinator.FindTruckPopUp = AddHuntCard(table, "🚜", "So much sand! This is a job for the digger. Can you find it?",
                                             "FindTruck", "🔍", "Find", [park] { park(true); });
    coordinator.TruckPopUp =
        AddHuntCard(table, "🚜", "You found the digger!", "DriveTruck", "🏁", "Drive", [&truck, &sand] {
            KillTweens(truck.transform);
            // The root's forward points away from the sand, and AddFigure turned the figure half
            // round inside it, so the figure's own forward points at the sand.
            truck.transform.SetRotation(Quat::LookRotation(truck.transform.Position() - sand.transform().Position()));
            TweenLocalPosition(truck.transform, sand.transform().Position(), 3).SetEase(Ease::Linear);
            PlayClip(AudioClip::Load("sounds/boost"));
        });
    // Arrival is noticed by the trigger and not by the end of the tween, so the swap happens at
    // the obstacle's edge.
    sand.object().Add<race::OnTriggerEnterEvent>().OnTriggerEnter_Evnet.Add([&sand, park] {
        sand.SetBotActive(0, true);
        park(false);
    });
    // Clearing is announced for other obstacles too, hence the index test. Parking here also ends
    // a drive that has not arrived.
    coordinator.onCleared.Add([&sand, park](int index) {
        if (index == sand.Index) park(false);
    });
}

void AddAnnouncements(const Table& table) {
    SceneObject& reached = AddCard(table.hud, "Reached", "🚧", "The road is blocked! Follow the red arrows.", kTomato);
    SceneObject& cleared = AddCard(table.hud, "Cleared", "🎉", "The road is clear. Well done!", kLeaf);
    HideAfter(reached, 4);
    HideAfter(cleared, 3);
    // Attaches to the copies already in the list, so the list must be filled before this runs.
    for (const auto& copy : table.obstacles.ObsticlesAR) {
        WhenShown(*copy, [&reached] {
            reached.SetActive(true);
            PlayClip(AudioClip::Load("sounds/alert"), 0.5f);
        });
    }
    ParticleSystem& stars = AddSparkles(table.land, kSun);
    stars.transform().SetLocalScale(kOne * 30);
    // One burst of stars serves the whole table and is moved to the cleared obstacle first. The
    // index must be a position in ObsticlesAR.
    table.obstacles.onCleared.Add([&coordinator = table.obstacles, &cleared, &stars](int index) {
        stars.transform().SetPosition(coordinator.ObsticlesAR[index]->transform.Position() + kUp * 10);
        stars.Play();
        cleared.SetActive(true);
        PlayClip(AudioClip::Load("sounds/success"));
        // The filler bar belongs to the chosen obstacle; clearing another one must not hide it.
        if (index == coordinator.obsIndex) coordinator.ShowFillerPanel(false);
    });
}

}  // namespace

void AddTableObstacles(const Table& table, const RobotFactory& robots) {
    // Drawn once and shared by the signs.
    const Sprite disc = SignDisc();
    for (int index = 0; index < std::ssize(kObstacleKinds); ++index) {
        const ObstacleKind& kind = kObstacleKinds[index];
        // The distance gives both place and heading. A road heading of 120 becomes 210, wraps to
        // 30, less 90 is -60, and times 0.6 is -36 degrees. Headings of 0 and 180 both give 0, and
        // the result stays within 54 degrees either way.
        const float distance = circuit::kObstacles[index].distance;
        // Turned partly towards the child, so that even one across a sideways road shows its face.
        const float heading = (Repeat(circuit::Heading(distance) + 90, 180) - 90) * 0.6f;
        ARObsticles& copy =
            AddCopy(table.land, kind.name, ObstaclePieces(kind.look), circuit::At(distance).position, heading);
        // Must equal the copy's position in ObsticlesAR, which holds because this loop appends one
        // copy per pass.
        copy.Index = index;
        copy.object().SetActive(false);
        MakeTarget(copy.object(), std::string(kind.tag), 20, 5);
        if (kind.tag == "tap" || kind.tag == "up") {
            NeedGesture(copy);
        } else {
            AddProgressBar(copy, 36, {0, 2, -24});
        }
        if (kind.tag == "newrock") AddRobotSlots(copy, robots, kind.robots, true);
        AddNeedSign(copy, disc, kind.icon);
        table.obstacles.ObsticlesAR.emplace_back(copy.object());
    }
    // Relies on kObstacleKinds and ObsticlesAR having the same order. The tag must exist in
    // kObstacleKinds, since a failed search gives the index one past its end.
    const auto tagged = [&](std::string_view tag) -> ARObsticles& {
        return *table.obstacles.ObstacleAt(std::ranges::find(kObstacleKinds, tag, &ObstacleKind::tag) - kObstacleKinds);
    };
    static_cast<ClearingBonuses&>(table.obstacles) = kBonuses;
    AddAnnouncements(table);
    AddGesturePopUps(table);
    AddEggletHunt(table, tagged("unique"));
    AddTruckHunt(table, tagged("truckobs"));
}

ARObsticles& AddPracticeRocks(const Table& table, const RobotFactory& robots, Vec3 place) {
    ARObsticles& rocks = AddCopy(table.land, "PracticeRocks", ObstaclePieces(ObstacleLook::Rocks), place, 0);
    // Matches no position in ObsticlesAR, to which these rocks are not added. Unlike the copies on
    // the road they start visible and get no sign.
    rocks.Index = -1;
    rocks.baseFillPerSecond = 0.05f;
    MakeTarget(rocks.object(), "newrocktut", 20, 5);
    AddProgressBar(rocks, 36, {0, 2, -24});
    AddRobotSlots(rocks, robots, WorkerBotType::Rocks, false);
    return rocks;
}

// Three blocks stand side by side, each an obstacle with a single robot slot, under one parent
// that can be found from any of them.
void AddWall(const Table& table, const RobotFactory& robots) {
    constexpr Color kColors[] = {kTomato, kSun, kOcean};
    SceneObject& wall = table.land.CreateChild("BlockWall", kWallPlace);
    wall.Add<NetworkView>("BlockWall");
    wall.Add<ARMainObstacleBlocks>();
    for (int i = 0; i < 3; ++i) {
        // With a pitch of 8 times 2.6, the blocks stand at x -20.8, 0 and 20.8.
        ARObsticles& block = AddCopy(wall, fmt::format("Block{}", i + 1), BrickPieces(kColors[i]),
                                     {(i - 1) * 8 * kEnlargement, 0, 0}, 0);
        block.baseFillPerSecond = 0.072f;
        MakeTarget(block.object(), "newwallobs", 11, 12);
        AddProgressBar(block, 16, {0, 1, -11});
        robots.AddWorker(block, WorkerBotType::ZebraCrossing, {0, 0, 21}, false);
    }

    // A sibling of the wall and not its child, or it could not be seen once the wall is hidden.
    SceneObject& treasure = table.land.CreateChild("Treasure", kWallPlace);
    AddFigure(treasure, TreasureModel(), 12);
    AddTwinkle(treasure, kSun, kUp * 16).transform().SetLocalScale(kOne * 26);
    treasure.SetActive(false);
    SceneObject& card = AddCard(table.hud, "TreasureFound", "💎", "The wall is down. You found the treasure!", kLeaf);
    HideAfter(card, 4);
    wall.Add<race::OnDisableEvent>().OnDisable_Evnet.Add([&wall, &treasure, &card] {
        // The event also comes when a parent is switched off. The wall itself is still active
        // then, and the treasure must stay hidden.
        if (wall.IsActiveSelf()) return;
        treasure.SetActive(true);
        card.SetActive(true);
        PlayClip(AudioClip::Load("sounds/fanfare"));
    });
}

}  // namespace tk::scenes
