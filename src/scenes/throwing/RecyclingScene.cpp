/*
 * Builds the recycling game: four coloured bins in a row on a step, a thrower loaded with trash,
 * and the controls that mend a broken bin. Bins is the placer's template and assembles each bin
 * from its shell, signs, hint and broken look, all driven by the kBins table. BinType is the
 * thread between the parts: it marks the target, the counter and the name of the hint, and the
 * thrown pieces carry one too. RecycleGameManager raises the events, and BuildRecycling ties them
 * to speech, sounds and news cards.
 */
#include "minigames/throwing/RecycleGameManager.h"
#include "scenes/look/Controls.h"
#include "scenes/look/Effects.h"
#include "scenes/look/Flourishes.h"
#include "scenes/throwing/ThrowingScenes.h"
#include "scenes/throwing/Trash.h"

namespace tk::scenes {

using namespace palette;
using namespace minigames;

namespace {

constexpr Vec3 kBinSize{0.52f, 0.68f, 0.6f};
// Bins are 0.52 wide and stand 0.54 apart, which leaves a gap of 0.02 between neighbours.
constexpr float kBinSpacing = 0.54f, kWall = 0.025f, kStepHeight = 0.36f, kLidHeight = 0.5f;
// The centre of the open lid: it rises from the rim at 0.68 to 1.18, in line with the back of the
// bin.
constexpr Vec3 kLidPlace{0, kBinSize.y + kLidHeight / 2, kBinSize.z / 2};

struct BinLook {
    BinType type;
    Color color;
    const char *word, *firstPicture, *secondPicture;
};

// The order here is the order of the bins along x. Bins works out its step and its first position
// for four entries, so adding or removing one means changing those numbers too.
constexpr BinLook kBins[] = {{BinType::Blue, kOcean, "Paper", "📰", "📦"},
                             {BinType::Green, kLeaf, "Glass", "🍾", "🫙"},
                             {BinType::Black, Lerp(kInk, kSlate, 0.3f), "Other", "🥫", "🧦"},
                             {BinType::Brown, kWood, "Food", "🍌", "🍎"}};

/// Open at the top, with its lid standing up behind to catch long throws.
void AddShell(SceneObject& bin, Color color) {
    Model shell;
    // Draws a box and puts a collider of the same size in the same place, so what is seen is what
    // is hit. Separate walls keep the bin hollow; one box around it all would shut things out.
    const auto slab = [&](Vec3 size, Vec3 place, Color shade) {
        shell.Box(size, shade, 0.012f).At(place);
        auto& collider = bin.CreateChild("Wall", place).Add<BoxCollider>();
        collider.size = size;
        collider.friction = 0.2f;
    };
    // Half the bin less half a wall: for x that is 0.2475, so the outer faces of the walls land
    // exactly on 0.26, half the width.
    const Vec3 edge = (kBinSize - kOne * kWall) / 2;
    for (const float side : {-1.0f, 1.0f}) {
        slab({kWall, kBinSize.y, kBinSize.z}, {side * edge.x, kBinSize.y / 2, 0}, color);
        // The near wall, on the -z side, has the full colour. The far one is seen from within over
        // the rim, so it is darkened to look like the inside.
        slab({kBinSize.x, kBinSize.y, kWall}, {0, kBinSize.y / 2, side * edge.z},
             side < 0 ? color : Darker(color, 0.5f));
    }
    slab({kBinSize.x, kWall, kBinSize.z}, kUp * kWall, Darker(color, 0.6f));
    slab({kBinSize.x, kLidHeight, 0.05f}, kLidPlace, Lighter(color, 0.15f));
    // The rim strip and the handle on the lid are drawn without colliders, so they do not alter
    // how things bounce.
    shell.Box({kBinSize.x + 0.015f, 0.07f, 0.06f}, Lighter(color, 0.25f), 0.02f).At({0, kBinSize.y - 0.03f, -edge.z});
    shell.Rod(kLidPlace + Vec3{-0.09f, kLidHeight / 2, 0}, kLidPlace + Vec3{0.09f, kLidHeight / 2, 0}, 0.03f,
              Darker(color));
    Show(bin, shell);
}

void AddSigns(SceneObject& bin, const BinLook& look) {
    SceneObject& front = AddWorldCanvas(bin, "Sign", {0, 0.42f, -kBinSize.z / 2 - 0.01f}, {230, 170}, 0.34f);
    AddPlate(front, "Plate", Stretched(), kCream, 26);
    AddIcon(front, look.firstPicture, {kMiddle, {-54, 26}, {100, 100}});
    AddIcon(front, look.secondPicture, {kMiddle, {54, 26}, {100, 100}});
    AddLabel(front, look.word, {kBottom, {0, 34}, {220, 60}}, 50);

    // The lid is 0.05 thick, so its front is at z = 0.275; the counter floats 0.01 before it.
    SceneObject& lid = AddWorldCanvas(bin, "Counter", kLidPlace + Vec3{0, 0.06f, -0.035f}, {240, 100}, 0.2f);
    auto& display = lid.Add<BinCounterDisplay>();
    display.binType = look.type;
    display.countText = AddHeadline(lid, "", Stretched(), 72);
    ParticleSystem& stars = AddSparkles(bin, kSun, kUp * kBinSize.y);
    stars.playOnAwake = true;
    stars.transform().SetLocalScale(kOne * 0.5f);
    display.ParticleFX = stars.object();
}

SceneObject& AddBrokenLook(SceneObject& bin) {
    Model planks;
    for (const float tilt : {-42.0f, 42.0f}) {
        planks.Box({0.72f, 0.1f, 0.03f}, kSand, 0.01f)
            .Turned({0, 0, tilt})
            .At({0, 0.38f, -kBinSize.z / 2 - 0.04f - tilt * 0.0003f});
    }
    SceneObject& broken = AddModel(bin, "Broken", planks);
    auto& sign = broken.CreateChild("Sign", {0, kBinSize.y + 0.13f, -kBinSize.z / 2}).Add<SpriteRenderer>();
    sign.sprite = Emoji("🚧");
    sign.size = {0.3f, 0.3f};
    AddSmoke(broken, kSlate.WithAlpha(0.6f), kUp * kBinSize.y).transform().SetLocalScale(kOne * 0.7f);
    return broken;
}

/// Stars that well up out of the bin, and an arrow that points down into it.
void AddHint(SceneObject& bin, BinType type) {
    // No component here is given a reference to the hint, so the name built from the bin type is
    // what tells one from another. It stays off until something plays it.
    ParticleSystem& stars = AddTwinkle(bin, kSun, kUp * kBinSize.y);
    stars.object().name = fmt::format("Portal{}", EnumName(type));
    stars.playOnAwake = false;
    stars.area = {0.22f, 0.02f, 0.25f};
    stars.size = {0.08f, 0.14f};
    stars.speed = {0.2f, 0.45f};
    stars.rate = 22;

    auto& arrow = stars.object().CreateChild("Arrow", {0, kLidHeight + 0.36f, 0}, {180, 0, 0}).Add<ParticleSystem>();
    arrow.sprite = Emoji("👇");
    arrow.loop = arrow.followsObject = true;
    arrow.burst = arrow.endScale = 1;
    // A new arrow appears every 0.6 seconds and lives for 0.7, so the next is there before the
    // last has gone. With no spread and a fixed speed they all follow one path, 0.21 long.
    arrow.rate = 1 / 0.6f;
    arrow.lifetime = {0.7f, 0.7f};
    arrow.spread = 0;
    arrow.speed = {0.3f, 0.3f};
    arrow.size = {0.32f, 0.32f};
}

SceneObject& Bins(Scene& scene) {
    Model step;
    step.Box({4 * kBinSpacing + 0.2f, kStepHeight, kBinSize.z + 0.25f}, kLime, 0.05f);
    SceneObject& row = scene.Create("Bins");
    // The collider takes its size from the mesh, so it follows the step if the box above changes.
    // Raised by half its height, the step rests on the floor.
    AddModel(row, "Step", step, kUp * (kStepHeight / 2)).Add<BoxCollider>().size = step.ToMesh()->GetBounds().Size();
    // Centres the row: the four bins stand at -0.81, -0.27, 0.27 and 0.81.
    float x = -1.5f * kBinSpacing;
    for (const BinLook& look : kBins) {
        SceneObject& bin = row.CreateChild(fmt::format("{}Bin", EnumName(look.type)), {x, kStepHeight, 0});
        AddShell(bin, look.color);
        AddSigns(bin, look);
        AddHint(bin, look.type);
        auto& inside = bin.Add<BoxCollider>();
        inside.isTrigger = true;
        // The trigger is smaller than the bin and sits low, from 0.07 to 0.45 above its base with
        // the rim at 0.68. A thing that brushes the rim or the lid does not touch it; it has to
        // drop well inside.
        inside.size = {kBinSize.x - 0.1f, kBinSize.y - 0.3f, kBinSize.z - 0.1f};
        inside.center = kUp * (kBinSize.y / 2 - 0.08f);
        auto& target = bin.Add<BinTarget>();
        target.binType = look.type;
        target.brokenVisual = AddBrokenLook(bin);
        x += kBinSpacing;
    }
    return row;
}

void AddRepairControls(SceneObject& hud, RecycleGameManager& game) {
    Image& fill = AddBar(hud, "RepairBar", "🔧", {kTop, {90, -58}, {300, 46}}, kOrange);
    // The slider sits on the parent of the fill, and like the other gauges it is there to be read,
    // not dragged.
    game.repairSlider = fill.object().Parent()->Add<Slider>();
    game.repairSlider->fill = fill;
    game.repairSlider->interactable = game.repairSlider->mutedWhenUnusable = false;
    // The wrapper does the pulsing, and the button merely fills it. It overlaps the repair bar at
    // the top of the screen.
    SceneObject& beating = AddBox(hud, "RepairPlace", {kTop, {90, -66}, {260, 100}});
    beating.Add<Pulse>();
    game.repairButton = AddButton(beating, "Repair", "🔧", "Repair", Stretched(), kOrange);
    game.repairButton->onClick.Add(game, &RecycleGameManager::RepairCurrentBrokenBin);
}

}  // namespace

void BuildRecycling(Scene& scene) {
    const ThrowingRoom room = AddThrowingRoom(scene);
    room.placer.hoopTemplate = Bins;
    room.placer.cameraOffset.z = 3.6f;

    auto& game = scene.Create("Recycling").Add<RecycleGameManager>();
    game.scoreText = AddCounter(room.hud, "Score", "♻", "", {kTopLeft, {270, -58}, {280, 76}});
    AddRepairControls(room.hud, game);
    SceneObject& board = AddBox(room.hud, "NewsBoard", {kBottomRight, {-216, 112}, {400, 108}});
    game.onAccepted.Add(CelebrateCount);
    game.onRefused.Add(AddNews(board, "🤔", "Not that bin. Follow the stars!", "sounds/wrong"));
    // The event passes the bin's type, which the card has no use for, so the lambda drops it and
    // calls the plain function.
    game.onBinFull.Add(
        [full = AddNews(board, "🎉", "That bin is full. Well done!", "sounds/success")](BinType) { full(); });
    game.onBinBroken.Add(AddNews(board, "🚧", "A bin broke! Fill the others to mend it.", "sounds/alert"));
    game.onBinRepaired.Add(AddNews(board, "✨", "As good as new!", "sounds/success"));

    auto& thrower = AddSwipeThrower(room, TrashPieces(), {.radius = 0.075f, .bounciness = 0.2f});
    // The top speed just reaches the bins, which leaves a child only the direction to think about.
    thrower.baseArcHeight = 0.75f;
    thrower.arcInfluenceFromSwipe = 0.4f;
    thrower.forceMultiplier = 0.01f;
    thrower.maxForce = 1.81f;
    thrower.sideAimClamp = 0.33f;
    AddThrowPrompt(room, "Swipe it into the bin with the stars!", thrower.onThrown);
}

}  // namespace tk::scenes
