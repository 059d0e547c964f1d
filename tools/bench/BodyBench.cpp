#include <arpa/inet.h>
#include <fcntl.h>
#include <unistd.h>

#include "bench/Bench.h"
#include "bodytracking/core/Bodyloom.h"
#include "bodytracking/sources/local/LocalGraphAdapters.h"
#include "bodytracking/sources/server/RemoteGraphSolutions.h"
#include "platform/camera/DemoTake.h"
#include "platform/landmarks/PersonFinder.h"
#include "scenes/body/Character.h"
#include "scenes/body/Tracking.h"
#include "scenes/body/WoodenPuppet.h"

namespace tk::bench {
namespace {

using namespace body;

constexpr double kFrame = 1.0 / 60;

Device::Setup Quiet() {
    return {.logSink = [](LogLevel, std::string_view) {}};
}

/// Publishes the next frame of the demo take every frame, with no camera or graph in between.
class Take : public Component,
             public ISolutionSettings,
             public LandmarkSource<GraphPoseLandmarks>,
             public LandmarkSource<GraphHandLandmarks> {
    int Width() const override { return 0; }
    int Height() const override { return 0; }
    bool PerspectiveFlip() const override { return false; }
    bool Mirror() const override { return false; }

    void Awake() override {
        const CameraFrame blank{std::make_shared<Texture>(1, 1), std::string(demo_take::kCameraName)};
        for (int i = 0; i < 160; ++i) frames.push_back(*DemoTakeFinder().Find({blank.picture, blank.camera, i}, {}));
        LandmarkSource<GraphPoseLandmarks>::Publish(&pose.emplace(*this, *this, 1), &seenPose.emplace(*this, 1));
        LandmarkSource<GraphHandLandmarks>::Publish(&hands.emplace(*this, *this, 2, true),
                                                    &seenHands.emplace(*this, 2, true));
        pose->ReadyAll();
        seenPose->ReadyAll();
        hands->ReadyAll();
        seenHands->ReadyAll();
    }
    void Update() override {
        const Person& person = frames[next++ % frames.size()];
        pose->Push(0, person.body.world);
        seenPose->Push(0, person.body.normalized);
        for (const auto& [group, hand] : {std::pair(0, &person.leftHand), std::pair(1, &person.rightHand)}) {
            hands->Push(group, hand->world);
            seenHands->Push(group, hand->normalized);
        }
    }

    std::vector<Person> frames;
    std::size_t next = 0;
    std::optional<LocalGraphPoseLandmarkAdapter> pose;
    std::optional<LocalGraphPoseNormalizedLandmarkAdapter> seenPose;
    std::optional<LocalGraphHandLandmarkAdapter> hands;
    std::optional<LocalGraphHandNormalizedLandmarkAdapter> seenHands;
};

/// The scenes' own chain, from the take to the solutions.
struct Chain {
    SceneObject& source;
    scenes::TrackedBody body = scenes::TrackBody(source);
    scenes::TrackedHands hands = scenes::TrackHands(source, &body);
};

Chain BuildChain(Scene& scene) {
    scene.Create("Bodyloom").Add<Bodyloom>();
    std::optional<Chain> chain;
    scene.Assemble([&] { chain.emplace(Chain{scene.Create("Take").Add<Take>().object()}); });
    return *chain;
}

const Benchmark landmarkFrame({{"landmark_frame_us", "us"}, {"landmark_frame_allocations", "count"}}, [] {
    Device device(Quiet());
    BuildChain(device.scene);
    const double seconds = MedianSeconds(5000, [&] { device.Step(kFrame); });
    const std::size_t before = AllocationsOnThisThread();
    for (int i = 0; i < 1000; ++i) device.Step(kFrame);
    const double perFrame = static_cast<double>(AllocationsOnThisThread() - before) / 1000;
    return std::vector{seconds * 1e6, perFrame};
});

const Benchmark puppetFrame({{"puppet_frame_us", "us"}}, [] {
    Device device(Quiet());
    Scene& scene = device.scene;
    const Chain chain = BuildChain(scene);
    scene.Assemble([&] {
        PosePuppet& puppet = scenes::AddWoodenBody(scene);
        scenes::Drive(puppet, chain.source, chain.body);
        Avatar& character = scenes::AddCharacter(scene, "Character");
        character.pose.puppetProvider.Set(puppet.object());
        for (const Handedness side : {Handedness::LEFT, Handedness::RIGHT}) {
            HandPuppet& hand = scenes::AddWoodenHand(scene, side);
            scenes::Drive(hand, chain.source, chain.hands);
            hand.optionalPosePuppet.Set(puppet.object());
            (side == Handedness::LEFT ? character.leftHand : character.rightHand).puppetProvider.Set(hand.object());
        }
    });

    // A frame's three updates, raised once more after it, are the puppets' and the avatar's share of it.
    std::vector<double> samples;
    for (int i = 0; i < 3000; ++i) {
        device.Step(kFrame);
        GroupEvent& body = chain.body.smooth.Get<ILandmarkProvider<PoseLandmarks>>()->OnLandmarksUpdated();
        GroupEvent& hands = chain.hands.pair.Get<ILandmarkProvider<HandLandmarks>>()->OnLandmarksUpdated();
        samples.push_back(SecondsOf([&] {
            body.Fire(0);
            hands.Fire(0);
            hands.Fire(1);
        }));
    }
    return std::vector{Median(samples) * 1e6};
});

/// Sends standard output nowhere while it lives.
class Silence {
public:
    Silence() {
        std::fflush(stdout);
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        close(nowhere);
    }
    ~Silence() {
        dup2(console, STDOUT_FILENO);
        close(console);
    }

private:
    const int console = dup(STDOUT_FILENO);
};

std::string WholePose() {
    std::string section;
    int index = 0;
    for (const Vec3 at : demo_take::FigureAt(20).body)
        section += fmt::format("{}|{:.6f}|{:.6f}|{:.6f}\n", index++, at.x, at.y, at.z);
    return section + "*||*" + section + "<EOM>";
}

/// Counts the messages whose two sections have both reached the providers.
const Benchmark udpMessages({{"udp_messages_per_second", "1/s"}}, [] {
    const Silence silence;
    Device device(Quiet());
    device.scene.Create("Bodyloom").Add<Bodyloom>();
    auto& client = device.scene.Create("Client").Add<RemoteGraphPoseSolution>();
    client.port = 0;
    device.Step(kFrame);
    int received = 0;
    client.NormalizedLandmarks().OnNormalizedLandmarksUpdated().Add([&](int) { ++received; });

    const std::string message = WholePose();
    const int sender = socket(AF_INET, SOCK_DGRAM, 0);
    const sockaddr_in target{AF_INET, htons(client.ListeningPort().value()), {htonl(INADDR_LOOPBACK)}};
    std::vector<double> rates;
    for (int round = 0; round < 7; ++round) {
        const int before = received;
        const double seconds = SecondsOf([&] {
            // In bursts that fit the socket's buffer, each followed until it is through.
            for (int burst = 0; burst < 100; ++burst) {
                const int expected = received + 30;
                for (int i = 0; i < 30; ++i) {
                    sendto(sender, message.data(), message.size(), 0, reinterpret_cast<const sockaddr*>(&target),
                           sizeof target);
                }
                for (double waited = 0; received < expected && waited < 0.1;)
                    waited += SecondsOf([&] { device.Step(0); });
            }
        });
        rates.push_back((received - before) / seconds);
    }
    close(sender);
    return std::vector{Median(rates)};
});

}  // namespace
}  // namespace tk::bench
