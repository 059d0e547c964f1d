/*
 * Sends values and requests through the wire format and back, and checks that sound packets keep
 * their exact types while damaged ones are rejected. Decoding gives an empty result for a bad
 * packet, so a test needs no more than its truth value. Most packets come from one helper that
 * wraps a payload in an event.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/room/Wire.h"

namespace tk {
namespace {

Bytes EventPacket(Value payload) { return wire::EncodeRequest(wire::RaiseEvent{7, std::move(payload), {}}); }

// Nested(2) is the number 1 inside two arrays, so the argument is the depth in arrays.
Value Nested(int arrays) { return arrays == 0 ? Value(1) : Value(Values{Nested(arrays - 1)}); }

TEST(Wire, ValuesKeepTheirTypes) {
    const Values sent = {Value(), true,          std::uint8_t{2},  2,         2.0f, 2.0, "2",
                         "Zoë",   Vec3{1, 2, 3}, Quat{0, 1, 0, 0}, Values{-5}};

    const auto request = wire::DecodeRequest(EventPacket(sent));

    ASSERT_TRUE(request);
    const Values received = std::get<wire::RaiseEvent>(*request).payload.As<Values>().value();
    EXPECT_EQ(received, sent);
    // As matches the exact type without converting: a byte of 2 is no int, and a float is no
    // double.
    EXPECT_TRUE(received[2].As<std::uint8_t>() && !received[2].As<int>());
    EXPECT_TRUE(received[4].As<float>() && !received[4].As<double>());
    EXPECT_EQ(received[6].As<std::string>(), "2");
}

TEST(Wire, EveryTruncationIsRejected) {
    const Bytes whole = wire::EncodeRequest(wire::JoinRoom{"Den", {0, "Ada", {{"Key", Values{1, "two", Vec3{}}}}}});
    ASSERT_TRUE(wire::DecodeRequest(whole));
    for (std::size_t size = 0; size < whole.size(); ++size) {
        EXPECT_FALSE(wire::DecodeRequest(std::span(whole).first(size))) << size;
    }
}

TEST(Wire, UnsoundPacketsAreRejected) {
    const auto changed = [](std::size_t at, std::uint8_t byte) {
        Bytes packet = EventPacket(true);
        // A position one past the end makes the packet grow by a byte, which gives the trailing
        // byte case; smaller positions overwrite in place.
        packet.resize(std::max(packet.size(), at + 1));
        packet[at] = byte;
        return packet;
    };
    const struct {
        const char* name;
        Bytes packet;
    } cases[] = {
        {"not a number", EventPacket(std::numeric_limits<double>::quiet_NaN())},
        {"infinite position", EventPacket(Values{Vec3{0, std::numeric_limits<float>::infinity(), 0}})},
        {"oversized", EventPacket(std::string(wire::kMaxRequestBytes, 'x'))},
        {"deeply nested", EventPacket(Nested(wire::kMaxNesting))},
        {"unknown message", changed(0, 99)},
        {"unknown value type", changed(2, 99)},
        {"a bool that is neither", changed(3, 2)},
        {"unknown receivers", changed(4, 3)},
        {"trailing byte", changed(EventPacket(true).size(), 0)},
    };
    // One array fewer than the nested case above, which is rejected, so the limit is tested from
    // both sides.
    EXPECT_TRUE(wire::DecodeRequest(EventPacket(Nested(wire::kMaxNesting - 1))));
    for (const auto& c : cases) EXPECT_FALSE(wire::DecodeRequest(c.packet)) << c.name;
}

}  // namespace
}  // namespace tk
