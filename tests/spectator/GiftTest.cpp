/*
 * Plays gifts of tools between spectators on simulated phones that share one Party, which also
 * moves time and messages on. A Friend bundles a phone with its inventory, gift manager, confirm
 * panel and popup, and makes that phone current before it acts, because Room() answers for the
 * current phone. The usual path is an offer, half a second for it to travel, both confirms,
 * another wait, and then a look at tool counts and popup texts. Other tests forge room events,
 * slow a link or change an inventory between two of these steps.
 */
#include "race/protocol/RaceProperties.h"
#include "spectator/gifts/GiftPanels.h"
#include "spectator/gifts/SpectatorToolPropsSync.h"
#include "spectator/gifts/ToolGiftManager.h"
#include "support/Party.h"

namespace tk::spectator {
namespace {

using namespace race;
using test::Party;
using test::Phone;

constexpr ToolType kHammer = ToolType::Hammer;
// Has the 32 characters of a well-formed gift id, but belongs to no gift that was really offered.
const std::string kId(32, 'a');

/// A spectator's phone with the gift components and bare panels.
struct Friend {
    // The actor number is read straight after joining, while the new phone is still the current
    // one.
    explicit Friend(Party& party, PlayerType type = PlayerType::Spectator)
        : phone(party.Join({{PROP_PLAYER_TYPE, type}})), actor(Room().LocalActor()) {
        panel.root = phone.scene.Create("Panel");
        panel.confirmButton = phone.Add<Button>();
        panel.cancelButton = phone.Add<Button>();
        popup.root = phone.scene.Create("Popup");
        popup.messageText = phone.Add<Label>();
        // Starts hidden, so that an active panel means that a gift is waiting for an answer.
        panel.root->SetActive(false);
        manager.confirmPanel = panel;
        // Both roles share one popup, so Told() finds the message whether this friend gives or
        // receives.
        manager.senderPopup = manager.receiverPopup = popup;
    }

    // Changes the current phone as a side effect, which is how a call on a friend's room reaches
    // the right device.
    RoomClient& room() const {
        phone.MakeCurrent();
        return Room();
    }
    // The argument is evaluated before the call, so room() has already made this phone current
    // when RequestGift starts.
    void Offer(const Friend& to, ToolType tool = kHammer) const {
        manager.RequestGift(tool, room().FindPlayer(to.actor));
    }
    // A press on a hidden panel does nothing, as on a real screen, so tests may press without
    // knowing whether a question is open.
    void Press(const Ref<Button>& button) const {
        phone.MakeCurrent();
        if (panel.root->IsActive()) button->onClick.Fire();
    }
    void Confirm() const { Press(panel.confirmButton); }
    void Cancel() const { Press(panel.cancelButton); }
    // Reads the label alone, so the last message is still found after the popup has gone.
    const std::string& Told() const { return popup.messageText->text; }

    // Must stay the first member: the components below are added to it by their initialisers,
    // which run in order of declaration.
    Phone& phone;
    int actor;
    ToolInventory& inventory = phone.Add<ToolInventory>();
    ToolGiftManager& manager = phone.Add<ToolGiftManager>();
    GiftConfirmPanelUI& panel = phone.Add<GiftConfirmPanelUI>();
    GiftPopupPanelUI& popup = phone.Add<GiftPopupPanelUI>();
};

/// Remembers the id of the last gift request that came, for a test that goes on to forge events.
class Eavesdropper : public RoomListener {
public:
    std::string id;

private:
    void OnEvent(const RoomEvent& event) override {
        if (const auto request = event.As<GiftRequest>()) id = request->id;
    }
};

class GiftTest : public testing::Test {
protected:
    GiftTest() { bo.inventory.hammerCount = 1; }

    /// Bo offers his hammer to Ada, who has the lower actor number and decides.
    std::string Offer() {
        // Added before the offer is made, or it would miss the request. If none arrives, the
        // returned id is empty.
        const Eavesdropper& ear = ada.phone.Add<Eavesdropper>();
        bo.Offer(ada);
        party.RunFor(0.5f);
        return ear.id;
    }
    void ConfirmTogether() {
        ada.Confirm();
        bo.Confirm();
    }
    // Ada's count comes first, so a gift that went through turns {0, 1} into {1, 0}.
    std::pair<int, int> Hammers() const { return {ada.inventory.hammerCount, bo.inventory.hammerCount}; }

    Party party;
    // They join in this order, which gives Ada the lowest actor number, and come after the party
    // because they keep references into it.
    Friend ada{party}, bo{party}, cy{party};
};

TEST_F(GiftTest, ARefusalAtTheLastMomentIsUndoneAndExplained) {
    // The counts are set between the offer and the confirms, so the offer itself is sound and the
    // refusal can come only at the end.
    const struct {
        int adaHas, boHas;
        const char* reason;
    } cases[] = {{1, 1, "Gift failed: receiver already has Hammer."}, {0, 0, "Gift failed: giver has no Hammer."}};
    for (const auto& c : cases) {
        bo.inventory.hammerCount = 1;
        const std::string id = Offer();
        ada.inventory.hammerCount = c.adaHas;
        bo.inventory.hammerCount = c.boHas;
        ConfirmTogether();
        party.RunFor(0.5f);
        // A second fail for a gift that has already failed must neither move a tool again nor
        // replace the first reason.
        for (const Friend* each : {&ada, &bo}) each->room().Raise(GiftFail{id, "again"});
        party.RunFor(0.5f);

        EXPECT_EQ(Hammers(), std::pair(c.adaHas, c.boHas));
        EXPECT_EQ(ada.Told(), c.reason);
        EXPECT_EQ(bo.Told(), c.reason);
    }
}

TEST_F(GiftTest, AGiftDecidedInTimeStandsThoughItExpiredOnTheWay) {
    Offer();
    // With the half second inside Offer(), 7.7 seconds have passed, which is shortly before the
    // request runs out.
    party.RunFor(7.2f);
    ConfirmTogether();
    // Slowed only after both have confirmed: what still has to cross Bo's link takes a second and
    // lands after the expiry.
    Party::SetQuality(bo.phone, {.delaySeconds = 1});
    party.RunFor(2);
    EXPECT_EQ(Hammers(), std::pair(1, 0));
}

TEST_F(GiftTest, AnUnansweredGiftGoesAwaySilently) {
    for (const Friend* each : {&ada, &bo}) each->panel.timerText = each->phone.Add<Label>();
    Offer();
    EXPECT_TRUE(ada.panel.root->IsActive());
    // At 1.7 seconds the timer has to read six and a bit, so the whole time is at least 7.7
    // seconds.
    party.RunFor(1.2f);
    for (const Friend* each : {&ada, &bo})
        EXPECT_THAT(each->panel.timerText->text, testing::StartsWith("Time left: 6."));
    // Now 8.1 seconds have passed since the offer, and the panels must be gone without a word in
    // either popup.
    party.RunFor(6.4f);
    for (const Friend* each : {&ada, &bo}) {
        EXPECT_FALSE(each->panel.root->IsActive());
        EXPECT_EQ(each->Told(), "");
    }
}

TEST_F(GiftTest, AMessageStaysItsTimeAfterTheLastOneShown) {
    ada.phone.MakeCurrent();
    ada.popup.ShowMessage("Gift failed");
    party.RunFor(1);
    ada.popup.ShowMessage("Congrats!");
    // A message lasts between 2.4 and 2.6 seconds. Counted from the first message, the popup would
    // already have closed by now, 3.4 seconds after it.
    party.RunFor(2.4f);
    EXPECT_TRUE(ada.popup.root->IsActive());
    EXPECT_EQ(ada.Told(), "Congrats!");
    party.RunFor(0.2f);
    EXPECT_FALSE(ada.popup.root->IsActive());
}

TEST_F(GiftTest, NobodyActsInAnothersName) {
    // Three requests that must open no panel: one that names Bo as giver though Cy sends it, one
    // with an unknown tool number, and one with a malformed id. The expiry is far off, so lateness
    // is not what stops them.
    cy.room().Raise(GiftRequest{kId, bo.actor, ada.actor, 1, 1e9});
    cy.room().Raise(GiftRequest{kId, cy.actor, ada.actor, 99, 1e9});
    cy.room().Raise(GiftRequest{"short", cy.actor, ada.actor, 1, 1e9});
    // An execute for a gift that nobody has requested must not conjure up a hammer.
    ada.room().Raise(GiftExecute{kId, bo.actor, ada.actor, 1});
    party.RunFor(0.5f);
    EXPECT_FALSE(ada.panel.root->IsActive());

    const std::string id = Offer();
    const GiftExecute execute{id, bo.actor, ada.actor, 1};
    // Ada alone has really confirmed. Cy then forges Bo's confirm, an execute and a cancel, and Bo
    // sends an execute although the decision is Ada's.
    ada.Confirm();
    cy.room().Raise(GiftConfirm{id, bo.actor, cy.room().Time()});
    cy.room().Raise(execute);
    bo.room().Raise(execute);
    cy.room().Raise(GiftFail{id, "Cancelled"});
    party.RunFor(0.5f);
    EXPECT_EQ(Hammers(), std::pair(0, 1));

    // The real gift must have survived the forged cancel, so it can still be completed here.
    ConfirmTogether();
    party.RunFor(0.5f);
    // Repeating the execute must not give a second hammer, and a bystander's fail must not take
    // back the finished gift.
    ada.room().Raise(execute);
    cy.room().Raise(GiftFail{id, "Cancelled"});
    party.RunFor(0.5f);
    EXPECT_EQ(Hammers(), std::pair(1, 0));
    EXPECT_EQ(ada.Told(), "Congrats! You have received Hammer!");
}

TEST_F(GiftTest, NoMemberKeepsARequestOpenOrCrowdsOutTheOthers) {
    cy.room().Raise(GiftRequest{kId, cy.actor, ada.actor, 1, 1e9});
    // The sender asked for an almost endless expiry, but the receiver's own timeout has to close
    // the panel.
    party.RunFor(static_cast<float>(ada.manager.requestTimeoutSeconds) + 0.5f);
    EXPECT_FALSE(ada.panel.root->IsActive()) << "a request lasts no longer than ours would";

    // More requests than anyone may keep, each with a new id, a few every frame.
    for (std::size_t sent = 0; sent < ToolGiftManager::kMaxGifts + 10; ++sent) {
        // Counts up from 1 in 32 hexadecimal digits, so the ids are well formed and no two are
        // alike.
        cy.room().Raise(GiftRequest{fmt::format("{:032x}", sent + 1), cy.actor, ada.actor, 1, 1e9});
        if (sent % 8 == 0) party.RunFrames(1);
    }
    party.RunFor(0.5f);
    const std::string id = Offer();
    ASSERT_FALSE(id.empty());
    ConfirmTogether();
    party.RunFor(0.5f);
    EXPECT_EQ(Hammers(), std::pair(1, 0)) << "an honest gift still goes through";
}

TEST_F(GiftTest, AnIdIsRememberedWhileAGiftCanStillBeHeardOf) {
    const std::string id = Offer();
    ConfirmTogether();
    party.RunFor(0.5f);
    ASSERT_EQ(Hammers(), std::pair(1, 0));

    // The same id again within the minute is not heard; after it, the id is forgotten.
    bo.inventory.hammerCount = 1;
    // Puts both inventories back as they were before the first offer, so that the repeated id is
    // what makes the difference.
    ada.inventory.hammerCount = 0;
    // The repeats go out about 30.5 and 62 seconds after the confirms (0.5 + 30, then another 0.5
    // + 31), one on each side of the minute.
    for (const float wait : {30.0f, 31.0f}) {
        party.RunFor(wait);
        bo.room().Raise(GiftRequest{id, bo.actor, ada.actor, 1, bo.room().Time() + 8});
        party.RunFor(0.5f);
        EXPECT_EQ(ada.panel.root->IsActive(), wait > 30) << wait;
        ada.Cancel();
    }
}

TEST_F(GiftTest, AFailShowsOnlyReasonsThatWeWouldGive) {
    ada.panel.statusText = ada.phone.Add<Label>();
    // A known sentence with a real tool name passes unchanged. An unknown tool, an overlong text
    // or even one trailing space falls back to the plain message.
    const struct {
        std::string sent, shown;
    } cases[] = {
        {"Request expired.", "Request expired."},
        {"Gift failed: receiver already has Axe.", "Gift failed: receiver already has Axe."},
        {"Gift failed: giver has no Banana.", "Gift failed."},
        {std::string(4000, 'x'), "Gift failed."},
        {"Cancelled ", "Gift failed."},
    };
    for (const auto& c : cases) {
        const std::string id = Offer();
        // No phone has a gift with this id, so the text appears in the status line and not in the
        // popup.
        cy.room().Raise(GiftFail{kId, c.sent});
        party.RunFor(0.2f);
        EXPECT_EQ(ada.panel.statusText->text, c.shown) << "another gift's fail, from a bystander";
        bo.room().Raise(GiftFail{id, c.sent});
        party.RunFor(0.2f);
        EXPECT_EQ(ada.Told(), c.shown) << "this gift's fail, from its giver";
    }
}

// Appends whole strings and not single chars, so that a character of several bytes can be
// repeated.
std::string Repeated(std::string_view text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
}

TEST_F(GiftTest, ANameIsShownNoLongerThanAChildCouldTypeIt) {
    ada.panel.titleText = ada.phone.Add<Label>();
    // The limit is 32 bytes, cut between characters. In the last case the "a" and fifteen two-byte
    // letters make 31 bytes; a sixteenth would end at 33, so it is dropped whole.
    const struct {
        std::string name, shown;
    } cases[] = {
        {"Player1Spec2", "Player1Spec2"},
        {std::string(4000, 'b'), std::string(32, 'b')},
        {"a" + Repeated("\u00e9", 50), "a" + Repeated("\u00e9", 15)},
    };
    for (const auto& c : cases) {
        bo.room().SetLocalProperties({{PROP_PLAYER_NAME, c.name}});
        // The new name has to reach Ada's phone before the offer, because the title is made from
        // what her room knows of Bo.
        party.RunFor(0.2f);
        Offer();
        EXPECT_EQ(ada.panel.titleText->text, "Receive Hammer from " + c.shown + "?");
        ada.Cancel();
    }
}

TEST_F(GiftTest, TheDeciderCannotTakeWhatWasNotConfirmed) {
    const std::string id = Offer();
    ada.Confirm();
    // Ada is the decider, so her execute comes from the right sender, but Bo has not confirmed and
    // his hammer must stay with him.
    ada.room().Raise(GiftExecute{id, bo.actor, ada.actor, 1});
    party.RunFor(0.5f);
    EXPECT_EQ(Hammers(), std::pair(0, 1));
}

TEST_F(GiftTest, AToolThatWasNeverReallyGivenCannotBePassedOn) {
    Offer();
    // From here on no hammer exists, so one that is left anywhere at the end was made out of
    // nothing.
    bo.inventory.hammerCount = 0;
    ConfirmTogether();
    // Slowed after the confirms, so Ada completes the gift at once while Bo's refusal is held up
    // for two seconds.
    Party::SetQuality(bo.phone, {.delaySeconds = 2});
    party.RunFor(0.2f);
    ASSERT_EQ(ada.inventory.hammerCount, 1) << "Bo's refusal is still on its way";

    // Ada passes the hammer on before she hears of the refusal, so undoing the first gift has to
    // reach through the second to Cy.
    ada.Offer(cy);
    party.RunFor(0.2f);
    ada.Confirm();
    cy.Confirm();
    party.RunFor(0.2f);
    ASSERT_EQ(cy.inventory.hammerCount, 1);

    party.RunFor(5);
    EXPECT_EQ(Hammers(), std::pair(0, 0));
    EXPECT_EQ(cy.inventory.hammerCount, 0);
}

TEST_F(GiftTest, TheButtonsOfferOnlyWhatIsHeldToThoseWhoCanTakeIt) {
    for (const Friend* each : {&ada, &bo, &cy}) each->phone.Add<SpectatorToolPropsSync>();
    // Cy gets no robot, which is why his row is greyed out with a reason in both lists below.
    ada.inventory.WorkerBotCount = 1;
    const auto giftButton = [](const Friend& holder) -> const Button& {
        return *holder.phone
                    .Add<GiftButtonAutoDisabler>([](GiftButtonAutoDisabler& gift) {
                        gift.toolType = kHammer;
                        gift.giftButton = gift.object().Add<Button>();
                    })
                    .giftButton;
    };
    const Button &adas = giftButton(ada), &bos = giftButton(bo);
    auto& list = bo.phone.Add<GiftPlayerListUI>([](GiftPlayerListUI& l) {
        l.rootPanel = l.contentRoot = l.scene().Create("Receivers");
        l.rowTemplate = [](Scene& scene) -> SceneObject& {
            SceneObject& row = scene.Create("Row");
            row.CreateChild("Name").Add<Label>();
            row.CreateChild("Pick").Add<Button>();
            return row;
        };
    });
    party.RunFor(0.5f);
    EXPECT_FALSE(adas.interactable);
    EXPECT_TRUE(bos.interactable);

    // Opens the list afresh on Bo's phone and returns the text of each visible row, with whether
    // it can be picked.
    const auto receivers = [&] {
        bo.phone.MakeCurrent();
        list.OpenForTool("Hammer");
        std::vector<std::pair<std::string, bool>> rows;
        for (const SceneObject* row : list.contentRoot->Children()) {
            if (row->IsActiveSelf())
                rows.emplace_back(row->GetInChildren<Label>()->text, row->GetInChildren<Button>()->interactable);
        }
        return rows;
    };
    using Rows = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(receivers(), (Rows{{"Spectator", true}, {"Spectator (No WorkerBots)", false}}));

    Offer();
    ConfirmTogether();
    // Long enough for the new counts to be published too, since Bo's list learns from them what
    // Ada holds.
    party.RunFor(1);
    EXPECT_EQ(Hammers(), std::pair(1, 0));
    EXPECT_TRUE(adas.interactable);
    EXPECT_FALSE(bos.interactable) << "the last hammer has been given";
    EXPECT_EQ(receivers(), (Rows{{"Spectator (Already has)", false}, {"Spectator (No WorkerBots)", false}}));
    EXPECT_TRUE(list.rootPanel->IsActive());
    list.Close();
    EXPECT_FALSE(list.rootPanel->IsActive()) << "the list of receivers goes away";
}

TEST_F(GiftTest, CountsArePublishedOnlyWhenTheyChange) {
    ada.phone.Add<SpectatorToolPropsSync>();
    party.RunFor(1);
    // One property is the player type from joining: counts that have not changed since the start
    // are not sent.
    EXPECT_EQ(bo.room().FindPlayer(ada.actor)->properties.size(), 1u);

    ada.inventory.pickAxeCount = 2;
    party.RunFor(0.3f);
    const RoomPlayer& seen = *bo.room().FindPlayer(ada.actor);
    // The type and eight more: one changed count sends the others along.
    EXPECT_EQ(seen.properties.size(), 9u);
    EXPECT_EQ(seen.Property("Tool_PickAxeCount"), Value(2));
}

/// Several gifts overlap, and every button is pressed at any moment, around the expiry too.
TEST(Gifts, NoInterleavingChangesTheSumOfTools) {
    int given = 0, undone = 0;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        Party party(seed);
        const Friend friends[] = {Friend(party), Friend(party)};
        Random random(seed);
        for (int round = 0; round < 100; ++round) {
            for (const Friend& each : friends) {
                each.inventory.hammerCount = random.Between(0, 1);
                // Each phone draws its own timeout, so the two may disagree about when a request
                // runs out.
                each.manager.requestTimeoutSeconds = random.Range(0.3f, 1.5f);
                each.phone.log.clear();
                Party::SetQuality(each.phone, {random.Range(0, 0.15f), random.Range(0, 0.1f), random.Range(0, 0.2f)});
            }
            const auto sum = [&] { return friends[0].inventory.hammerCount + friends[1].inventory.hammerCount; };
            const int before = sum();

            for (int action = 0; action < 40; ++action) {
                const int who = random.Between(0, 1);
                const float what = random.Value();
                if (what < 0.12f) friends[who].Offer(friends[1 - who]);
                // Comes after an offer too, as the same draw decides both: about 12% offer and
                // confirm at once, 5% cancel, and the rest only confirm.
                what > 0.95f ? friends[who].Cancel() : friends[who].Confirm();
                // Zero frames is possible, so that several presses fall into the same frame.
                party.RunFrames(random.Between(0, 4));
            }
            for (const Friend& each : friends) Party::SetQuality(each.phone, {});
            // Longer than the longest timeout of 1.5 seconds, so no gift is still open when the
            // tools are counted.
            party.RunFor(2);

            ASSERT_EQ(sum(), before) << "seed " << seed << ", round " << round;
            for (const Friend& each : friends) {
                given += each.phone.CountLogged("Gift received");
                undone += each.phone.CountLogged("reason=Gift failed");
            }
        }
    }
    // The sum would also hold if no gift ever went through, so both outcomes must have happened
    // often.
    EXPECT_GT(given, 300);
    EXPECT_GT(undone, 300);
}

}  // namespace
}  // namespace tk::spectator
