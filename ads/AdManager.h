#pragma once
// The advert manager: the advert table of the second server application, fetched once per run
// and kept in the preferences for runs without a connection, the weighted choice of a network
// for a slot, the registry of live slots and the receivers of the advert networks' answers,
// which the phone sends to the manager's scene object with the id of the wrapper they concern.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdTable.h"
#include "lib/Vell/RunStatic.h"
#include "lib/Vell/Singleton.h"
#include "net/VellJsonManager.h"

namespace Vell::Android::Ad {

class AdController;

// Adds `item` to a list of live components once: walks it from the last entry to the first,
// dropping destroyed entries, and stops at `item`; appends it when it was not there. A missing
// or destroyed item is ignored.
template <class T>
void AddLiveOnce(std::vector<engine::Ref<T>>& list, T* item) {
    if (!item || item->IsDestroyed()) return;
    for (size_t i = list.size(); i-- > 0;) {
        T* c = list[i].get();
        if (!c) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (c == item) return;
    }
    list.emplace_back(item);
}

// What the advert code needs of the layer above it: the application's own quit (with its
// save) and the network settings. Filled by the main manager when it wakes; an empty hook
// falls back to the plain behaviour.
struct AdLink {
    std::function<void()> applicationQuit;
    std::function<void()> setBannerAdCheck;  // the scene's banner object follows the setting
    static AdLink& Get();
};

class AdManager : public Singleton<AdManager> {
public:
    using Result = std::function<void(const AdTable*)>;
    using JudgeResult = std::function<void(int company, const AdTable::Status* row)>;
    static constexpr const char* OldAdTableKey = "Vell.AdManager.OldAdTableKey";

    // The per-network settings the wrappers read when they load.
    struct AdInfomation {
        enum class Size {
            Banner = 0,
            MediumRectangle = 1,
            FullBanner = 2,
            Leaderboad = 3,
            SmartBanner = 4
        };
        struct Unit {
            std::string adUnitId;
        };
        struct Spot {
            std::optional<std::string> apiKey;
            int spotID = 0;
        };
        struct {
            Unit banner, interstitial;
        } mediation;
        struct {
            Unit interstitial;
            struct {
                std::string adUnitId;
                Size size = Size::MediumRectangle;
            } dialog;
        } adMob;
        struct {
            Spot banner, interstitial, icon, dialog;
        } nend;
        struct {
            struct {
                std::string mediaCode;
            } icon;
        } aster;
        struct {
            std::string siteId;
            struct {
                int span = 30;
            } icon;
        } gameFeat;
        struct {
            struct {
                std::optional<std::string> appCode;
            } icon;
        } directTap;
        struct {
            struct {
                std::optional<std::string> androidAppKey;
            } interstitial;
        } promoWall;
        struct {
            struct {
                std::optional<std::string> appId;
            } banner;
        } inMobi;
    };
    AdInfomation adInfomation;

    AdManager();
    void Start() override;

    static bool IsLoaded() { return table->has_value(); }
    static const AdTable* Table() { return table->has_value() ? &**table : nullptr; }
    static bool IsConnect() { return *isConnect; }
    static void SetIsConnect(bool v) { *isConnect = v; }

    // The completion event: handlers by owner (one handler an owner; a new one replaces it).
    static void AddStartExecute(const void* owner, Result handler);
    static void RemoveStartExecute(const void* owner);
    static void RaiseStartExecute(const AdTable* table);

    static void LoadAdTable(Result result);
    static void LoadAdTable(JsonOperation::Callback success, JsonOperation::Callback failure,
                            JsonOperation::Callback finally);

    // The weighted choice; `result` runs before Judge returns.
    static void Judge(AdSetting setting, const JudgeResult& result);
    static void Judge(int setting, const JudgeResult& result);
    // The draw behind Judge: an integer in [0, budget). Tests may set their own.
    static std::function<int(int budget)>& Draw();

    static void RegisterAdController(AdController* slot);
    static void CloseAll();
    static const std::vector<engine::Ref<AdController>>& Registry() { return *registry; }
    static const AdTable::Status* GetAdStatus(int index);
    static const AdTable::Status* GetAdStatus(AdSetting setting);
    static bool AdEnabled(AdSetting setting);
    static engine::GameObject* Entity();
    static AdInfomation* AdInfomationData();

    // The cached table (rebuilt from the preference at most once a run) and its writer.
    static const AdTable* OldAdTable();
    static void SetOldAdTable(const AdTable* t);

    // The twelve answers of the networks, by wrapper id.
    void OnLoadStart(const std::string& id);
    void OnLoadSuccess(const std::string& id);
    void OnLoadFailure(const std::string& id);
    void OnShowStart(const std::string& id);
    void OnShowSuccess(const std::string& id);
    void OnShowFailure(const std::string& id);
    void OnCloseStart(const std::string& id);
    void OnCloseSuccess(const std::string& id);
    void OnCloseFailure(const std::string& id);
    void OnClickAd(const std::string& id);
    void OnLeaveApplication(const std::string& id);
    void OnReturnFromAd(const std::string& id);

protected:
    AdController* GetAdController(const std::string& id);

private:
    static void Fallback(const Result& result);
    static inline RunStatic<std::optional<AdTable>> table;
    static inline RunStatic<bool> isConnect;
    static inline RunStatic<std::vector<std::pair<const void*, Result>>> startExecute;
    static inline RunStatic<std::vector<engine::Ref<AdController>>> registry;
    static inline RunStatic<std::optional<AdTable>> oldAdTable;
};

}  // namespace Vell::Android::Ad
