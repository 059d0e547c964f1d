/*
 * Runs a counting quiz from trigger events: the start line deals numbers to the gates, a zone
 * trigger sets the place to return to, a target sets the number to find, and an answer is compared
 * with it. goodAnswer and spawn carry that state from one trigger to the next. A wrong answer
 * starts a routine, and while its handle is live targets and answers are ignored.
 */
#include "race/learning/QuestionsManagerLevel1.h"

#include <numeric>

#include "platform/device/Parse.h"
#include "platform/physics/Collider.h"
#include "race/kart/KartController.h"

namespace tk::race {
namespace {

// Swaps a random entry to the back and pops it, so a number cannot be drawn twice: from {1, 2, 3},
// index 0 gives 1 and leaves {3, 2}. The list must not be empty.
int DrawFrom(std::vector<int>& free) {
    std::swap(free[Rng().Index(free.size())], free.back());
    const int drawn = free.back();
    free.pop_back();
    return drawn;
}

}  // namespace

void QuestionsManagerLevel1::OnTriggerEnter(Collider& other) {
    if (other.HasTag("start")) AssignNumbers();
    if (other.HasTag("startQuestionZone")) EnterZone(other.object().name);

    const Choice* choice = puttingBack ? nullptr : Choice::Of(other);
    if (choice && other.HasTag("target")) ChooseTarget(*choice);
    if (choice && other.HasTag("answers")) Answer(*choice);
}

void QuestionsManagerLevel1::AssignNumbers() {
    Log("nb questions zone : {}", questions.size());
    for (const QuestionGroup& group : questions) Fill(group, false);
    for (const QuestionGroup& group : lastZone) Fill(group, true);
}

void QuestionsManagerLevel1::Fill(const QuestionGroup& group, bool choicesArePictures) {
    // The loop below draws at most one number per turn from each list, so this check keeps
    // DrawFrom off an empty one. With three gates in each row and a maximum of 3, both rows hold 1
    // to 3 in their own order.
    if (std::ssize(group.choices) > maxNumberToLearn) {
        return LogError("[QuestionsManagerLevel1] maxNumberToLearn is {}, too few numbers for a group of {}.",
                        maxNumberToLearn, group.choices.size());
    }
    std::vector<int> forAnswers(maxNumberToLearn);
    std::iota(forAnswers.begin(), forAnswers.end(), 1);
    std::vector<int> forChoices = forAnswers;
    for (std::size_t j = 0; j < group.choices.size(); ++j) {
        if (j < group.answers.size()) Show(group.answers[j], DrawFrom(forAnswers), !choicesArePictures);
        Show(group.choices[j], DrawFrom(forChoices), choicesArePictures);
    }
}

void QuestionsManagerLevel1::EnterZone(const std::string& name) {
    // A name that is not a number becomes 0 and is refused like any zone outside the lists, and
    // spawn keeps its last value. The shorter list sets the limit because PutBack reads both.
    const int zone = ParseNumber<int>(name).value_or(0);
    if (zone < 1 || zone > std::min(std::ssize(spawnPoints), std::ssize(rotation))) {
        return LogError("[QuestionsManagerLevel1] There is no quiz zone \"{}\".", name);
    }
    spawn = zone;
}

void QuestionsManagerLevel1::ChooseTarget(const Choice& target) {
    PlayOn(audioNumbers, ForNumber(numbers, target.number));
    goodAnswer = target.number;
    Play(explosion);
    onTargetChosen.Fire(target);
}

void QuestionsManagerLevel1::Answer(const Choice& answer) {
    const bool right = answer.number == goodAnswer;
    right ? Praise(answer) : Play(sad);
    // While spawn is 0 no zone has been entered, so there is no place to put the kart back to.
    if (!right && spawn != 0) puttingBack = StartRoutine(PutBack(spawn));
    onAnswered.Fire(right);
}

Routine QuestionsManagerLevel1::PutBack(int zone) {
    const Ref<KartController> kart = scene().Find<KartController>();
    const Ref<RigidBody> body = object().Get<RigidBody>();
    if (!kart || !body) co_return;
    kart->canMove = false;
    transform().SetPosition(ForNumber(spawnPoints, zone) + kUp);
    body->isKinematic = true;
    body->velocity = {};
    co_await Seconds(0.01f);

    const int yaw = ForNumber(rotation, zone);
    Log("rotation y : {}", yaw);
    kart->transform().SetLocalEuler({0, static_cast<float>(yaw), 0});
    co_await Seconds(2);

    body->isKinematic = false;
    kart->canMove = true;
    Log("rotation done");
}

}  // namespace tk::race
