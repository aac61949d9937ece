#pragma once
// The present box: the presents the game server holds for this device, each received with one
// tap (granted through the shop's grant routine, then reported to the server), and the history
// of received presents in a second tab. Each tab reads only its own request's answer; an
// answer for a tab no longer shown is dropped. The ids of received presents are kept until the
// server no longer lists them, so a present whose receipt report failed is not granted twice.
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <set>
#include <string>
#include <vector>

#include "net/AnswerRecords.h"
#include "net/JsonManager.h"
#include "ui/MessageWindow.h"

class GiftWinodw;

// One row of either tab, cloned from the template row.
class GiftIndex : public engine::Component {
public:
    engine::Ref<engine::UILabel> textLabel, insertTimeLabel, getTimeLabel, getCountLabel;
    engine::Ref<engine::UISprite> icon, background;
    engine::Ref<engine::GameObject> getButton;  // the receive button (a TouchMessage)
    engine::Ref<engine::UILabel> getButtonLabel;
    engine::Ref<GiftWinodw> window;
    int id = 0, presentType = 0, elementId = 0, elementVolume = 0;
    bool getFlag = false;  // received, or shown as history

    GiftIndex();
    void Start() override;
    void OnClick();
    void GetGift();
    void Hide();
};

class GiftWinodw : public engine::Component {
public:
    using Data = answers::PresentData;
    static constexpr float indexHeight = 105.0f;
    static constexpr const char* plesentIconActiveKey = "plesentIconActive";
    // Ids of presents granted on this device whose receipt the server may not have noted yet.
    static constexpr const char* receivedKey = "PresentReceivedIds";

    engine::Ref<MessageWindow> messageWindow;
    engine::Ref<GiftIndex> indexOriginal;
    std::vector<engine::Ref<GiftIndex>> indexList, indexHistoryList;
    engine::Ref<engine::GameObject> draggablePanel;
    engine::Vector3 draggablePanelDefaultPosition{};
    engine::Ref<engine::UISprite> giftTabSprite, recordTabSprite;
    engine::Ref<engine::UILabel> giftTabLabel, recordTabLabel;
    engine::Ref<engine::UISprite> newLabel;
    // Says that the server could not be reached, in place of the list; optional.
    engine::Ref<engine::UILabel> errorLabel;
    bool historyFlag = true;  // the history tab shows; true at first so the list is fetched

    Vellora::Components::Web::Json::Operation listOperation, historyOperation;

    GiftWinodw();
    void Start() override;
    void Update() override;

    void ClickOpenButton();
    void GetList();
    void GetHistory();
    void GetListSuccess(Vellora::Components::Web::Json::JsonOperation& op);
    void GetHistorySuccess(Vellora::Components::Web::Json::JsonOperation& op);
    // A list or history that did not come: the box says so; the next opening asks again.
    void LoadFailure(Vellora::Components::Web::Json::JsonOperation& op);
    void CreateIndex(const Data* data, std::vector<engine::Ref<GiftIndex>>& list);
    static void HideIndexList(std::vector<engine::Ref<GiftIndex>>& list);
    void ChangeTabColor();

    // Grants a row's present once per present id and reports its receipt.
    void Receive(GiftIndex& row);
    static std::set<int> ReceivedIds();
    static void StoreReceivedIds(const std::set<int>& ids);

private:
    void ResetPanel();
    void ShowError(bool shown);
    bool asking_ = false;  // within the sending of a request
    // Asks the server for a list into `slot`, answered by `success` or by LoadFailure.
    void Ask(const char* path, Vellora::Components::Web::Json::Operation& slot,
             void (GiftWinodw::*success)(Vellora::Components::Web::Json::JsonOperation&));
    static void DestroyRows(std::vector<engine::Ref<GiftIndex>>& list);
};

// The scratch card: a 3 x 3 grid of covered prize-collection items. A tap scratches a cover
// away frame by frame and records the item under it, once per cell.
class ScratchManager;

class ScratchObject : public engine::Component {
public:
    engine::Ref<engine::UISprite> silver, item;
    int itemNo = 1;
    engine::Ref<ScratchManager> manager;
    bool animation = false;
    float timer = 0;
    int spritenum = 2;
    bool granted = false;  // its item has been recorded

    ScratchObject();
    void Update() override;
    void OnClick();
};

class ScratchManager : public engine::Component {
public:
    int x = 128, y = 130;
    engine::Ref<ScratchObject> scratchBase;
    std::vector<engine::Ref<ScratchObject>> scratchList;
    engine::Ref<MessageWindow> getWindow, errorWindow;
    engine::Ref<engine::UISprite> getItem;
    engine::Ref<engine::GameObject> newLabel;

    void OnEnable() override;
    void GetItem(int itemNo);
};
