/*
 * Follows one person from frame to frame and reshapes the findings into the graphs' results. The
 * tracker drops a person of too little confidence and blends the rest with the previous frame,
 * which it keeps in its smoothed form, so older frames fade out gradually. The From functions then
 * copy out what each graph reports and derive boxes from the landmarks.
 */
#include "platform/landmarks/Graphs.h"

namespace tk {
namespace {

constexpr float kNewShare = 0.6f;

void Smooth(LandmarkList& list, const LandmarkList& before) {
    for (std::size_t i = 0; i < std::min(list.size(), before.size()); ++i) {
        for (const auto axis : {&GraphLandmark::x, &GraphLandmark::y, &GraphLandmark::z}) {
            // Going from 0.5 to 1 gives 0.8. An axis missing in either list stays as it was just
            // seen.
            if (list[i].*axis && before[i].*axis) list[i].*axis = Lerp(*(before[i].*axis), *(list[i].*axis), kNewShare);
        }
    }
}

void Smooth(MaskImage& mask, const MaskImage& before) {
    // Masks of different sizes cannot be matched value by value, so the new one stays unsmoothed.
    if (mask.values.size() != before.values.size()) return;
    std::ranges::transform(before.values, mask.values, mask.values.begin(),
                           [](float old, float seen) { return Lerp(old, seen, kNewShare); });
}

/// The box around the landmarks that count, grown about its middle.
Rect BoxAround(const LandmarkList& list, float growth, bool (*counts)(std::size_t index)) {
    // Starts inside out, so that the first landmark that counts sets both corners. At least one
    // has to count for the box to mean anything.
    Vec3 min = kOne * 1e9f, max = -min;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!counts(i)) continue;
        const Vec3 point{list[i].x.value_or(0), list[i].y.value_or(0), 0};
        min = Min(min, point);
        max = Max(max, point);
    }
    // Keeps the middle in place: 0.4 to 0.6 grown by 3 has size 0.6 and corner (1 - 0.6) / 2 =
    // 0.2, so it reaches from 0.2 to 0.8.
    const Vec3 size = (max - min) * growth, corner = (min + max - size) / 2;
    return {corner.x, corner.y, size.x, size.y};
}

Sighting Mirrored(Sighting hand) {
    for (GraphLandmark& point : hand.normalized) {
        // Normalized points are mirrored about the picture's middle, 0.3 becoming 0.7, but world
        // points about 0, where only the sign changes.
        if (point.x) point.x = 1 - *point.x;
    }
    for (GraphLandmark& point : hand.world) {
        if (point.x) point.x = -*point.x;
    }
    return hand;
}

}  // namespace

const std::optional<Person>& PersonTracker::Follow(const CameraFrame& frame) {
    std::optional<Person> found = finder->Find(frame, {options.modelComplexity, options.enableSegmentation});
    // Who was there in the last frame is held to the tracking limit, a newcomer to the detection
    // limit.
    const float needed = last ? options.minTrackingConfidence : options.minDetectionConfidence;
    if (found && found->confidence < needed) found.reset();
    if (found && last && options.smoothLandmarks) {
        Smooth(found->body.normalized, last->body.normalized);
        Smooth(found->body.world, last->body.world);
    }
    if (found && last && options.smoothSegmentation && found->mask && last->mask) Smooth(*found->mask, *last->mask);
    // Storing an empty result as well means that one missed frame ends the tracking: the next
    // person has to pass the detection limit and is not blended with old data. The returned
    // reference shows the new result after the next call.
    return last = std::move(found);
}

PoseResult PoseResult::From(const Person& person) {
    if (!person.body) return {};
    const auto isFaceOrShoulder = [](std::size_t index) { return index <= 12; };
    return {{BoxAround(person.body.normalized, 1.25f, isFaceOrShoulder)}, person.body, person.mask};
}

HandsResult HandsResult::From(const Person& person) {
    // Picks 0, 1, 5, 9, 13 and 17.
    const auto isPalm = [](std::size_t index) { return index == 0 || index % 4 == 1; };
    // Present but empty when neither hand is seen.
    HandsResult result{.handedness = std::vector<std::string>{}};
    for (const auto& [label, seen] : {std::pair("Left", &person.leftHand), std::pair("Right", &person.rightHand)}) {
        if (!*seen) continue;
        // Refers into the vector of hands, so it must not be used past this round: adding the next
        // hand may move the elements. The boxes are built from the mirrored points and so match
        // the reported hand.
        const LandmarkList& points = result.hands.emplace_back(Mirrored(*seen)).normalized;
        result.handedness->emplace_back(label);
        result.palmDetections.push_back(BoxAround(points, 1, isPalm));
        result.handRectsFromPalmDetections.push_back(BoxAround(points, 3, isPalm));
        result.handRectsFromLandmarks.push_back(BoxAround(points, 1.3f, [](std::size_t) { return true; }));
    }
    return result;
}

HolisticResult HolisticResult::From(const Person& person) {
    return {person.body, person.leftHand, person.rightHand, person.mask};
}

}  // namespace tk
