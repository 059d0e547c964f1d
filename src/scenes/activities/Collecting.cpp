/*
 * Sets up what the kart collects on the road, crystals and pizza slices, together with the
 * counters, dials, drop-offs and effects that answer a pickup. AddCrystals and AddPizzas give the
 * shared spawner its templates, then AddRows lays out points and, for each lap, a zone that makes
 * the spawner fill them. The icons that fly to the display are templates too, stored in the shared
 * PlayFX. The spawner and the UIManagerGame must exist before either function runs.
 */
#include "platform/animation/Tween.h"
#include "platform/physics/Physics.h"
#include "race/helpers/EventRelays.h"
#include "race/pickups/Collectibles.h"
#include "race/pickups/FlyingIcons.h"
#include "race/pickups/SpawnCrystalAndPizzasOnTrack.h"
#include "scenes/activities/Course.h"
#include "scenes/activities/PickupModels.h"
#include "scenes/look/Effects.h"
#include "scenes/look/Flourishes.h"
#include "scenes/race/TrackZones.h"

namespace tk::scenes {
namespace {

using namespace palette;
using namespace race;
using Spawner = SpawnCrystalAndPizzasOnTrack;

/// The two rows are close enough for a kart in the middle of the road to take both.
constexpr float kRowOffset = 2.6f, kReach = 1.7f, kPointGap = 6;
constexpr float kSeenFrom = 110;

// Looks the spawner up under the world and dereferences the result, so AddSpawner has to come
// before AddCrystals and AddPizzas.
Spawner& SpawnerOf(const Course& course) { return *course.set.world.GetInChildren<Spawner>(); }

/// Two rows of points from `distance` on, which `spawn` fills on each lap when the kart comes within `lead` of them.
void AddRows(const Course& course, float distance, int points, void (Spawner::*spawn)(int), float lead = 90) {
    Spawner& spawner = SpawnerOf(course);
    SceneObject& rows = course.set.world.CreateChild("SpawnPoints");
    SpawnPoints right, left;
    // The points are made once and shared by the zones of all laps. Four points from 24 on lie at
    // 24, 30, 36 and 42, with a right and a left one at each.
    for (int i = 0; i < points; ++i) {
        right.emplace_back(AddOnTrack(rows, "Right", distance + kPointGap * i, kRowOffset, 1.5f));
        left.emplace_back(AddOnTrack(rows, "Left", distance + kPointGap * i, -kRowOffset, 1.5f));
    }
    for (int lap = 1; lap <= course.set.kart.moving.max_laps; ++lap) {
        // The zone belongs to its lap's group, so it can only be met on that lap. Rows at 488 with
        // the default lead have their zone at 398.
        SceneObject& zone = AddZone(course.OnLap(lap), "SpawnArea", "spawnArea", distance - lead);
        auto& area = zone.Add<DetectPlayerInArea>();
        area.spawnCrystalAndPizzasOnTrack = spawner;
        area.RightSidePoints = right;
        area.LeftSidePoints = left;
        // Spawning hangs on the zone being switched off. The zone is also disabled when its whole
        // lap group is hidden, but then its own flag is still set, and the check keeps that from
        // spawning a second time. PlayerID is read at that moment, not while building.
        zone.Add<OnDisableEvent>().OnDisable_Evnet.Add(spawner, [&spawner, &area, spawn] {
            if (!area.object().IsActiveSelf()) (spawner.*spawn)(area.PlayerID);
        });
    }
}

// With a radius of 1.7 and rows 2.6 off the middle, each reach ends 0.9 short of the centre line.
void AddReach(SceneObject& object) {
    auto& reach = object.Add<SphereCollider>();
    reach.isTrigger = true;
    reach.radius = kReach;
}

// The mesh gets a child of its own because MakeTempting animates that child's transform. The
// trigger, which is on another object, stays still while the figure bobs.
SceneObject& AddFigure(SceneObject& parent, const MeshPtr& mesh) {
    auto& renderer = parent.CreateChild("Figure").Add<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.drawDistance = kSeenFrom;
    MakeTempting(renderer.object());
    return renderer.object();
}

/// What celebrates behind a counter: a flash that fills it, and a fan of light that spins.
struct Fanfare {
    Animator& filler;
    SceneObject& fan;
};

// `state` and `tween` are the names by which the two effects are started. They differ between the
// crystal and the delivery counter, so each call has to pass its own pair.
Fanfare AddFanfare(SceneObject& counter, Color color, std::string state, std::string tween) {
    Image& flash = AddPlate(counter, "Filler", Stretched(4), color.WithAlpha(0.5f), 40);
    flash.SetFillAmount(0);
    auto& filler = flash.object().Add<Animator>();
    filler.AddState(AnimationClip("rest").Loop());
    // The plate fills up over half a second and drops back to empty at a share of exactly 1.
    // Without that case it would stay full after the flash.
    filler.AddState(AnimationClip(std::move(state), 0.5f).Drive([&flash](float share) {
        flash.SetFillAmount(share < 1 ? share : 0);
    }));

    auto& rays = AddBox(counter, "Fan", {kLeftEdge, {32, 0}, {96, 96}}).Add<Image>();
    rays.sprite = StarSprite();
    rays.color = kSun.WithAlpha(0);
    auto& player = rays.object().Add<TweenPlayer>();
    player.id = std::move(tween);
    // The fan makes half a turn while its alpha follows a sine: 0 at the start, 0.8 halfway and 0
    // again at the end, so it needs no separate step to hide it.
    player.create = [&rays](Transform& fan) -> Tween& {
        return TweenValue(fan, 0, 1, 0.7f, [&rays](float share) {
            rays.transform().SetLocalEuler({0, 0, 180 * share});
            rays.color.a = 0.8f * std::sin(kPi * share);
        });
    };
    return {filler, rays.object()};
}

void AddCrystalCounter(const Course& course) {
    Label& count = AddCounter(course.set.hud, "Crystals", "💎", "0", {kTopRight, {-70, -44}, {120, 58}});
    course.set.racerView.Get<UIManagerGame>()->CrystalCountText = count;
    // The label sits inside the counter's pill. The trigger, the bump and the fanfare go on the
    // pill, so that all of it reacts and not just the number.
    SceneObject& counter = *count.object().Parent();
    counter.Add<FlatTrigger>();
    counter.Add<OnScreenCoin>();
    auto& bump = counter.Add<TweenPlayer>();
    bump.id = "coin";
    bump.create = [](Transform& pill) -> Tween& { return PunchScale(pill, kOne * 0.15f, 0.3f); };

    const Fanfare fanfare = AddFanfare(counter, kSky, "crystalfiller", "fan1");
    course.effects.PickUpCrystalFiller = fanfare.filler;
    course.effects.PickUpCrystalFan = fanfare.fan;
    // Wraps the plain flying icon: the inner template builds it and starts its flight, then the
    // tag and a small trigger are added that only crystals need. The counter has a FlatTrigger as
    // well, for the two to meet.
    course.effects.CrystalOnScreenTemplate =
        [flying = Course::FlyingIcon(Emoji("💎"), counter)](Scene& scene) -> SceneObject& {
        SceneObject& icon = flying(scene);
        icon.tag = "onscreencoin";
        icon.Add<FlatTrigger>().radius = 8;
        icon.Add<TweenPlayer>();
        return icon;
    };
}

/// A round pizza that fills slice by slice, and glows once it is whole.
SceneObject& AddPizzaDial(SceneObject& hud, const UIManagerGame::Kind& kind, const PizzaLook& look, float x) {
    // Children are added from back to front: the highlighter, which sticks out by 7 on each side,
    // then the tin, the slices, the icon and the number. Another order would cover the slices or
    // the count.
    SceneObject& dial = AddBox(hud, "PizzaDial", {kTopRight, {x, -222}, {76, 76}});
    kind.highlighter = AddPlate(dial, "Highlighter", Stretched(-7), kSun, 60).object();
    kind.highlighter->Add<Pulse>().amount = 0.1f;
    kind.highlighter->SetActive(false);
    AddPlate(dial, "Tin", Stretched(), kInk.WithAlpha(0.7f), 60).plate.border = 3;
    // A slice fills 0.09 of the circle, or 32.4 degrees, and each is turned 36 degrees further
    // than the last, which leaves gaps of 3.6. Slice 3 starts at -108. They are stored in drawing
    // order and start hidden.
    for (int i = 0; i < UIManagerGame::kFullPizza; ++i) {
        Image& slice = AddPlate(dial, "Slice", Stretched(4), kSun, 60);
        slice.plate.border = 6;
        slice.plate.borderColor = look.color;
        slice.fill = Image::Fill::Radial;
        slice.SetFillAmount(0.09f);
        slice.transform().SetLocalEuler({0, 0, -36.0f * i});
        kind.slices.emplace_back(slice.object())->SetActive(false);
    }
    AddIcon(dial, look.icon, Stretched(20));
    kind.countText = AddHeadline(dial, "0", {kBottom, {0, -12}, {60, 36}}, 28);
    kind.clip = VideoClip::Load(look.video);
    return dial;
}

// The template keeps references to `look` and `hud`, so both must outlive it; the looks come from
// kPizzaLooks and not from a local copy. The mesh is built once here and shared by all the pizzas
// made from it.
Template PizzaTemplate(const PizzaLook& look, UIManagerGame& hud) {
    return [&look, &hud, mesh = PizzaSliceModel(look.color).ToMesh()](Scene& scene) -> SceneObject& {
        SceneObject& pizza = scene.Create("Pizza");
        AddFigure(pizza, mesh);
        // The tag, the reach and PickUpPizza sit together on this child, so the object that the
        // kart touches is the trigger and not the pizza's root.
        SceneObject& trigger = pizza.CreateChild("Trigger");
        trigger.tag = "pizza";
        AddReach(trigger);
        auto& pickUp = trigger.Add<PickUpPizza>();
        pickUp.pizzaType = look.type;
        // The tenth slice is announced at once; it would otherwise take an eleventh to tell.
        pickUp.OwnEvent().Add(hud, [&hud, &look] {
            if (hud.KindOf(look.type)->count == UIManagerGame::kFullPizza) hud.UpdatePizzaUI(look.type);
        });
        return pizza;
    };
}

/// The mat spans the road, so that no delivery is missed.
void AddDropOff(const Course& course, const PizzaLook& look, float distance, float side) {
    // The stretch has no length of its own, so the group shows from 125 before the drop-off to 16
    // after it, the margins that Wayside adds.
    SceneObject& spot = course.Spot(course.set.world, "DropOff", distance, distance);
    AddZone(spot, "Delivery", look.dropOffTag, distance, 5);
    Model mat;
    mat.Box({2 * circuit::kRoadEdge, 0.06f, 4}, look.color);
    mat.Add(PizzaSliceModel(look.color)).Scaled({1.5f, 1.5f, 0.4f}).Turned({90, 0, 0}).At({4, 0.05f, 0}).Mirrored();
    Show(AddOnTrack(spot, "Mat", distance, 0, 0.06f), mat);

    Model stall = StallModel(look.color);
    stall.Add(PizzaSliceModel(look.color)).Scaled(1.7f).At({0, 8.6f, 0});
    // The stall stands 4 outside the track's half width, and its turn takes the sign of `side`, so
    // stalls on the right and on the left mirror each other.
    SceneObject& stand = AddOnTrack(spot, "Stall", distance, side * (circuit::kHalfWidth + 4), 0);
    stand.transform.Rotate({0, side * 35, 0});
    Show(stand, stall);
    auto& picture = stand.CreateChild("Picture", {0, 4.3f, -0.5f}).Add<SpriteRenderer>();
    picture.sprite = Emoji(look.icon);
    picture.size = {2.8f, 2.8f};
}

void AddMealFilm(const Course& course, UIManagerGame& hud) {
    SceneObject& frame = AddPlate(course.set.hud, "MealFilm", {kTopRight, {-70, -128}, {96, 96}}, kSnow, 10).object();
    // The player has to be in place before its clip is set and before its picture is handed to the
    // raw image that shows it.
    hud.videoPlayer = frame.Add<VideoPlayer>();
    hud.videoPlayer->clip = hud.IdleVideoClip = VideoClip::Load("videos/pizza-idle");
    hud.videoPlayer->loop = true;
    AddRawImage(frame, "Picture", Stretched(4), hud.videoPlayer->picture);
}

void AddDeliveries(const Course& course, UIManagerGame& hud) {
    hud.HeroCountText = AddCounter(course.set.hud, "Deliveries", "🏆", "0", {kTopRight, {-196, -128}, {120, 58}});
    SceneObject& counter = *hud.HeroCountText->object().Parent();
    const Fanfare fanfare = AddFanfare(counter, kSun, "crystalfiller1", "fan2");
    PlayFX& effects = course.effects;
    effects.PickUpHeroFiller = fanfare.filler;
    effects.PickUpHeroFan = fanfare.fan;
    effects.HeroOnScreenTemplate = Course::FlyingIcon(Emoji("🏆"), counter);
    effects.PickUpHero = course.AddBurst(kSnow, "🏆");
    effects.PickUpAudioHero = Speech("pizza-hero");
    // AddBurst sets up a burst of eight stars. Here the sprite is replaced, and looping with a
    // rate makes it a steady stream of bubbles.
    effects.BubbleBrustParticles = course.AddBurst(kSky);
    effects.BubbleBrustParticles->sprite = BubbleSprite();
    effects.BubbleBrustParticles->loop = true;
    effects.BubbleBrustParticles->rate = 8;
    course.body.Add<DropOffPoints>();
}

void AddSliceInHand(const Mascot& driver) {
    auto& hand = driver.root.Add<PizzaScliceInHand>();
    hand.PizzaScliceIn = AddModel(driver.rightArm, "Slice", PizzaSliceModel(kTomato), {0, -0.45f, 0.1f});
    hand.PizzaScliceIn->transform.SetLocalScale(kOne * 0.22f);
    hand.PizzaScliceIn->SetActive(false);
    // Runs for each throw, so the slice takes the kart's speed at that moment. It gets 80 percent
    // of it plus 5 upwards: at 20 forwards it leaves with 16 and falls behind the kart.
    // GameManager and its LocalKart must be set by then.
    hand.ThrowPizzaScliceTemplate = [mesh = PizzaSliceModel(kTomato).ToMesh()](Scene& scene) -> SceneObject& {
        SceneObject& slice = scene.Create("ThrownSlice");
        slice.Add<MeshRenderer>().mesh = mesh;
        slice.transform.SetLocalScale(kOne * 0.3f);
        auto& flight = slice.Add<RigidBody>();
        flight.velocity = GameManager::instance->LocalKart->sphere->velocity * 0.8f + kUp * 5;
        flight.angularVelocity = {6, 0, 9};
        return slice;
    };
}

}  // namespace

void AddCrystals(const Course& course) {
    Spawner& spawner = SpawnerOf(course);
    spawner.crystalsPerSide = 3;
    spawner.CrystalTemplate = [mesh = CrystalModel().ToMesh()](Scene& scene) -> SceneObject& {
        SceneObject& crystal = scene.Create("Crystal");
        crystal.tag = "crystal";
        AddReach(crystal);
        AddFigure(crystal, mesh);
        crystal.Add<Crystal>();
        return crystal;
    };
    // The short lead puts this zone at 3, just after the line. The default 90 would put it at -66,
    // on the run-up that ends the lap before, while this lap's group is still hidden.
    AddRows(course, 24, 4, &Spawner::SpawnLeftAndRight, 21);
    for (const float distance : {488.0f, 762.0f}) AddRows(course, distance, 4, &Spawner::SpawnLeftAndRight);

    course.effects.PickUpCrystal = course.AddBurst(kSky);
    course.effects.StarBrustParticles = course.AddBurst(kSnow);
    course.effects.PickUpAudioCrystal = Sound("crystal");
    course.effects.BoostSound = Sound("boost");
    AddCrystalCounter(course);
}

void AddPizzas(const Course& course) {
    UIManagerGame& hud = *course.set.racerView.Get<UIManagerGame>();
    Spawner& spawner = SpawnerOf(course);
    // The looks are taken by index, so the order of kPizzaLooks decides which template gets which
    // colour, icon and type.
    spawner.ChickenPizzaTemplate = PizzaTemplate(kPizzaLooks[0], hud);
    spawner.PepperoniPizzaTemplate = PizzaTemplate(kPizzaLooks[1], hud);
    spawner.VegiPizzaTemplate = PizzaTemplate(kPizzaLooks[2], hud);
    // Seven points stretch over 36: the rows from -120 end at -84, ahead of the first drop-off at
    // -66.
    for (const float distance : {370.0f, 1102.0f, -120.0f})
        AddRows(course, distance, 7, &Spawner::SpawnSixPizzasEachSide);
    for (const float distance : {734.0f, 1352.0f}) AddRows(course, distance, 3, &Spawner::SpawnLeftAndRightPizza);

    for (int i = 0; i < std::ssize(kPizzaLooks); ++i) {
        const PizzaLook& look = kPizzaLooks[i];
        // `kind` is a local bundle whose members refer to the manager's own fields. What
        // AddPizzaDial stores through it therefore reaches the manager, although the bundle is
        // const.
        const UIManagerGame::Kind kind = hud.KindOf(look.type).value();
        SceneObject& dial = AddPizzaDial(course.set.hud, kind, look, -216 + 83.0f * i);
        // The highlighter is captured by value because `kind` ends with this round of the loop,
        // while the listener lives on.
        kind.onTen.Add([glow = kind.highlighter] {
            glow->SetActive(true);
            PlayClip(Sound("fanfare"), 0.5f);
        });
        // There is one template for all kinds, so a flying slice heads for the middle dial
        // whichever pizza was picked up.
        if (i == 1) course.effects.PizzaOnScreenTemplate = Course::FlyingIcon(Emoji("🍕"), dial);
        // The drop-offs lie at -66, -46 and -26, on the right, the left and the right again.
        AddDropOff(course, look, -66 + 20.0f * i, i % 2 == 0 ? 1 : -1);
    }

    course.effects.PizzaPickUpFX = course.AddBurst(kOrange);
    course.effects.PizzaPickUpAudioClips = Sound("pickup");
    course.effects.EnoughFx = course.AddBurst(kSnow, "✋");
    course.effects.EnoughAudioClips = Sound("pop");
    AddMealFilm(course, hud);
    AddDeliveries(course, hud);
    AddSliceInHand(course.set.kart.driver);
}

}  // namespace tk::scenes
