/*
 * Puts coins, two shops, the purse and the kart's workshop into the race. Coins and wares are
 * trigger spheres told apart by their tags, "money" and "item", and carry the Money or Item
 * component that holds their number or type. The purse gets the counter, voices and notices for
 * collecting and buying. The workshop announces a collected piece by its type name, and the
 * matching trim on the kart then appears, so that one name links the shop to the kart.
 */
#include "platform/physics/Collider.h"
#include "race/pickups/KartManager.h"
#include "race/pickups/MoneyManager.h"
#include "scenes/activities/Course.h"
#include "scenes/activities/PickupModels.h"
#include "scenes/look/Effects.h"
#include "scenes/look/Flourishes.h"

namespace tk::scenes {
namespace {

using namespace palette;
using namespace race;
using circuit::kLaneWidth;

/// A group stands three abreast, each row a step higher, so close together that even a slow kart takes it in one burst.
constexpr Vec3 kCoinGap{1.9f, 1.1f, 0.9f};

/// Each group waits behind an obstacle, in the lane that leads round it, far from anything else that speaks.
void AddCoins(const Course& course) {
    // Taken over both laps, the groups hold 1 to 8 coins, each count once. That makes 17 coins on
    // the first lap and 19 on the second.
    const struct {
        float obstacle;
        std::array<int, 2> coinsOnLap;
    } groups[] = {{340, {3, 4}}, {668, {2, 1}}, {1165, {5, 6}}, {1385, {7, 8}}};
    const MeshPtr mesh = CoinModel().ToMesh();

    for (const auto& [obstacle, coinsOnLap] : groups) {
        // The group's distance is the key into kObstacles, so it must equal an entry there
        // exactly; moving an obstacle means changing it here too.
        const float side = std::ranges::find(circuit::kObstacles, obstacle, &circuit::Blockage::distance)->freeSide;
        const float first = obstacle + 9;
        for (std::size_t lap = 0; lap < coinsOnLap.size(); ++lap) {
            SceneObject& group = course.Spot(*course.set.kart.moving.moneyPerLaps.at(lap), "Coins", first, first + 10);
            for (int i = 0; i < coinsOnLap[lap]; ++i) {
                // Rows fill by threes and the last takes the rest: 7 coins stand as 3, 3 and 1.
                // The row is centred on its own count, so three abreast sit at -1.9, 0 and 1.9,
                // two at -0.95 and 0.95, and a single one in the middle. The 2.0f keeps the half
                // that whole-number division would drop.
                const int row = i / 3, abreast = std::min(coinsOnLap[lap] - 3 * row, 3);
                const float lateral = side * (kLaneWidth - 1.2f) + (i % 3 - (abreast - 1) / 2.0f) * kCoinGap.x;
                SceneObject& coin =
                    AddOnTrack(group, "Coin", first + kCoinGap.z * row, lateral, 1.6f + kCoinGap.y * row);
                coin.tag = "money";
                coin.transform.Rotate({20.0f * i, 0, 90});
                coin.Add<MeshRenderer>().mesh = mesh;
                auto& reach = coin.Add<SphereCollider>();
                reach.isTrigger = true;
                // Much wider than the gaps between coins, so the spheres of a group overlap and a
                // kart reaches them almost together.
                reach.radius = 4.6f;
                // Counting starts again at 1 in each group.
                coin.Add<Money>().setNumber(i + 1);
            }
        }
    }
}

struct Ware {
    // Serves as the object's name, the item's type and the name of the trim on the kart, so all
    // three must stay equal.
    const char* type;
    int price;
    Model (*model)();
    Vec3 middle;  ///< of the model
};
constexpr Ware kWheels{"wheels", 3, TyreStackModel, {}};
constexpr Ware kBalloon{"balloon", 2, ToyBalloonModel, {0, 1.2f, 0}};
constexpr Ware kFlag{"flag", 5, PennantModel, {0.4f, 1.2f, 0}};

void AddWare(SceneObject& shop, const Ware& ware, float distance, float lateral) {
    SceneObject& object = AddOnTrack(shop, ware.type, distance, lateral, 2.2f);
    object.tag = "item";
    auto& reach = object.Add<SphereCollider>();
    reach.isTrigger = true;
    reach.radius = 2.3f;
    Model large;
    // The middle is moved to the origin before scaling, so the figure grows about its own centre
    // and stays inside the reach sphere's middle.
    large.Add(ware.model()).At(-ware.middle).Scaled(1.8f);
    MakeTempting(AddModel(object, "Figure", large));

    Model tag;
    tag.Box({4.6f, 2.6f, 0.3f}, kCream, 0.15f);
    tag.Add(CoinModel()).Turned({90, 0, 0}).At({1, 0, -0.3f});
    SceneObject& priceTag = AddModel(object, "PriceTag", tag, kUp * 4.2f);
    priceTag.Get<MeshRenderer>()->material = UnlitMaterial();

    auto& item = object.Add<Item>();
    item.type = ware.type;
    item.txtPrice = AddWorldLabel(priceTag, std::to_string(ware.price), {-1, 0, -0.3f}, 1.8f, kInk);
    item.txtPrice->style.outline = 2;
    item.shiningParticle = AddTwinkle(object, kSun);
    item.shiningParticle->transform().SetLocalScale(kOne * 3);
}

/// Its wares stand in the lanes, from the left.
void AddShop(const Course& course, float distance, std::initializer_list<Ware> wares) {
    SceneObject& shop = course.Spot(course.set.world, "Shop", distance, distance);
    SceneObject& stall = AddOnTrack(shop, "Stall", distance, -circuit::kHalfWidth - 4, 0);
    stall.transform.Rotate({0, -35, 0});
    Show(stall, StallModel(kTeal));
    auto& sign = stall.CreateChild("Sign", {0, 8.6f, 0}).Add<SpriteRenderer>();
    sign.sprite = Emoji("🛒");
    sign.size = {4, 4};

    float lateral = -kLaneWidth;
    // The exchange hands out the old position and steps one lane on: three wares get the left,
    // middle and right lane. With two, the right lane stays empty.
    for (const Ware& ware : wares) AddWare(shop, ware, distance, std::exchange(lateral, lateral + kLaneWidth));
}

void AddPurse(const Course& course) {
    SceneObject& hud = course.set.hud;
    auto& purse = course.sphere.Add<MoneyManager>();
    purse.numbers = SpokenNumbers();
    purse.thats1Coin = Speech("thats-1-coin");
    purse.thats = Speech("thats");
    purse.coins = Speech("coins");
    purse.coinCollected = Sound("coin");
    purse.objCollected = Sound("success");
    purse.audioSourceCoins = course.AddVoice("CoinSound");
    purse.audioSourceCoins->volume = 0.5f;
    // Both roles share one voice, apart from the coin sound, which has its own at half volume.
    purse.audioGameplay = purse.audioNumber = course.AddVoice("CoinCounter");
    purse.CoinPickUpFx = course.AddBurst(kSun);
    purse.boughtObject = course.AddBurst(kSnow, "🎉");
    purse.kartAnimator = course.set.kart.controller.Player;

    purse.txt_Money = AddCounter(hud, "Purse", "🪙", "0", {kTopRight, {-196, -44}, {120, 58}});
    purse.CoinOnScreenSpawnPoint = course.effects.PizzaOnScreenSpawnPoint;
    // Needs txt_Money, since the flying coin is made under the counter's parent.
    purse.CoinOnScreenTemplate = Course::FlyingIcon(Emoji("🪙"), *purse.txt_Money->object().Parent(), 1.2f);

    purse.noPurchase = AddIcon(hud, "🪙", {kMiddle, {0, 90}, {120, 120}}).object();
    AddIcon(*purse.noPurchase, "🚫", Stretched(-26));
    // The sound hangs on the notice's appearance, so showing the object is enough to play it.
    WhenShown(*purse.noPurchase, [] { PlayClip(Sound("wrong"), 0.5f); });
    purse.nameObject = AddHeadline(hud, "", {kMiddle, {0, 90}, {600, 110}}, 76, kSun);
    for (SceneObject* notice : {purse.noPurchase.Get(), &purse.nameObject->object()}) {
        notice->Add<PopIn>();
        notice->SetActive(false);
    }
}

void AddWorkshop(const Course& course) {
    const RacerKart& kart = course.set.kart;
    auto& workshop = course.body.Add<KartManager>();
    workshop.kartController = kart.controller;
    workshop.animator = kart.rattle;
    workshop.smoke = kart.brokenSmoke;
    workshop.kartMesh = kart.shell;
    for (SceneObject* part : kart.chassis.Children()) {
        // The wheel is the mount's first child. The list follows the order of the chassis'
        // children.
        if (part->name == "WheelMount") workshop.wheels.emplace_back(part->Child(0));
    }

    for (const auto& [ware, side] : {std::pair(kBalloon, -1.0f), std::pair(kFlag, 1.0f)}) {
        // The side also mirrors the tilt: the balloon at -1 leans by 14 degrees, the flag at 1 by
        // -14.
        SceneObject& trim = AddModel(kart.chassis, ware.type, ware.model(), {side, 0.8f, -1.3f}, {-10, 0, -14 * side});
        trim.transform.SetLocalScale(kOne * 0.8f);
        trim.SetActive(false);
        // Compares with the trim's name, which is the ware's type. The wheels have no trim here,
        // so both listeners pass over them. The captured reference is to the scene's object, not
        // to the loop's variables.
        workshop.onPieceCollected.Add(trim, [&trim](const std::string& type) {
            if (type == trim.name) trim.SetActive(true);
        });
    }
}

}  // namespace

void AddCoinsAndShops(const Course& course) {
    AddPurse(course);
    AddWorkshop(course);
    AddCoins(course);
    AddShop(course, 712, {kWheels, kBalloon});  // the bend before it carries every kart to the left
    AddShop(course, 1328, {kFlag, kWheels, kBalloon});
}

}  // namespace tk::scenes
