/*
 * Carries the pose of one transform from a device to the others in its room. The sender raises a
 * MapPose on a timer or on request; the receiver drops events that are not map poses on its
 * channel and gives the rest to its target. Both sides need the same channelId, and the sender
 * stays silent while its own is empty.
 */
#include "spectator/placement/MapTransform.h"

namespace tk::spectator {
namespace {

std::string ToText(Vec3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

std::string ScaleText(const race::MapPose& pose) { return pose.scale ? " scale=" + ToText(*pose.scale) : ""; }

}  // namespace

// Works whatever sendContinuously and sendRate say, and leaves the timer alone, so the next
// periodic send keeps its time. Refusals are logged as warnings here, since this runs on request
// and not every frame.
void MapTransformSender::ForceSendOnce() {
    if (!Room().InRoom()) return LogWarning("[MapTransformSender] ForceSendOnce skipped — not in room.");
    if (!source || channelId.empty())
        return LogWarning("[MapTransformSender] ForceSendOnce skipped — missing source or channelId.");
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
    if (channelId.empty()) LogWarning("[MapTransformSender] channelId is empty — set it to match receiver.");
}

void MapTransformSender::Update() {
    if (!sendContinuously) return;
    if (!Room().InRoom()) {
        if (verbose) Log("[MapTransformSender] Skipping send — not in room.");
        return;
    }
    if (!source || channelId.empty()) {
        if (verbose) Log("[MapTransformSender] Skipping send — missing source or channelId.");
        return;
    }
    // A rate below 1 counts as 1, so the interval is at most a second and zero cannot divide. The
    // default of 15 gives about 0.067 s.
    const float interval = 1 / std::max(sendRate, 1.0f);
    _timer += FrameTime();
    if (_timer >= interval) {
        // The excess over the interval is dropped, so sends fall on whole frames: with frames of
        // 0.02 s and a rate of 15, one goes out every fourth frame, or 12.5 a second.
        _timer = 0;
        Send("Periodic");
    } else if (verbose) {
        Log("{} Throttle: {:.3f}/{:.3f}s", TAG, _timer, interval);
    }
}

void MapTransformSender::Send(std::string_view reason) {
    // The source is not checked here; both callers have done so.
    race::MapPose pose{channelId, source->Position(), source->Rotation()};
    if (sendScale) pose.scale = source->LocalScale();
    Room().Raise(pose, race::MapPose::Options(useUnreliable, cacheLastPose));
    ++_sentCount;
    if (logBasic) {
        Log("{} Sent #{} ({}) | channel='{}', pos={}, rotEuler={}{}", TAG, _sentCount, reason, pose.channel,
            ToText(pose.position), ToText(pose.rotation.ToEuler()), ScaleText(pose));
    }
}

void MapTransformReceiver::OnEnable() {
    if (logBasic) {
        Log("{} Enabled | channel='{}', inRoom={}, applyScale={}", TAG, channelId, BoolText(Room().InRoom()),
            BoolText(applyScale));
    }
    if (!target) LogWarning("[MapTransformReceiver] No 'target' assigned. Assign your Game map root transform.");
    if (channelId.empty()) LogWarning("[MapTransformReceiver] channelId is empty — set it to match sender.");
}

void MapTransformReceiver::OnDisable() {
    if (verbose) Log("[MapTransformReceiver] Disabled");
}

void MapTransformReceiver::OnEvent(const RoomEvent& event) {
    if (!IsOurs(event)) return;
    // Checked after IsOurs, so the warning comes only for a pose that was meant for this receiver.
    if (!target) {
        return LogWarning("[MapTransformReceiver] No target assigned; cannot apply pose for channel '{}'.", channelId);
    }
    auto pose = event.As<race::MapPose>();
    if (!pose) return;
    // Dropping the scale here keeps it from both the target and the log line below.
    if (!applyScale) pose->scale.reset();
    target->SetPose({pose->position, pose->rotation});
    if (pose->scale) target->SetLocalScale(*pose->scale);
    ++_recvCount;
    if (logBasic) {
        Log("{} Recv #{} | channel='{}', pos={}, rotEuler={}{}", TAG, _recvCount, pose->channel, ToText(pose->position),
            ToText(pose->rotation.ToEuler()), ScaleText(*pose));
    }
}

bool MapTransformReceiver::IsOurs(const RoomEvent& event) const {
    const auto ignore = [this](const std::string& line) {
        if (verbose) Log("{}", line);
        return false;
    };
    if (event.code != MapTransformEventCode) return ignore(fmt::format("{} Ignored event code {}", TAG, event.code));
    const auto* values = std::get_if<Values>(&event.payload.held);
    if (!values) return ignore("[MapTransformReceiver] CustomData not object[]");
    // Channel, position and rotation are the least a pose holds; the scale may be absent.
    if (values->size() < 3) return ignore(fmt::format("{} Bad payload length {}", TAG, values->size()));
    const auto channel = values->front().As<std::string>();
    // A first value that is not text gives an empty optional, which differs from any channelId,
    // even an empty one.
    if (channel != channelId) {
        return ignore(fmt::format("[MapTransformReceiver] Channel mismatch: got '{}', need '{}'", channel.value_or(""),
                                  channelId));
    }
    return true;
}

}  // namespace tk::spectator
