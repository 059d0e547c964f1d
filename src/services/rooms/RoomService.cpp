#include "services/rooms/RoomService.h"

namespace tk::services {

void RoomService::Connected(PeerId peer, double now) { clients[peer] = {.connectedAt = now, .heardAt = now}; }

void RoomService::Received(PeerId peer, std::span<const std::uint8_t> packet, double now) {
    const auto client = clients.find(peer);
    auto request = wire::DecodeRequest(packet);
    if (client == clients.end() || !request) return;
    client->second.heardAt = now;

    std::optional<RoomError> refusal;
    if (const auto* ping = std::get_if<wire::Ping>(&*request)) {
        transport.Send(peer, wire::EncodeNotice(wire::Pong{ping->clientTime, now}), Delivery::Unreliable);
    } else if (auto* create = std::get_if<wire::CreateRoom>(&*request)) {
        refusal = Create(peer, *create, now);
    } else if (auto* join = std::get_if<wire::JoinRoom>(&*request)) {
        refusal = Join(peer, join->name, join->self, now);
    } else if (const auto room = rooms.find(client->second.room); room != rooms.end()) {
        room->second.Handle(peer, std::move(*request));
    }
    if (refusal) transport.Send(peer, wire::EncodeNotice(wire::Refused{*refusal}), Delivery::Reliable);
}

void RoomService::Disconnected(PeerId peer) {
    const auto client = clients.extract(peer);
    if (!client) return;
    const auto room = rooms.find(client.mapped().room);
    if (room == rooms.end()) return;
    room->second.Leave(peer);
    if (room->second.IsEmpty()) rooms.erase(room);
}

void RoomService::Tick(double now) {
    std::vector<PeerId> gone;
    for (const auto& [peer, client] : clients) {
        const bool outside = client.room.empty() && now - client.connectedAt > kLongestOutsideSeconds;
        if (outside || now - client.heardAt > wire::kSilenceSeconds) gone.push_back(peer);
    }
    for (const PeerId peer : gone) {
        transport.Drop(peer);
        Disconnected(peer);
    }
    for (auto& [name, room] : rooms) room.Tick(now);
}

bool RoomService::InRoom(PeerId peer) const {
    const auto client = clients.find(peer);
    return client != clients.end() && !client->second.room.empty();
}

std::optional<RoomError> RoomService::Create(PeerId peer, wire::CreateRoom& request, double now) {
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
    clients.at(peer).room = name;
    room->second.Enter(peer, std::move(player), now);
    return std::nullopt;
}

bool RoomService::MayEnter(PeerId peer, const std::string& name, const RoomPlayer& player) const {
    return clients.at(peer).room.empty() && !name.empty() && name.size() <= wire::kMaxNameBytes &&
           player.nickname.size() <= wire::kMaxNameBytes;
}

}  // namespace tk::services
