#pragma once

#include "platform/room/RoomListener.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "race/protocol/RaceProperties.h"
#include "scenes/look/Palette.h"

namespace tk::scenes {

struct RoleLook {
    race::PlayerType role;
    const char* icon;
    const char* duty;
    Color color;
};

/// In the order of `PlayerType`.
constexpr RoleLook kRoleLooks[] = {
    {race::PlayerType::Host, "👑", "Make a room", palette::kOrange},
    {race::PlayerType::Player, "🏎", "Join and race", palette::kOcean},
    {race::PlayerType::Spectator, "🤖", "Watch and help", palette::kGrape},
};

/// Shows who is in the room, one badge each on its own rectangle, and whose turn it is to start.
class Roster : public RoomListener {
public:
    Ref<Image> startButton;
    Ref<Label> startHint;

private:
    void OnEnable() override { Show(); }
    void OnPlayerEntered(const RoomPlayer&) override { Show(); }
    void OnPlayerLeft(const RoomPlayer&) override { Show(); }
    void OnPlayerPropertiesChanged(const RoomPlayer&, const Properties&) override { Show(); }

    void Show();
};

}  // namespace tk::scenes
