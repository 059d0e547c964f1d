/*
 * Models the hand tools from simple solids and turns them into icons and words for the inventory.
 * ToolPicture poses what ToolModel builds and keeps the finished sprite in a cache, so a tool is
 * drawn on its first request. Models keep to a height of about one unit from the grip, because the
 * icon's framing and the pickups' tilt depend on it.
 */
#include "scenes/spectator/ToolModels.h"

#include "scenes/look/Palette.h"
#include "scenes/look/Portrait.h"

namespace tk::scenes {
namespace {

using namespace palette;
using spectator::ToolType;

constexpr Color kSteel = Lighter(kStone, 0.35f);

// Filled by ToolPicture. The const covers the wrapper and not the map inside it.
const DeviceLocal<std::map<ToolType, Sprite>> pictures;

// The grip is thicker than the shaft, 0.07 against 0.05, so it wraps it and their surfaces do not
// coincide.
void AddHandle(Model& tool, float length, Color grip) {
    tool.Rod({0, 0.05f, 0}, {0, length, 0}, 0.05f, Lighter(kWood, 0.15f), 6);
    tool.Rod({0, 0.07f, 0}, {0, 0.28f, 0}, 0.07f, grip, 6);
}

}  // namespace

// Builds upwards from the grip, with parts overlapping a little so that no gap shows. The outlines
// run counter-clockwise, which new ones should follow. None gives an empty model.
Model ToolModel(ToolType tool) {
    Model model;
    switch (tool) {
        case ToolType::Hammer:
            AddHandle(model, 0.8f, kTomato);
            model.Box({0.56f, 0.26f, 0.24f}, kSteel, 0.04f).At({0, 0.84f, 0});
            // Slightly taller and deeper than the steel head, 0.015 on each side, so the band
            // shows on its surface.
            model.Box({0.18f, 0.29f, 0.27f}, kTomato).At({0, 0.84f, 0});
            break;
        case ToolType::Shovel:
            AddHandle(model, 0.6f, kLeaf);
            model.Rod({-0.13f, 0.04f, 0}, {0.13f, 0.04f, 0}, 0.055f, kLeaf, 6);
            // The blade begins at 0.55, just below the shaft's end at 0.6, so the two join.
            model.Extrusion({{-0.22f, 0.55f},
                             {0.22f, 0.55f},
                             {0.22f, 0.82f},
                             {0.12f, 0.96f},
                             {0, 1.02f},
                             {-0.12f, 0.96f},
                             {-0.22f, 0.82f}},
                            0.07f, kSun);
            break;
        case ToolType::PickAxe:
            AddHandle(model, 0.92f, kOcean);
            // At 0.13 the head is thicker than the 0.1 shaft and so hides the part that passes
            // through it.
            model.Extrusion({{-0.48f, 0.66f},
                             {-0.2f, 0.78f},
                             {0.2f, 0.78f},
                             {0.48f, 0.66f},
                             {0.28f, 0.9f},
                             {0, 0.98f},
                             {-0.28f, 0.9f}},
                            0.13f, kSteel);
            break;
        case ToolType::Axe:
            AddHandle(model, 0.95f, kOrange);
            model.Extrusion({{-0.12f, 0.7f}, {0.1f, 0.7f}, {0.27f, 0.58f}, {0.27f, 1}, {0.1f, 0.9f}, {-0.12f, 0.9f}},
                            0.13f, kTomato);
            // Shares the corners at x 0.27 with the head, so no gap opens, and is thinner, like a
            // cutting edge.
            model.Extrusion({{0.27f, 0.58f}, {0.35f, 0.53f}, {0.42f, 0.79f}, {0.35f, 1.04f}, {0.27f, 1}}, 0.08f, kSnow);
            break;
        case ToolType::Spanner:
            model.Rod({0, 0.08f, 0}, {0, 0.62f, 0}, 0.08f, kSun, 6);
            // The two points at y 0.78 lie below the tips at 1.02 and form the open jaw, 0.2 wide
            // and 0.24 deep.
            model.Extrusion({{-0.1f, 0.56f},
                             {0.1f, 0.56f},
                             {0.25f, 0.7f},
                             {0.25f, 0.88f},
                             {0.11f, 1.02f},
                             {0.1f, 0.78f},
                             {-0.1f, 0.78f},
                             {-0.11f, 1.02f},
                             {-0.25f, 0.88f},
                             {-0.25f, 0.7f}},
                            0.12f, kSun);
            break;
        case ToolType::Chisel:
            model.Rod({0, 0.11f, 0}, {0, 0.38f, 0}, 0.11f, kGrape);
            model.Cylinder(0.12f, 0.07f, kOrange, 8).At({0, 0.47f, 0});
            model.Extrusion({{-0.05f, 0.5f}, {0.05f, 0.5f}, {0.12f, 0.68f}, {0.12f, 1}, {-0.12f, 1}, {-0.12f, 0.68f}},
                            0.06f, kSteel);
            break;
        case ToolType::ChainSaw:
            model.Box({0.36f, 0.36f, 0.22f}, kOrange, 0.06f).At({0, 0.24f, 0});
            model.Torus(0.14f, 0.035f, kSlate, 8).Turned({90, 0, 0}).At({0, 0.1f, 0});
            model.Extrusion({{-0.1f, 0.4f}, {0.1f, 0.4f}, {0.1f, 0.92f}, {0, 1}, {-0.1f, 0.92f}}, 0.06f, kSteel);
            // Gives y 0.46, 0.58, 0.7 and 0.82, so four teeth, and mirroring puts four more on the
            // other side.
            for (float y = 0.46f; y < 0.9f; y += 0.12f) {
                model.Extrusion({{0.1f, y}, {0.18f, y + 0.03f}, {0.1f, y + 0.11f}}, 0.04f, kSlate).Mirrored();
            }
            break;
        case ToolType::None: break;
    }
    return model;
}

Sprite ToolPicture(ToolType tool) {
    // Looking up a missing tool inserts an empty sprite, which the test below takes as not yet
    // drawn.
    Sprite& picture = (*pictures)[tool];
    if (!picture) {
        Model posed;
        // Lowered by about half its length first, so that it tilts about its middle and stays
        // centred in the frame.
        posed.Add(ToolModel(tool)).At({0, -0.53f, 0}).Turned({0, 0, -35});
        picture = Portrait(posed, {-0.62f, -0.62f, 1.24f, 1.24f}, 64, 2);
    }
    return picture;
}

const char* ToolWord(ToolType tool) {
    constexpr const char* kWords[] = {"", "Hammer", "Shovel", "Pickaxe", "Axe", "Spanner", "Chisel", "Saw"};
    // The words must follow the enum's numeric order, and a newly named tool needs a word here, or
    // the index would pass the end. Values that are not named give an empty word.
    return IsNamed(tool) ? kWords[static_cast<int>(tool)] : "";
}

}  // namespace tk::scenes
