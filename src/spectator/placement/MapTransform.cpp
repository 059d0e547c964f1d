#include "spectator/placement/MapTransform.h"

namespace tk::spectator {
namespace {

std::string ToText(Vec3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

std::string Describe(const race::MapPose& pose) {
    return fmt::format("channel='{}', pos={}, rotEuler={}{}", pose.channel, ToText(pose.position),
                       ToText(pose.rotation.ToEuler()), pose.scale ? " scale=" + ToText(*pose.scale) : "");
}

}  // namespace

void MapTransformSender::ForceSendOnce() {
    if (const auto hindrance = Hindrance(); !hindrance.empty()) {
        return LogWarning("{} ForceSendOnce skipped — {}", TAG, hindrance);
    }
    Send("ForceSendOnce");
}

void MapTransformSender::Start() {
    if (logBasic) {
        Log("{} Start | channel='{}', inRoom={}, sendRate={}, sendScale={}, cacheLastPose={}, unreliable={}, "
            "sendContinuously={}",
            TAG, channelId, BoolText(Room().InRoom()), sendRate, BoolText(sendScale), BoolText(cacheLastPose),
            BoolText(useUnreliable), BoolText(sendContinuously));
    }
    if (!source) LogWarning("{} No 'source' assigned. Assign your AR map root transform.", TAG);
    if (channelId.empty()) LogWarning("{} channelId is empty — set it to match receiver.", TAG);
}

void MapTransformSender::Update() {
    if (!sendContinuously) return;
    if (const auto hindrance = Hindrance(); !hindrance.empty()) {
        if (verbose) Log("{} Skipping send — {}", TAG, hindrance);
        return;
    }
    const float interval = 1 / std::max(sendRate, 1.0f);
    _timer += FrameTime();
    if (_timer >= interval) {
        _timer = 0;
        Send("Periodic");
    } else if (verbose) {
        Log("{} Throttle: {:.3f}/{:.3f}s", TAG, _timer, interval);
    }
}

std::string_view MapTransformSender::Hindrance() const {
    if (!Room().InRoom()) return "not in room.";
    return !source || channelId.empty() ? "missing source or channelId." : "";
}

void MapTransformSender::Send(std::string_view reason) {
    race::MapPose pose{channelId, source->Position(), source->Rotation()};
    if (sendScale) pose.scale = source->LocalScale();
    Room().Raise(pose, race::MapPose::Options(useUnreliable, cacheLastPose));
    ++_sentCount;
    if (logBasic) Log("{} Sent #{} ({}) | {}", TAG, _sentCount, reason, Describe(pose));
}

void MapTransformReceiver::OnEnable() {
    if (logBasic) {
        Log("{} Enabled | channel='{}', inRoom={}, applyScale={}", TAG, channelId, BoolText(Room().InRoom()),
            BoolText(applyScale));
    }
    if (!target) LogWarning("{} No 'target' assigned. Assign your Game map root transform.", TAG);
    if (channelId.empty()) LogWarning("{} channelId is empty — set it to match sender.", TAG);
}

void MapTransformReceiver::OnDisable() {
    if (verbose) Log("{} Disabled", TAG);
}

void MapTransformReceiver::OnEvent(const RoomEvent& event) {
    if (const std::string reason = ReasonToIgnore(event); !reason.empty()) {
        if (verbose) Log("{} {}", TAG, reason);
        return;
    }
    if (!target) return LogWarning("{} No target assigned; cannot apply pose for channel '{}'.", TAG, channelId);
    auto pose = event.As<race::MapPose>();
    if (!pose) return;
    if (!applyScale) pose->scale.reset();
    target->SetPose({pose->position, pose->rotation});
    if (pose->scale) target->SetLocalScale(*pose->scale);
    ++_recvCount;
    if (logBasic) Log("{} Recv #{} | {}", TAG, _recvCount, Describe(*pose));
}

std::string MapTransformReceiver::ReasonToIgnore(const RoomEvent& event) const {
    if (event.code != MapTransformEventCode) return fmt::format("Ignored event code {}", event.code);
    const auto* values = std::get_if<Values>(&event.payload.held);
    if (!values) return "CustomData not object[]";
    if (values->size() < 3) return fmt::format("Bad payload length {}", values->size());
    const auto channel = values->front().As<std::string>();
    return channel == channelId ? ""
                                : fmt::format("Channel mismatch: got '{}', need '{}'", channel.value_or(""), channelId);
}

}  // namespace tk::spectator
