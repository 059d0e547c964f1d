/*
 * Turns joint angles into landmarks, prints them as text, sends the text as a datagram to a loaded
 * scene and compares the directions of the character's bones with the person's. Open loads the
 * scene and has to run before Show, which sends one message, waits until it has arrived and lets
 * the scene run on. Bone and Shown both apply the mirror setting, so a test can state what it
 * wants in the person's own left and right. Limbs are compared by angle and not by length, so the
 * character may have other proportions.
 */
#include "bodytracking/Sender.h"
#include "bodytracking/outputs/avatars/AvatarSkeleton.h"
#include "bodytracking/outputs/puppets/HandPuppet.h"
#include "bodytracking/outputs/visualizers/SceneHelpers.h"
#include "bodytracking/sources/server/RemoteGraphSolutions.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "scenes/Scenes.h"
#include "support/Phone.h"

// From joint angles, over UDP, through the shipped scenes, to the character's bones.
namespace tk::body {
namespace {

using enum HumanoidBone;

constexpr Vec3 kMirror{-1, 1, 1};

/// Degrees from a T-pose that faces +z.
struct Posture {
    const char* name;
    // `lean` tilts the chest forwards and `hips` swings the thigh forwards from hanging straight
    // down. The shin swings back by knees - hips: the squat's 110 and 75 leave it 35 degrees
    // behind the vertical.
    float turn = 0, lean = 0, hips = 0, knees = 0;
    float rightLift = 0, rightElbow = 0, leftLift = 0;
};

/// The person's 33 landmarks.
struct Body {
    std::array<Vec3, 33> points;

    Vec3& operator[](PoseLandmarks landmark) { return points[static_cast<int>(landmark)]; }

    explicit Body(const Posture& posture) {
        using enum PoseLandmarks;
        // `facing` is applied last, inside `put`, so a turn carries both sides round together
        // after the left one is mirrored. `chest` moves the arms and the head but not the legs.
        const Quat facing = Quat::Euler(0, posture.turn, 0), chest = Quat::Euler(posture.lean, 0, 0);
        for (const bool left : {false, true}) {
            // Stores the turned and, for the left, mirrored point but returns the plain one. Calls
            // can therefore be nested, each joint starting from the one before, with all sums done
            // as for an unturned right side.
            const auto put = [&](PoseLandmarks onTheRight, Vec3 at) {
                (*this)[Helpers::FlipIf(left, onTheRight)] = facing * (left ? Scale(at, kMirror) : at);
                return at;
            };
            const float lift = left ? posture.leftLift : posture.rightLift, bend = left ? 0 : posture.rightElbow;
            // The elbow's bend adds to the lift: 35 and 60 put the upper arm 35 degrees above the
            // horizontal and the forearm at 95, just past upright.
            const Quat arm = chest * Quat::Euler(0, 0, lift), forearm = chest * Quat::Euler(0, 0, lift + bend);
            const Vec3 elbow = put(RIGHT_ELBOW, put(RIGHT_SHOULDER, chest * Vec3{0.2f, 0.5f, 0}) + arm * kRight * 0.3f);
            const Vec3 wrist = put(RIGHT_WRIST, elbow + forearm * kRight * 0.26f);
            // The index finger lies 0.06 in front of the little finger, so the thumb side faces
            // forwards. ExpectLike reads the twist of the hand from this pair.
            put(RIGHT_INDEX, wrist + forearm * Vec3{0.09f, 0, 0.03f});
            put(RIGHT_PINKY, wrist + forearm * Vec3{0.09f, 0, -0.03f});
            const Vec3 knee =
                put(RIGHT_KNEE, put(RIGHT_HIP, kRight * 0.1f) - Quat::Euler(-posture.hips, 0, 0) * kUp * 0.42f);
            const Vec3 ankle = put(RIGHT_ANKLE, knee - Quat::Euler(posture.knees - posture.hips, 0, 0) * kUp * 0.4f);
            put(RIGHT_FOOT, put(RIGHT_HEEL, ankle + Vec3{0, -0.06f, -0.04f}) + kForward * 0.2f);
            put(RIGHT_EAR, chest * Vec3{0.08f, 0.7f, 0});
            put(RIGHT_EYE_INNER, chest * Vec3{0.02f, 0.71f, 0.09f});
            put(NOSE, chest * Vec3{0, 0.68f, 0.11f});
        }
    }
};

/// A right hand with its fingers up and its palm to the front, each finger joint bent by `curl` degrees.
std::array<Vec3, 21> RightHandPoints(float curl) {
    std::array<Vec3, 21> points;
    for (int digit = 0; digit < 5; ++digit) {
        const bool thumb = digit == 0;
        Vec3 at = thumb ? Vec3{-0.03f, 0.02f, 0} : Vec3{0.02f * static_cast<float>(digit) - 0.05f, 0.09f, 0};
        for (int joint = 0; joint < 4; ++joint) {
            points[1 + 4 * digit + joint] = at;
            const float bent = curl * static_cast<float>(joint + 1);
            // The bend adds up along a finger: with a curl of 70 its segments stand 70, 140 and
            // 210 degrees from upright, towards the palm. The thumb leans 50 degrees aside and
            // closes by a third of the bend, to about 27, 3 and -20. The fourth step moves `at`
            // but is not stored.
            at += (thumb ? Quat::Euler(0, 0, 50 - bent / 3) : Quat::Euler(bent, 0, 0)) * kUp * 0.03f;
        }
    }
    return points;
}

/// Lines in the graphs' axes, of which x runs the other way for a body.
std::string Lines(std::span<const Vec3> points, float x) {
    std::string lines;
    for (std::size_t i = 0; i < points.size(); ++i) {
        lines += fmt::format("{}|{}|{}|{}\n", i, x * points[i].x, -points[i].y, -points[i].z);
    }
    return lines;
}

struct Copying : testing::TestWithParam<bool> {
    const bool mirror = GetParam();
    test::Phone phone{{.scenes = scenes::AllScenes()}};
    Ref<RemoteGraphServerSolution> client;

    void Open(const std::string& scene) {
        phone.LoadSceneNow(scene);
        client = phone.scene.Find<RemoteGraphServerSolution>();
        // Port 0 asks the system for any free port, so tests running side by side do not collide.
        // Show reads the real number from ListeningPort().
        client->port = 0;
        client->mirror = mirror;
        phone.RunFrames();
    }
    template <class Client>
    void Show(const std::string& message) {
        const Tracked waiting;
        bool arrived = false;
        // Subscribed before the message goes out, so that its arrival cannot be missed. The cast
        // is unchecked: Client has to be the type of the solution that the opened scene holds.
        static_cast<Client&>(*client).Landmarks().OnLandmarksUpdated().Add(waiting, [&](int) { arrived = true; });
        SendDatagram(*client->ListeningPort(), message + "<EOM>");
        ASSERT_TRUE(AwaitThreads(phone, [&] { return arrived; }));
        phone.RunFor(0.6f);
    }

    /// The character's bone that copies this one of the person's.
    Transform& Bone(HumanoidBone bone) {
        // In a mirror the character's left arm copies the person's right one. Only the side is
        // swapped here; Shown reflects the direction to match.
        return *phone.scene.Find<AvatarSkeleton>()->GetTransform(Helpers::FlipIf(mirror, bone));
    }
    Vec3 Limb(HumanoidBone from, HumanoidBone to) { return Bone(to).Position() - Bone(from).Position(); }
    /// A direction of the person's, as the character should show it.
    Vec3 Shown(Vec3 direction) const { return mirror ? Scale(direction, kMirror) : direction; }

    // Taken by value because Body's operator[] is not const.
    void ExpectLike(Body person) {
        using enum PoseLandmarks;
        // Written for the right and flipped for the left. The last two rows run across the body,
        // shoulder to shoulder and hip to hip, and so check the trunk.
        const struct {
            HumanoidBone from, to;
            PoseLandmarks start, end;
        } limbs[] = {{RightUpperArm, RightLowerArm, RIGHT_SHOULDER, RIGHT_ELBOW},
                     {RightLowerArm, RightHand, RIGHT_ELBOW, RIGHT_WRIST},
                     {RightUpperLeg, RightLowerLeg, RIGHT_HIP, RIGHT_KNEE},
                     {RightLowerLeg, RightFoot, RIGHT_KNEE, RIGHT_ANKLE},
                     {LeftUpperArm, RightUpperArm, LEFT_SHOULDER, RIGHT_SHOULDER},
                     {LeftUpperLeg, RightUpperLeg, LEFT_HIP, RIGHT_HIP}};
        for (const bool left : {false, true}) {
            const auto side = [left](auto onTheRight) { return Helpers::FlipIf(left, onTheRight); };
            for (const auto& limb : limbs) {
                const Vec3 wanted = Shown(person[side(limb.end)] - person[side(limb.start)]);
                EXPECT_LT(Angle(Limb(side(limb.from), side(limb.to)), wanted), 5) << EnumName(side(limb.from));
            }
            // Not twisted: toes and thumbs point the person's way.
            const Vec3 toes = person[side(RIGHT_FOOT)] - person[side(RIGHT_HEEL)];
            const Vec3 thumbSide = person[side(RIGHT_INDEX)] - person[side(RIGHT_PINKY)];
            EXPECT_LT(Angle(Bone(side(RightFoot)).Forward(), Shown(toes)), 5);
            EXPECT_LT(Angle(Bone(side(RightHand)).Forward(), Shown(thumbSide)), 5);
        }
        // The ears' sideways parts cancel, which leaves chest * (0, 1.4, 0), turned with the body:
        // the direction in which the head points up.
        EXPECT_LT(Angle(Bone(Head).Up(), Shown(person[RIGHT_EAR] + person[LEFT_EAR])), 5);
    }
};

TEST_P(Copying, TheCharactersLimbsAreWithinFiveDegreesOfThePersons) {
    Open("PoseServer");
    for (const Posture& posture :
         {Posture{"T-pose"}, Posture{.name = "raised arm", .rightLift = 35, .rightElbow = 60, .leftLift = -75},
          Posture{.name = "squat", .lean = 25, .hips = 75, .knees = 110, .rightLift = -30, .leftLift = -30},
          Posture{.name = "turn", .turn = 65, .rightLift = 20, .rightElbow = 30, .leftLift = -50}}) {
        SCOPED_TRACE(posture.name);
        Show<RemoteGraphPoseSolution>(Lines(Body(posture).points, -1));
        ExpectLike(Body(posture));
    }
}

TEST_P(Copying, TheFingersCurlForAFistAndStraightenForAnOpenHand) {
    Open("HandsServer");
    for (const auto& [rightCurl, leftCurl] : {std::pair(70.0f, 0.0f), std::pair(0.0f, 70.0f)}) {
        // One hand is a fist while the other is open, so swapped hands would fail. The left hand
        // is the right one's shape with x reversed.
        Show<RemoteGraphHandsSolution>("Right\n" + Lines(RightHandPoints(rightCurl), 1) + "Left\n" +
                                       Lines(RightHandPoints(leftCurl), -1));
        for (const bool left : {false, true}) {
            const auto points = RightHandPoints(left ? leftCurl : rightCurl);
            for (int digit = 0; digit < 5; ++digit) {
                for (int joint = 0; joint < 2; ++joint) {
                    const auto bone = [&](int step) {
                        // Counts on the bones being numbered in a row, three to a digit with the
                        // thumb first: digit 1 at step 2 is RightThumbProximal + 5.
                        const int number = static_cast<int>(RightThumbProximal) + 3 * digit + step;
                        return Helpers::FlipIf(left, static_cast<HumanoidBone>(number));
                    };
                    const Vec3 along = points[2 + 4 * digit + joint] - points[1 + 4 * digit + joint];
                    EXPECT_LT(Angle(Limb(bone(joint), bone(joint + 1)), Shown(left ? Scale(along, kMirror) : along)), 5)
                        << EnumName(bone(joint)) << " with the right curled by " << rightCurl;
                }
            }
        }
    }
}

TEST_P(Copying, WithOnlyTheHandsSeenTheForearmsPointWhereTheHandsDo) {
    Open("HandsServer");
    // Hands that hang down and a little outwards, as when the arms are lowered.
    std::array<Vec3, 21> hanging = RightHandPoints(0);
    // Turning by -150 degrees takes up to (0.5, -0.87, 0), which is 30 degrees outwards from
    // straight down.
    for (Vec3& point : hanging) point = Quat::Euler(0, 0, -150) * point;
    Show<RemoteGraphHandsSolution>("Right\n" + Lines(hanging, 1) + "Left\n" + Lines(hanging, -1));
    for (const bool left : {false, true}) {
        const auto side = [left](HumanoidBone onTheRight) { return Helpers::FlipIf(left, onTheRight); };
        const Vec3 forearm = Limb(side(RightLowerArm), side(RightHand));
        EXPECT_LT(Angle(forearm, Limb(side(RightHand), side(RightMiddleProximal))), 10) << left;
        // The check above would pass if forearm and hand were wrong together, so this one ties the
        // forearm to the world: it has to point within about 45 degrees of straight down.
        EXPECT_LT(Normalized(forearm).y, -0.7f) << left;
    }
}

TEST_P(Copying, AStarKeepsToEachIndexFingerOnceTheHandsAreSeenAndThePalmStarsFaceTheCamera) {
    Open("HandsServer");
    const auto& pair = *phone.scene.Find<PairHandPuppet>();
    const auto stars = pair.object().Children();
    EXPECT_FALSE(stars.at(0)->Get<Renderer>()->IsEnabled());
    Show<RemoteGraphHandsSolution>("Right\n" + Lines(RightHandPoints(70), 1) + "Left\n" +
                                   Lines(RightHandPoints(0), -1));
    for (int hand = 0; hand < 2; ++hand) {
        const Vec3 finger = pair.Get(hand, HandJoints::Index2).PuppetJointTransform().Position();
        EXPECT_TRUE(stars.at(hand)->Get<Renderer>()->IsEnabled());
        EXPECT_LT(Distance(stars.at(hand)->transform.Position(), finger), 0.12f);
    }
    // The dots' stars sit off to the side, where a star that kept the scene's axes would be seen askew.
    const Vec3 eye = Camera::Main()->transform().Position();
    const auto palms = phone.scene.FindAll<SimpleLookAtCamera>();
    EXPECT_EQ(palms.size(), 2);
    for (const auto* palm : palms) {
        const Transform& star = palm->transform();
        EXPECT_LT(Angle(star.Forward(), eye - star.Position()), 1) << palm->object().name;
    }
}

// testing::Bool() yields false and true, so each TEST_P above runs once unmirrored and once
// mirrored.
INSTANTIATE_TEST_SUITE_P(MirroredAndNot, Copying, testing::Bool());

}  // namespace
}  // namespace tk::body
