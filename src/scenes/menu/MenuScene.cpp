/*
 * Builds the main menu: a meadow with the mascot as backdrop and a canvas of tiles in front. The
 * tables of tiles drive most of it, as AddSceneTile turns an entry into a button that has the
 * Manager load the entry's scene. The Manager is created before the canvas because the button
 * callbacks keep a reference to it. The extras panel and the browser note are built with the rest
 * but hidden, and are only switched on when asked for.
 */
#include "scenes/menu/MenuScene.h"

#include "minigames/shell/AndroidImmersiveMode.h"
#include "minigames/shell/Manager.h"
#include "race/helpers/Decorations.h"
#include "race/helpers/Delays.h"
#include "scenes/look/Controls.h"
#include "scenes/look/Effects.h"
#include "scenes/look/Flourishes.h"
#include "scenes/look/Mascot.h"
#include "scenes/look/Outdoors.h"
#include "scenes/look/Portrait.h"
#include "scenes/look/SoundPlayer.h"
#include "scenes/race/KartModels.h"

namespace tk::scenes {
namespace {

using namespace palette;
using minigames::Manager;

constexpr char kWebsite[] = "https://tallykart.example";

// `name` is what the button's object is called and found by, `word` the caption on it, and `scene`
// what the Manager loads.
struct Tile {
    const char *name, *icon, *word, *scene;
    Color color;
};

constexpr Tile kRace{"Race", "🏎", "Race", "Lobby", kSun};
constexpr Tile kGames[] = {
    {"Drawing", "🖍", "Drawing", "Drawing", kPink},
    {"Basketball", "🏀", "Basketball", "Basketball", kOcean},
    {"Recycling", "♻", "Recycling", "Recycling", kSand},
    {"Darts", "🎯", "Darts", "Darts", kTeal},
    {"PaintDarts", "🎨", "Paint", "PaintDarts", kGrape},
    {"Fruit", "🍎", "Fruit", "Fruit", kLeaf},
    {"Car", "🚙", "Car", "Car", kOrange},
    {"Body", "🤸", "Body", "Body", kTomato},
};
constexpr Tile kExtras[] = {{"MapShare", "🗺", "Share a map", "MapShare", kTeal},
                            {"WheelSetup", "🕹", "Wheel", "WheelSetup", kGrape},
                            {"Helpers", "🧰", "Toy box", "Helpers", kOrange}};
constexpr Tile kAccount{"Account", "🔑", "Account", "Account", kOcean};

void AddSceneTile(SceneObject& parent, Manager& manager, const Tile& tile, const Place& place) {
    AddButton(parent, tile.name, tile.icon, tile.word, place, tile.color).onClick.Add(manager, [&manager, tile] {
        manager.LoadA(tile.scene);
    });
}

/// On a narrow screen the view grows in height as the canvas does, so that Tobble keeps his place beside the tiles.
class GrowsWithTheCanvas : public Component {
    void Update() override {
        const Vec2 screen = Device::Current().screen.Size(), canvas = Canvas::kReferenceSize;
        const float growth = std::max(screen.y / screen.x * canvas.x / canvas.y, 1.0f);
        // 0.364 is the tangent of 20 degrees, so the view is 40 degrees high at the reference
        // shape or wider, whatever angle the camera was created with. On a 4:3 screen and a 1280 x
        // 720 reference, growth is 1.33 and the view about 52 degrees.
        object().Get<Camera>()->fieldOfView = 2 * std::atan(0.364f * growth) * kRadToDeg;
    }
};

Sprite KartPicture() {
    Model kart = KartShellModel(kTomato);
    kart.Add(KartFrameModel());
    kart.Add(KartWingModel(kOcean));
    // Two places, each mirrored, make four wheels.
    for (const Vec3 place : {kFrontWheel, kBackWheel})
        kart.Add(KartWheelModel(kSky)).Turned({0, 0, 90}).At(place).Mirrored();
    kart.Add(MascotModel()).Scaled(1.7f).Turned({0, 25, 0}).At(kSeat);
    Model seen;
    // Turned as a whole, first about the upright axis and then towards the viewer's, so that the
    // tilt of 14 degrees is the same whichever way the kart faces.
    seen.Add(kart).Turned({0, 125, 0}).Turned({-14, 0, 0});
    // The area's 5 : 3.6 matches the 256 x 184 that AddRaceTile gives the picture, so the two must
    // change together.
    return Portrait(seen, {-2.5f, -0.55f, 5, 3.6f}, 256, 3);
}

void AddRaceTile(SceneObject& canvas, Manager& manager) {
    AddSceneTile(canvas, manager, kRace, {kMiddle, {-430, 80}, {290, 232}});
    SceneObject& tile = *canvas.FindChild(kRace.name);
    // Relies on AddButton making the icon its first child: that image gets the drawn kart in place
    // of its emoji, and is then moved up by 34 and enlarged.
    Image& picture = *tile.Child(0)->Get<Image>();
    picture.sprite = KartPicture();
    PlaceAt(picture.object(), {kMiddle, {0, 34}, {256, 184}});
    AddIcon(tile, "🏁", {kTopRight, {-22, -18}, {76, 76}}).object().Add<Pulse>();
}

void AddBackdrop(Scene& scene) {
    // The camera is 5 from the origin and so stands inside the meadow's clear radius of 6, with no
    // plant rooted between it and the mascot.
    AddMainCamera(scene, {0, 1.5f, -5}, {0, 1.75f, 0}).object().Add<GrowsWithTheCanvas>();
    SceneObject& meadow = AddMeadow(scene, 6);
    meadow.Add<race::RotateSky>();
    const Mascot mascot = AddMascot(meadow, {-2.35f, 0.1f, 0}, {0, 152, 0});
    MakeLively(mascot);
    AddBlobShadow(mascot.root, 0.4f, {0, -0.05f, 0});
}

void AddTitle(SceneObject& canvas) {
    constexpr std::string_view kTitle = "Tallykart";
    // One colour for each of the title's nine letters; a longer title needs more, as the index is
    // not checked.
    constexpr Color kColors[] = {kTomato, kOrange, kSun, kLime, kTeal, kSky, kGrape, kPink, kTomato};
    constexpr float kSize = 112;
    const auto widthOf = [](char letter) { return Font::Current().Advance(letter) * kSize + 8; };
    // Left edge of the first letter. It is chosen for this title and not worked out from its
    // width, so another title needs another start.
    float x = -290;
    for (std::size_t i = 0; i < kTitle.size(); ++i) {
        // The tilt serves twice, as degrees and as a shift in height: even letters lean by 5 and
        // sit at 281, odd ones lean by -5 and sit at 271.
        const float width = widthOf(kTitle[i]), tilt = i % 2 ? -5 : 5;
        Label& letter =
            AddHeadline(canvas, {kTitle[i]}, {kMiddle, {x + width / 2, 276 + tilt}, {200, 180}}, kSize, kColors[i]);
        letter.transform().SetLocalEuler({0, 0, tilt});
        x += width;
    }
}

SceneObject& AddExtras(SceneObject& canvas, Manager& manager) {
    SceneObject& veil = AddVeil(canvas, "ExtrasVeil");
    SceneObject& panel = AddPanel(veil, "ExtrasPanel", {kMiddle, {}, {740, 440}}, "Extras", kGrape);
    // Tiles 196 wide at -220, 0 and 220 leave gaps of 24 and are centred in the panel; a fourth
    // would run over its edge.
    float x = -220;
    for (const Tile& tile : kExtras) {
        AddSceneTile(panel, manager, tile, {kMiddle, {x, 55}, {196, 190}});
        x += 220;
    }
    AddButton(panel, "Back", "⬅", "Back", {kBottom, {0, 86}, {124, 116}}, kOcean).onClick.Add(veil, [&veil] {
        veil.SetActive(false);
    });
    veil.SetActive(false);
    return veil;
}

void AddWebsiteButton(SceneObject& canvas, Manager& manager) {
    AddButton(canvas, "Website", "🌍", "Website", {kTopRight, {-76, -72}, {116, 108}}, kTeal)
        .onClick.Add(manager, &Manager::OpenLink);
    // AddMessage returns the label, so its parent is taken to show and hide the whole card.
    SceneObject& note = *AddMessage(canvas, "NoBrowser", "🌍", fmt::format("No browser here. Visit {}", kWebsite),
                                    {kBottom, {0, 60}, {760, 88}})
                             .object()
                             .Parent();
    note.Add<race::DisableAfterTime>().DisableTime = 6;
    note.SetActive(false);
    manager.onLinkNotOpened.Add(note, [&note] { note.SetActive(true); });
}

}  // namespace

void BuildMenu(Scene& scene) {
    AddSoundPlayer(scene);
    AddBackdrop(scene);
    auto& manager = scene.Create("Manager").Add<Manager>();
    manager.WebsiteLink = kWebsite;
    manager.object().Add<minigames::AndroidImmersiveMode>();

    SceneObject& canvas = AddCanvas(scene, "Menu");
    AddTitle(canvas);
    AddRaceTile(canvas, manager);
    for (std::size_t i = 0; i < std::size(kGames); ++i) {
        // Four columns and two rows: i = 5 is column 1 of the lower row, at 72, -170. Tiles of 192
        // x 232 leave gaps of 20 and 18. A ninth game would land on top of the fifth, since there
        // is no third row.
        const Vec2 cell{static_cast<float>(i % 4), i < 4 ? 0.0f : 1.0f};
        AddSceneTile(canvas, manager, kGames[i], {kMiddle, {-140 + 212 * cell.x, 80 - 250 * cell.y}, {192, 232}});
    }
    AddSceneTile(canvas, manager, kAccount, {kTopRight, {-206, -72}, {116, 108}});
    Button& extras = AddButton(canvas, "Extras", "🧰", "Extras", {kTopLeft, {76, -72}, {116, 108}}, kGrape);
    AddWebsiteButton(canvas, manager);
    // Added after the title and the tiles, so that the veil lies over them when it is opened.
    SceneObject& veil = AddExtras(canvas, manager);
    extras.onClick.Add(veil, [&veil] { veil.SetActive(true); });
}

}  // namespace tk::scenes
