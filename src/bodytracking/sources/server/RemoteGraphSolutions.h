#pragma once

#include <span>
#include <thread>

#include "bodytracking/sources/server/RemoteGraphAdapters.h"
#include "bodytracking/sources/server/ServerUDP.h"
#include "platform/device/HandOver.h"

namespace tk::body {

/// The client of a landmark server. It listens from its start until it is disabled, and is not restarted by being
/// enabled again. Messages are cut up on a thread of their own, and reach the providers at the start of the next frame.
class RemoteGraphServerSolution : public Component, public ISolutionSettings {
public:
    std::string host = "127.0.0.1";  ///< datagrams from any other address are dropped
    int port = 52733;                ///< 0 takes any that is free
    int width = 1920, height = 1080;
    int debugPacketsPerSecond = 0;  ///< for display: messages parsed in the last second
    bool isBackFacingCamera = false;
    bool mirror = false;

    bool Initialized() const { return initialized; }
    /// Nothing while it does not listen.
    std::optional<int> ListeningPort() const { return receiver ? std::optional(receiver->Port()) : std::nullopt; }
    /// When it returns, both threads have ended and the port is free.
    void Stop();

    int Width() const override { return width; }
    int Height() const override { return height; }
    bool PerspectiveFlip() const override { return isBackFacingCamera; }
    bool Mirror() const override { return mirror; }

protected:
    enum DataSet { kWorld, kNormalized, kDataSets };
    struct Push {
        int set, group;
        StringData data;
    };

    /// On the parser thread, so it must not touch the component.
    virtual std::vector<Push> ParseData(std::span<const std::string_view> sections) const = 0;
    virtual void Apply(const Push& push) = 0;

    void OnDisable() override { Stop(); }

private:
    static constexpr int maxMessageBufferSize = 100;

    void Start() override;
    void ParseMessages();
    Routine CountPackets();

    std::optional<ServerUDP> receiver;
    std::optional<HandOver<std::vector<Push>>> handOver;
    std::thread parser;
    std::atomic<int> packetCounter = 0;
    bool initialized = false;
};

/// A client with its two providers.
template <class Identifier, int Groups>
class RemoteGraphSolution : public RemoteGraphServerSolution, public LandmarkSource<Identifier> {
    void Awake() final {
        this->Publish(&landmarks.emplace(*this, *this, Groups), &normalizedLandmarks.emplace(*this, *this, Groups));
        landmarks->ReadyAll();
        normalizedLandmarks->ReadyAll();
    }
    void OnDisable() final {
        if (landmarks) landmarks->DisposeAll();
        if (normalizedLandmarks) normalizedLandmarks->DisposeAll();
        Stop();
    }
    void Apply(const Push& push) final {
        if (push.set == kWorld) {
            landmarks.value().Update(push.group, push.data);
        } else {
            normalizedLandmarks.value().Update(push.group, push.data);
        }
    }

    std::optional<RemoteGraphAdapter<Identifier, Landmark>> landmarks;
    std::optional<RemoteGraphAdapter<Identifier, NormalizedLandmark>> normalizedLandmarks;
};

class RemoteGraphPoseSolution : public RemoteGraphSolution<GraphPoseLandmarks, 1> {
    std::vector<Push> ParseData(std::span<const std::string_view> sections) const override;
};

/// Its groups are the two `Handedness` values.
class RemoteGraphHandsSolution : public RemoteGraphSolution<GraphHandLandmarks, 2> {
    std::vector<Push> ParseData(std::span<const std::string_view> sections) const override;
    static void ParseDataSet(std::string_view text, int set, std::vector<Push>& pushes);
};

}  // namespace tk::body
