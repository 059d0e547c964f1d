/*
 * Moves a tool from one spectator to another through room events. RequestGift opens a gift on the
 * giver's device and OnRequest opens it on the receiver's; each press goes out as a confirm, and
 * counts when it comes back through OnConfirm. Once both are in, the device with the lower actor
 * number decides and raises the execute, on which each side changes its own inventory. A fail from
 * either closes the gift and undoes what was applied. The gifts map holds this state, and closed
 * entries stay a while to catch late events.
 */
#include "spectator/gifts/ToolGiftManager.h"

#include "race/protocol/RaceProperties.h"

namespace tk::spectator {
namespace {

using namespace race;

constexpr double kKeepSeconds = 60;

constexpr char kOnlyToSpectators[] = "You can only gift tools to Spectators.";
constexpr char kOnlySpectatorsReceive[] = "Only Spectators can receive tools.";
constexpr char kNotTogether[] = "Both players must press confirm at the same time.";
constexpr char kCancelled[] = "Cancelled";
constexpr char kRequestExpired[] = "Request expired.";
constexpr char kGiftFailed[] = "Gift failed.";

bool IsGiftId(const std::string& id) { return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == id.npos; }
bool IsTool(int number) { return ToolInventory::FieldsOf(static_cast<ToolType>(number)) != nullptr; }
std::string GiverHasNo(ToolType tool) { return fmt::format("Gift failed: giver has no {}.", EnumName(tool)); }
std::string ReceiverHas(ToolType tool) { return fmt::format("Gift failed: receiver already has {}.", EnumName(tool)); }

/// Why a gift failed, in our own words: another device's reason is shown only when it is one that we would give.
std::string ShownReason(const std::string& reason) {
    if (reason == kOnlyToSpectators || reason == kOnlySpectatorsReceive || reason == kNotTogether ||
        reason == kRequestExpired || reason == kCancelled) {
        return reason;
    }
    for (const ToolType tool : kAllTools) {
        if (reason == GiverHasNo(tool) || reason == ReceiverHas(tool)) return reason;
    }
    return kGiftFailed;
}

void Change(ToolInventory& inventory, ToolType tool, int amount) {
    inventory.AddToCount(tool, amount);
    inventory.ShowAllCounts();
}

}  // namespace

void ToolGiftManager::Awake() {
    if (!Instance.Claim(*this)) return SetEnabled(false);
    object().KeepAcrossLoads();
}

void ToolGiftManager::Update() {
    if (!Room().InRoom()) return;
    const double now = Room().Time();
    for (auto& [id, gift] : gifts) {
        // Expiry closes a gift here without marking it failed or telling the other side. One that
        // closes at 108 is kept until 168, then dropped.
        if (!gift.executedOrClosed && gift.expiresAt < now) Close(gift);
    }
    // An execute for a gift that we no longer know is not heard, so its id need not be kept any longer either.
    std::erase_if(gifts, [&](const auto& entry) {
        const bool done = entry.second.executedOrClosed && entry.second.keepUntil < now;
        if (done) processedGiftIds.erase(entry.first);
        return done;
    });
}

void ToolGiftManager::RequestGift(ToolType tool, const RoomPlayer* targetPlayer) {
    if (!Room().InRoom() || !targetPlayer || targetPlayer->actor == Room().LocalActor() || !ToolInventory::Instance)
        return;
    if (!IsSpectator(*targetPlayer)) return Toast(kOnlyToSpectators);
    if (ToolInventory::Instance->GetCount(tool) <= 0)
        return Toast(fmt::format("You have no {} to gift.", EnumName(tool)));

    const GiftRequest request{Rng().UniqueId(), Room().LocalActor(), targetPlayer->actor, static_cast<int>(tool),
                              Room().Time() + requestTimeoutSeconds};
    Room().Raise(request);
    Open(request, GetPlayerName(*targetPlayer));
}

void ToolGiftManager::ConfirmGift(const std::string& giftId) {
    GiftState* gift = Find(giftId);
    if (!Room().InRoom() || !gift || gift->executedOrClosed) return;
    // Noted at once, apart from the shared confirm flags, which wait for the event to come back.
    // The press time travels along, so network delay does not count against the pair.
    gift->confirmedHere = true;
    Room().Raise(GiftConfirm{giftId, Room().LocalActor(), Room().Time()});
}

void ToolGiftManager::CancelGift(const std::string& giftId) {
    GiftState* gift = Find(giftId);
    if (!Room().InRoom() || !gift || gift->executedOrClosed) return;
    // Set before the fail goes out, so that our own fail, on its return, gives a toast and nothing
    // more.
    gift->failed = true;
    Close(*gift);
    Room().Raise(GiftFail{gift->id, kCancelled});
}

void ToolGiftManager::OnEvent(const RoomEvent& event) {
    if (const auto request = event.As<GiftRequest>()) OnRequest(*request, event.sender);
    if (const auto confirm = event.As<GiftConfirm>()) OnConfirm(*confirm, event.sender);
    if (const auto execute = event.As<GiftExecute>()) OnExecute(*execute, event.sender);
    if (const auto fail = event.As<GiftFail>()) OnFail(*fail, event.sender);
}

void ToolGiftManager::OnRequest(const GiftRequest& request, int sender) {
    // A giver can ask in its own name only. Our own request also ends here if it comes back, since
    // we are not its receiver.
    if (request.receiver != Room().LocalActor() || request.giver != sender || request.giver == request.receiver) return;
    if (!IsGiftId(request.id) || !IsTool(request.tool) || gifts.size() >= kMaxGifts) return;
    if (gifts.contains(request.id) || processedGiftIds.contains(request.id)) return;
    if (!IsSpectator(Room().LocalPlayer())) return SendFail(request.id, kOnlySpectatorsReceive);

    // Comes after the checks, so that a refused request closes nothing.
    MakeRoomFor(request.giver);
    GiftRequest asked = request;
    // The sender's expiry can shorten our wait but not lengthen it: at time 100 with a timeout of
    // 8, an expiry of 500 becomes 108.
    asked.expiresAt = std::min(request.expiresAt, Room().Time() + requestTimeoutSeconds);
    const RoomPlayer* giver = GetPlayerByActor(request.giver);
    Open(asked, giver ? GetPlayerName(*giver) : fmt::format("Actor {}", request.giver));
}

void ToolGiftManager::MakeRoomFor(int giver) {
    std::vector<std::map<std::string, GiftState>::iterator> theirs;
    for (auto entry = gifts.begin(); entry != gifts.end(); ++entry) {
        if (entry->second.giverActor != giver) continue;
        if (!entry->second.executedOrClosed) Close(entry->second);
        theirs.push_back(entry);
    }
    std::ranges::sort(theirs, {}, [](const auto& entry) { return entry->second.keepUntil; });
    // Leaves at most 15, so that the new gift is the 16th: with 16 kept, the one with the earliest
    // keepUntil goes. Erasing from a std::map leaves the other iterators valid.
    for (std::size_t extra = 0; theirs.size() - extra >= kMaxGiftsFromOneGiver; ++extra) {
        processedGiftIds.erase(theirs[extra]->first);
        gifts.erase(theirs[extra]);
    }
}

void ToolGiftManager::Open(const GiftRequest& request, const std::string& otherPlayerName) {
    const GiftState gift{request.id, request.giver, request.receiver, static_cast<ToolType>(request.tool),
                         request.expiresAt};
    gifts[gift.id] = gift;
    if (confirmPanel) confirmPanel->Show(gift.id, gift.tool, otherPlayerName, gift.IsGivenHere(), gift.expiresAt);
}

void ToolGiftManager::OnConfirm(const GiftConfirm& confirm, int sender) {
    GiftState* gift = Find(confirm.id);
    // A player can confirm for itself only. Pressing again before the gift is decided replaces the
    // earlier time.
    if (!gift || gift->executedOrClosed || confirm.actor != sender) return;
    const bool byGiver = sender == gift->giverActor;
    if (!byGiver && sender != gift->receiverActor) return;

    (byGiver ? gift->giverConfirmed : gift->receiverConfirmed) = true;
    (byGiver ? gift->giverConfirmTime : gift->receiverConfirmTime) = confirm.pressedAt;
    if (confirmPanel) confirmPanel->MarkConfirmed(gift->id, byGiver);
    // Both devices get this far, but only the lower actor number goes on, so one execute is
    // raised: of actors 3 and 7, it is 3 that decides.
    if (gift->giverConfirmed && gift->receiverConfirmed && gift->Decider() == Room().LocalActor()) Decide(*gift);
}

void ToolGiftManager::Decide(GiftState& gift) {
    const RoomPlayer* receiver = GetPlayerByActor(gift.receiverActor);
    if (Room().Time() > gift.expiresAt) return Fail(gift, kRequestExpired);
    // With a window of 0.35, presses at 100.0 and 100.3 pass, while 100.0 and 100.4 end the gift
    // for both.
    if (std::abs(gift.giverConfirmTime - gift.receiverConfirmTime) > simultaneousWindowSeconds)
        return Fail(gift, kNotTogether);
    if (!receiver || !IsSpectator(*receiver)) return Fail(gift, kOnlyToSpectators);

    // Nothing leaves the inventory yet. The decider, like the other side, acts when the execute
    // reaches OnExecute, where the closed gift is still found.
    Room().Raise(GiftExecute{gift.id, gift.giverActor, gift.receiverActor, static_cast<int>(gift.tool)});
    Close(gift);
}

// A gift that has only expired here is still carried out: the decider saw both confirms in time.
void ToolGiftManager::OnExecute(const GiftExecute& execute, int sender) {
    GiftState* gift = Find(execute.id);
    if (!gift || sender != gift->Decider() || execute.giver != gift->giverActor ||
        execute.receiver != gift->receiverActor || execute.tool != static_cast<int>(gift->tool)) {
        return;
    }
    // The insert fails for an id already executed, so a repeat changes nothing. A cancel of ours
    // may have crossed with the execute; then we skip our half, and the other side undoes its own
    // when our fail arrives.
    if (!processedGiftIds.insert(gift->id).second || gift->failed) return;

    const std::string refusal = Refusal(*gift);
    refusal.empty() ? Apply(*gift) : Fail(*gift, refusal);
}

std::string ToolGiftManager::Refusal(const GiftState& gift) {
    const ToolInventory* inventory = ToolInventory::Instance.Get();
    // The decider's word is not enough: our own user must have pressed here.
    if (!gift.confirmedHere) return kNotTogether;
    if (!inventory) return kCancelled;
    const int held = inventory->GetCount(gift.tool);
    if (gift.IsGivenHere()) return held <= 0 ? GiverHasNo(gift.tool) : "";
    if (!IsSpectator(Room().LocalPlayer())) return kOnlySpectatorsReceive;
    return held != 0 ? ReceiverHas(gift.tool) : "";
}

void ToolGiftManager::Apply(GiftState& gift) {
    const std::string_view tool = EnumName(gift.tool);
    // Remembered so that Undo changes this same inventory, and not one that has taken its place
    // since.
    gift.appliedTo = ToolInventory::Instance.Get();
    Change(*gift.appliedTo, gift.tool, gift.IsGivenHere() ? -1 : 1);
    if (gift.IsGivenHere()) {
        Announce(gift, fmt::format("Congrats! You helped your teammate by sending {}!", tool));
        OnSentGift.Fire();
        Toast(fmt::format("Gift sent: -1 {}", tool));
    } else {
        Announce(gift, fmt::format("Congrats! You have received {}!", tool));
        OnRecievedGift.Fire();
        Toast(fmt::format("Gift received: +1 {}", tool));
    }
    Close(gift);
}

void ToolGiftManager::OnFail(const GiftFail& fail, int sender) {
    GiftState* gift = Find(fail.id);
    if (gift && sender != gift->giverActor && sender != gift->receiverActor) return;
    const std::string reason = ShownReason(fail.reason);
    Toast(reason);
    if (!gift || std::exchange(gift->failed, true)) return;
    // Undo must come before Close, because it compares keepUntil, and Close moves that on.
    Undo(*gift);
    Close(*gift);
    Announce(*gift, reason);
}

void ToolGiftManager::Undo(GiftState& gift) {
    // Emptied at once, so that a half is undone at most once, and one never applied is not undone
    // at all.
    const Ref<ToolInventory> inventory = std::exchange(gift.appliedTo, nullptr);
    if (!inventory) return;
    if (gift.IsGivenHere()) return Change(*inventory, gift.tool, 1);

    // The tool that we never really got may have been passed on already. Then that gift falls too.
    GiftState* passedOn = nullptr;
    for (auto& [id, other] : gifts) {
        const bool candidate = other.appliedTo == inventory && other.IsGivenHere() && other.tool == gift.tool;
        // keepUntil tells the order of closing: received at 100 gives 160, passed on at 105 gives
        // 165, so the later gift is a candidate. The latest such gift wins.
        if (candidate && other.keepUntil >= (passedOn ? passedOn : &gift)->keepUntil) passedOn = &other;
    }
    // Needed when no tool is left to take back. Failing that gift returns one, 0 to 1, and the
    // line below takes it off again, so the count ends at 0 and not at -1.
    if (passedOn && inventory->GetCount(gift.tool) == 0) Fail(*passedOn, GiverHasNo(gift.tool));
    Change(*inventory, gift.tool, -1);
}

void ToolGiftManager::Fail(GiftState& gift, const std::string& reason) {
    gift.failed = true;
    SendFail(gift.id, reason);
    Undo(gift);
    Close(gift);
    Announce(gift, reason);
}

void ToolGiftManager::SendFail(const std::string& id, const std::string& reason) {
    LogWarning("[Gift] FAIL id={} reason={}", id, reason);
    Room().Raise(GiftFail{id, reason});
}

void ToolGiftManager::Close(GiftState& gift) {
    gift.executedOrClosed = true;
    gift.keepUntil = Room().Time() + kKeepSeconds;
    if (confirmPanel) confirmPanel->CloseIfMatches(gift.id);
}

ToolGiftManager::GiftState* ToolGiftManager::Find(const std::string& id) {
    // The pointer handed out stays valid until its own entry is erased, since a std::map does not
    // move its elements.
    const auto found = gifts.find(id);
    return found == gifts.end() ? nullptr : &found->second;
}

void ToolGiftManager::Toast(const std::string& message) {
    if (confirmPanel) confirmPanel->Toast(message);
}

void ToolGiftManager::Announce(const GiftState& gift, const std::string& message) {
    if (const auto& popup = gift.IsGivenHere() ? senderPopup : receiverPopup) popup->ShowMessage(message);
}

std::string ToolGiftManager::GetPlayerName(const RoomPlayer& player) { return DisplayName(player, "Player"); }

}  // namespace tk::spectator
