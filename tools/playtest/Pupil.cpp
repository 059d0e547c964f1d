#include "playtest/Pupil.h"

#include "scenes/race/Circuit.h"

namespace tk::playtest {
namespace {

namespace circuit = scenes::circuit;

constexpr float kReadingDistance = 56;

}  // namespace

std::optional<float> Pupil::LaneFor(const SceneObject& sphere, float distance) {
    if (!quiz) {
        quiz = sphere.Get<race::QuestionsManagerLevel1>();
        if (!quiz) return std::nullopt;
        quiz->onAnswered.Add([this](bool right) { errs = errs && right; });
    }

    std::optional<circuit::Spot> nearest;
    const auto consider = [&](const race::Choices& answers, const auto& wanted) {
        for (const auto& answer : answers) {
            if (!answer->object().IsActive() || !wanted(*answer)) continue;
            const circuit::Spot spot = circuit::Locate(answer->transform().Position());
            const float limit = nearest ? nearest->distance : distance + kReadingDistance;
            if (spot.distance > distance && spot.distance < limit) nearest = spot;
        }
    };

    for (const auto* groups : {&quiz->questions, &quiz->lastZone}) {
        for (const race::QuestionGroup& group : *groups) {
            consider(group.answers,
                     [this](const race::Choice& gate) { return (gate.number == quiz->goodAnswer) != errs; });
        }
    }
    if (const auto* pickAll = sphere.Get<race::QuestionPickAllNumber>()) {
        const auto isAsked = [pickAll](const race::Choice& bubble) { return bubble.number == pickAll->target; };
        consider(pickAll->numbersTunnel, isAsked);
        for (const auto& [group] : pickAll->numbersTurns) consider(group, isAsked);
    }
    if (race::QuestionManager::instance) {
        for (const auto& zone : race::QuestionManager::instance->questionsZone) {
            consider(zone->answers, [](const race::Choice& gate) { return gate.isCorrectAnswer; });
        }
    }
    return nearest ? std::optional(nearest->lateral) : std::nullopt;
}

}  // namespace tk::playtest
