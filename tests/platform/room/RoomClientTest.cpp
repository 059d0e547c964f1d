#include "platform/room/NetworkView.h"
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
        heard.push_back(changes.begin()->second.ToText());
    }
    void OnEvent(const RoomEvent& event) override {
        if (event.code <= kLastAppEventCode)
            heard.push_back(fmt::format("{}: {}", event.sender, event.payload.ToText()));
    }
};

struct Knock {
    int number = 0;

    static constexpr std::string_view kMethod = "Knock";
    auto Fields() { return std::tie(number); }
};

class Door : public Component {
public:
    std::vector<int> knocks;
    Ref<NetworkView> view;

    void Send(CallTarget target, int number) { view->Call(Knock::kMethod, target, {number}); }

private:
    void Awake() override {
        view = object().Add<NetworkView>("Door");
        view->On<Knock>(*this, &Door::Hear);
    }
    void Hear(int number) { knocks.push_back(number); }
};

class RoomClientTest : public testing::Test {
protected:
    struct Guest {
        Phone& phone;
        Ear& ear;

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
    Guest a = Member(), b = Member(), c = Member();
};

TEST_F(RoomClientTest, EventsReachTheirReceiversWithTheTrueSender) {
    b->RaiseEvent(1, "others", {Receivers::Others});
    b->RaiseEvent(1, "all", {Receivers::All});
    b->RaiseEvent(1, "three", {.receivers = Receivers::Actors, .cached = true, .actors = {3, 3}});
    EXPECT_FALSE(b->RaiseEvent(200, "reserved", {}));
    EXPECT_FALSE(b->RaiseEvent(1, NAN, {}));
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
    a->RaiseEvent(11, "new", cached);
    party.RunFrames();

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
        a->RaiseEvent(1, i, {Receivers::All});
        a->SetRoomProperties({{"Key", i}});
        b->RaiseEvent(1, -i, {Receivers::All});
        party.RunFrames();
        ASSERT_GE(late->Time(), before);
    }
    party.RunFor(3);

    ASSERT_EQ(a.ear.heard.size(), 600u);
    int next = 0;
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
    guest->CreateRoom(Party::kRoom, 20);
    party.RunFrames(2);
    EXPECT_EQ(guest->LocalActor(), 1);
}

TEST_F(RoomClientTest, EachCallTargetReachesWhomItNames) {
    const Door& other = b.phone.Add<Door>();
    Door& own = a.phone.Add<Door>();
    using enum CallTarget;
    for (const CallTarget target : {AllBufferedViaServer, All, Others, AllBuffered, OthersBuffered}) {
        own.Send(target, static_cast<int>(target));
    }
    own.view->Call("Unregistered", Others, {7});
    own.view->Call("Knock", Others, {7.0f});
    own.view->Call("Knock", Others, {7, 7});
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

TEST_F(RoomClientTest, AViewIsItsOwnersAndFallsToTheMaster) {
    NetworkView& kart = b.phone.Add<NetworkView>();
    EXPECT_FALSE(kart.IsMine());
    ASSERT_TRUE(kart.AllocateId());
    EXPECT_TRUE(kart.IsMine());
    NetworkView& otherKart = c.phone.Add<NetworkView>();
    ASSERT_TRUE(otherKart.AllocateId());
    EXPECT_NE(otherKart.Id(), kart.Id());

    const Door& door = a.phone.Add<Door>();
    EXPECT_TRUE(door.view->IsMine());
    door.view->TransferOwnership(3);
    party.RunFrames();
    EXPECT_FALSE(door.view->IsMine());
    EXPECT_EQ(Member().phone.Add<Door>().view->Owner(), 3);

    c->Disconnect();
    a.phone.MakeCurrent();
    party.RunFrames();
    EXPECT_TRUE(door.view->IsMine());
}

TEST_F(RoomClientTest, TheRoomsSceneLoadsForAllAndMessagesWaitForIt) {
    const auto follower = [&]() -> Phone& {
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

    early.LoadScene("Race");
    party.RunFrames(4);
    EXPECT_EQ(early.CountLogged("Scene Race"), 2);
    EXPECT_EQ(late.CountLogged("Scene Race"), 1);
}

}  // namespace
}  // namespace tk
