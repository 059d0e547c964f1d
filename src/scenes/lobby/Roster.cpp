/*
 * Redraws the whole roster from the room's current player list, with nothing carried over from the
 * last drawing. Show clears the old badges, fits a grid to the number of players and has AddBadge
 * fill each cell.
 */
#include "scenes/lobby/Roster.h"

#include "scenes/look/Ui.h"

namespace tk::scenes {
namespace {

constexpr int kColumns = 4;

void AddBadge(SceneObject& parent, const RoomPlayer& player, const Place& place) {
    // A player without a readable type counts as 1, a Player. The clamp keeps a number such as 7
    // inside the table, as 2.
    const int type = race::WholeNumber(race::JoinedType(player)).value_or(1);
    const RoleLook& look = kRoleLooks[std::clamp(type, 0, 2)];
    Image& badge = AddTile(parent, "Badge", place, palette::Lighter(look.color, 0.55f));
    if (player.actor == Room().LocalActor()) badge.plate.borderColor = look.color;

    const std::string name = race::ShownName(player, race::DisplayName(player, race::NameOf(look.role)));
    // A tall badge has its icon above the name, a low one has it to the left.
    if (place.size.y > 90) {
        AddIcon(badge.object(), look.icon, Stretched(8, 46, 8, 8));
        AddLabel(badge.object(), name, {kBottom, {0, 29}, {place.size.x - 16, 34}}, 26);
    } else {
        AddIcon(badge.object(), look.icon, {kLeftEdge, {26, 2}, {30, 30}});
        AddLabel(badge.object(), name, Stretched(46, 5, 8, 2), 22, TextAlign::Left);
    }
}

}  // namespace

void Roster::Show() {
    for (SceneObject* badge : object().Children()) {
        badge->SetActive(false);
        badge->Destroy();
    }
    const int count = static_cast<int>(Room().Players().size());
    // Rounds up, so 5 players take 2 rows. An empty room still counts one row, which keeps the
    // division below from dividing by zero.
    const int rows = std::max((count + kColumns - 1) / kColumns, 1);
    const Vec2 area = RectTransform::Of(object()).Size();
    const Vec2 cell{area.x / kColumns, std::min(area.y / rows, 160.0f)};
    for (int i = 0; i < count; ++i) {
        const int row = i / kColumns, inRow = std::min(count - row * kColumns, kColumns);
        // Centres each row by the badges it really holds: the fifth of 5 players is alone in its
        // row and gets x = 0.
        const Vec2 offset{(i % kColumns - (inRow - 1) / 2.0f) * cell.x, ((rows - 1) / 2.0f - row) * cell.y};
        AddBadge(object(), Room().Players()[i], {kMiddle, offset, cell - Vec2{10, 6}});
    }

    const bool leads = Room().IsMaster();
    startButton->color = leads ? palette::kLeaf : palette::kStone;
    startHint->text = leads ? "Is everybody here? Then press Start!" : "Waiting for the host to start the race...";
}

}  // namespace tk::scenes
