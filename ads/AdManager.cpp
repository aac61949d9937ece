/*
 * Keeps the advert table and the slots that wait for it or use it, and picks a network for a slot
 * by weight. Start fetches the table, or falls back to the one saved earlier, and then wakes the
 * loads that were waiting. Java's answers arrive as named messages with a wrapper id and are
 * passed to the registered slot that holds that wrapper.
 */
#include "ads/AdManager.h"

#include <engine/Prefs.h>
#include <engine/Random.h>

#include "ads/AdController.h"
#include "lib/Debug.h"
#include "lib/Utility.h"
#include "net/VellWebService.h"

namespace Vell::Android::Ad {

AdLink& AdLink::Get() {
    static RunStatic<AdLink> link;
    return *link;
}

namespace {
// When set, replaces the random source in Judge; it gets the budget and has to answer from 0 to
// budget - 1.
RunStatic<std::function<int(int)>> draw;
}

AdManager::AdManager() {
    Message("OnLoadStart", &AdManager::OnLoadStart);
    Message("OnLoadSuccess", &AdManager::OnLoadSuccess);
    Message("OnLoadFailure", &AdManager::OnLoadFailure);
    Message("OnShowStart", &AdManager::OnShowStart);
    Message("OnShowSuccess", &AdManager::OnShowSuccess);
    Message("OnShowFailure", &AdManager::OnShowFailure);
    Message("OnCloseStart", &AdManager::OnCloseStart);
    Message("OnCloseSuccess", &AdManager::OnCloseSuccess);
    Message("OnCloseFailure", &AdManager::OnCloseFailure);
    Message("OnClickAd", &AdManager::OnClickAd);
    Message("OnLeaveApplication", &AdManager::OnLeaveApplication);
    Message("OnReturnFromAd", &AdManager::OnReturnFromAd);
}

void AdManager::Start() {
    LoadAdTable([](const AdTable* t) { RaiseStartExecute(t); });
}

// One handler per owner: subscribing again replaces the earlier one.
void AdManager::AddStartExecute(const void* owner, Result handler) {
    RemoveStartExecute(owner);
    startExecute->emplace_back(owner, std::move(handler));
}

void AdManager::RemoveStartExecute(const void* owner) {
    std::erase_if(*startExecute, [&](const auto& h) { return h.first == owner; });
}

void AdManager::RaiseStartExecute(const AdTable* t) {
    // A handler may subscribe or leave while the event runs.
    const auto handlers = *startExecute;
    for (const auto& h : handlers)
        if (h.second) h.second(t);
}

// Serves as both the failure and the finally callback. Once a table is there, from the server or
// from the saved copy, a further call returns without reporting again.
void AdManager::Fallback(const Result& result) {
    if (table->has_value()) return;
    *isConnect = false;
    if (const AdTable* old = OldAdTable()) *table = *old;
    if (result) result(Table());
}

void AdManager::LoadAdTable(Result result) {
    // A call with an empty result skips this shortcut and fetches the table anew.
    if (Singleton<AdManager>::Exist() && IsLoaded() && result) {
        result(Table());
        return;
    }
    LoadAdTable(
        [result](JsonOperation& op) {
            // A body that reads as no table keeps the cache: only a table read is stored.
            if (const AdTable* t = op.GetJson<AdTable>()) *table = *t;
            *isConnect = table->has_value();
            if (table->has_value()) SetOldAdTable(Table());
            if (result) result(Table());
        },
        [result](JsonOperation&) { Fallback(result); },
        [result](JsonOperation&) { Fallback(result); });
}

void AdManager::LoadAdTable(JsonOperation::Callback success, JsonOperation::Callback failure,
                            JsonOperation::Callback finally) {
    Operation op = JsonManager::Create(Url::LoadAdTable, std::move(success), std::move(failure),
                                       std::move(finally), {"a", "a"});
    if (op) op->Start();
}

std::function<int(int)>& AdManager::Draw() {
    return *draw;
}

void AdManager::Judge(AdSetting setting, const JudgeResult& result) {
    Judge(static_cast<int>(setting), result);
}

void AdManager::Judge(int setting, const JudgeResult& result) {
    const AdTable* t = Table();
    if (!t || !t->list) {
        result(0, nullptr);
        return;
    }
    const AdTable::Status* row = t->Find(setting);
    if (!Utility::Japanese())
        if (const AdTable::Status* abroad = t->Find(setting + 1000)) row = abroad;
    if (!row) {
        result(0, nullptr);
        return;
    }
    // The row is still passed on, so the caller can tell an inactive row from a missing one.
    if (row->active == 0) {
        result(0, row);
        return;
    }
    // Each weight is a chance in percent. With r even over 0 to budget - 1 and weights 20 and 30,
    // the first wins 20 of 100; otherwise the budget is 80 and the second wins 30 of 80, which is
    // 30 percent overall. The remaining 50 percent end in 0. A weight at or above the budget
    // always wins, so the budget stays above 0.
    int budget = 100;
    for (int k = 1; k <= 10; ++k) {
        const int w = row->State(k);
        if (w < 1) continue;
        const int r = *draw ? (*draw)(budget) : engine::Random::Range(0, budget);
        if (r < w) {
            result(k, row);
            return;
        }
        budget -= w;
    }
    result(0, row);
}

void AdManager::RegisterAdController(AdController* slot) {
    AddLiveOnce(*registry, slot);
}

void AdManager::CloseAll() {
    // A copy, because a failed close can run a play's final callback, and that may register slots
    // while this loop runs.
    const auto list = *registry;
    for (const auto& ref : list) {
        AdController* c = ref.get();
        if (!c || !c->wrapper()) continue;
        c->wrapper()->Close();
        c->IsLoaded = false;
    }
}

const AdTable::Status* AdManager::GetAdStatus(int index) {
    const AdTable* t = Table();
    if (!t || !t->list || index < 0 || static_cast<size_t>(index) >= t->list->size())
        return nullptr;
    const auto& row = (*t->list)[static_cast<size_t>(index)];
    return row ? &*row : nullptr;
}

// The slot's own row (no row for devices abroad, no look at `active`).
const AdTable::Status* AdManager::GetAdStatus(AdSetting setting) {
    const AdTable* t = Table();
    return t ? t->Find(static_cast<int>(setting)) : nullptr;
}

bool AdManager::AdEnabled(AdSetting setting) {
    const AdTable* t = Table();
    if (!t || !t->list) return false;
    // Goes on past inactive rows with the same id and wants exactly 1, whereas Judge turns away
    // only 0.
    for (const auto& row : *t->list)
        if (row && row->id == static_cast<int>(setting) && row->active == 1) return true;
    return false;
}

engine::GameObject* AdManager::Entity() {
    AdManager* m = Instance();
    return m ? m->gameObject() : nullptr;
}

AdManager::AdInfomation* AdManager::AdInfomationData() {
    AdManager* m = Instance();
    return m ? &m->adInfomation : nullptr;
}

const AdTable* AdManager::OldAdTable() {
    // A saved table is parsed once and then kept; while there is none, each call reads the
    // preferences again.
    if (!oldAdTable->has_value()) {
        const std::string text = engine::Prefs::GetString(OldAdTableKey);
        *oldAdTable = ReadAdTableCache(text);
    }
    return oldAdTable->has_value() ? &**oldAdTable : nullptr;
}

void AdManager::SetOldAdTable(const AdTable* t) {
    const std::optional<std::string> text = AdTableCacheText(t);
    // Without a text the table saved earlier stays as it is.
    if (!text) return;
    engine::Prefs::SetString(OldAdTableKey, *text);
    engine::Prefs::Save();
}

AdController* AdManager::GetAdController(const std::string& id) {
    for (const auto& ref : *registry) {
        AdController* c = ref.get();
        if (c && c->Id() == id) return c;
    }
    return nullptr;
}

// The one name serves as the manager's method and the slot's, so both classes need it. An id that
// no live slot holds is dropped without a log line.
#define VELL_AD_ANSWER(Name)                                  \
    void AdManager::Name(const std::string& id) {             \
        if (AdController* c = GetAdController(id)) c->Name(); \
    }
VELL_AD_ANSWER(OnLoadStart)
VELL_AD_ANSWER(OnLoadSuccess)
VELL_AD_ANSWER(OnLoadFailure)
VELL_AD_ANSWER(OnShowStart)
VELL_AD_ANSWER(OnShowSuccess)
VELL_AD_ANSWER(OnShowFailure)
VELL_AD_ANSWER(OnCloseStart)
VELL_AD_ANSWER(OnCloseSuccess)
VELL_AD_ANSWER(OnCloseFailure)
VELL_AD_ANSWER(OnClickAd)
VELL_AD_ANSWER(OnLeaveApplication)
VELL_AD_ANSWER(OnReturnFromAd)
#undef VELL_AD_ANSWER

}  // namespace Vell::Android::Ad
