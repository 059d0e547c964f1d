#pragma once

#include "platform/room/RoomListener.h"
#include "race/protocol/RaceEvents.h"

namespace tk::spectator {

/// Sends the pose of the map's root to the room's other devices.
class MapTransformSender : public Component {
public:
    static constexpr auto MapTransformEventCode = race::MapTransformEventCode;

    std::string channelId = "ARMap_1";
    Ref<Transform> source;
    bool sendContinuously = true;
    float sendRate = 15;  ///< a second; at least 1
    bool sendScale = true;
    bool cacheLastPose = true;  ///< for whoever joins later
    bool useUnreliable = true;
    bool logBasic = true, verbose = false;

    void ForceSendOnce();

private:
    static constexpr std::string_view TAG = "[MapTransformSender]";

    void Start() override;
    void Update() override;
    void Send(std::string_view reason);

    float _timer = 0;
    int _sentCount = 0;
};

/// Gives `target` each map pose that arrives on its channel.
class MapTransformReceiver : public RoomListener {
public:
    static constexpr auto MapTransformEventCode = race::MapTransformEventCode;

    std::string channelId = "ARMap_1";
    Ref<Transform> target;
    bool applyScale = true;
    bool logBasic = true, verbose = false;

private:
    static constexpr std::string_view TAG = "[MapTransformReceiver]";

    void OnEnable() override;
    void OnDisable() override;
    void OnEvent(const RoomEvent& event) override;
    /// Whether the event is a map pose on our channel; with `verbose`, says why not.
    bool IsOurs(const RoomEvent& event) const;

    int _recvCount = 0;
};

}  // namespace tk::spectator
