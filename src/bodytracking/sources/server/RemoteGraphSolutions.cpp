/*
 * Moves landmark messages from the socket to the two providers across threads. The parser thread
 * takes each message from the receiver, cuts it into sections, has the derived class turn these
 * into pushes and sends them to the hand-over, whose callback applies them one by one.
 */
#include "bodytracking/sources/server/RemoteGraphSolutions.h"

namespace tk::body {

void RemoteGraphServerSolution::Start() {
    initialized = true;
    try {
        receiver.emplace(host, port, true, maxMessageBufferSize);
    } catch (const std::system_error& failure) {
        return LogError("Cannot listen for landmarks on port {}: {}", port, failure.what());
    }
    // Made before the parser thread starts, because ParseMessages uses it without a check.
    handOver.emplace(maxMessageBufferSize, [this](const std::vector<Push>& pushes) {
        for (const Push& push : pushes) Guarded([&] { Apply(push); });
    });
    receiver->StartListeningAsync();
    parser = std::thread(&RemoteGraphServerSolution::ParseMessages, this);
    Log("Listening @{}:{}", host, receiver->Port());
    StartRoutine(CountPackets());
}

void RemoteGraphServerSolution::Stop() {
    // Disconnect ends the parser's wait in GetMessage, so the join can finish. The receiver and
    // the hand-over go only afterwards, as the parser uses both.
    if (receiver) receiver->Disconnect();
    if (parser.joinable()) parser.join();
    receiver.reset();
    handOver.reset();
    Logger::LogInfo("Server disconnected");
}

void RemoteGraphServerSolution::ParseMessages() {
    while (const std::optional<std::string> message = receiver->GetMessage()) {
        if (message->empty()) continue;
        std::vector<std::string_view> dataSections = stream::Sections(*message);
        // A section's position is its set number, so extra ones are cut off: five sections leave
        // sets 0 and 1.
        if (dataSections.size() > kDataSets) dataSections.resize(kDataSets);
        handOver->Send(ParseData(dataSections));
        ++packetCounter;
    }
}

Routine RemoteGraphServerSolution::CountPackets() {
    while (true) {
        co_await RealSeconds(1);
        // Reads and clears in one step, so a message counted meanwhile is not lost.
        debugPacketsPerSecond = packetCounter.exchange(0);
    }
}

auto RemoteGraphPoseSolution::ParseData(std::span<const std::string_view> sections) const -> std::vector<Push> {
    std::vector<Push> pushes;
    for (int set = 0; set < std::ssize(sections); ++set)
        pushes.push_back({set, 0, {stream::SplitLines(sections[set])}});
    return pushes;
}

auto RemoteGraphHandsSolution::ParseData(std::span<const std::string_view> sections) const -> std::vector<Push> {
    std::vector<Push> pushes;
    for (int set = 0; set < std::ssize(sections); ++set) ParseDataSet(sections[set], set, pushes);
    return pushes;
}

void RemoteGraphHandsSolution::ParseDataSet(std::string_view text, int set, std::vector<Push>& pushes) {
    for (auto& [hand, lines] : stream::HandBlocks(text)) pushes.push_back({set, GroupOf(hand), {std::move(lines)}});
}

}  // namespace tk::body
