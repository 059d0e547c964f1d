/*
 * Drives the race's pickups, from coins and shop items to pizzas, crystals and kart parts, on a
 * simulated phone and checks what the player then sees, hears or owns. A test adds components to
 * the Phone, wires their references by hand, brings two objects together with Meet and lets time
 * pass with RunFrames or RunFor. That order matters, because counting, speech, animations and
 * reappearance go on after the meeting and need simulated time before they can be checked. Results
 * are read from component fields, from a callback on started audio clips or from the phone's log.
 */
#include "platform/animation/Animator.h"
#include "race/pickups/Collectibles.h"
#include "race/pickups/EquipeKartParts.h"
#include "race/pickups/KartManager.h"
#include "race/pickups/MoneyManager.h"
#include "race/pickups/PlayFX.h"
#include "race/pickups/SpawnCrystalAndPizzasOnTrack.h"
#include "race/pickups/Wares.h"
#include "support/Phone.h"
#include "support/Trigger.h"

namespace tk::race {
namespace {

using test::Meet;
using test::Phone;

// The purse fills up to ten and no further: 8 with 4 more coins ends at 10, while a purse that
// already holds 12 neither grows nor is cut back to ten. The gaps of 0 to 0.7 s between coins vary
// how the meetings overlap with the counting, and no coin may be lost or counted twice.
TEST(Coins, EachIsCountedExactlyOnce) {
    const struct {
        int inPurse, coins;
        float secondsApart;
        int expected;
    } cases[] = {{0, 1, 0, 1},    {0, 5, 0, 5},  {0, 8, 0.05f, 8}, {0, 2, 0.7f, 2},
                 {0, 9, 0.3f, 9}, {8, 4, 0, 10}, {12, 2, 0, 12}};
    for (const auto& c : cases) {
        Phone phone;
        auto& purse = phone.Add<MoneyManager>();
        purse.totalMoney = c.inPurse;
        for (int coin = 0; coin < c.coins; ++coin) {
            Meet(purse, "money");
            phone.RunFor(c.secondsApart);
        }
        // The count runs on after the last coin, so the total is read only once it has had ten
        // seconds to finish.
        phone.RunFor(10);
        EXPECT_EQ(purse.totalMoney, c.expected) << c.coins << " coins, " << c.secondsApart << " s apart";
    }
}

TEST(Coins, VanishWhenCollectedAndComeBackForTheNextLap) {
    Phone phone;
    auto& purse = phone.Add<MoneyManager>();
    auto& coin = phone.Add<Money>();
    coin.object().tag = "money";
    auto& look = coin.object().Add<MeshRenderer>();
    // The second lap catches a coin that comes back into sight but no longer counts, since the
    // total must equal the lap number.
    for (int lap = 1; lap <= 2; ++lap) {
        SCOPED_TRACE(lap);
        EXPECT_TRUE(look.IsEnabled()) << "the coin waits on the track";
        Meet(purse, coin.object());
        EXPECT_FALSE(look.IsEnabled());
        phone.RunFor(1);
        EXPECT_FALSE(look.IsEnabled()) << "it stays gone while the kart drives on";
        // A lap takes far longer than the count.
        phone.RunFor(15);
        EXPECT_EQ(purse.totalMoney, lap);
    }
}

TEST(Coins, BobUpAndDownAboutTheirPlace) {
    Phone phone;
    auto& coin = phone.Add<Money>([](Money& m) { m.transform().SetPosition({2, 1, 0}); });
    // Both extremes start at the resting height, so a coin that does not move misses both bounds,
    // unless its amplitude is within the tolerance of 0.01.
    float lowest = 1, highest = 1;
    for (int frame = 0; frame < 600; ++frame) {
        phone.RunFrames();
        lowest = std::min(lowest, coin.transform().Position().y);
        highest = std::max(highest, coin.transform().Position().y);
    }
    EXPECT_NEAR(lowest, 1 - coin.amplitude, 0.01f);
    EXPECT_NEAR(highest, 1 + coin.amplitude, 0.01f);
    EXPECT_EQ(coin.transform().Position().x, 2);
}

TEST(Coins, TheMascotCheersAtEachAndThenCalmsDown) {
    Phone phone;
    auto& purse = phone.Add<MoneyManager>();
    // The assignment yields the reference just stored in the purse, so the purse and the test
    // share one animator. The cheer lasts half a second and does not loop, which lets the mascot
    // be idle again well within the three seconds below.
    auto& mascot = *(purse.kartAnimator = phone.Add<Animator>([](Animator& a) {
        a.AddState(AnimationClip("idle").Loop());
        a.AddState(AnimationClip("cheer", 0.5f));
        a.AddSwitch("goodanswer", "idle", "cheer");
    }));
    // The second coin shows that the first one left the animator ready to cheer again, with "anim"
    // back at -1.
    for (int coin = 0; coin < 2; ++coin) {
        Meet(purse, "money");
        phone.RunFrames(2);
        EXPECT_EQ(mascot.CurrentState(), "cheer");
        phone.RunFor(3);
        EXPECT_EQ(mascot.CurrentState(), "idle");
        EXPECT_EQ(mascot.GetInteger("anim"), -1);
    }
}

TEST(Coins, AreCountedAloudAsFarAsThereAreClips) {
    // Declared before the phone and so destroyed after it, because the callback below writes to
    // this list by reference.
    std::vector<std::string> spoken;
    Phone phone;
    // Seven characters are the length of "speech/", so "speech/thats" is kept as "thats".
    Audio::Current().onClipStarted.Add([&](const AudioClip& clip) { spoken.push_back(clip.Name().substr(7)); });
    auto& purse = phone.Add<MoneyManager>();
    purse.audioGameplay = purse.audioNumber = phone.Add<AudioSource>();
    purse.numbers = {AudioClip::Load("speech/1"), AudioClip::Load("speech/2")};
    purse.thats = AudioClip::Load("speech/thats");
    purse.coins = AudioClip::Load("speech/coins");

    // The second burst comes 0.6 s after the first, so its coins have to be taken in along with
    // speech that belongs to the earlier ones.
    for (const int burst : {2, 3}) {
        for (int coin = 0; coin < burst; ++coin) Meet(purse, "money");
        phone.RunFor(0.6f);
    }
    phone.RunFor(10);

    // The first burst is announced as "thats 2 coins" and then counted "1", "2". The second
    // burst's number has no clip, as only two are loaded, so its announcement shrinks to "thats
    // coins" and its count stops after "2", while the purse still gets all five.
    EXPECT_THAT(spoken, testing::ElementsAre("thats", "2", "coins", "1", "2", "thats", "coins", "1", "2"));
    EXPECT_EQ(purse.totalMoney, 5);
}

// A purse of 3 buys at a price of 3 and is left with 0. A price of 4 is refused with the cross,
// and a price that is no number sells nothing and shows no cross either.
TEST(Shop, SellsOnlyWhatHasAPriceThatThePurseCovers) {
    const struct {
        const char* price;
        bool sold;
    } cases[] = {{"3", true}, {"4", false}, {"free", false}};
    for (const auto& c : cases) {
        Phone phone;
        auto& purse = phone.Add<MoneyManager>();
        purse.totalMoney = 3;
        purse.noPurchase = phone.scene.Create("Cross");
        purse.noPurchase->SetActive(false);
        purse.boughtObject = phone.Add<ParticleSystem>();
        auto& kart = phone.Add<KartManager>();
        kart.smoke = phone.Add<ParticleSystem>();
        // The controller is disabled so that its own driving logic does not run and the
        // acceleration read below is what the purchase left.
        kart.kartController = phone.Add<KartController>([](KartController& c) { c.SetEnabled(false); });
        auto& item = phone.Add<Item>();
        item.type = "wheels";
        item.txtPrice = phone.Add<Label>();
        item.txtPrice->text = c.price;
        phone.RunFrames();

        Meet(item, "kart");
        // An object that is not the kart comes second. It must change nothing, so the checks below
        // hold for the kart's visit alone.
        Meet(item, "Untagged");

        EXPECT_EQ(purse.totalMoney, c.sold ? 0 : 3) << c.price;
        EXPECT_EQ(purse.boughtObject->IsEmitting(), c.sold) << "a purchase is celebrated";
        EXPECT_EQ(kart.smoke->object().IsActive(), !c.sold);
        EXPECT_EQ(kart.kartController->acceleration, c.sold ? 50 : 30) << "new wheels mend a slow kart";
        EXPECT_EQ(item.object().IsActive(), !c.sold);
        // Comparing with a std::string compares the text; two char pointers would be compared by
        // address.
        EXPECT_EQ(purse.noPurchase->IsActive(), !c.sold && c.price != std::string("free"));
        // Both the sold item's absence and the cross are temporary, and 1.1 s is enough to end
        // them.
        phone.RunFor(1.1f);
        EXPECT_TRUE(item.object().IsActive());
        EXPECT_FALSE(purse.noPurchase->IsActive());
    }
}

// The same gate works as a switch: the first pass gives the kart its red and fades the gate to an
// alpha of 0.2, the second turns the kart white again and raises the alpha to 0.5, not back to the
// original 1.
TEST(ColourGates, PaintTheKartAndWashItInTurn) {
    Phone phone;
    auto& kart = phone.Add<KartManager>();
    kart.kartMesh = phone.Add<MeshRenderer>();
    auto& gate = phone.Add<MeshRenderer>();
    gate.material = LitMaterial({1, 0, 0, 1});

    kart.changeColor(gate.object());
    EXPECT_TRUE(kart.kartMesh->material->color == (Color{1, 0, 0, 1}));
    EXPECT_EQ(gate.material->color.a, 0.2f);
    kart.changeColor(gate.object());
    EXPECT_TRUE(kart.kartMesh->material->color == kWhite);
    EXPECT_EQ(gate.material->color.a, 0.5f);
}

TEST(Pizzas, TenAreHeldAndOnlyTenAreDelivered) {
    Phone phone;
    auto& hud = phone.Add<UIManagerGame>();
    hud.VegiHighlighter = phone.scene.Create("Glow");
    hud.VegiHighlighter->SetActive(false);
    // The slices start hidden, so those counted as shown later are the ones that pickups have
    // revealed.
    for (int slice = 0; slice < 10; ++slice) {
        hud.VegiPizzaSclice.emplace_back(phone.scene.Create("Slice")).Get()->SetActive(false);
    }
    const auto slicesShown = [&] {
        return std::ranges::count_if(hud.VegiPizzaSclice,
                                     [](const Ref<SceneObject>& slice) { return slice->IsActive(); });
    };
    auto& effects = phone.Add<PlayFX>();
    effects.SoundSource = effects.object().Add<AudioSource>();
    effects.PickUpAudioHero = AudioClip::Load("speech/thats");
    int heroSounds = 0;
    // The comparison adds 1 for the hero clip and 0 for other clips, so unrelated sounds do not
    // disturb the count.
    Audio::Current().onClipStarted.Add([&](const AudioClip& clip) { heroSounds += clip.Name() == "speech/thats"; });
    SceneObject& kart = effects.object();
    kart.tag = "kart";
    auto& deliveries = kart.Add<DropOffPoints>();
    const auto eat = [&](int slices) {
        for (int i = 0; i < slices; ++i) {
            // The pickup sits on a child of the pizza object, and each round builds a fresh one,
            // because an eaten pizza is inactive.
            auto& pizza = phone.scene.Create("Pizza").CreateChild("Trigger").Add<PickUpPizza>();
            pizza.pizzaType = PizzaTypes::VeggiPizza;
            Meet(pizza, kart);
            EXPECT_FALSE(pizza.object().IsActive());
        }
    };

    eat(9);
    // Nine slices are one short of a full pizza, so even the right drop-off takes nothing.
    Meet(deliveries, "DropVeg");
    EXPECT_EQ(hud.VegiPizzaCount, 9);
    EXPECT_EQ(slicesShown(), 9);
    // Eleven slices have now been met but ten are held. The drop-off for another kind must leave
    // them alone, and a direct UpdatePizzaUI on the full plate must neither count nor log again.
    eat(2);
    Meet(deliveries, "DropPep");
    EXPECT_EQ(hud.VegiPizzaCount, 10);
    EXPECT_TRUE(hud.VegiHighlighter->IsActive());
    hud.UpdatePizzaUI(PizzaTypes::VeggiPizza);
    EXPECT_EQ(hud.VegiPizzaCount, 10);
    EXPECT_EQ(phone.CountLogged("Picked up 10 Vegi pizza"), 1);
    EXPECT_EQ(heroSounds, 0);

    Meet(deliveries, "DropVeg");
    EXPECT_EQ(hud.VegiPizzaCount, 0);
    EXPECT_EQ(slicesShown(), 0) << "the delivered pizza leaves an empty plate";
    EXPECT_EQ(hud.HeroCount, 1);
    EXPECT_EQ(heroSounds, 1) << "a delivery is cheered aloud";
    EXPECT_FALSE(hud.VegiHighlighter->IsActive());
}

TEST(Pizzas, TheMascotHoldsASliceAndThrowsItOverHisShoulder) {
    Phone phone;
    auto& hand = phone.Add<PizzaScliceInHand>([](PizzaScliceInHand& h) {
        h.PizzaScliceIn = h.scene().Create("InHand");
        h.PizzaScliceIn->SetActive(false);
        h.ThrowPizzaScliceTemplate = [](Scene& scene) -> SceneObject& { return scene.Create("Thrown"); };
    });
    hand.ShowPizzaScliceInHand();
    EXPECT_TRUE(hand.PizzaScliceIn->IsActive());
    // Hiding the slice is also what throws it: a copy is made from the template at that moment and
    // is gone again within 2.1 s.
    hand.HidePizzaScliceInHand();
    EXPECT_FALSE(hand.PizzaScliceIn->IsActive());
    EXPECT_NE(phone.scene.FindByName("Thrown"), nullptr);
    phone.RunFor(2.1f);
    EXPECT_EQ(phone.scene.FindByName("Thrown"), nullptr);
}

TEST(Spawner, UsesTheRegisteredPointsAndKeepsCrystalsApart) {
    Phone phone;
    auto& spawner = phone.Add<SpawnCrystalAndPizzasOnTrack>();
    spawner.CrystalTemplate = [](Scene& scene) -> SceneObject& { return scene.Create("Crystal"); };
    auto& area = phone.Add<DetectPlayerInArea>();
    area.spawnCrystalAndPizzasOnTrack = spawner;
    area.PlayerID = 1;
    area.RightSidePoints = {phone.scene.Create("Right")};
    area.LeftSidePoints = {phone.scene.Create("Near", {-1, 0, 0}), phone.scene.Create("Closer", {-3, 0, 0}),
                           phone.scene.Create("Far", {-9, 0, 0})};
    // The kart's entry makes the area hand its points to the spawner under PlayerID 1; the calls
    // below rely on that.
    Meet(area, "kart");

    // -1 and 2 lie outside the known range, which gives two "Invalid" messages. 0 lies inside it
    // since 1 was registered, but has no points, so it gets a message of its own.
    for (const int id : {-1, 0, 2}) spawner.SpawnLeftAndRight(id);
    EXPECT_EQ(phone.CountLogged("Invalid PlayerID!"), 2);
    EXPECT_TRUE(phone.Logged("No spawn points on one or both sides for PlayerID 0"));

    // Each round adds a right crystal and then a left one, so the left ones are the children at
    // odd indices. The points at x = -1 and -3 are too near the right crystal, which leaves -9.
    // Five rounds make it unlikely that a choice blind to distance would pass by luck.
    for (int round = 0; round < 5; ++round) spawner.SpawnLeftAndRight(1);
    ASSERT_EQ(spawner.object().Children().size(), 10u);
    for (std::size_t left = 1; left < 10; left += 2)
        EXPECT_EQ(spawner.object().Child(left)->transform.Position().x, -9);
    EXPECT_EQ(phone.CountLogged("Spawned 1 CRYSTALS each side for PlayerID 1 (R indices: 0  L indices: 2)"), 5);

    spawner.crystalsPerSide = spawner.pizzasPerSideForSmallSpawn = 0;
    spawner.SpawnLeftAndRight(1);
    spawner.SpawnLeftAndRightPizza(1);
    EXPECT_TRUE(phone.Logged("crystalsPerSide is <= 0, nothing to spawn."));
    EXPECT_TRUE(phone.Logged("pizzasPerSideForSmallSpawn is <= 0, nothing to spawn."));
    EXPECT_EQ(spawner.object().Children().size(), 10u);

    // Pizzas fill the points of each side but the one filled last, up to the spawn's size.
    spawner.ChickenPizzaTemplate = spawner.VegiPizzaTemplate =
        spawner.PepperoniPizzaTemplate = [](Scene& scene) -> SceneObject& { return scene.Create("Pizza"); };
    auto& wide = phone.Add<DetectPlayerInArea>();
    wide.spawnCrystalAndPizzasOnTrack = spawner;
    wide.PlayerID = 2;
    for (const float x : {1, 2, 3, 4}) {
        wide.RightSidePoints.emplace_back(phone.scene.Create("Right", {x, 0, 0}));
        wide.LeftSidePoints.emplace_back(phone.scene.Create("Left", {-x, 0, 0}));
    }
    Meet(wide, "kart");
    spawner.pizzasPerSideForSmallSpawn = 2;
    // With four points a side and one of them left out, three can be filled. The small spawn is
    // limited to 2 a side and gives 4 pizzas, while the spawn of six a side runs out of points at
    // 3 and gives 6.
    for (const auto& [spawn, pizzas] : {std::pair(&SpawnCrystalAndPizzasOnTrack::SpawnLeftAndRightPizza, 4u),
                                        {&SpawnCrystalAndPizzasOnTrack::SpawnSixPizzasEachSide, 6u}}) {
        const std::size_t before = spawner.object().Children().size();
        (spawner.*spawn)(2);
        EXPECT_EQ(spawner.object().Children().size() - before, pizzas);
    }
}

TEST(KartParts, AnUnknownPartCountsAndMissingWheelsAreSurvived) {
    Phone phone;
    auto& fitter = phone.Add<EquipeKartParts>();
    fitter.controller = phone.Add<KartController>([](KartController& kart) { kart.SetEnabled(false); });
    fitter.MiniMapFlag = phone.Add<MiniMap>();
    fitter.Modification = {{"frontwheels"}, {"wing"}};
    // This object has the tag but no KartParts. If it counted as a part, the flag would be set
    // after "frontwheels" and the check that opens the loop's second round would fail.
    Meet(fitter, "part");
    for (const char* name : {"frontwheels", "teapot"}) {
        EXPECT_FALSE(fitter.MiniMapFlag->flag);
        auto& part = phone.Add<KartParts>();
        part.object().tag = "part";
        part.partName = name;
        Meet(fitter, part.object());
    }
    // Two modifications are listed and two named parts were met, so the flag is up although
    // "teapot" matches no entry and is merely logged.
    EXPECT_TRUE(fitter.MiniMapFlag->flag);
    EXPECT_TRUE(phone.Logged("No PartsToEquipe entry found for part name: teapot"));
}

}  // namespace
}  // namespace tk::race
