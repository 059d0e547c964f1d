/*
 * Runs a game of picking the answers that match a called number. The "start" trigger draws one
 * number for the tunnel and one for the turns and fills both. A "startPickAll" trigger selects one
 * of the two by its object's name and calls it out, so it relies on "start" having come first.
 * "pickAll" answers are then compared with that target.
 */
#include "race/learning/QuestionPickAllNumber.h"

#include "platform/physics/Collider.h"

namespace tk::race {
namespace {

bool DrawPictureMode() {
    const bool pictures = Rng().Chance(0.5f);
    if (pictures) Log("type of choice image");
    return pictures;
}

}  // namespace

void QuestionPickAllNumber::OnTriggerEnter(Collider& other) {
    if (other.HasTag("start")) FillStretches();
    if (other.HasTag("startPickAll") && !isDetecting) Ask(other.object().name);
    if (const Choice* answer = Choice::Of(other); answer && other.HasTag("pickAll")) Answer(*answer);
}

void QuestionPickAllNumber::FillStretches() {
    // A limit of 1 still fills the tunnel, but the turns need a second number to serve as a wrong
    // answer.
    if (maxNumberToLearn >= 1) {
        nbPick1 = Rng().Between(1, maxNumberToLearn);
        Log("number to pick : {}", nbPick1);
        FillTunnel();
    }
    if (maxNumberToLearn < 2) {
        return LogError("[QuestionPickAllNumber] maxNumberToLearn is {}, too few numbers to choose from.",
                        maxNumberToLearn);
    }
    nbPick2 = Rng().Between(1, maxNumberToLearn);
    Log("number to pick : {}", nbPick2);
    FillTurns();
}

void QuestionPickAllNumber::FillTunnel() {
    const bool pictures = DrawPictureMode();
    bool shown = false;
    for (const auto& answer : numbersTunnel) {
        const int n = Rng().Between(1, maxNumberToLearn);
        Show(answer, n, pictures);
        shown = shown || n == nbPick1;
    }
    // Overwrites a random answer only if the draws missed the target, which may therefore also
    // appear several times.
    if (!shown && !numbersTunnel.empty()) Show(numbersTunnel[Rng().Index(numbersTunnel.size())], nbPick1, pictures);
}

void QuestionPickAllNumber::FillTurns() {
    const bool pictures = DrawPictureMode();
    for (const auto& [group] : numbersTurns) {
        for (const auto& answer : group) {
            const int drawn = Rng().Between(1, maxNumberToLearn - 1);
            // Skips the target without redrawing: with a limit of 5 and nbPick2 at 3, a drawn 2
            // stays 2, while 3 becomes 4. The target is placed after this loop, once in each
            // group.
            Show(answer, drawn < nbPick2 ? drawn : drawn + 1, pictures);
        }
        if (!group.empty()) Show(group[Rng().Index(group.size())], nbPick2, pictures);
    }
}

void QuestionPickAllNumber::Ask(const std::string& stretch) {
    isDetecting = true;
    // A name that matches neither stretch leaves the previous target in force.
    if (stretch == "Underwater") target = nbPick1;
    if (stretch == "STurns") target = nbPick2;
    PlayOn(audioGameplay, titleQuestion);
    // The number waits for the title to end. Until then isDetecting stays set, so another
    // "startPickAll" trigger is ignored.
    CallAfter("chooseNumber", titleQuestion.Length(), &QuestionPickAllNumber::chooseNumber);
    onAsked.Fire(target);
}

void QuestionPickAllNumber::chooseNumber() {
    PlayOn(audioNumbers, ForNumber(numbers, target));
    isDetecting = false;
}

void QuestionPickAllNumber::Answer(const Choice& answer) {
    if (answer.number == target) {
        Log("good answer choose");
        return Praise(answer);
    }
    Log("bad answer choose");
    Play(sad);
    PlayOn(audioGameplay, dontGiveUp);
}

}  // namespace tk::race
