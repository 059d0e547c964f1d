/*
 * Keeps a record for each connected client and a room for each name in use. Received deals with
 * pings and entry requests at once, while other requests from a client in a room go through Pace,
 * which spends the client's byte budget or queues them for Release. Tick has to run regularly,
 * because it drains the queues of clients that send nothing more and gives up silent ones.
 * Removals go through Disconnected, which also ends a room left empty.
 */
#include "services/rooms/RoomService.h"

namespace tk::services {

void RoomService::Connected(PeerId peer, double now) {
    clients[peer] = {.connectedAt = now, .heardAt = now, .budgetAt = now};
}

void RoomService::Received(PeerId peer, std::span<const std::uint8_t> packet, double now) {
    const auto client = clients.find(peer);
    auto request = wire::DecodeRequest(packet);
    // An undecodable packet is ignored before `heardAt` moves, so it does not keep a silent client
    // alive.
    if (client == clients.end() || !request) return;
    client->second.heardAt = now;

    std::optional<RoomError> refusal;
    if (const auto* ping = std::get_if<wire::Ping>(&*request)) {
        transport.Send(peer, wire::EncodeNotice(wire::Pong{ping->clientTime, now}), Delivery::Unreliable);
    } else if (auto* create = std::get_if<wire::CreateRoom>(&*request)) {
        refusal = Create(peer, *create, now);
    } else if (auto* join = std::get_if<wire::JoinRoom>(&*request)) {
        refusal = Join(peer, join->name, join->self, now);
    } else if (rooms.contains(client->second.room)) {
        // Pace may let the client go and erase its record, so `client` must not be used after this
        // call.
        Pace(peer, client->second, std::move(*request), packet, now);
    }
    if (refusal) transport.Send(peer, wire::EncodeNotice(wire::Refused{*refusal}), Delivery::Reliable);
}

void RoomService::Disconnected(PeerId peer) {
    // Extracting the record keeps its room name readable. Outside a room that name is empty, which
    // MayEnter never lets into `rooms`, so the lookup below finds nothing.
    const auto client = clients.extract(peer);
    if (!client) return;
    const auto room = rooms.find(client.mapped().room);
    if (room == rooms.end()) return;
    room->second.Leave(peer);
    if (room->second.IsEmpty()) rooms.erase(room);
}

void RoomService::Pace(PeerId peer, Client& client, wire::Request request, std::span<const std::uint8_t> packet,
                       double now) {
    Release(peer, client, now);
    const double cost = static_cast<double>(packet.size() + kRequestCostBytes);
    // A request must not overtake those already waiting, even when the budget would cover it.
    if (client.held.empty() && client.budget >= cost) {
        client.budget -= cost;
        rooms.at(client.room).Handle(peer, std::move(request));
    } else if (client.heldBytes + packet.size() + kRequestCostBytes <= kMaxHeldBytes) {
        client.held.emplace_back(packet.begin(), packet.end());
        client.heldBytes += packet.size() + kRequestCostBytes;
    } else {
        LetGo(peer);
    }
}

void RoomService::Release(PeerId peer, Client& client, double now) {
    if (now > client.budgetAt) {
        // An empty budget is full again after two seconds. A 64-byte packet costs 128 bytes, which
        // are earned in about a millisecond.
        client.budget = std::min(kSendBurstBytes, client.budget + (now - client.budgetAt) * kSendBytesPerSecond);
        client.budgetAt = now;
    }
    const auto room = rooms.find(client.room);
    while (!client.held.empty() &&
           client.budget >= static_cast<double>(client.held.front().size() + kRequestCostBytes)) {
        const Bytes packet = std::move(client.held.front());
        client.held.pop_front();
        client.budget -= static_cast<double>(packet.size() + kRequestCostBytes);
        client.heldBytes -= packet.size() + kRequestCostBytes;
        if (auto request = wire::DecodeRequest(packet); request && room != rooms.end()) {
            room->second.Handle(peer, std::move(*request));
        }
    }
}

void RoomService::LetGo(PeerId peer) {
    // The transport does not call back, so the service has to forget the client itself. A later
    // Disconnected for the same peer finds no record and does nothing.
    transport.Drop(peer);
    Disconnected(peer);
}

void RoomService::Tick(double now) {
    for (auto& [peer, client] : clients) {
        if (!client.held.empty()) Release(peer, client, now);
    }
    // LetGo erases from `clients`, so the peers are collected first and let go after the loop.
    std::vector<PeerId> gone;
    for (const auto& [peer, client] : clients) {
        const bool outside = client.room.empty() && now - client.connectedAt > kLongestOutsideSeconds;
        if (outside || now - client.heardAt > wire::kSilenceSeconds) gone.push_back(peer);
    }
    for (const PeerId peer : gone) LetGo(peer);
    for (auto& [name, room] : rooms) room.Tick(now);
}

bool RoomService::IsHolding() const {
    return std::ranges::any_of(clients, [](const auto& client) { return !client.second.held.empty(); });
}

bool RoomService::InRoom(PeerId peer) const {
    const auto client = clients.find(peer);
    return client != clients.end() && !client->second.room.empty();
}

std::optional<RoomError> RoomService::Create(PeerId peer, wire::CreateRoom& request, double now) {
    // Checked before the room is made, since rooms are erased only when a player leaves and one
    // that nobody entered would stay.
    if (!MayEnter(peer, request.name, request.self) || request.maxPlayers == 0) return RoomError::BadRequest;
    if (!rooms.try_emplace(request.name, transport, request.name, request.maxPlayers).second) {
        return RoomError::NameTaken;
    }
    return Join(peer, request.name, request.self, now);
}

std::optional<RoomError> RoomService::Join(PeerId peer, const std::string& name, RoomPlayer& player, double now) {
    if (!MayEnter(peer, name, player)) return RoomError::BadRequest;
    const auto room = rooms.find(name);
    if (room == rooms.end()) return RoomError::NoSuchRoom;
    if (room->second.IsFull()) return RoomError::RoomFull;
    // Kept until the record goes, so a connection enters at most one room.
    clients.at(peer).room = name;
    room->second.Enter(peer, std::move(player), now);
    return std::nullopt;
}

bool RoomService::MayEnter(PeerId peer, const std::string& name, const RoomPlayer& player) const {
    return clients.at(peer).room.empty() && !name.empty() && name.size() <= wire::kMaxNameBytes &&
           player.nickname.size() <= wire::kMaxNameBytes;
}

}  // namespace tk::services
