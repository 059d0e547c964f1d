#include "playtest/Pupil.h"

#include "race/pickups/Wares.h"

namespace tk::playtest {
namespace {

namespace circuit = scenes::circuit;

constexpr float kReadingDistance = 56;

}  // namespace

void Pupil::LookAround(const SceneObject& sphere) {
    quiz = sphere.Get<race::QuestionsManagerLevel1>();
    quiz->onAnswered.Add([this](bool right) { errs = errs && right; });
    treats.clear();
    for (const auto* coin : sphere.scene().FindAll<race::Money>(Inactive::Include)) {
        treats.emplace_back(coin->object());
    }
    for (const auto* item : sphere.scene().FindAll<race::Item>(Inactive::Include)) {
        if (item->type == "wheels") treats.emplace_back(item->object());
    }
}

std::optional<circuit::Spot> Pupil::NextGoal(const SceneObject& sphere, float distance) {
    if (!quiz) LookAround(sphere);

    std::optional<circuit::Spot> nearest;
    const auto notice = [&](const SceneObject& object) {
        if (!object.IsActive()) return;
        const circuit::Spot spot = circuit::Locate(object.transform.Position());
        const bool seen = spot.distance > distance && spot.distance < distance + kReadingDistance;
        if (seen && (!nearest || spot.distance < nearest->distance)) nearest = spot;
    };
    const auto consider = [&](const race::Choices& answers, const auto& wanted) {
        for (const auto& answer : answers) {
            if (wanted(*answer)) notice(answer->object());
        }
    };

    for (const auto& treat : treats) notice(*treat);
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
    return nearest;
}

}  // namespace tk::playtest
