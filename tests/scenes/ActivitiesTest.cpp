/*
 * Plays simulated races and checks what a child sees and hears of the learning activities, from
 * spoken numbers and story chapters to answers, rewards and kart parts. Apart from the check of
 * the apple pictures, a test builds a Playtest, starts a solo race, then alternates scripted
 * commands through Run with conditions polled through RunUntil. State is read from the live scene
 * through Kart(), KartBody() and singletons such as UIManagerGame::Instance, so the race has to be
 * started first. Likeness and ApplesIn turn a recording and a picture into numbers that can be
 * compared.
 */
#include "backends/openal/OpenAlOutput.h"
#include "platform/physics/Collider.h"
#include "platform/render/Font.h"
#include "platform/render/ParticleSystem.h"
#include "playtest/Driver.h"
#include "playtest/Races.h"
#include "race/learning/Choice.h"
#include "race/pickups/EquipeKartParts.h"
#include "race/pickups/KartManager.h"
#include "race/pickups/UIManagerGame.h"
#include "scenes/activities/AnswerSigns.h"
#include "scenes/look/Palette.h"
#include "scenes/race/Circuit.h"
#include "support/Look.h"
#include "support/Phone.h"
#include "support/Screen.h"

namespace tk::scenes {
namespace {

using backends::OpenAlOutput;
using playtest::Kart;
using playtest::KartBody;
using playtest::Playtest;

/// How much of the clip is in what was heard, from 0 to 1, at the best of a few small delays.
double Likeness(const std::vector<float>& heard, const AudioClip& clip) {
    // The sum of products is divided by the root of both energies, so loudness does not count: the
    // clip heard at half volume still gives 1. As best starts at 0, a recording that runs against
    // the clip gives 0 and not a negative number.
    const AudioClip::Samples samples = clip.Decode();
    // Heard samples per clip sample. At a loopback rate of 48000, a clip of 24000 is compared with
    // every second heard sample. The division drops a remainder, so the clip's rate must divide
    // the loopback rate.
    const std::size_t step = OpenAlOutput::kLoopbackRate / samples.rate;
    double best = 0;
    for (std::size_t delay = 0; delay < 64; ++delay) {
        // The tiny start value keeps the division below from being by zero when nothing but
        // silence was heard.
        double both = 0, clipEnergy = 0, heardEnergy = 1e-9;
        // Stops at the shorter of the two, and clipEnergy grows in the same loop, so a clip that
        // outlasts the recording is judged by the part that overlaps.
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

/// The apples that a child would count: patches of the picture that do not touch.
int ApplesIn(const Texture& picture) {
    // A flood fill: the scan finds a pixel of a patch not yet seen, counts one apple and marks the
    // whole patch, so that its other pixels are passed over when the scan reaches them.
    const int width = picture.Width(), height = picture.Height();
    std::vector<bool> seen(static_cast<std::size_t>(width * height));
    int apples = 0;
    for (int start = 0; start < width * height; ++start) {
        if (seen[start] || picture.GetPixel(start % width, start / width).a < 128) continue;
        ++apples;
        std::vector<int> open{start};
        // Pixels are marked when they are put on the stack, not when they are taken off, so none
        // is put there twice by two neighbours.
        seen[start] = true;
        while (!open.empty()) {
            const int at = open.back();
            open.pop_back();
            // Four neighbours, without the diagonals: two patches that meet at a corner count as
            // two apples.
            for (const auto& [dx, dy] : {std::pair(1, 0), {-1, 0}, {0, 1}, {0, -1}}) {
                const int x = at % width + dx, y = at / width + dy, next = y * width + x;
                // The bounds come before seen[next], because next is wrong beyond an edge: in a
                // picture 10 wide, a step right from pixel 9 gives x = 10 and next = 10, which is
                // the first pixel of the following row.
                if (x < 0 || y < 0 || x >= width || y >= height || seen[next] || picture.GetPixel(x, y).a < 128) {
                    continue;
                }
                seen[next] = true;
                open.push_back(next);
            }
        }
    }
    return apples;
}

TEST(ApplePictures, ShowAsManyApplesAsTheirNumberEachApart) {
    const test::Phone phone;
    const std::vector<Sprite> pictures = ApplePictures(6);
    ASSERT_EQ(pictures.size(), 6);
    // The picture of n apples is at index n - 1. Two apples that touch make one patch, so they
    // fail the count just as a missing apple does.
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(ApplesIn(*pictures[n - 1].texture), n) << n;
}

TEST(Activities, TheNumberThatIsAskedForIsTheOneThatIsHeard) {
    const auto output = OpenAlOutput::OpenLoopback();
    ASSERT_TRUE(output);
    Playtest test({});
    playtest::StartSoloRace(test);
    test.Run("drive on\n until text \"Catch every\" 60");
    const auto& game = *KartBody().object().Get<race::QuestionPickAllNumber>();
    EXPECT_THAT(test::FaultsInLook(test.device().scene), testing::IsEmpty()) << "with the number to catch shown";

    // The recording output is put in when the text is already up but the number has not yet been
    // chosen, so what is heard starts close to the spoken number.
    test.device().Provide<AudioOutput>(output);
    ASSERT_TRUE(test.RunUntil([&] { return !game.IsCallPending("chooseNumber"); }, 3));
    // Listening follows the choice at once, since Likeness tries no delay longer than 63 output
    // samples.
    const std::vector<float> heard = output->Listen(1);

    for (int n = 1; n <= 10; ++n) {
        const double likeness = Likeness(heard, AudioClip::Load(fmt::format("speech/{}", n)));
        // Compares two truths, so it fails both when the target is not heard and when one of the
        // other numbers sounds like what was heard.
        EXPECT_EQ(likeness > 0.6, n == game.target) << n << " is heard with a likeness of " << likeness;
    }
}

TEST(Activities, TheNarratorTellsTheFirstLapsStoryChapterByChapter) {
    Playtest test({});
    std::vector<std::pair<std::string, float>> told;  // and where the kart was
    // The listener is added in the callback and not after the call, so that it is in place for
    // chapters told early in the race.
    playtest::StartSoloRace(test, [&] {
        test.device().Get<Audio>().onClipStarted.Add([&](const AudioClip& clip) {
            if (!clip.Name().starts_with("speech/story")) return;
            // The kart's distance is taken as the clip starts, because by the time it is checked
            // the kart has driven on.
            told.emplace_back(clip.Name(), circuit::Locate(KartBody().object().transform.Position()).distance);
        });
    });
    // The first chapter is told on the run-up, which the kart drives again at the end of the lap.
    test.Run("drive on\n until log \"lap :2\" 200");
    std::vector<std::string> chapters;
    for (const auto& [chapter, distance] : told) chapters.push_back(chapter);
    // Asks for exactly these chapters in this order, so one that is told twice or skipped fails as
    // well.
    EXPECT_THAT(chapters, testing::ElementsAre("speech/story-parts", "speech/story-crystals", "speech/story-numerals",
                                               "speech/story-apples", "speech/story-wheels", "speech/story-pizza"));

    // A chapter comes shortly before what it speaks of.
    const auto ahead = [&](std::string_view name, float from) {
        // Starts at a whole lap, which is also the answer when no object has the name, and far
        // above the limit of 100 checked below.
        float nearest = circuit::Length();
        for (const auto& object : Kart().scene().Objects()) {
            const float distance = circuit::Locate(object->transform.Position()).distance;
            // Repeat wraps over the finish line: on a lap of 1000, an object at 20 seen from 980
            // gives -960, which becomes 40 ahead.
            if (object->name == name) nearest = std::min(nearest, Repeat(distance - from, circuit::Length()));
        }
        return nearest;
    };
    for (const auto& [chapter, subject] : {std::pair("speech/story-numerals", "Gate"),
                                           {"speech/story-apples", "Gate"},
                                           {"speech/story-wheels", "Stall"},
                                           {"speech/story-pizza", "Stall"}}) {
        const auto heard = std::ranges::find(told, chapter, &std::pair<std::string, float>::first);
        // Has to end the test here, because heard is dereferenced next.
        ASSERT_NE(heard, told.end()) << chapter;
        EXPECT_LT(ahead(subject, heard->second), 100) << chapter << " at " << heard->second;
    }
}

TEST(Activities, ACaughtCrystalSparklesOnTheKart) {
    Playtest test({});
    playtest::StartSoloRace(test);
    test.Run("drive on");
    ASSERT_TRUE(test.RunUntil([] { return race::UIManagerGame::Instance->CrystalCount > 0; }, 30));
    std::vector<Color> sparkling;
    for (const ParticleSystem* effect : Kart().object().GetAllInChildren<ParticleSystem>()) {
        if (effect->IsPlaying()) sparkling.push_back(effect->startColor);
    }
    // Other effects may play in the same frame, so the crystal's colour need only be among them.
    EXPECT_THAT(sparkling, testing::Contains(palette::kSky));
}

TEST(Activities, ARightAnswerStarsTheKartAndAWrongOneShedsATear) {
    Playtest test({});
    playtest::StartSoloRace(test);
    // The emoji on the particles tells the two bursts apart.
    const auto bursting = [](std::string_view icon) {
        return std::ranges::any_of(
            Kart().object().GetAllInChildren<ParticleSystem>(),
            [&](const ParticleSystem* burst) { return burst->IsPlaying() && burst->sprite == Emoji(icon); });
    };
    test.Run("drive on");
    ASSERT_TRUE(test.RunUntil([&] { return bursting("⭐"); }, 60));
    EXPECT_FALSE(bursting("💧"));
    test.Run("drive wrong");
    EXPECT_TRUE(test.RunUntil([&] { return bursting("💧"); }, 60));
}

TEST(Activities, AnOrdinaryRaceFitsTheKartMendsItAndDeliversPizza) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        Playtest test({.seed = seed});
        playtest::StartSoloRace(test);
        // The boost is offered only once the crystals have filled its bar.
        test.Run("hidden Boost");
        // Copied before the parts are fitted. Afterwards backLeftWheel refers to another wheel,
        // and the old one could no longer be reached through the kart to see that it is hidden.
        const Ref<Transform> cartWheel = Kart().backLeftWheel;
        test.Run("drive on\n until log \"All parts equipped\" 10");
        EXPECT_FALSE(cartWheel->object().IsActive());
        // The wheels that spin and steer are the ones on show.
        for (const auto& wheel :
             {Kart().frontLeftWheel, Kart().frontRightWheel, Kart().backLeftWheel, Kart().backRightWheel}) {
            EXPECT_TRUE(wheel->object().IsActive()) << wheel->object().name;
        }
        EXPECT_LT(Kart().backLeftWheel->Parent()->LocalPosition().x, 0);

        // The kart breaks down soon after the GO and smokes until new wheels mend it.
        const ParticleSystem& smoke = *Kart().object().Get<race::KartManager>()->smoke;
        bool smoked = false;
        ASSERT_TRUE(test.RunUntil(
            [&] {
                // Gathered over the frames of the wait, since the smoke has gone again by the end
                // of the race, as the last checks ask.
                smoked |= smoke.IsPlaying();
                return race::GameManager::instance->isBoostFull;
            },
            150))
            << seed;
        test.Run("wait 1.3");
        EXPECT_GE(race::UIManagerGame::Instance->CrystalCount, 10);
        test.Run("press Boost");
        EXPECT_TRUE(Kart().crystalBoostActive);

        test.Run("until log \"game end\" 200");
        EXPECT_GE(race::UIManagerGame::Instance->HeroCount, 1) << seed;
        EXPECT_THAT(Kart().object().Get<race::KartManager>()->pieces, testing::Contains("wheels")) << seed;
        EXPECT_TRUE(smoked) << seed;
        EXPECT_FALSE(smoke.IsPlaying()) << seed;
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
    // All six names must have turned up. Without this, a renamed object would skip the checks
    // above unnoticed.
    EXPECT_EQ(seen.size(), 6);
}

// What waits along the course (answers, coins, stalls and what they hold) is shown whole when it comes into view.
TEST(Activities, EverythingLaidOutAlongTheCourseShowsEveryPieceFromSomeSide) {
    Playtest test({});
    playtest::StartSoloRace(test);
    // Objects that are still inactive are included, as much of the course appears only later in
    // the race.
    EXPECT_THAT(ModelsWithHiddenPieces(Kart().scene(), Inactive::Include), testing::IsEmpty());
}

// Answers that stand abreast, shown together, may touch, as a row of gates does, but a kart that meets one must not
// meet another.
TEST(Activities, NoTwoAnswersAbreastOverlap) {
    Playtest test({});
    playtest::StartSoloRace(test);
    struct Answer {
        const SceneObject* row;
        float distance, from, to;
    };
    std::vector<Answer> answers;
    for (const race::Choice* choice : playtest::Kart().scene().FindAll<race::Choice>(Inactive::Include)) {
        const Transform& place = choice->transform();
        const auto [distance, lateral] = circuit::Locate(place.Position());
        // Half the collider's width in the world: a size of 2 at scale 1.5 gives 1.5, so an answer
        // at lateral 4 reaches from 2.5 to 5.5.
        const float half = choice->object().Get<BoxCollider>()->size.x * place.WorldScale().x / 2;
        answers.push_back({choice->object().Parent(), distance, lateral - half, lateral + half});
    }
    int abreast = 0;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        for (std::size_t j = i + 1; j < answers.size(); ++j) {
            const Answer &a = answers[i], &b = answers[j];
            if (a.row != b.row || std::abs(a.distance - b.distance) > 1) continue;
            ++abreast;
            // The shared width, negative for a gap: spans 0 to 3 and 2.9 to 6 share 0.1 and fail,
            // while 0 to 3 and 3 to 6 share 0 and pass.
            EXPECT_LT(std::min(a.to, b.to) - std::max(a.from, b.from), 0.05f) << "answers at " << a.distance;
        }
    }
    // Keeps the test from passing because no pairs were found to compare.
    EXPECT_GT(abreast, 20);
}

TEST(Activities, TheFiguresToCollectBobToTempt) {
    Playtest test({});
    playtest::StartSoloRace(test);
    test.Run("drive on");
    struct Seen {
        // Reversed extremes, so the first frame replaces both.
        float lowest = 1e9f, highest = -1e9f;
        int frames = 0;
    };
    std::map<const SceneObject*, Seen> figures;
    for (int frame = 0; frame < 60 * 12; ++frame, test.Step()) {
        for (const auto& object : playtest::Kart().scene().Objects()) {
            if (object->name != "Figure" || !object->IsActive()) continue;
            Seen& seen = figures[object.get()];
            // Measured in the parent's space, so a parent that moves does not pass for bobbing.
            seen.lowest = std::min(seen.lowest, object->transform.LocalPosition().y);
            seen.highest = std::max(seen.highest, object->transform.LocalPosition().y);
            ++seen.frames;
        }
    }
    std::set<std::string> kinds;
    for (const auto& [figure, seen] : figures) {
        // A figure seen this briefly may not have had time to rise and fall.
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

    // Both edges, the middle, and close pairs around 3.6 on either side, where a kart could slip
    // through or touch two gates.
    for (const float lateral : {-9.5f, -3.72f, -3.61f, 0.0f, 3.61f, 3.72f, 9.5f}) {
        met = 0;
        playtest::PlaceKart(gates - 8, lateral);
        ASSERT_TRUE(test.RunUntil([&] { return playtest::KartDistance() > gates + 4; }, 5));
        // None would mean that the kart slipped between the gates, two that it met both.
        EXPECT_EQ(met, 1) << lateral;
    }
}

}  // namespace
}  // namespace tk::scenes
