/*
 * Fills a two-tab present box from server answers, pays out a present when its row is tapped, and
 * runs a scratch grid. In the box, historyFlag says which tab shows: GetList and GetHistory flip
 * it, clear old rows and send a request through Ask, whose answer is turned into rows by
 * CreateIndex. A tap goes from the row to Receive on the window, which stores the id, grants the
 * item and reports it; the next list answer is checked against the stored ids. On the grid, a
 * tapped cell animates in its own Update and then hands its item number to the manager.
 */
#include "shop/GiftWindow.h"

#include <engine/Prefs.h>
#include <engine/Random.h>
#include <engine/Time.h>
#include <engine/Tween.h>

#include "data/SaveData.h"
#include "lib/Global.h"
#include "net/Service.h"
#include "shop/BuyDiamondWindow.h"
#include "shop/IdList.h"
#include "shop/ObjectState.h"
#include "ui/ShellLink.h"

using Vellora::Components::Web::Json::JsonManager;
using Vellora::Components::Web::Json::JsonOperation;
using Vellora::Components::Web::Json::Operation;
using Vellora::Components::Web::Json::Service;
using Vellora::Components::Web::Json::URL;

namespace {

const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

}  // namespace

// ---- GiftIndex ----

GiftIndex::GiftIndex() {
    Message("OnClick", &GiftIndex::OnClick);
}

void GiftIndex::Start() {
    if (auto* l = getButtonLabel.get()) l->text = Language::IsJapanese(true) ? "受け取る" : "Get";
}

void GiftIndex::OnClick() {
    // Stops history rows and presents already received alike: Hide has run on both and set the
    // flag.
    if (getFlag) return;
    GetGift();
    Hide();
}

void GiftIndex::GetGift() {
    if (auto* w = window.get()) w->Receive(*this);
}

// Gives a row its received look. The list and history answers call it too, with no grant intended,
// so paying out or reporting must stay outside it.
void GiftIndex::Hide() {
    if (auto* s = icon.get()) s->color = kGrey;
    if (auto* s = background.get()) s->color = kGrey;
    if (auto* b = getButton.get()) engine::Object::Destroy(b);
    getFlag = true;
}

// ---- GiftWinodw ----

GiftWinodw::GiftWinodw() {
    Message("ClickOpenButton", &GiftWinodw::ClickOpenButton);
    Message("GetList", &GiftWinodw::GetList);
    Message("GetHistory", &GiftWinodw::GetHistory);
}

void GiftWinodw::Start() {
    if (auto* t = indexOriginal.get()) SetActiveIf(t->gameObject(), false);
    // The resting place is read before the first GetList, because ResetPanel moves the panel back
    // to it on each tab change.
    if (auto* p = draggablePanel.get())
        draggablePanelDefaultPosition = p->transform()->localPosition();
    // historyFlag starts as true, so this call passes the guard in GetList and the first request
    // goes out before the box is opened.
    GetList();
}

// Opens the box on the gift tab. If that tab already shows and no error is up, GetList returns at
// once and the present rows stay as they are; if the history tab was left showing, historyFlag is
// still true and a new list is requested.
void GiftWinodw::ClickOpenButton() {
    const bool jp = Language::IsJapanese(true);
    if (auto* l = giftTabLabel.get()) l->text = jp ? "プレゼント" : "GIFT";
    if (auto* l = recordTabLabel.get()) l->text = jp ? "りれき" : "RECORD";
    if (auto* w = messageWindow.get()) w->SetOpenFlag(true);
    // After a list that did not come, the box asks again on the gift tab.
    if (errorLabel && errorLabel->gameObject()->activeSelf()) historyFlag = true;
    GetList();
}

void GiftWinodw::ShowError(bool shown) {
    engine::UILabel* l = errorLabel.get();
    if (!l) return;
    if (shown)
        l->text = Language::IsJapanese(false) ? "通信に失敗しました。\nサーバーに接続できません。"
                                              : "Could not reach the server.";
    SetActiveIf(l->gameObject(), shown);
}

// Accepts a failure from a request held in one of the two slots. A tab change empties the other
// tab's slot, so the late failure of an abandoned request cannot put its message over the tab now
// showing.
void GiftWinodw::LoadFailure(JsonOperation& op) {
    // A request that fails at once (no server) answers before it is kept.
    if (!asking_ && &op != listOperation.get() && &op != historyOperation.get()) return;
    ShowError(true);
}

// Removes the row objects as well as the references. The list must end up empty because
// CreateIndex places new rows by its size.
void GiftWinodw::DestroyRows(std::vector<engine::Ref<GiftIndex>>& list) {
    for (auto& r : list)
        if (auto* row = r.get()) engine::Object::Destroy(row->gameObject());
    list.clear();
}

void GiftWinodw::HideIndexList(std::vector<engine::Ref<GiftIndex>>& list) {
    for (auto& r : list)
        if (auto* row = r.get()) SetActiveIf(row->gameObject(), false);
}

void GiftWinodw::ResetPanel() {
    if (auto* p = draggablePanel.get()) {
        // A tween still running would go on moving the panel after the position is set, so it is
        // stopped first.
        engine::Tween::Stop(p);
        p->transform()->SetLocalPosition(draggablePanelDefaultPosition);
    }
}

void GiftWinodw::GetList() {
    if (!historyFlag) return;
    historyFlag = false;
    ChangeTabColor();
    // Gift rows are rebuilt from the new answer, while the history rows are merely hidden;
    // GetHistory destroys those before it asks again.
    DestroyRows(indexList);
    ResetPanel();
    HideIndexList(indexHistoryList);
    historyOperation.reset();  // a late history answer is dropped
    Ask(URL::requestPresentList, listOperation, &GiftWinodw::GetListSuccess);
}

void GiftWinodw::Ask(const char* path, Operation& slot,
                     void (GiftWinodw::*success)(JsonOperation&)) {
    // Clears the message of an earlier failure. This has to come before Send, since a failure
    // answered during Send shows the message again.
    ShowError(false);
    asking_ = true;
    slot = Service::Send(
        path, {"device_id", Global::deviceId},
        [this, success](JsonOperation& op) { (this->*success)(op); },
        [this](JsonOperation& op) { LoadFailure(op); });
    asking_ = false;
    // With no operation to wait for, the error is shown here instead of being left to a callback.
    if (slot)
        slot->Bind(this);
    else
        ShowError(true);
}

void GiftWinodw::GetListSuccess(JsonOperation& op) {
    // Only the answer of the request this tab is waiting for, while the tab shows.
    if (historyFlag || listOperation.get() != &op) return;
    const Data* data = op.GetJson<Data>();
    CreateIndex(data, indexList);
    // CreateIndex fills both date labels for either tab; the gift tab blanks the receipt time and
    // the history tab blanks the insert time.
    for (auto& r : indexList)
        if (auto* row = r.get(); row && row->getTimeLabel.get()) row->getTimeLabel->text.clear();
    // Presents granted here whose receipt the server has not noted: shown as received, the
    // report sent again; ids the server no longer lists are done.
    std::set<int> kept = ReceivedIds(), listed;
    // With stored ids {4, 9} and listed ids {9, 12}, row 9 is greyed and reported again, row 12
    // stays receivable, and only 9 remains stored, because the server has stopped listing 4.
    for (auto& r : indexList) {
        GiftIndex* row = r.get();
        if (!row) continue;
        listed.insert(row->id);
        if (kept.count(row->id)) {
            row->Hide();
            Service::Send(URL::requestPresentItem,
                          {"device_id", Global::deviceId, "present_id", std::to_string(row->id)});
        }
    }
    std::set<int> still;
    for (int id : kept)
        if (listed.count(id)) still.insert(id);
    // Without data the listed set is empty, and storing the result would forget every id still
    // waiting for its receipt. The comparison also avoids a write when nothing changed.
    if (data && still != kept) StoreReceivedIds(still);
    if (auto* n = newLabel.get()) n->gameObject()->SetActive(!indexList.empty());
    // Only raised here: an empty list leaves the stored value as it was.
    if (!indexList.empty()) engine::Prefs::SetInt(plesentIconActiveKey, 1);
}

// Mirror of GetList. The gift rows are hidden but kept, so Update can still judge the new label by
// them while the history shows.
void GiftWinodw::GetHistory() {
    if (historyFlag) return;
    historyFlag = true;
    ChangeTabColor();
    DestroyRows(indexHistoryList);
    ResetPanel();
    HideIndexList(indexList);
    listOperation.reset();  // a late list answer is dropped
    Ask(URL::requestPresentHistory, historyOperation, &GiftWinodw::GetHistorySuccess);
}

void GiftWinodw::GetHistorySuccess(JsonOperation& op) {
    if (!historyFlag || historyOperation.get() != &op) return;
    CreateIndex(op.GetJson<Data>(), indexHistoryList);
    for (auto& r : indexHistoryList) {
        GiftIndex* row = r.get();
        if (!row) continue;
        row->Hide();
        if (row->insertTimeLabel.get()) row->insertTimeLabel->text.clear();
    }
}

// Appends one clone of the template per present to the given list. Missing data, a missing present
// list or a missing template adds no rows.
void GiftWinodw::CreateIndex(const Data* data, std::vector<engine::Ref<GiftIndex>>& list) {
    GiftIndex* base = indexOriginal.get();
    if (!data || !data->present_list || !base) return;
    engine::Transform* tb = base->transform();
    for (const Data::Present& p : *data->present_list) {
        engine::GameObject* go = engine::GameObject::Instantiate(base->gameObject(), tb->parent());
        go->transform()->SetLocalScale(tb->localScale());
        engine::Vector3 pos = tb->localPosition();
        // The list size before the append is the row number: the first row takes the template's
        // place, and the third sits 2 * 105 = 210 units lower.
        pos.y -= indexHeight * static_cast<float>(list.size());
        go->transform()->SetLocalPosition(pos);
        go->SetActive(true);
        auto* row = go->GetComponent<GiftIndex>();
        // GetGift reaches Receive through this reference, so a row without it could not grant its
        // present.
        row->window = this;
        if (auto* l = row->textLabel.get()) l->text = p.userMessage.value_or("");
        if (auto* l = row->insertTimeLabel.get()) l->text = p.insertDatetime.value_or("");
        if (auto* l = row->getTimeLabel.get()) l->text = p.presentGetTime.value_or("");
        row->id = p.id;
        row->presentType = p.presentType;
        row->elementId = p.elementId;
        row->elementVolume = p.elementVolume;
        if (auto* l = row->getCountLabel.get()) l->text = std::to_string(p.elementVolume);
        // Kinds this version cannot grant (coins among them) are listed, not receivable.
        const bool coin = p.presentType == static_cast<int>(shop::Category::Coin);
        // Coins are tested first, so no sprite lookup is made for them. For other kinds, an empty
        // sprite name marks the present as one that cannot be granted, and its button is removed.
        if (coin || BuyDiamondWindow::SetSpriteName(
                        row->icon.get(), static_cast<shop::Category>(p.presentType), p.elementId)
                        .empty()) {
            BuyDiamondWindow::NotSupport(row->icon.get(), row->textLabel.get());
            if (auto* b = row->getButton.get()) engine::Object::Destroy(b);
        }
        list.emplace_back(row);
    }
}

// Reads historyFlag, so callers set the flag for the new tab before calling.
void GiftWinodw::ChangeTabColor() {
    const engine::Color white = engine::Color::white();
    const engine::Color gift = historyFlag ? kGrey : white, record = historyFlag ? white : kGrey;
    if (auto* s = giftTabSprite.get()) s->color = gift;
    if (auto* l = giftTabLabel.get()) l->color = gift;
    if (auto* s = recordTabSprite.get()) s->color = record;
    if (auto* l = recordTabLabel.get()) l->color = record;
}

// Keeps the new label lit while some gift row is not yet received. With no rows it leaves the
// label as GetListSuccess set it.
void GiftWinodw::Update() {
    if (indexList.empty()) return;
    bool open = false;
    for (auto& r : indexList)
        if (auto* row = r.get(); row && !row->getFlag) open = true;
    if (auto* n = newLabel.get()) SetActiveIf(n->gameObject(), open);
}

std::set<int> GiftWinodw::ReceivedIds() {
    return shop::ParseIdList(engine::Prefs::GetString(receivedKey));
}

void GiftWinodw::StoreReceivedIds(const std::set<int>& ids) {
    const std::string text = shop::FormatIdList(ids);
    engine::Prefs::SetString(receivedKey, text);
    // Saved at once, because Receive relies on the id being stored before it goes on to the grant.
    engine::Prefs::Save();
}

// Works from the stored ids and not from the row's flag, so the once-only rule also holds for rows
// rebuilt by a later list answer or after a restart.
void GiftWinodw::Receive(GiftIndex& row) {
    std::set<int> ids = ReceivedIds();
    if (!ids.insert(row.id).second) return;  // granted before
    // The id is kept before the grant, so a crash between the two cannot grant twice.
    StoreReceivedIds(ids);
    BuyDiamondWindow::GetItem(row.presentType, row.elementId, row.elementVolume, 0, true);
    // No callbacks are given, so a failed report goes unnoticed here; the stored id makes the next
    // list answer send it again.
    Service::Send(URL::requestPresentItem,
                  {"device_id", Global::deviceId, "present_id", std::to_string(row.id)});
}

// ---- scratch card ----

ScratchObject::ScratchObject() {
    Message("OnClick", &ScratchObject::OnClick);
}

void ScratchObject::OnClick() {
    if (animation || granted) return;  // one scratch and one item per cell
    animation = true;
    timer = 0;
}

// Plays the scratch in two stages: cover pictures 2 to 7 at a little over 0.1 s each, then a fade.
// An idle cell that is not granted keeps showing picture 1.
void ScratchObject::Update() {
    if (auto* i = item.get()) i->spriteName = "collection_" + std::to_string(itemNo);
    engine::UISprite* cover = silver.get();
    if (!animation) {
        if (cover && !granted) cover->spriteName = "s_seal_1";
        return;
    }
    timer += engine::Time::deltaTime();
    if (timer > 0.1f) {
        timer = 0;
        ++spritenum;
    }
    if (spritenum <= 7) {
        if (cover) cover->spriteName = "s_seal_" + std::to_string(spritenum);
        return;
    }
    // The fade takes 0.1 per call, not per second, so a full cover needs about ten frames and its
    // duration follows the frame rate. A missing cover counts as faded already.
    float a = cover ? cover->color.a - 0.1f : 0;
    if (cover) cover->color.a = a < 0 ? 0 : a;
    if (a > 0) return;
    spritenum = 2;
    animation = false;
    // Set together with the end of the animation, so OnClick refuses further taps and the idle
    // branch above no longer resets the cover picture.
    granted = true;
    if (auto* m = manager.get()) m->GetItem(itemNo);
}

// Builds the nine cells on the first enable and reuses them afterwards. Later enables make the
// covers of cells not yet granted opaque again, for instance after a fade was cut short, and leave
// granted cells uncovered.
void ScratchManager::OnEnable() {
    ScratchObject* base = scratchBase.get();
    if (scratchList.size() >= 9) {
        for (auto& c : scratchList)
            if (auto* cell = c.get(); cell && cell->silver.get() && !cell->granted)
                cell->silver->color.a = 1;
        return;
    }
    if (!base) return;
    engine::Transform* tb = base->transform();
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            engine::GameObject* go =
                engine::GameObject::Instantiate(base->gameObject(), tb->parent());
            go->transform()->SetLocalScale(tb->localScale());
            const engine::Vector3 p = tb->localPosition();
            // Columns step right by x and rows step down by y: with the default 128 and 130, the
            // cell at r = 2, c = 1 lies 128 right of and 260 below the template.
            go->transform()->SetLocalPosition(
                {p.x + static_cast<float>(x * c), p.y - static_cast<float>(y * r), 1});
            go->SetActive(true);
            auto* cell = go->GetComponent<ScratchObject>();
            cell->manager = this;
            // Each cell draws on its own, so the same item can lie under several covers.
            cell->itemNo = engine::Random::Range(1, 121);
            scratchList.emplace_back(cell);
        }
    }
    base->gameObject()->SetActive(false);
}

// Records the item and shows it in the result window. Without save data nothing is recorded and
// the item does not count as new, yet the window still opens.
void ScratchManager::GetItem(int itemNo) {
    bool isNew = false;
    if (SaveData* save = SaveData::instance.get())
        if (save->oRMAccess) isNew = save->oRMAccess->UpdateCollection(itemNo);
    if (isNew) SetActiveIf(newLabel.get(), true);
    if (auto* s = getItem.get()) s->spriteName = "collection_" + std::to_string(itemNo);
    if (auto* w = getWindow.get()) w->SetOpenFlag(true);
}
