/*
 * Runs several room clients in one process, over a network that moves on as the party runs frames,
 * and checks what each of them ends up knowing. Most tests act through a guest of the fixture, run
 * frames, then compare what the listeners and doors wrote down. What a guest sends reaches the
 * others only with those frames, while some effects on its own side show at once. Other tests push
 * queues, held calls and properties past their bounds and measure the memory they take.
 */
#include <malloc.h>

#include "platform/room/NetworkView.h"
#include "platform/room/RoomConnection.h"
#include "platform/room/RoomListener.h"
#include "support/Party.h"

namespace tk {
namespace {

using test::Party;
using test::Phone;
using testing::ElementsAre;
using testing::IsEmpty;

/// Writes down what the room tells it.
class Ear : public RoomListener {
public:
    std::vector<std::string> heard;
    std::vector<RoomError> errors;

private:
    void OnRoomError(RoomError error) override { errors.push_back(error); }
    void OnPlayerLeft(const RoomPlayer& player) override { heard.push_back(fmt::format("{} left", player.actor)); }
    void OnMasterChanged(const RoomPlayer& master) override { heard.push_back(fmt::format("{} leads", master.actor)); }
    void OnRoomPropertiesChanged(const Properties& changes) override {
        // Writes the first change's value without its key, which is enough where the tests compare
        // these lines, as they set one key at a time.
        heard.push_back(changes.begin()->second.ToText());
    }
    void OnEvent(const RoomEvent& event) override {
        if (event.code <= kLastAppEventCode)
            heard.push_back(fmt::format("{}: {}", event.sender, event.payload.ToText()));
    }
};

// The arguments of a call as one struct: kMethod is the name it is sent under, and Fields ties the
// members in the order the arguments come. A call with {7} sets number to 7, while {7.0f} or {7,
// 7} does not fit and reaches no handler.
struct Knock {
    int number = 0;

    static constexpr std::string_view kMethod = "Knock";
    auto Fields() { return std::tie(number); }
};

// Registers two handlers for one method, so a single call adds to both lists: one takes the field
// as a plain argument, the other the caller and the whole struct. The view has the same name on
// each phone, which lets a call find its counterpart there.
class Door : public Component {
public:
    std::vector<int> knocks;
    std::vector<std::string> callers;  ///< each knock's number, its caller's actor and the "Hat" it joined with
    Ref<NetworkView> view;

    void Send(CallTarget target, int number) { view->Call(Knock::kMethod, target, {number}); }

private:
    void Awake() override {
        view = object().Add<NetworkView>("Door");
        view->On<Knock>(*this, &Door::Hear);
        view->On<Knock>(*this, [this](const RoomPlayer& caller, const Knock& knock) {
            callers.push_back(
                fmt::format("{} by {} in {}", knock.number, caller.actor, caller.JoinedWith("Hat").ToText()));
        });
    }
    void Hear(int number) { knocks.push_back(number); }
};

class RoomClientTest : public testing::Test {
protected:
    struct Guest {
        Phone& phone;
        Ear& ear;

        // Makes the guest's phone current first, because Room() gives the current phone's client.
        // Calls through a component or its view do not pass here, so some tests call MakeCurrent
        // themselves.
        RoomClient* operator->() const {
            phone.MakeCurrent();
            return &Room();
        }
    };

    Guest Outsider() {
        Phone& phone = party.AddPhone();
        return {phone, phone.Add<Ear>()};
    }
    Guest Member() {
        const Guest guest = Outsider();
        party.Enter(guest.phone);
        return guest;
    }

    Party party;
    // Members are initialised in the order they are declared, so party has to stand above this
    // line. The three enter as actors 1, 2 and 3, with a as the master client, and the next to
    // enter is actor 4.
    Guest a = Member(), b = Member(), c = Member();
};

TEST_F(RoomClientTest, EventsReachTheirReceiversWithTheTrueSender) {
    b->RaiseEvent(1, "others", {Receivers::Others});
    b->RaiseEvent(1, "all", {Receivers::All});
    // Actor 3 is named twice and still hears the event once. Caching does not widen the audience:
    // the member who enters at the end hears nothing.
    b->RaiseEvent(1, "three", {.receivers = Receivers::Actors, .cached = true, .actors = {3, 3}});
    EXPECT_FALSE(b->RaiseEvent(200, "reserved", {}));
    EXPECT_FALSE(b->RaiseEvent(1, NAN, {}));
    // Even the sender's own copy of an event for All comes by way of the room, so nothing is heard
    // before frames run.
    EXPECT_THAT(b.ear.heard, IsEmpty());
    party.RunFrames();

    EXPECT_THAT(a.ear.heard, ElementsAre("2: others", "2: all"));
    EXPECT_THAT(b.ear.heard, ElementsAre("2: all"));
    EXPECT_THAT(c.ear.heard, ElementsAre("2: others", "2: all", "2: three"));
    EXPECT_THAT(Member().ear.heard, IsEmpty());
}

TEST_F(RoomClientTest, ALateJoinerFindsThePlayersThePropertiesAndEachSendersNewestCachedEvent) {
    b->SetNickname("Bo");
    b->SetLocalProperties({{"Hat", 3}});
    a->SetPlayerProperties(2, {{"Name", "Player1"}});
    a->SetRoomProperties({{"Start", 2.5}});
    c->SetRoomProperties({{"Finish", 9.5}});
    const EventOptions cached{.delivery = Delivery::Unreliable, .cached = true};
    a->RaiseEvent(11, "old", cached);
    b->RaiseEvent(11, "only", cached);
    // Same sender and code as "old", so it replaces that event in the cache, but at the end: the
    // late joiner hears "only" first. The event that b raised under the same code stays.
    a->RaiseEvent(11, "new", cached);
    party.RunFrames();
    for (const Guest& guest : {a, c}) EXPECT_EQ(guest->FindPlayer(2)->nickname, "Bo") << "those already there hear it";

    const Guest late = Member();

    EXPECT_EQ(late->LocalActor(), 4);
    EXPECT_EQ(late->FindPlayer(2)->nickname, "Bo");
    EXPECT_EQ(late->FindPlayer(2)->properties, (Properties{{"Hat", 3}, {"Name", "Player1"}}));
    EXPECT_EQ(late->RoomProperty("Start"), Value(2.5));
    for (const Guest& guest : {c, late}) {
        EXPECT_TRUE(guest->RoomProperty("Finish").IsEmpty()) << "only the master client writes the room's properties";
    }
    EXPECT_THAT(late.ear.heard, ElementsAre("2: only", "1: new"));
    EXPECT_EQ(a->Players().size(), 4u);
}

TEST_F(RoomClientTest, OverABadLinkEveryoneSeesOneOrderAndOneClock) {
    for (const Guest& guest : {a, b, c}) Party::SetQuality(guest.phone, {0.05, 0.02, 0.1});
    const Guest late = Outsider();
    Party::SetQuality(late.phone, {0.05, 0.02, 0.1});
    party.Enter(late.phone);

    for (int i = 0; i < 200; ++i) {
        const double before = late->Time();
        // Each round adds three lines: this event, the new key value and the event from b. 200
        // rounds make the 600 lines expected below.
        a->RaiseEvent(1, i, {Receivers::All});
        a->SetRoomProperties({{"Key", i}});
        b->RaiseEvent(1, -i, {Receivers::All});
        party.RunFrames();
        ASSERT_GE(late->Time(), before);
    }
    party.RunFor(3);

    ASSERT_EQ(a.ear.heard.size(), 600u);
    int next = 0;
    // The count moves on only at the line that continues it, so it reaches 200 only if events 0 to
    // 199 from a came in the order they were sent.
    for (const std::string& line : a.ear.heard) next += line == fmt::format("1: {}", next);
    EXPECT_EQ(next, 200);
    for (const Guest& guest : {b, c, late}) {
        EXPECT_EQ(guest.ear.heard, a.ear.heard);
        const Value agreed = a->RoomProperty("Key");
        EXPECT_EQ(guest->RoomProperty("Key"), agreed);
        EXPECT_NEAR(guest->Time(), party.network.Now(), 0.01);
    }
}

TEST_F(RoomClientTest, AMasterThatVanishesIsReplacedWithinTenSeconds) {
    // With all packets lost, neither side hears from the other: a has to give up by itself, and
    // the room has to drop it for its silence. The errors and the lines below show both.
    Party::SetQuality(a.phone, {.loss = 1});
    party.RunFor(10);

    EXPECT_THAT(a.ear.errors, ElementsAre(RoomError::ConnectionLost));
    EXPECT_FALSE(a->InRoom());
    EXPECT_THAT(c.ear.heard, ElementsAre("1 left", "2 leads"));
    EXPECT_TRUE(b->IsMaster());
    EXPECT_FALSE(c->IsMaster());
    EXPECT_EQ(Member()->LocalActor(), 4);
}

TEST_F(RoomClientTest, ARoomsNameIsFreeAgainOnceAllHaveLeft) {
    const Guest guest = Outsider();
    guest->Connect();
    party.RunFrames(3);
    guest->CreateRoom(Party::kRoom, 20);
    guest->JoinRoom("Attic");
    party.RunFrames(2);
    EXPECT_THAT(guest.ear.errors, ElementsAre(RoomError::NameTaken, RoomError::NoSuchRoom));

    for (const Guest& member : {a, b, c}) member->Disconnect();
    // No frame runs between the last member's leaving and this request, yet the name is free. The
    // new room counts its actors from 1 again.
    guest->CreateRoom(Party::kRoom, 20);
    party.RunFrames(2);
    EXPECT_EQ(guest->LocalActor(), 1);
}

TEST_F(RoomClientTest, EachCallTargetReachesWhomItNames) {
    const Door& other = b.phone.Add<Door>();
    Door& own = a.phone.Add<Door>();
    using enum CallTarget;
    // Each call carries its target's own number: 0 is All, 1 Others, 2 AllBuffered, 3
    // OthersBuffered and 4 AllBufferedViaServer. The lists below thus tell which targets arrived.
    for (const CallTarget target : {AllBufferedViaServer, All, Others, AllBuffered, OthersBuffered}) {
        own.Send(target, static_cast<int>(target));
    }
    own.view->Call("Unregistered", Others, {7});
    own.view->Call("Knock", Others, {7.0f});
    own.view->Call("Knock", Others, {7, 7});
    // All and AllBuffered run on the caller at once. AllBufferedViaServer was sent first but comes
    // back only with the frames, so 4 ends up last here and first on the other phone.
    EXPECT_THAT(own.knocks, ElementsAre(0, 2));
    party.RunFrames();

    EXPECT_THAT(own.knocks, ElementsAre(0, 2, 4));
    EXPECT_THAT(other.knocks, ElementsAre(4, 0, 1, 2, 3));

    // One view wakes after the calls arrived; the other device was not even in the room.
    for (const Guest& late : {c, Member()}) {
        const Door& door = late.phone.Add<Door>();
        party.RunFrames();
        EXPECT_THAT(door.knocks, ElementsAre(4, 2, 3));
    }
}

// A call comes with the stamp of whoever made it and what it joined with, not with what it says of itself since; so do
// a call that waited for its view and one replayed to a later comer after its sender has left.
TEST_F(RoomClientTest, ACallComesWithItsSendersStampAlsoAfterItHasLeft) {
    const Door& heard = a.phone.Add<Door>();
    const Guest d = Outsider();
    party.Enter(d.phone, {{"Hat", 5}});
    // Changed after joining, so the calls must still carry 5, the value that the player entered
    // with.
    d->SetLocalProperties({{"Hat", 9}});
    Door& own = d.phone.Add<Door>();
    own.Send(CallTarget::All, 1);
    own.Send(CallTarget::OthersBuffered, 2);
    EXPECT_THAT(own.callers, ElementsAre("1 by 4 in 5"));
    party.RunFrames();
    d->Disconnect();
    party.RunFrames();

    EXPECT_THAT(heard.callers, ElementsAre("1 by 4 in 5", "2 by 4 in 5"));
    for (const Guest& late : {c, Member()}) {
        const Door& door = late.phone.Add<Door>();
        party.RunFrames();
        EXPECT_THAT(door.callers, ElementsAre("2 by 4 in 5"));
    }
}

/// What the process has taken from the allocator and not given back.
std::size_t HeapInUse() { return mallinfo2().uordblks; }

/// A call or a property of about 4 KB on the wire that decodes to forty times as much.
Values Swollen() { return Values(4000); }

TEST_F(RoomClientTest, CallsHeldForAViewNobodyHasStayWithinBoundsAndLeaveTheHonestOnes) {
    b.phone.Add<Door>().Send(CallTarget::OthersBuffered, 7);
    c.phone.MakeCurrent();
    // No other phone has a view of this name, so the receivers cannot deliver its calls and have
    // to hold them.
    NetworkView& nowhere = c.phone.scene.Create("Stray").Add<NetworkView>("Nowhere");
    party.RunFrames();
    [[maybe_unused]] const std::size_t before = HeapInUse();

    // Many small calls past the count, then fewer large ones past the bytes: two devices hold them.
    for (std::size_t sent = 0; sent < RoomClient::kMaxHeldCalls + 100; ++sent) {
        nowhere.Call("Knock", CallTarget::OthersBuffered, {1});
        if (sent % 500 == 0) party.RunFrames(1);
    }
    // The service paces a sender that floods, so the calls trickle in for some seconds of the room's time.
    for (int second = 0; second < 60 && a->HeldCalls() < RoomClient::kMaxHeldCalls; ++second) party.RunFor(1);
    EXPECT_EQ(a->HeldCalls(), RoomClient::kMaxHeldCalls);
    // Once decoded, a large call takes at least 4000 values' worth of memory, so this many come to
    // about three times the byte bound.
    const std::size_t large = 3 * RoomClient::kMaxHeldCallBytes / (4000 * sizeof(Value));
    c.phone.MakeCurrent();
    for (std::size_t sent = 0; sent < large; ++sent) {
        nowhere.Call("Knock", CallTarget::OthersBuffered, Swollen());
        party.RunFrames(1);
    }
    // Without a lower limit, the checks below would also pass if no large call had arrived. Three
    // quarters, not the whole, leaves room for a last call that no longer fits.
    const auto filled = [&] { return b->HeldCallBytes() > RoomClient::kMaxHeldCallBytes * 3 / 4; };
    for (int second = 0; second < 60 && !filled(); ++second) party.RunFor(1);
    party.RunFor(2);
    for (const Guest& holder : {a, b}) {
        EXPECT_LE(holder->HeldCallBytes(), RoomClient::kMaxHeldCallBytes);
        EXPECT_GT(holder->HeldCallBytes(), RoomClient::kMaxHeldCallBytes * 3 / 4);
    }
#ifndef __SANITIZE_ADDRESS__
    // Both holders live in this one process, so the heap may grow by twice the bound, with 2 MiB
    // on top for the rest.
    EXPECT_LT(HeapInUse() - before, 2 * RoomClient::kMaxHeldCallBytes + std::size_t{2} * 1024 * 1024);
#endif

    const Door& late = a.phone.Add<Door>();
    party.RunFrames();
    EXPECT_THAT(late.knocks, ElementsAre(7)) << "the honest sender's call waited on";
    EXPECT_LT(a->HeldCallBytes(), RoomClient::kMaxHeldCallBytes);
}

TEST_F(RoomClientTest, APlayersPropertiesStayWithinBoundsHoweverTheyAreSent) {
    c->SetLocalProperties({{"Swollen", Swollen()}, {"Name", "Cy"}});
    party.RunFrames();
    EXPECT_TRUE(a->FindPlayer(3)->Property("Name").IsEmpty()) << "one change is taken whole or not at all";

    // Pieces that each fit, until together they would not.
    for (int piece = 0; piece < 8; ++piece) c->SetLocalProperties({{fmt::format("Piece{}", piece), Values(1000)}});
    c->SetLocalProperties({{"Name", "Cy"}});
    party.RunFrames();
    const RoomPlayer& cy = *a->FindPlayer(3);
    EXPECT_FALSE(cy.Property("Piece0").IsEmpty());
    EXPECT_TRUE(cy.Property("Piece7").IsEmpty());
    EXPECT_LE(HeapBytes(cy.properties), RoomClient::kMaxPropertyBytes);
    EXPECT_EQ(cy.Property("Name"), Value("Cy"));

    // Whoever joins later finds the same, bounded.
    const RoomPlayer& seenLate = *Member()->FindPlayer(3);
    EXPECT_LE(HeapBytes(seenLate.properties), RoomClient::kMaxPropertyBytes);
}

/// Hands over as many packets as it is given, at once.
class Flood : public RoomLink {
public:
    std::deque<Bytes> packets;

    void Send(const Bytes&, Delivery) override {}
    std::optional<Packet> Receive() override {
        if (packets.empty()) return std::nullopt;
        Packet packet{std::move(packets.front()), 0};
        packets.pop_front();
        return packet;
    }
    bool IsClosed() const override { return false; }
    double Now() const override { return 0; }
};

TEST(RoomConnection, NoticesThatWaitToBeReadStayWithinBounds) {
    // The cases press on different bounds: the bytes, the number of notices, and the bytes again
    // with arrays in arrays, where each of 400 elements costs three values, one per level.
    const struct {
        const char* what;
        Value payload;
        std::size_t count;
    } cases[] = {
        {"few large", Swollen(), 3 * RoomConnection::kMaxWaitingBytes / (4000 * sizeof(Value))},
        {"many small", 1, RoomConnection::kMaxWaitingNotices + 100},
        {"nested", Values(400, Values{Values{Value{}}}),
         3 * RoomConnection::kMaxWaitingBytes / (400 * 3 * sizeof(Value))},
    };
    for (const auto& c : cases) {
        auto link = std::make_unique<Flood>();
        Flood& flood = *link;
        for (std::size_t i = 0; i < c.count; ++i)
            flood.packets.push_back(wire::EncodeNotice(wire::EventRaised{2, 1, c.payload}));
        ASSERT_LE(flood.packets.front().size(), wire::kMaxRequestBytes) << c.what;
        RoomConnection connection(std::move(link));
        connection.Pump();
        // The total may pass the bound by one notice, the last that was taken in.
        EXPECT_LE(connection.WaitingBytes(),
                  RoomConnection::kMaxWaitingBytes + sizeof(wire::Notice) + HeapBytes(c.payload))
            << c.what;
        EXPECT_FALSE(flood.packets.empty()) << c.what << ": the rest waits with the link";

        // A device that reads them all in its frame is not held back by the bound.
        std::size_t read = 0;
        while (connection.NextNotice()) ++read;
        EXPECT_EQ(read, c.count) << c.what << ": nothing is lost, nor left for later";
        EXPECT_EQ(connection.WaitingBytes(), 0u);
    }
}

TEST(Value, HeapBytesAreWhatTheAllocatorGives) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's allocator pads differently";
#endif
    // Texts of 15 bytes live inside their strings, those of 16 just outside.
    const auto texts = [](std::size_t length) { return [length] { return Values(1000, std::string(length, 'x')); }; };
    const auto nested = [] {
        Values outer;
        for (int i = 0; i < 300; ++i) outer.emplace_back(Values{Values(5), 1, std::string(20, 'y')});
        return outer;
    };
    const auto table = [] {
        Properties properties;
        for (int i = 0; i < 500; ++i) properties.emplace(fmt::format("Key number {}", i), Values(3));
        return properties;
    };
    // Makes the value between two readings of the heap and takes the second while it is still
    // alive, so the difference is what the value itself holds, without the temporaries of its
    // making.
    const auto measure = [](const auto& make) {
        const std::size_t before = HeapInUse();
        const auto made = make();
        return std::pair(HeapInUse() - before, HeapBytes(made));
    };
    for (const auto& [real, counted] : {measure(texts(15)), measure(texts(16)), measure(texts(40)), measure(nested),
                                        measure(table), measure(Swollen)}) {
        EXPECT_NEAR(static_cast<double>(counted), static_cast<double>(real), real * 0.05) << real;
    }
}

TEST_F(RoomClientTest, AViewIsItsOwnersAndFallsToTheMaster) {
    NetworkView& kart = b.phone.Add<NetworkView>();
    EXPECT_FALSE(kart.IsMine());
    ASSERT_TRUE(kart.AllocateId());
    EXPECT_TRUE(kart.IsMine());
    NetworkView& otherKart = c.phone.Add<NetworkView>();
    ASSERT_TRUE(otherKart.AllocateId());
    EXPECT_NE(otherKart.Id(), kart.Id());
    NetworkView& trailer = b.phone.Add<NetworkView>();
    ASSERT_TRUE(trailer.AllocateId());
    EXPECT_NE(trailer.Id(), kart.Id()) << "a second view of one phone";

    const Door& door = a.phone.Add<Door>();
    // A view known by its name needs no allocated id: it is the master client's until it is handed
    // over.
    EXPECT_TRUE(door.view->IsMine());
    door.view->TransferOwnership(3);
    party.RunFrames();
    EXPECT_FALSE(door.view->IsMine());
    EXPECT_EQ(Member().phone.Add<Door>().view->Owner(), 3);

    c->Disconnect();
    // The call through c made that phone current, and the view below is asked without going
    // through a guest.
    a.phone.MakeCurrent();
    party.RunFrames();
    EXPECT_TRUE(door.view->IsMine());
}

TEST_F(RoomClientTest, TheRoomsSceneLoadsForAllAndMessagesWaitForIt) {
    const auto follower = [&]() -> Phone& {
        // The Ear exists only in the Race scene, so a message handed over before that scene has
        // loaded would go unheard.
        Phone& phone = party.AddPhone({.scenes = {{"Race", [](Scene& scene) { scene.Create("Ear").Add<Ear>(); }}}});
        Room().followsRoomScene = true;
        return party.Enter(phone);
    };
    Phone& early = follower();
    a->LoadSceneForAll("Race");
    a->RaiseEvent(1, "hello", {.cached = true});
    party.RunFrames(4);

    Phone& late = follower();
    for (Phone* phone : {&early, &late}) {
        ASSERT_EQ(phone->scene.Name(), "Race");
        EXPECT_THAT(phone->scene.Find<Ear>()->heard, ElementsAre("1: hello"));
    }

    // Loading the scene for oneself does not spread to the room: early logs it twice, late still
    // once.
    early.LoadScene("Race");
    party.RunFrames(4);
    EXPECT_EQ(early.CountLogged("Scene Race"), 2);
    EXPECT_EQ(late.CountLogged("Scene Race"), 1);
}

}  // namespace
}  // namespace tk
