#include "backends/openal/OpenAlOutput.h"
#include "playtest/Driver.h"
#include "playtest/Races.h"
#include "race/pickups/EquipeKartParts.h"
#include "race/pickups/KartManager.h"
#include "race/pickups/UIManagerGame.h"
#include "scenes/race/Circuit.h"
#include "support/Phone.h"

namespace tk::scenes {
namespace {

using backends::OpenAlOutput;
using playtest::Kart;
using playtest::KartBody;
using playtest::Playtest;

/// How much of the clip is in what was heard, from 0 to 1, at the best of a few small delays.
double Likeness(const std::vector<float>& heard, const AudioClip& clip) {
    const AudioClip::Samples samples = clip.Decode();
    const std::size_t step = OpenAlOutput::kLoopbackRate / samples.rate;
    double best = 0;
    for (std::size_t delay = 0; delay < 64; ++delay) {
        double both = 0, clipEnergy = 0, heardEnergy = 1e-9;
        for (std::size_t i = 0; i < samples.mono.size() && delay + i * step < heard.size(); ++i) {
            const double sound = heard[delay + i * step], wanted = samples.mono[i];
            both += sound * wanted;
            clipEnergy += wanted * wanted;
            heardEnergy += sound * sound;
        }
        best = std::max(best, both / std::sqrt(clipEnergy * heardEnergy));
    }
    return best;
}

TEST(Activities, TheNumberThatIsAskedForIsTheOneThatIsHeard) {
    const auto output = OpenAlOutput::OpenLoopback();
    ASSERT_TRUE(output);
    Playtest test({});
    playtest::StartSoloRace(test);
    test.Run("drive on\n until text \"Catch every\" 60");
    const auto& game = *KartBody().object().Get<race::QuestionPickAllNumber>();

    test.device().Provide<AudioOutput>(output);
    ASSERT_TRUE(test.RunUntil([&] { return !game.IsCallPending("chooseNumber"); }, 3));
    const std::vector<float> heard = output->Listen(1);

    for (int n = 1; n <= 10; ++n) {
        const double likeness = Likeness(heard, AudioClip::Load(fmt::format("speech/{}", n)));
        EXPECT_EQ(likeness > 0.6, n == game.target) << n << " is heard with a likeness of " << likeness;
    }
}

TEST(Activities, TheNarratorTellsTheFirstLapsStoryChapterByChapter) {
    Playtest test({});
    std::vector<std::string> told;
    playtest::StartSoloRace(test, [&] {
        test.device().Get<Audio>().onClipStarted.Add([&](const AudioClip& clip) {
            if (clip.Name().starts_with("speech/story")) told.push_back(clip.Name());
        });
    });
    test.Run("drive on");
    test.RunUntil([&] { return told.size() >= 6; }, 200);
    EXPECT_THAT(told, testing::ElementsAre("speech/story-parts", "speech/story-crystals", "speech/story-numerals",
                                           "speech/story-apples", "speech/story-wheels", "speech/story-pizza"));
}

TEST(Activities, AnOrdinaryRaceFitsTheKartMendsItAndDeliversPizza) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        Playtest test({.seed = seed});
        playtest::StartSoloRace(test);
        const Ref<Transform> cartWheel = Kart().backLeftWheel;
        test.Run("drive on\n until log \"All parts equipped\" 10");
        EXPECT_FALSE(cartWheel->object().IsActive());
        // The wheels that spin and steer are the ones on show.
        for (const auto& wheel :
             {Kart().frontLeftWheel, Kart().frontRightWheel, Kart().backLeftWheel, Kart().backRightWheel}) {
            EXPECT_TRUE(wheel->object().IsActive()) << wheel->object().name;
        }
        EXPECT_LT(Kart().backLeftWheel->Parent()->LocalPosition().x, 0);

        ASSERT_TRUE(test.RunUntil([] { return race::GameManager::instance->isBoostFull; }, 150)) << seed;
        test.Run("wait 1.3");
        EXPECT_GE(race::UIManagerGame::Instance->CrystalCount, 10);
        test.Run("press Boost");
        EXPECT_TRUE(Kart().crystalBoostActive);

        test.Run("until log \"game end\" 200");
        EXPECT_GE(race::UIManagerGame::Instance->HeroCount, 1) << seed;
        EXPECT_THAT(Kart().object().Get<race::KartManager>()->pieces, testing::Contains("wheels")) << seed;
        EXPECT_THAT(test.Selected().log, testing::Each(testing::Not(testing::ContainsRegex("^(error|warning)"))));
    }
}

TEST(Activities, EverythingLaidOutAlongTheCourseStandsOnTheRoadOrBesideIt) {
    Playtest test({});
    playtest::StartSoloRace(test);
    std::set<std::string> seen;
    for (const auto& object : playtest::Kart().scene().Objects()) {
        if (!std::set<std::string>{"Gate", "Coin", "Stall", "Bubble", "Right", "StartBarrier"}.contains(object->name)) {
            continue;
        }
        seen.insert(object->name);
        const Vec3 place = object->transform.Position();
        const auto [distance, lateral] = circuit::Locate(place);
        const float height = place.y - circuit::At(distance).position.y;
        EXPECT_LT(std::abs(lateral), circuit::kHalfWidth + 6) << object->name << " at " << distance;
        EXPECT_THAT(height, testing::AllOf(testing::Ge(-0.5f), testing::Le(12))) << object->name << " at " << distance;
    }
    EXPECT_EQ(seen.size(), 6);
}

TEST(Activities, TheFiguresToCollectBobToTempt) {
    Playtest test({});
    playtest::StartSoloRace(test);
    test.Run("drive on");
    struct Seen {
        float lowest = 1e9f, highest = -1e9f;
        int frames = 0;
    };
    std::map<const SceneObject*, Seen> figures;
    for (int frame = 0; frame < 60 * 12; ++frame, test.Step()) {
        for (const auto& object : playtest::Kart().scene().Objects()) {
            if (object->name != "Figure" || !object->IsActive()) continue;
            Seen& seen = figures[object.get()];
            seen.lowest = std::min(seen.lowest, object->transform.LocalPosition().y);
            seen.highest = std::max(seen.highest, object->transform.LocalPosition().y);
            ++seen.frames;
        }
    }
    std::set<std::string> kinds;
    for (const auto& [figure, seen] : figures) {
        if (seen.frames < 100) continue;
        kinds.insert(figure->Parent()->name);
        EXPECT_GT(seen.highest - seen.lowest, 0.3f) << figure->Parent()->name << " does not bob";
    }
    EXPECT_THAT(kinds, testing::Contains("Crystal"));
}

TEST(Activities, NoKartSlipsBetweenTwoGatesOrMeetsBoth) {
    Playtest test({});
    playtest::StartSoloRace(test);
    test.Run("drive on\n until log \"question zone end\" 20\n drive off\n wait 5");
    auto& quiz = *KartBody().object().Get<race::QuestionsManagerLevel1>();
    const float gates = circuit::Locate(quiz.lastZone[0].choices[0]->transform().Position()).distance;
    int met = 0;
    quiz.onTargetChosen.Add([&](const race::Choice&) { ++met; });

    for (const float lateral : {-9.5f, -3.72f, -3.61f, 0.0f, 3.61f, 3.72f, 9.5f}) {
        met = 0;
        playtest::PlaceKart(gates - 8, lateral);
        ASSERT_TRUE(test.RunUntil([&] { return playtest::KartDistance() > gates + 4; }, 5));
        EXPECT_EQ(met, 1) << lateral;
    }
}

}  // namespace
}  // namespace tk::scenes
