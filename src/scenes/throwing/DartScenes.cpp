/*
 * Builds two dart games in the AR room: plain darts thrown at a ringed target for points, and
 * paint darts whose colours mix on a sheet. Both builders hand the room's placer a template for
 * the board and the thrower a template for the dart, so boards and flying darts come into being
 * when those templates are called. Wire sets up what the two throwers share, including the dart in
 * the hand, which is a separate model from the one that flies. Events carry results onward: a
 * stuck dart to the score, a mixture to its news card, a throw to the hand and the prompt.
 */
#include "minigames/darts/DartThrowers.h"
#include "minigames/darts/PaintableBoard.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "scenes/look/Controls.h"
#include "scenes/look/Effects.h"
#include "scenes/look/Mascot.h"
#include "scenes/throwing/ThrowingRoom.h"
#include "scenes/throwing/ThrowingScenes.h"

namespace tk::scenes {

using namespace palette;
using namespace minigames;

namespace {

constexpr float kTargetRadius = 0.62f, kTargetHeight = 1.05f;
constexpr Vec2 kSheetSize{2, 1.25f};
constexpr float kSheetHeight = 1.3f;

/// Its point is at the origin, and it flies along +z.
Model DartShaft() {
    Model shaft;
    shaft.Cone(0.008f, 0, 0.06f, kStone, 8).Turned({90, 0, 0}).At({0, 0, -0.03f});
    shaft.Rod({0, 0, -0.07f}, {0, 0, -0.13f}, 0.016f, kInk);
    shaft.Rod({0, 0, -0.13f}, {0, 0, -0.25f}, 0.007f, kInk);
    return shaft;
}

// Draws one flat outline twice, rolled to 45 and 135 degrees. The outline reaches 0.06 to both
// sides of the shaft, so two plates give four fins. The first turn lays its y axis along z, which
// puts the fins behind the point.
Model Flights(Color color) {
    Model flights;
    for (const float roll : {45.0f, 135.0f}) {
        flights
            .Extrusion({{0, -0.16f}, {0.06f, -0.23f}, {0.06f, -0.29f}, {0, -0.26f}, {-0.06f, -0.29f}, {-0.06f, -0.23f}},
                       0.005f, color)
            .Turned({90, 0, 0})
            .Turned({0, 0, roll});
    }
    return flights;
}

Model PaintBulb(Color color) {
    Model bulb = Flights(color);
    // Stretched to a half length of 0.05 around z = -0.035, the ball runs from -0.085 to 0.015 and
    // so swallows the point of the shaft.
    bulb.Ball(0.04f, color, 12).Scaled({1, 1, 1.25f}).At({0, 0, -0.035f});
    return bulb;
}

/// Returns the renderer of the coloured parts.
MeshRenderer& AddDartModel(SceneObject& dart, const Model& colored) {
    // The shaft goes on the dart itself and the coloured parts on a child, so that paint can be
    // applied to one renderer without tinting the shaft.
    Show(dart, DartShaft());
    return Show(dart.CreateChild("Flights"), colored);
}

void MakeFly(SceneObject& dart) {
    dart.SetLayer("dart");
    // The collider is centred on the object's origin, which is where DartShaft puts the point. A
    // model hung on the dart has to keep its point there, or hits will not match what is seen.
    auto& tip = dart.Add<SphereCollider>();
    tip.radius = 0.03f;
    tip.bounciness = 0.2f;
    // The flights catch the spin of the throw at once, and leave the nose a little down.
    dart.Add<RigidBody>().angularDrag = 32;
}

/// Returns the renderer of the coloured parts of the dart that the hand holds.
MeshRenderer& Wire(DartThrower& thrower, const ThrowingRoom& room, Template dart, const Model& colored) {
    // Darts pass through one another, so a new throw cannot knock or bounce off one that already
    // hangs on the board. MakeFly puts the flying darts on this layer.
    Physics::Current().IgnoreLayers(LayerNamed("dart"), LayerNamed("dart"));
    room.hand.transform.SetLocalPosition({0, -0.13f, 0.7f});
    thrower.arCamera = room.camera;
    // Flying darts start from the hand itself, not from the held model, which sits 0.1 to the side
    // of it.
    thrower.spawnPoint = room.hand.transform;
    thrower.dartTemplate = std::move(dart);

    SceneObject& held = room.hand.CreateChild("HeldDart", {0.1f, -0.03f, 0}, {-8, -25, 0});
    held.transform.SetLocalScale(kOne * 0.6f);
    MeshRenderer& flights = AddDartModel(held, colored);
    // The held dart vanishes as the thrown one leaves and is back 0.35 seconds later, as if the
    // next had been picked up. Both captures refer to scene objects and not to locals of this
    // function, so they stay good after it returns.
    thrower.onThrown.Add(thrower, [&thrower, &held] {
        held.SetActive(false);
        thrower.CallAfter("TakeNextDart", 0.35f, [&held] { held.SetActive(true); });
    });
    return flights;
}

SceneObject& AddEasel(Scene& scene, std::string name, float halfWidth, float height) {
    Model legs;
    // The front legs lean inwards as they rise: with a halfWidth of 0.6 the feet stand at 0.6
    // either side and the tops meet the board at 0.3. The third leg slopes back to z = 0.7.
    legs.Rod({halfWidth, 0, 0.08f}, {halfWidth * 0.5f, height, 0.12f}, 0.04f, kWood).Mirrored();
    legs.Rod({0, 0, 0.7f}, {0, height, 0.14f}, 0.04f, kWood);
    SceneObject& easel = AddModel(scene, std::move(name), legs);
    const Mascot tobble = AddMascot(easel, {halfWidth + 0.8f, 0, 0.7f}, {0, 205, 0});
    tobble.root.transform.SetLocalScale(kOne * 0.8f);
    MakeLively(tobble);
    AddBlobShadow(tobble.root, 0.4f);
    return easel;
}

// Runs as the dart template, so colour and slant are drawn afresh for each dart. It dereferences
// ScoreManager::Instance, which is why BuildDarts calls AddScore before it wires the thrower.
SceneObject& PlainDart(Scene& scene) {
    constexpr Color kColors[] = {kGrape, kLeaf, kPink, kTeal};
    SceneObject& dart = scene.Create("Dart");
    // Askew, or the thrower would only ever see it end on.
    SceneObject& model = dart.CreateChild("Model", {}, {18, Rng().Range(-25, 25), 0});
    // Tilt and scale go on the child alone. Both work about the point of the dart, so the point
    // stays in the collider, whose radius keeps its size.
    model.transform.SetLocalScale(kOne * 1.4f);
    AddDartModel(model, Flights(kColors[Rng().Index(std::size(kColors))]));
    MakeFly(dart);
    ParticleSystem& stars = AddSparkles(dart, kOrange, {0, 0, -0.1f});
    stars.transform().SetLocalScale(kOne * 0.35f);
    SceneEvent& stuck = dart.Add<DartStickToBoard>().onStuck;
    stuck.Add(stars, &ParticleSystem::Play);
    stuck.Add(*ScoreManager::Instance, &ScoreManager::AddPoint);
    return dart;
}

SceneObject& DartBoard(Scene& scene) {
    constexpr Color kRings[] = {kOcean, kSnow, kTomato, kSnow, kSun};
    // Five rings share the radius of 0.62, which makes each 0.124 wide; a colour added to kRings
    // narrows them all and leaves the target its size.
    constexpr float kRingWidth = kTargetRadius / std::size(kRings);
    Model face, frame;
    for (int ring = 0; ring < std::ssize(kRings); ++ring) {
        const float outer = kTargetRadius - ring * kRingWidth;
        // The rings lie side by side in one plane, with outer radii of 0.62, 0.496, 0.372, 0.248
        // and 0.124. The innermost should end at exactly 0, and the max keeps rounding from making
        // that radius negative.
        face.Lathe({{outer, 0}, {std::max(outer - kRingWidth, 0.0f), 0}}, kRings[ring], 40).Turned({-90, 0, 0});
    }
    frame.Torus(kTargetRadius + 0.02f, 0.09f, kWood, 40).Turned({90, 0, 0});
    // The backing spans z from 0.01 to 0.06, just behind the face at 0, so the two surfaces do not
    // flicker through each other.
    frame.Cylinder(kTargetRadius, 0.05f, kWood, 20).Turned({90, 0, 0}).At({0, 0, 0.035f});

    SceneObject& easel = AddEasel(scene, "DartBoard", 0.6f, kTargetHeight + 0.3f);
    MeshRenderer& board = Show(easel.CreateChild("Board", kUp * kTargetHeight), face);
    board.material->lit = false;
    board.object().tag = "Board";
    // The collider uses the very mesh that is drawn, so the surface that is hit is the flat face.
    // The frame is a separate child and gets no collider here.
    board.object().Add<MeshCollider>().mesh = board.mesh;
    AddModel(board.object(), "Frame", frame);
    return easel;
}

/// A blob with `arms` uneven fingers, and a drop flung beyond each.
TexturePtr SplatMask(int arms) {
    constexpr int kSide = 128;
    // Seeded with the number of arms, so a given count yields the same splat again.
    Random random(arms);
    std::vector<Vec3> blobs{{0, 0, 0.45f}};  // x, y and radius
    for (int arm = 0; arm < arms; ++arm) {
        // Fingers are spread evenly and then shifted by up to a fifth of their spacing. Five arms
        // stand 72 degrees apart and move by at most 14.4, so neighbours cannot swap places or
        // merge.
        const Vec3 out = Quat::Euler(0, 0, 360 * (arm + random.Range(-0.2f, 0.2f)) / arms) * kRight;
        const float reach = random.Range(0.48f, 0.66f);
        // Adding kForward times a number stores the radius in z. This blob bridges the core and
        // the fingertip: its inner edge is at most 0.39 from the centre, within the core's 0.45,
        // and it overlaps the tip further out.
        blobs.push_back(out * (reach - 0.16f) + kForward * 0.11f);
        blobs.push_back(out * reach + kForward * random.Range(0.09f, 0.14f));
        // The drop stays clear of the fingertip by at least 0.055, and reaches at most 0.66 + 0.25
        // + 0.055 = 0.965, so the edge of the texture does not cut it off.
        blobs.push_back(out * (reach + 0.25f) + kForward * random.Range(0.025f, 0.055f));
    }
    auto mask = std::make_shared<Texture>(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Maps pixel centres to the range -1 to 1, in which the blobs are laid out: column 0
            // becomes about -0.992 and column 127 about 0.992.
            const Vec2 point = Vec2{x + 0.5f, y + 0.5f} * (2.0f / kSide) - Vec2{1, 1};
            float depth = -1;
            for (const Vec3 blob : blobs) depth = std::max(depth, blob.z - Distance(point, {blob.x, blob.y}));
            // Depth is positive inside the nearest blob and negative outside. Alpha is 0.5 on the
            // outline, 1 at 0.02 inside and 0 at 0.02 outside, which softens the edge over about
            // two and a half pixels.
            mask->SetPixel(x, y, ToColor32(kWhite.WithAlpha(0.5f + 25 * depth)));
        }
    }
    return mask;
}

// Called for a splash when a paint dart asks for one, so the sound belongs to the making of it.
// The picture and the puff start without a paint colour and are both handed to the receiver, which
// is where colour comes in.
SceneObject& Splash(Scene& scene, const TexturePtr& shape) {
    auto& quad = scene.Create("Splash").Add<SpriteRenderer>();
    quad.sprite = {shape};
    auto& receiver = quad.object().Add<SplashColorReceiver>();
    receiver.alpha = 0.8f;
    receiver.splashRenderer = quad;
    receiver.splashParticles = AddPuff(quad.object(), kWhite, {0, 0, -0.2f});
    receiver.splashParticles->spread = 180;
    receiver.splashParticles->speed = {4, 8};
    receiver.splashParticles->size = {0.1f, 0.25f};
    PlayClip(AudioClip::Load("sounds/splat"));
    return quad.object();
}

/// The dart carries the paint that the child saw in the hand, so that a mixture can be planned.
SceneObject& PaintDart(Scene& scene, const TexturePtr& splashShape, const Ref<DartPaintColor>& held) {
    SceneObject& dart = scene.Create("PaintDart");
    auto& paint = dart.Add<DartPaintColor>();
    paint.dartRenderers = {AddDartModel(dart, PaintBulb(kWhite))};
    // Leaves just the paint type in the hand to choose from, so a random pick can give nothing
    // else. The type is read when the dart is made, which must come before the onThrown handler in
    // BuildPaintDarts picks the next one. Without a held dart the whole list stays.
    if (held)
        std::erase_if(paint.possiblePaints,
                      [&](const auto& option) { return option.paintType != held->CurrentPaintType; });
    MakeFly(dart);
    // Binding the shared texture lets all splashes use one mask instead of drawing it pixel by
    // pixel again.
    dart.Add<DartPaintSplash>().splashTemplate = std::bind(Splash, std::placeholders::_1, splashShape);
    return dart;
}

SceneObject& PaintBoard(Scene& scene, const Event<PaintType>::Handler& onMixed) {
    const Vec2 half = kSheetSize / 2;
    Model sheet, frame;
    sheet.Quad({-half.x, -half.y, 0}, {-half.x, half.y, 0}, {half.x, half.y, 0}, {half.x, -half.y, 0}, kSnow);
    frame.Box({kSheetSize.x + 0.14f, kSheetSize.y + 0.14f, 0.06f}, kWood, 0.03f).At({0, 0, 0.035f});

    SceneObject& easel = AddEasel(scene, "PaintBoard", 0.85f, kSheetHeight + 0.5f);
    MeshRenderer& renderer = Show(easel.CreateChild("Board", kUp * kSheetHeight), sheet);
    renderer.material->lit = false;
    SceneObject& object = renderer.object();
    object.tag = "Board";
    object.Add<MeshCollider>().mesh = renderer.mesh;
    AddModel(object, "Frame", frame);
    auto& board = object.Add<PaintableBoard>();
    // 640 by 400 over a sheet of 2 by 1.25 gives 320 pixels per unit both ways, so splats are not
    // stretched. Change the sheet's proportions and these together.
    board.textureWidth = 640;
    board.textureHeight = 400;
    board.brushSize = 105;
    board.splatMasks = {SplatMask(5), SplatMask(6), SplatMask(8), SplatMask(10)};
    board.onMixed.Add(onMixed);
    return easel;
}

/// Names each colour that the child has mixed.
Event<PaintType>::Handler AddMixtureNews(SceneObject& hud) {
    SceneObject& board = AddBox(hud, "NewsBoard", {kTop, {0, -66}, {400, 96}});
    const auto news = [&](const char* icon, const std::string& word) {
        return AddNews(board, icon, "You made " + word + "!", "sounds/success");
    };
    // All four cards are built here, once, and share one board. The lookup below uses at, which
    // throws for a type that has no entry, so a new mixture needs its card in this map.
    const std::map<PaintType, std::function<void()>> cards{{PaintType::Orange, news("🟠", "orange")},
                                                           {PaintType::Green, news("🟢", "green")},
                                                           {PaintType::Purple, news("🟣", "purple")},
                                                           {PaintType::Brown, news("🟤", "brown")}};
    return [cards](PaintType mixture) { cards.at(mixture)(); };
}

void AddPaintControls(const ThrowingRoom& room, ARDartThrowFlick& thrower) {
    Button& charge = AddButton(room.hud, "Charge", "🎈", "Bigger", {kBottomRight, {-86, 126}, {136, 136}}, kSnow);
    // The button is white, so its word is made dark and loses its outline to stay readable. The
    // first label found below the button is taken, and there has to be one.
    Label& word = *charge.object().GetInChildren<Label>();
    word.color = kInk;
    word.style.outline = 0;
    // Press and release are wired apart because the size depends on how long the button is held; a
    // click would give one moment.
    charge.onPress.Add(thrower, &ARDartThrowFlick::StartHoldingWhiteButton);
    charge.onRelease.Add(thrower, &ARDartThrowFlick::StopHoldingWhiteButton);
    Image& fill = AddBar(room.hud, "SplashSize", "", {kBottomRight, {-86, 326}, {52, 240}}, kPink);
    thrower.splashSizeSlider = fill.object().Add<Slider>();
    thrower.splashSizeSlider->fill = fill;
    // The slider is a gauge: it takes no touches, yet keeps its full colour although it cannot be
    // used.
    thrower.splashSizeSlider->interactable = thrower.splashSizeSlider->mutedWhenUnusable = false;

    // Looks the board up at the time of the click, because the placer makes it from a template and
    // there may be none yet. In that case the button does nothing.
    AddButton(room.hud, "Clear", "🧽", "Clear", {kTopRight, {-286, -66}, {100, 100}}, kTomato).onClick.Add([] {
        if (auto* board = Device::Current().scene.Find<PaintableBoard>()) board->ClearBoard();
    });
    Image& chart = AddPlate(room.hud, "Mixtures", {kLeftEdge, {118, 40}, {204, 176}}, kCream, 26);
    chart.plate.shadow = 8;
    AddLabel(chart.object(), "🔴+🟡=🟠\n🔵+🟡=🟢\n🔴+🔵=🟣", Stretched(8), 36);
}

}  // namespace

void BuildDarts(Scene& scene) {
    const ThrowingRoom room = AddThrowingRoom(scene);
    room.placer.hoopTemplate = DartBoard;
    room.placer.cameraOffset.z = 2.7f;
    // Has to come before the first dart is made, since PlainDart takes the ScoreManager that this
    // creates.
    AddScore(room, "🎯");
    auto& thrower = scene.Create("Thrower").Add<ARDartThrowMobile>();
    Wire(thrower, room, PlainDart, Flights(kGrape));
    thrower.throwForceMultiplier = 0.018f;  // A slow swipe still reaches the lower rings.
    thrower.maxSpeed = 18;
    AddThrowPrompt(room, "Swipe up to throw!", thrower.onThrown);
}

void BuildPaintDarts(Scene& scene) {
    const ThrowingRoom room = AddThrowingRoom(scene);
    // AddMixtureNews runs once, while the bind is being made, so the cards are not built again
    // however often the template is called.
    room.placer.hoopTemplate = std::bind(PaintBoard, std::placeholders::_1, AddMixtureNews(room.hud));
    auto& thrower = scene.Create("Thrower").Add<ARDartThrowFlick>();
    // The dart in the hand wears the paint that the next one thrown will carry, and takes a new one at each throw.
    MeshRenderer& held = Wire(thrower, room, {}, PaintBulb(kWhite));
    auto& nextPaint = held.object().Add<DartPaintColor>();
    nextPaint.dartRenderers = {held};
    thrower.dartTemplate = std::bind(PaintDart, std::placeholders::_1, SplatMask(7), Ref(nextPaint));
    // Wire has just hidden the held dart in its own handler for the same event, so the change of
    // colour happens out of sight.
    thrower.onThrown.Add(nextPaint, [&nextPaint] {
        nextPaint.PickRandomColor();
        nextPaint.ApplyColorToDart();
    });
    // Aims at a plane as far off as the placer sets the board, so read the distance from there and
    // do not repeat the number.
    thrower.aimPlaneDistance = room.placer.cameraOffset.z;
    thrower.minSpeed = 11;  // The paint lands close to where the finger let go, however gentle the flick.
    AddPaintControls(room, thrower);
    AddThrowPrompt(room, "Flick paint at the board!", thrower.onThrown);
}

}  // namespace tk::scenes
