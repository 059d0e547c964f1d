#pragma once

#include <map>
#include <set>

#include "platform/room/RoomListener.h"
#include "race/protocol/GiftEvents.h"
#include "spectator/gifts/GiftPanels.h"
#include "spectator/tools/ToolInventory.h"

namespace tk::spectator {

/// Runs the handshake by which a tool passes between two spectators who press confirm together. It outlives scenes.
///
/// Both see every confirm, execute and fail in the same order. A gift stands exactly when its execute has come and no
/// fail from either of them has, so whoever cannot do its half says so, and the other takes its own half back.
class ToolGiftManager : public RoomListener {
public:
    static inline Singleton<ToolGiftManager> Instance;

    /// Gifts kept at once, open or lately closed; and of those, the ones offered to us by one member. A giver waits on
    /// one answer at a time, so its newest request takes the place of any older one.
    static constexpr std::size_t kMaxGifts = 1024;
    static constexpr std::size_t kMaxGiftsFromOneGiver = 16;

    double simultaneousWindowSeconds = 0.35;
    double requestTimeoutSeconds = 8;

    Ref<GiftConfirmPanelUI> confirmPanel;
    Ref<GiftPopupPanelUI> senderPopup, receiverPopup;
    SceneEvent OnRecievedGift, OnSentGift;

    void RequestGift(ToolType tool, const RoomPlayer* targetPlayer);
    void ConfirmGift(const std::string& giftId);
    void CancelGift(const std::string& giftId);

private:
    struct GiftState {
        std::string id;
        int giverActor = 0, receiverActor = 0;
        ToolType tool = ToolType::None;
        double expiresAt = 0;
        bool giverConfirmed = false, receiverConfirmed = false;
        double giverConfirmTime = 0, receiverConfirmTime = 0;
        bool executedOrClosed = false;

        bool confirmedHere = false;    ///< our user pressed confirm, whether or not that has come back yet
        bool failed = false;           ///< a fail has been sent or has come
        Ref<ToolInventory> appliedTo;  ///< where our half has been done, until it is undone
        double keepUntil = 0;

        int Decider() const { return std::min(giverActor, receiverActor); }
        bool IsGivenHere() const { return giverActor == Room().LocalActor(); }
    };

    void Awake() override;
    void Update() override;
    void OnJoinedRoom() override { gifts.clear(); }
    void OnEvent(const RoomEvent& event) override;

    void Open(const race::GiftRequest& request, const std::string& otherPlayerName);
    void OnRequest(const race::GiftRequest& request, int sender);
    void MakeRoomFor(int giver);
    void OnConfirm(const race::GiftConfirm& confirm, int sender);
    void OnExecute(const race::GiftExecute& execute, int sender);
    void OnFail(const race::GiftFail& fail, int sender);

    void Decide(GiftState& gift);
    /// Why this device cannot do its half; empty when it can.
    static std::string Refusal(const GiftState& gift);
    void Apply(GiftState& gift);
    void Undo(GiftState& gift);
    void Fail(GiftState& gift, const std::string& reason);
    static void SendFail(const std::string& id, const std::string& reason);
    void Close(GiftState& gift);

    GiftState* Find(const std::string& id);
    void Toast(const std::string& message);
    void Announce(const GiftState& gift, const std::string& message);
    static const RoomPlayer* GetPlayerByActor(int actor) { return Room().FindPlayer(actor); }
    static std::string GetPlayerName(const RoomPlayer& player);

    /// Closed gifts stay for a minute, since an execute or a fail may still be on its way. Their ids must be 32 digits,
    /// so a gift takes the same few hundred bytes whoever sent it.
    std::map<std::string, GiftState> gifts;
    std::set<std::string> processedGiftIds;  ///< executed here, for as long as their gift is kept
};

}  // namespace tk::spectator
