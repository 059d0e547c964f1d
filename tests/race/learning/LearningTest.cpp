/*
 * Checks the number quizzes, the spoken questions and the story by letting hand-built objects
 * touch triggers. The fixture makes gates that carry a number, clips named after their number, and
 * a list of the clips that were started. A test wires these into one component, calls Meet to
 * stage a contact, runs the phone for as long as the reaction takes, and then compares gate
 * numbers, clip names, logged errors or the state of the kart. Where numbers are drawn at random,
 * the test repeats the draw many times and checks a rule that each draw has to meet.
 */
#include "race/flow/GameManager.h"
#include "race/learning/QuestionAsker.h"
#include "race/learning/QuestionManager.h"
#include "race/learning/QuestionPickAllNumber.h"
#include "race/learning/QuestionsManagerLevel1.h"
#include "race/learning/StoryAudio.h"
#include "support/Phone.h"
#include "support/Trigger.h"

namespace tk::race {
namespace {

using test::Meet;
using testing::Each;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

class LearningTest : public testing::Test {
protected:
    LearningTest() {
        // Subscribed in the constructor body, when all members, the phone included, have been
        // built.
        Audio::Current().onClipStarted.Add([this](const AudioClip& clip) { spoken.push_back(clip.Name()); });
    }

    // Builds gates whose number is read from their label. The default 9 lies outside the ranges
    // that the tests deal out, so a gate that still shows 9 was left alone.
    Choices Answers(int count, const char* tag = "answers", const char* text = "9") {
        Choices answers;
        for (int i = 0; i < count; ++i) {
            answers.emplace_back(phone.Add<Choice>([&](Choice& choice) {
                choice.object().tag = tag;
                choice.object().CreateChild("Numeral").Add<Label>().text = text;
                choice.img = choice.object().Add<SpriteRenderer>();
            }));
        }
        // Gives the new gates a chance to start before a test reads or replaces their numbers.
        phone.RunFrames();
        return answers;
    }
    static std::vector<int> NumbersOf(const Choices& answers) {
        std::vector<int> numbers;
        for (const auto& answer : answers) numbers.push_back(answer->number);
        return numbers;
    }
    // Counts from 1, so the clip for number n sits at index n - 1.
    static std::vector<AudioClip> Clips(int count) {
        std::vector<AudioClip> clips;
        for (int n = 1; n <= count; ++n) clips.push_back(AudioClip::Load(fmt::format("speech/{}", n)));
        return clips;
    }
    // The controller is disabled so that it does not drive the kart itself; the tests watch what
    // other components do to canMove and to the transform.
    KartController& AddKart() {
        return phone.Add<KartController>([](KartController& kart) {
            kart.object().tag = "kart";
            kart.canMove = true;
            kart.SetEnabled(false);
        });
    }

    // Declared above phone and therefore destroyed after it, so the callback that writes here
    // still has its list while the phone is torn down.
    std::vector<std::string> spoken;
    test::Phone phone;
};

TEST_F(LearningTest, TheQuizShowsEachNumberOnceAsANumeralAndOnceAsAPicture) {
    auto& quiz = phone.Add<QuestionsManagerLevel1>();
    // The second question has four gates in a row but three numbers to share out, so its gates
    // keep their 9. That costs one error for the question, not one for each row.
    quiz.questions = {{Answers(3), Answers(3)}, {Answers(4), Answers(4)}};
    quiz.lastZone = {{Answers(3), Answers(3)}};
    Meet(quiz, "start");

    // The last zone swaps the roles: there the choices are pictures and the answers numerals.
    for (const auto& [row, pictures] : {std::pair(quiz.questions[0].choices, false),
                                        {quiz.questions[0].answers, true},
                                        {quiz.lastZone[0].choices, true},
                                        {quiz.lastZone[0].answers, false}}) {
        EXPECT_THAT(NumbersOf(row), UnorderedElementsAre(1, 2, 3));
        EXPECT_EQ(row[0]->img->IsEnabled(), pictures);
        EXPECT_EQ(row[0]->txtZone->color.a, pictures ? 0 : 1);
    }
    EXPECT_THAT(NumbersOf(quiz.questions[1].answers), Each(9)) << "too few numbers for four gates";
    EXPECT_EQ(phone.CountLogged("error"), 1);
}

TEST_F(LearningTest, OnlyAReadableWrongAnswerPutsTheKartBackAndHoldsIt) {
    KartController& kart = AddKart();
    auto& quiz = phone.Add<QuestionsManagerLevel1>();
    auto& body = quiz.object().Add<RigidBody>();
    body.useGravity = false;
    quiz.spawnPoints = {{1, 0, 0}, {2, 0, 0}};
    quiz.rotation = {10, 90};
    // Zones count from 1 and there are two spawn points, so "2" picks the second while "0", "3"
    // and "two" are each logged. The bad names come last to show that they leave zone 2 in force.
    for (const char* name : {"2", "0", "3", "two"}) Meet(quiz, "startQuestionZone", name);
    EXPECT_EQ(phone.CountLogged("There is no quiz zone"), 3);

    // The target shows 4, which makes the later gate with 9 a wrong answer. Before that come a
    // gate whose label is no number and an object that has the tag but no Choice.
    Meet(quiz, Answers(1, "target", "4")[0]->object());
    Meet(quiz, Answers(1, "answers", "many")[0]->object());
    Meet(quiz, "answers", "bare");
    // Longer than a hold lasts, so a late reaction to the unreadable gates would show here as
    // well.
    phone.RunFor(2.2f);
    EXPECT_TRUE(kart.canMove) << "a gate with no number it can read does not hold the kart";
    EXPECT_THAT(quiz.transform().Position(), test::IsNear(Vec3{}, 1e-3f));

    Meet(quiz, Answers(1)[0]->object());
    phone.RunFor(1.9f);
    // One unit above the second spawn point, with the turn of 90 degrees taken from the second
    // entry of rotation.
    EXPECT_THAT(quiz.transform().Position(), test::IsNear(Vec3{2, 1, 0}, 1e-3f));
    EXPECT_NEAR(kart.transform().Euler().y, 90, 0.1f);
    EXPECT_TRUE(!kart.canMove && body.isKinematic);
    // Brings the time since the wrong answer to 2.2 s, so the hold must end between 1.9 s and
    // that.
    phone.RunFor(0.3f);
    EXPECT_TRUE(kart.canMove && !body.isKinematic);
}

TEST_F(LearningTest, TheNumberToPickIsInTheTunnelAndOnceInEachTurn) {
    auto& game = phone.Add<QuestionPickAllNumber>();
    game.numbersTunnel = Answers(2);
    game.numbersTurns = {{Answers(2)}, {Answers(3)}};
    // Picking needs at least two numbers. With a maximum of 0 or 1 the start logs one error and
    // leaves the gates at 9.
    for (const int most : {0, 1}) {
        game.maxNumberToLearn = most;
        Meet(game, "start");
        EXPECT_THAT(NumbersOf(game.numbersTurns[0].group), Each(9));
    }
    EXPECT_EQ(phone.CountLogged("error"), 2);

    for (int round = 0; round < 200; ++round) {
        // Runs the maximum through 2 to 6, 40 rounds each. The hardest case is a maximum of 2 with
        // three gates: if nbPick2 is 1, the group has to hold 1, 2 and 2, since the number to pick
        // may stand there once but the others may repeat.
        game.maxNumberToLearn = 2 + round % 5;
        Meet(game, "start");
        ASSERT_THAT(NumbersOf(game.numbersTunnel), testing::Contains(game.nbPick1));
        for (const auto& [group] : game.numbersTurns) {
            ASSERT_THAT(NumbersOf(group), testing::Contains(game.nbPick2).Times(1));
            ASSERT_THAT(NumbersOf(group), Each(testing::AllOf(testing::Ge(1), testing::Le(game.maxNumberToLearn))));
        }
    }
}

TEST_F(LearningTest, APickAllQuestionIsNotRestartedWhileItIsSpoken) {
    auto& game = phone.Add<QuestionPickAllNumber>();
    // One source serves both the question and the number, so the number has to wait for the
    // question to end.
    game.audioGameplay = game.audioNumbers = phone.Add<AudioSource>();
    game.titleQuestion = AudioClip::Load("speech/pick-every");
    game.numbers = Clips(3);
    game.nbPick1 = 2;
    game.nbPick2 = 3;

    Meet(game, "startPickAll", "Underwater");
    // Comes while the first question is being spoken and must be dropped, not queued. The same
    // contact 2 s later is accepted and asks for nbPick2, where "Underwater" asked for nbPick1.
    Meet(game, "startPickAll", "STurns");
    phone.RunFor(2);
    Meet(game, "startPickAll", "STurns");
    phone.RunFor(2);

    EXPECT_THAT(spoken, ElementsAre("speech/pick-every", "speech/2", "speech/pick-every", "speech/3"));
}

TEST_F(LearningTest, EveryQuestionOfTheTableHasOneRightGateAndIsSpokenAsWritten) {
    auto& manager = phone.Add<QuestionManager>();
    auto& zone = phone.Add<Question>();
    zone.answers = Answers(3);
    manager.questionsZone = {zone};
    for (const char* part : {"pick-the-number", "which-is-missing", "which-number-is", "which-comes-next",
                             "how-many-hearts", "fill-the-gap", "one-more-than", "one-less-than"}) {
        manager.audios.push_back(AudioClip::Load(std::string("speech/") + part));
    }
    manager.numbers_audios = Clips(10);

    // What a child hears follows from what the question says.
    const auto heard = [](const std::string& title) {
        // Each row whose words occur in the title adds its clips, in the order of the table, and
        // the number follows. A title with "one more than" that ends in " than 4 ?" gives
        // which-number-is, one-more-than and then speech/4.
        const std::pair<const char*, std::vector<std::string>> kinds[] = {
            {"Pick the number", {"pick-the-number"}},
            {"is missing", {"which-is-missing", "fill-the-gap"}},
            {"one more than", {"which-number-is", "one-more-than"}},
            {"one less than", {"which-number-is", "one-less-than"}},
            {"comes next", {"which-comes-next"}},
            {"How many hearts", {"how-many-hearts"}}};
        std::vector<std::string> clips;
        for (const auto& [words, parts] : kinds) {
            if (title.find(words) == std::string::npos) continue;
            for (const std::string& part : parts) clips.push_back("speech/" + part);
        }
        const char* names[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
        for (int n = 1; n <= 10; ++n) {
            // The quotes keep the "one" of "one more than" from counting as the number 1, and the
            // full ending keeps " than 10 ?" from matching 1.
            if (title.find(fmt::format("\"{}\"", names[n - 1])) != std::string::npos ||
                title.ends_with(fmt::format(" than {} ?", n))) {
                clips.push_back(fmt::format("speech/{}", n));
            }
        }
        return clips;
    };
    std::map<std::string, std::vector<AudioClip>> asked;
    // Questions are drawn at random, so it takes many rounds to see all 21 titles. If they were
    // equally likely, 400 independent draws would miss one less than once in ten million runs.
    for (int round = 0; round < 400; ++round) {
        manager.setNewQuestions();
        ASSERT_THAT(NumbersOf(zone.answers), testing::Contains(zone.goodAnswer).Times(1)) << zone.questionTitle;
        // The object listed as the right answer has to carry the right number too, as other code
        // finds the gate through this list.
        ASSERT_EQ(manager.goodAnswersObjects.at(0)->Get<Choice>()->number, zone.goodAnswer);
        asked[zone.questionTitle] = zone.audio;
    }
    EXPECT_EQ(asked.size(), 21u);
    for (const auto& [title, audio] : asked) {
        std::vector<std::string> names;
        for (const AudioClip& clip : audio) names.push_back(clip.Name());
        EXPECT_EQ(names, heard(title)) << title;
    }
}

TEST_F(LearningTest, ARightAnswerIsPraisedWithItsNumberAndAWrongOneEncouraged) {
    auto& asker = phone.Add<QuestionAsker>([](QuestionAsker& a) {
        a.audioGameplay = a.object().Add<AudioSource>();
        a.audioNumbers = a.object().Add<AudioSource>();
        a.numbers = Clips(10);
        a.woohoo = AudioClip::Load("speech/thats");
        a.dontGiveUp = AudioClip::Load("speech/coins");
        a.happy = a.object().CreateChild("Happy").Add<ParticleSystem>();
        a.sad = a.object().CreateChild("Sad").Add<ParticleSystem>();
    });
    std::vector<bool> answered;
    asker.onAnswered.Add([&](bool right) { answered.push_back(right); });
    const Choices gates = Answers(2, "questionAnswer");
    gates[0]->setCorrectAnswer(true);
    std::vector<std::pair<bool, bool>> bursts;  // happy, sad
    for (const auto& gate : gates) {
        Meet(asker, gate->object());
        phone.RunFrames();
        bursts.emplace_back(asker.happy->IsEmitting(), asker.sad->IsEmitting());
        // Stopped after each answer; otherwise the happy burst could still be running when the
        // wrong gate is checked.
        asker.happy->Stop();
        asker.sad->Stop();
    }
    EXPECT_THAT(answered, ElementsAre(true, false));
    EXPECT_THAT(bursts, ElementsAre(std::pair(true, false), std::pair(false, true)));
    // The right answer is followed by the number on its gate, 9, and the wrong one by no number.
    EXPECT_THAT(spoken, ElementsAre("speech/thats", "speech/9", "speech/coins"));

    // The mascot's reaction 0 is the small nod of a coin; a right answer gets one of the cheers.
    auto& mascot = *(asker.kartAnimator = phone.Add<Animator>([](Animator& a) {
        a.AddState(AnimationClip("idle").Loop());
        for (const char* state : {"nod", "cheer"}) {
            a.AddState(AnimationClip(state, 0.5f));
            a.AddExit(state, "idle");
        }
        for (int way = 0; way < 4; ++way) {
            a.AddTransition("idle", way == 0 ? "nod" : "cheer", {{"goodanswer", true}, {"anim", way}});
        }
    }));
    std::vector<std::string> reactions;
    // Repeated because the reaction may vary: if the nod came up one time in four, 24 answers
    // would miss it about once in a thousand runs.
    for (int answer = 0; answer < 24; ++answer) {
        Meet(asker, gates[0]->object());
        phone.RunFrames(2);
        reactions.push_back(mascot.CurrentState());
        // Outlasts the clip of 0.5 s, so the mascot is back in idle, the one state from which a
        // reaction can start.
        phone.RunFor(1.5f);
    }
    EXPECT_THAT(reactions, Each("cheer"));
}

TEST_F(LearningTest, OnlyATriggerTaggedQuestionThatCarriesOneIsAsked) {
    auto& asker = phone.Add<QuestionAsker>();
    std::vector<std::string> asked;
    asker.onAsked.Add([&](const Question& question) { asked.push_back(question.getQuestionTitle()); });
    // Both zones carry a Question and differ in their tag; the bare object further down has the
    // right tag but no Question. Each title repeats the tag, so the recorded list tells which zone
    // was asked.
    for (const char* tag : {"question", "answers"}) {
        auto& zone = phone.Add<Question>([&](Question& q) { q.object().tag = tag; });
        zone.setQuestionTitle(tag);
        Meet(asker, zone.object());
    }
    Meet(asker, "question", "Bare");
    EXPECT_THAT(asked, ElementsAre("question"));
}

TEST_F(LearningTest, CheeringEnlargesTheRightAnswerButNeverItsDefaultSize) {
    auto& flow = phone.Add<GameManager>();
    auto& manager = phone.Add<QuestionManager>();
    auto& zone = phone.Add<Question>();
    zone.answers = Answers(3);
    manager.questionsZone = {zone};
    manager.setNewQuestions();
    const Transform& right = manager.goodAnswersObjects.at(0)->transform;

    flow.UpdateCheerBar(0.5f);
    EXPECT_EQ(right.LocalScale(), (Vec3{3, 3, 1}));
    // Called while the answer is enlarged to 3. If that size were stored as the default, a cheer
    // of 0 would leave the gate at 3 instead of returning it to 1.
    flow.StoreDefaultSize();
    flow.UpdateCheerBar(0);
    EXPECT_EQ(right.LocalScale(), kOne);
}

TEST_F(LearningTest, TheStoryHoldsTheKartOnlyWhereItShould) {
    KartController& kart = AddKart();
    auto& narrator = phone.Add<StoryAudio>();
    narrator.story = Clips(5);
    narrator.audioSource = phone.Add<AudioSource>();
    phone.RunFrames();

    const struct {
        const char* trigger;
        float heldSeconds;
    } cases[] = {{"4", narrator.story[4].Length()}, {"2", 0}, {"stop", 5}, {"15", 0}, {"-1", 0}, {"once upon", 0}};
    // Triggers count from 0, so "4" speaks the fifth clip and holds the kart for its length, while
    // "2" speaks the third and lets the kart drive on. "stop" holds for 5 s without a clip, and
    // the last three find no entry and hold nothing.
    for (const auto& c : cases) {
        // The wait below gives up after 10 s, so a kart that is not released fails the check
        // instead of hanging the test.
        const float start = Time();
        Meet(narrator, "story", c.trigger);
        while (!kart.canMove && Time() < start + 10) phone.RunFrames();
        // The tolerance leaves room for the release falling on a frame and not on the exact
        // second.
        EXPECT_NEAR(Time() - start, c.heldSeconds, 0.04f) << c.trigger;
    }
    EXPECT_THAT(spoken, ElementsAre("speech/5", "speech/3"));
    EXPECT_EQ(phone.CountLogged("The story has no entry"), 3);

    // Held by hand here, to show that "missed" lets a kart go about 3 s later, whoever stopped it.
    kart.canMove = false;
    Meet(narrator, "story", "missed");
    phone.RunFor(2.9f);
    EXPECT_FALSE(kart.canMove);
    phone.RunFor(0.2f);
    EXPECT_TRUE(kart.canMove);
}

}  // namespace
}  // namespace tk::race
