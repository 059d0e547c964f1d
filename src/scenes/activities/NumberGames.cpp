/*
 * Builds three number games on the race track and wires them to one reminder card on the screen.
 * AddNumberGames makes the shared kit and the card first, because the kit creates the game
 * components and the games' callbacks write to the card. AddQuiz, AddPickAll and AddTableQuestions
 * then place zones, gates and bubbles by their distance along the track and hand them to those
 * components. From then on control runs through callbacks: a game reports what it asks or how the
 * child answered, and the card changes its text.
 */
#include "race/learning/QuestionAsker.h"
#include "race/learning/QuestionPickAllNumber.h"
#include "race/learning/QuestionsManagerLevel1.h"
#include "scenes/activities/AnswerSigns.h"
#include "scenes/activities/Course.h"
#include "scenes/race/TrackZones.h"

namespace tk::scenes {
namespace {

using namespace palette;
using namespace race;

// The kit's apple pictures are made for kPickAllNumbers and shared by all three games, so keep
// kQuizNumbers no larger than that.
constexpr int kQuizNumbers = 3, kPickAllNumbers = 5;
constexpr float kBubbleOffset = 4.4f;

/// Distances along the track. The quiz stands here on the first lap, and questions from the table on the second.
struct QuizPlace {
    // Distances grow in this order, as a kart meets them: 118 starts the question, 145 shows the
    // targets, 201 the answers. The second lap uses start and answers and has no use for targets.
    float start, targets, answers;
};
// Order matters: AddQuiz puts the first place into questions and whatever follows into lastZone.
constexpr QuizPlace kQuizPlaces[] = {{118, 145, 201}, {218, 247, 304}};

/// Keeps what is being asked on the screen, for those who did not catch it.
class Reminder : public Component {
public:
    Ref<Label> label;
    /// Other large numerals, which a child would take for the one to find. They are not drawn meanwhile.
    std::vector<Ref<RectTransform>> distractions;

    // The pending Hide is cancelled first, so a new text gets its full time. A text said at 0 s
    // would hide the card at 8 s; if another comes at 6 s, the card now stays until 14 s.
    void Say(std::string text, float seconds = 8) {
        label->text = std::move(text);
        card().SetActive(true);
        CancelCall();
        CallAfter("Hide", seconds, [this] { card().SetActive(false); });
    }
    void Judge(bool right) { right ? Say("⭐ Well done! ⭐", 1) : Say("💪 Try again!", 2); }

private:
    void LateUpdate() override {
        // Written every frame in both directions, so the numerals come back by themselves once the
        // card hides, and a drawnScale set elsewhere is overwritten. The objects stay active, and
        // their own scripts run on. This component sits on the HUD and not on the card, so hiding
        // the card does not stop it.
        for (const auto& numeral : distractions) numeral->drawnScale = card().IsActiveSelf() ? Vec2{} : Vec2{1, 1};
    }
    // The card is the label's parent, so label must be set before anything is said.
    SceneObject& card() const { return *label->object().Parent(); }
};

Reminder& AddReminder(const Course& course) {
    auto& reminder = course.set.hud.Add<Reminder>();
    reminder.label = AddMessage(course.set.hud, "Reminder", "", "", {kTop, {-22, -62}, {510, 92}});
    reminder.label->style.size = 44;
    reminder.label->object().Parent()->SetActive(false);
    return reminder;
}

// Apples(3) gives three apples in a row; zero or less gives an empty text.
std::string Apples(int count) {
    std::string apples;
    for (int i = 0; i < count; ++i) apples += "🍎";
    return apples;
}

/// Gives the three games one voice and the same praise.
class GameKit {
public:
    // The bursts are created here once, so the games share them. The kit keeps references into the
    // course and must not outlive it.
    explicit GameKit(const Course& course)
        : sphere(course.sphere),
          set(course.set),
          happy(course.AddBurst(kSnow, "⭐")),
          sad(course.AddBurst(kSnow, "💧")),
          explosion(course.AddBurst(kPink)) {}

    // Works for any component that has these fields. What differs between the games is left for
    // the caller to fill in.
    template <class Game>
    Game& Add() const {
        auto& game = sphere.Add<Game>();
        game.numbersQuantity = apples;
        game.numbers = SpokenNumbers();
        game.kartAnimator = set.kart.controller.Player;
        game.audioGameplay = set.flow.audioSourceGameplay;
        game.audioNumbers = set.flow.audioSourceNumber;
        game.woohoo = Speech("woohoo");
        game.happy = happy;
        game.sad = sad;
        game.explosion = explosion;
        return game;
    }

private:
    SceneObject& sphere;
    const RaceSet& set;
    ParticleSystem &happy, &sad, &explosion;
    std::vector<Sprite> apples = ApplePictures(kPickAllNumbers);
};

// The quiz is switched off for good in the tunnel, so its gates stand on the first lap only, and before the tunnel.
void AddQuiz(const Course& course, QuestionsManagerLevel1& quiz, Reminder& reminder) {
    quiz.maxNumberToLearn = kQuizNumbers;
    for (const auto& [start, targets, answers] : kQuizPlaces) {
        SceneObject& zone = course.Spot(course.OnLap(1), "Quiz", targets, answers);
        // The respawn point lies 3 past the start, so 118 gives 121, while the heading is taken at
        // the start itself and rounded to whole degrees. Both lists grow together, so one index
        // fits both.
        quiz.spawnPoints.push_back(circuit::At(start + 3, 0, 0.3f).position);
        quiz.rotation.push_back(RoundToInt(circuit::Heading(start)));
        // The zone is named after the list's size, so the spawn point must be added first: the
        // zones become "1" and "2".
        AddZone(zone, std::to_string(quiz.spawnPoints.size()), "startQuestionZone", start);
        (quiz.questions.empty() ? quiz.questions : quiz.lastZone)
            .push_back({AddGateRow(zone, "target", targets, kOcean), AddGateRow(zone, "answers", answers, kOrange)});
    }
    quiz.onTargetChosen.Add(reminder, [&reminder](const Choice& target) {
        // The card repeats the form the child saw: a target of 2 shown as a picture reads as two
        // apples, otherwise as the numeral 2.
        const bool isPicture = target.img->IsEnabled();
        reminder.Say(isPicture ? Apples(target.number) + " = ❓" : fmt::format("{} = ❓ 🍎", target.number));
    });
    // After a wrong answer, the right gate twinkles.
    const auto needsHelp = std::make_shared<bool>(false);
    // The flag is shared through a pointer because both callbacks outlive this function. It is
    // read when the next target is chosen, so the help comes with the next try and not at the
    // moment of the mistake.
    quiz.onTargetChosen.Add(quiz, [needsHelp](const Choice& target) {
        for (Choice* gate : target.object().Parent()->GetAllInChildren<Choice>()) {
            // Sets every gate under the same parent, which also puts out a twinkle left from
            // before. After a mistake, target 2 lights just the gate tagged "answers" that carries
            // 2.
            gate->particles->SetActive(*needsHelp && gate->object().tag == "answers" && gate->number == target.number);
        }
    });
    quiz.onAnswered.Add(reminder, [&reminder, &quiz, needsHelp](bool right) {
        *needsHelp = !right;
        reminder.Judge(right);
        if (!right) PlayOn(quiz.audioGameplay, Speech("try-again"));
    });
}

void AddPickAll(const Course& course, QuestionPickAllNumber& pickAll, Reminder& reminder) {
    SceneObject& world = course.set.world;
    pickAll.maxNumberToLearn = kPickAllNumbers;
    pickAll.titleQuestion = Speech("pick-every");
    pickAll.dontGiveUp = Speech("try-again");
    pickAll.onAsked.Add(
        reminder, [&reminder](int number) { reminder.Say(fmt::format("Catch every {}  {}", number, Apples(number))); });

    // One bubble stands 4.4 to the left of the middle and one 4.4 to the right, both under one
    // spot.
    const auto addPair = [&](float distance, Color color) {
        SceneObject& spot = course.Spot(world, "PickAll", distance, distance);
        return Choices{AddAnswerBubble(spot, "pickAll", distance, -kBubbleOffset, color),
                       AddAnswerBubble(spot, "pickAll", distance, kBubbleOffset, color)};
    };
    AddZone(world, "Underwater", "startPickAll", circuit::kTunnel.from - 14);
    for (const float distance : {535.0f, 575.0f, 615.0f}) {
        // The tunnel takes one flat list, so three pairs become six entries. The turns below keep
        // their pairs together, as four entries.
        std::ranges::copy(addPair(distance, kPink), std::back_inserter(pickAll.numbersTunnel));
    }
    AddZone(world, "STurns", "startPickAll", circuit::kTurns.from - 8);
    for (const float distance : {800.0f, 835.0f, 925.0f, 958.0f})
        pickAll.numbersTurns.push_back({addPair(distance, kGrape)});
}

void AddQuestion(const Course& course, SceneObject& parent, QuestionManager& manager, float asked, float answered) {
    SceneObject& zone = course.Spot(parent, "Question", answered, answered);
    // The Question sits on the zone where it is asked, while its gates stand further on, at the
    // distance where it is answered.
    auto& question = AddZone(zone, "Ask", "question", asked).Add<Question>();
    question.answers = AddGateRow(zone, "questionAnswer", answered, kGrape);
    manager.questionsZone.emplace_back(question);
}

/// On the hills the easy level has numbers to recognise, and the medium one a question.
void AddTableQuestions(const Course& course, QuestionAsker& asker, Reminder& reminder) {
    const RaceSet& set = course.set;
    auto& manager = set.world.Add<QuestionManager>();
    manager.numbers_audios = SpokenNumbers();
    for (const char* part : {"pick-the-number", "which-is-missing", "which-number-is", "which-comes-next",
                             "how-many-hearts", "fill-the-gap", "one-more-than", "one-less-than"}) {
        manager.audios.push_back(Speech(part));
    }
    set.kart.moving.questionManager = manager;

    SceneObject& questions = course.OnLap(2).CreateChild("LevelQuestions");
    // Starts hidden; the race flow gets the object in levelQuestions.
    questions.SetActive(false);
    set.flow.levelQuestions = {questions};
    for (const QuizPlace& place : kQuizPlaces) AddQuestion(course, questions, manager, place.start, place.answers);

    SceneObject &easy = set.world.CreateChild("EasyHills"), &medium = set.world.CreateChild("MediumHills");
    AddQuestion(course, medium, manager, circuit::kHills.from - 4, 1098);
    for (const float distance : {1036.0f, 1064.0f, 1092.0f}) {
        SceneObject& spot = course.Spot(easy, "Sign", distance, distance);
        manager.numberGO.emplace_back(AddAnswerBubble(spot, "recognize", distance, 0, kTeal).object());
    }

    // The level is read when the racer's view appears, not while the scene is built. Level 0 shows
    // the easy hills, any other level the medium ones, and the new questions are set after that
    // choice.
    WhenShown(set.racerView, [&manager, &flow = set.flow, &easy, &medium] {
        easy.SetActive(flow.level == 0);
        medium.SetActive(flow.level != 0);
        manager.setNewQuestions();
        manager.setRecognizeNumbers();
    });
    WhenShown(course.OnLap(2), [&moving = set.kart.moving] { moving.setQuestionsLevel(); });

    asker.dontGiveUp = Speech("try-again");
    asker.onAsked.Add(reminder, [&reminder](const Question& question) { reminder.Say(question.getQuestionTitle()); });
    asker.onAnswered.Add(reminder,
                         [&reminder](bool right) { right ? reminder.Judge(true) : reminder.Say("💪 Next time!", 1); });
}

}  // namespace

void AddNumberGames(const Course& course, const RacerAlerts& alerts) {
    const GameKit kit(course);
    Reminder& reminder = AddReminder(course);
    reminder.distractions = {RectTransform::Of(alerts.portal), RectTransform::Of(alerts.fallingNumbers)};
    AddQuiz(course, kit.Add<QuestionsManagerLevel1>(), reminder);
    AddPickAll(course, kit.Add<QuestionPickAllNumber>(), reminder);
    AddTableQuestions(course, kit.Add<QuestionAsker>(), reminder);
}

}  // namespace tk::scenes
