/*
 * Converts requests and notices to packets and back, and measures what decoded ones hold in
 * memory. `Writer` and `Reader` pick an overload by type and recurse through variants, records and
 * containers, so both must treat a type alike, with the same order, widths and counts. `Writer`
 * checks nothing, while `Reader` stops at the first unsound value and `Decode` then drops the
 * whole message. Separately, `OwnerOf` works out who holds a view.
 */
#include "platform/room/Wire.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace tk::wire {
namespace {

static_assert(std::endian::native == std::endian::little && sizeof(int) == 4, "numbers are copied as they are");

// Flags are kept out so that they reach their own overloads, where reading accepts only 0 and 1.
template <class T>
concept Number = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;
template <class T>
concept Enumeration = std::is_enum_v<T>;
// `Fields()` is not const and hands out references, so one listing serves both writing and
// reading; this is why `Put` takes records by non-const reference.
template <class T>
concept Record = requires(T record) {
    record.Fields();
};

// The highest enumerator of each type, above which `Reader` refuses a byte. One appended to these
// types has to be named here, or it would be refused on arrival.
constexpr Delivery LastOf(Delivery) { return Delivery::Unreliable; }
constexpr Receivers LastOf(Receivers) { return Receivers::Actors; }
constexpr CallTarget LastOf(CallTarget) { return CallTarget::AllBufferedViaServer; }
constexpr RoomError LastOf(RoomError) { return RoomError::ConnectionLost; }

class Writer {
public:
    Bytes bytes;

    void Put(Number auto number) {
        const std::size_t at = bytes.size();
        bytes.resize(at + sizeof number);
        std::memcpy(&bytes[at], &number, sizeof number);
    }
    void Put(bool flag) { bytes.push_back(flag ? 1 : 0); }
    void Put(Enumeration auto value) { bytes.push_back(static_cast<std::uint8_t>(value)); }
    void Put(std::monostate) {}
    void Put(const Vec3& v) { PutAll(v.x, v.y, v.z); }
    void Put(const Quat& q) { PutAll(q.x, q.y, q.z, q.w); }
    void Put(Value& value) { Put(value.held); }
    void Put(Record auto& record) {
        std::apply([this](auto&... fields) { this->PutAll(fields...); }, record.Fields());
    }
    void Put(const std::string& text) {
        PutCount(text.size());
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    template <class T>
    void Put(std::vector<T>& list) {
        PutCount(list.size());
        for (T& item : list) Put(item);
    }
    template <class K, class V, class Less>
    void Put(std::map<K, V, Less>& table) {
        PutCount(table.size());
        for (auto& [key, value] : table) PutAll(key, value);
    }
    template <class... Ts>
    void Put(std::variant<Ts...>& choice) {
        // The index is the tag, so the order of alternatives is part of the format. A `Value`
        // holding the int 5 becomes the bytes 3, 5, 0, 0, 0.
        bytes.push_back(static_cast<std::uint8_t>(choice.index()));
        std::visit([this](auto& chosen) { this->Put(chosen); }, choice);
    }

private:
    void PutAll(auto&... fields) { (Put(fields), ...); }
    // A count that does not fit belongs to a request far over the size limit, which nobody accepts.
    void PutCount(std::size_t count) { Put(static_cast<std::uint16_t>(count)); }
};

/// Every `Get` answers whether it could read a sound value.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> packet) : rest(packet) {}

    bool AtEnd() const { return rest.empty(); }

    bool Get(Number auto& number) {
        if (rest.size() < sizeof number) return false;
        std::memcpy(&number, rest.data(), sizeof number);
        rest = rest.subspan(sizeof number);
        // NaN and infinity fail here; integers always pass.
        return std::isfinite(number);
    }
    bool Get(bool& flag) { return GetUpTo(flag, true); }
    bool Get(Enumeration auto& value) { return GetUpTo(value, LastOf(value)); }
    bool Get(std::monostate) { return true; }
    bool Get(Vec3& v) { return GetAll(v.x, v.y, v.z); }
    bool Get(Quat& q) { return GetAll(q.x, q.y, q.z, q.w); }
    bool Get(Value& value) {
        // In [[[1]]] the number is at depth 4 and passes; one more list around it puts it at 5 and
        // fails. The check precedes the recursion, which bounds the call stack.
        const bool sound = ++nesting <= kMaxNesting && Get(value.held);
        // Counts down after a failure too, so that the next sibling starts at the same depth.
        --nesting;
        return sound;
    }
    bool Get(Record auto& record) {
        return std::apply([this](auto&... fields) { return this->GetAll(fields...); }, record.Fields());
    }
    bool Get(std::string& text) {
        std::uint16_t count = 0;
        // The count is compared with what is left before `assign`, which would otherwise read past
        // the packet.
        if (!Get(count) || count > rest.size()) return false;
        text.assign(rest.begin(), rest.begin() + count);
        rest = rest.subspan(count);
        return true;
    }
    template <class T>
    bool Get(std::vector<T>& list) {
        return Repeat([&] { return Get(list.emplace_back()); });
    }
    template <class K, class V, class Less>
    bool Get(std::map<K, V, Less>& table) {
        return Repeat([&] {
            K key{};
            // A repeated key is refused, so a later entry cannot replace an earlier one.
            return Get(key) && !table.contains(key) && Get(table[key]);
        });
    }
    template <class... Ts>
    bool Get(std::variant<Ts...>& choice) {
        std::uint8_t tag = 0;
        std::uint8_t index = 0;
        // The alternatives are tried in order as `index` counts up, and only the one at position
        // `tag` is created and read. If that read fails, the later positions no longer match; a
        // tag past the last matches none. Either way the result is false.
        return Get(tag) && ((tag == index++ && Get(choice.template emplace<Ts>())) || ...);
    }

private:
    // With no fields the fold gives true, so `Arrived` decodes from its tag alone.
    bool GetAll(auto&... fields) { return (Get(fields) && ...); }

    template <class T>
    bool GetUpTo(T& value, T last) {
        std::uint8_t byte = 0;
        // The range is checked before the cast, so `value` gets nothing beyond `last`.
        if (!Get(byte) || byte > static_cast<std::uint8_t>(last)) return false;
        value = static_cast<T>(byte);
        return true;
    }

    // Lists grow item by item, so a false count costs no more memory than the packet holds.
    bool Repeat(const auto& getItem) {
        std::uint16_t count = 0;
        if (!Get(count)) return false;
        for (; count > 0; --count) {
            if (!getItem()) return false;
        }
        return true;
    }

    std::span<const std::uint8_t> rest;
    int nesting = 0;
};

Bytes Encode(auto& message) {
    Writer writer;
    writer.Put(message);
    return std::move(writer.bytes);
}

template <class Message>
std::optional<Message> Decode(std::span<const std::uint8_t> packet, std::size_t maxBytes) {
    Reader reader(packet);
    Message message;
    // Size goes first, so an oversized packet is not parsed at all; bytes left over after a
    // complete message are refused as well.
    if (packet.size() > maxBytes || !reader.Get(message) || !reader.AtEnd()) return std::nullopt;
    return message;
}

}  // namespace

Bytes EncodeRequest(Request request) { return Encode(request); }
Bytes EncodeNotice(Notice notice) { return Encode(notice); }
std::size_t EncodedSize(Properties properties) { return Encode(properties).size(); }

std::optional<Request> DecodeRequest(std::span<const std::uint8_t> packet) {
    return Decode<Request>(packet, kMaxRequestBytes);
}

std::optional<Notice> DecodeNotice(std::span<const std::uint8_t> packet) {
    return Decode<Notice>(packet, kMaxNoticeBytes);
}

namespace {

using tk::HeapBytes;

// Notices without heap memory fall to the last overload and count as 0. A new notice with text,
// lists or tables needs an overload of its own, or its memory would go uncounted.
struct Held {
    std::size_t operator()(const Joined& room) const {
        std::size_t bytes = HeapBytes(room.name) + HeapBytes(room.properties) + HeapBytes(room.scene);
        if (room.players.capacity() > 0) bytes += AllocatedBytes(room.players.capacity() * sizeof(RoomPlayer));
        // The using declaration above hides the overload for players, hence the qualified name.
        for (const RoomPlayer& player : room.players) bytes += wire::HeapBytes(player);
        // One tree node per owner: with eight-byte pointers, 32 + 8 = 40 bytes, rounded to 48.
        return bytes + room.owners.size() * AllocatedBytes(4 * sizeof(void*) + sizeof(std::pair<ViewId, int>));
    }
    std::size_t operator()(const PlayerEntered& entered) const { return wire::HeapBytes(entered.player); }
    std::size_t operator()(const NicknameChanged& changed) const { return HeapBytes(changed.nickname); }
    std::size_t operator()(const EventRaised& event) const { return HeapBytes(event.payload); }
    std::size_t operator()(const MethodCalled& called) const {
        return HeapBytes(called.call.method) + HeapBytes(called.call.arguments) + HeapBytes(called.senderJoined);
    }
    std::size_t operator()(const PlayerProperties& changed) const { return HeapBytes(changed.changes); }
    std::size_t operator()(const RoomProperties& changed) const { return HeapBytes(changed.changes); }
    std::size_t operator()(const RoomScene& scene) const { return HeapBytes(scene.scene); }
    std::size_t operator()(const auto&) const { return 0; }
};

}  // namespace

std::size_t HeapBytes(const Notice& notice) { return std::visit(Held{}, notice); }

// Field by field, so that nothing a player carries is left out.
std::size_t HeapBytes(const RoomPlayer& player) {
    const auto of = [](const auto& field) -> std::size_t {
        if constexpr (std::is_arithmetic_v<std::decay_t<decltype(field)>>) {
            return 0;
        } else {
            return tk::HeapBytes(field);
        }
    };
    // `Fields()` is not const, but its references are only read here, so the player stays
    // unchanged.
    return std::apply([&](const auto&... fields) { return (of(fields) + ...); },
                      const_cast<RoomPlayer&>(player).Fields());
}

// An entry in `owners` wins over the number. Without one, view 3007 gives 3007 / 1000 = 3, while 0
// and negative views give 0.
int OwnerOf(ViewId view, const std::map<ViewId, int>& owners) {
    if (const auto given = owners.find(view); given != owners.end()) return given->second;
    return view > 0 ? view / kViewsPerActor : 0;
}

}  // namespace tk::wire
