#pragma once
// The shop and advert settings that the main game server hands out (setting rows 101 to 119
// of the user/loadProductInfo answer). The stored settings live in the preferences, so the
// last known values apply from the start of a run; until an answer has arrived the defaults
// hold (lives and the stage unlock at 10 jewels, a life every 600 s, no sale marks, the banner
// shown, adverts from stage 99999, no rewarded video offered). The others are statics of the
// run that fall back to fixed values at the start of every answer.
//
// The server's numbers are checked before they are kept: a negative price and a regeneration
// interval below one second are refused (the last value stays); a price of 0 is taken.
#include <engine/Prefs.h>
#include <engine/RunStatic.h>

#include <string>
#include <vector>

#include "net/AnswerRecords.h"

namespace Vellora::Components::Web::Json {
class JsonOperation;
}

class DiamondShop {
public:
    enum class VideoAdsType { None = 0, Daily = 1, Start = 2, AnyTime = 3, Max = 4 };
    enum class TapjoyPlace {
        DiamondShop = 0,
        NoLife = 1,
        StageSelect = 2,
        FurnitureShop = 3,
        NormalShop = 4,
        CoinShop = 5
    };
    struct TapjoyAndCAReward {
        bool show = false;
        int caRewardPercentage = 0;
        TapjoyPlace tapjoyPlace = TapjoyPlace::DiamondShop;
        TapjoyAndCAReward(bool show, int caRewardPercentage, TapjoyPlace place)
            : show(show), caRewardPercentage(caRewardPercentage), tapjoyPlace(place) {}
    };
    using ProductInfo = answers::ProductInfo;
    // One coin pack of the coin list screen.
    struct CoinPack {
        int price = 0, coins = 0;
        std::string descriptionJp, description, spriteName = "coin";
        bool sale = false;
    };

    static constexpr double DistanceY = -90.0;

    // ---- stored settings ----
    static int AdDispStage() { return engine::Prefs::GetInt("AdDispStageKey", 99999); }
    static void SetAdDispStage(int v) { engine::Prefs::SetInt("AdDispStageKey", v); }
    static int AdUserNo() { return engine::Prefs::GetInt("AdUserNoKey", -1); }
    static void SetAdUserNo(int v) { engine::Prefs::SetInt("AdUserNoKey", v); }
    static bool VideoAdsStart() { return Inverted("VideoAdsStartKey"); }
    static void SetVideoAdsStart(bool v) { SetInverted("VideoAdsStartKey", v); }
    static int VegasClearBonus() { return engine::Prefs::GetInt("VegasClearBonusKey", 500); }
    static int HeartPrice() { return engine::Prefs::GetInt("HeartPriceKey", 10); }
    static bool HeartPriceTypeDiamond() { return Inverted("HeartPriceTypeDiamondKey"); }
    static bool HeartSale() { return SaleMark("HeartSaleKey"); }
    static int StageUnlockDiamondNum() {
        return engine::Prefs::GetInt("StageUnlockDiamondNumKey", 10);
    }
    static bool StageUnlockDiamond() { return Inverted("StageUnlockDiamondKey"); }
    static bool StageUnlockSale() { return SaleMark("StageUnlockSaleKey"); }
    // Seconds per regenerated life.
    static int HeartRecoverNum() { return engine::Prefs::GetInt("ContinueDiamondNumKey", 600); }
    // The life-regeneration interval is on sale (the lives timer is drawn yellow).
    static bool HeartRecoverSale() { return SaleMark("HeartRecoverSaleKey"); }
    // The banner advert shows.
    static bool BannerDisp() { return Inverted("BannerDispKey"); }
    // These two share their keys with HeartRecoverNum and StageUnlockSale; nothing writes them.
    static int ContinueDiamondNum() { return engine::Prefs::GetInt("ContinueDiamondNumKey", 10); }
    static bool ContinueSale() { return SaleMark("StageUnlockSaleKey"); }

    // ---- statics of the run ----
    // The server's settings: as a run starts and as each answer of the settings begins.
    struct Settings {
        VideoAdsType videoAdsType = VideoAdsType::None;
        int VideoAdsDailyDispNum = 1;
        int VideoAdsHeartMaxNum = 5;
        int ResultFooterNormalPercentage = 0, ResultFooterNormalNum = 0;
        int ResultFooterAdPercentage = 0, ResultFooterAdNum = 0;
        int ResultHeaderPercentage = 0, ResultHeaderNum = 0;
        bool RewardDispFlag = false, RewardTopFlag = false;
        bool CoinSaleFlag = false;
        // No setting writes these; they stay false.
        bool DifficultStageFree = false, FacebookFlag = false, EventButtonActive = false,
             WeeklyEventButtonActive = false, DifficultStageButtonActive = false,
             VisitButtonActive = false, RouletteTwitterFlag = false, ResultSocialFlag = false,
             ResultSocialLineFlag = false, ResultSocialRandomFlag = false;
        std::string ResultSocial1URL, ResultSocial2URL, ResultSocial1URLiOS, ResultSocial2URLiOS;
    };
    struct Run {
        Settings settings;
        int VideoAdsParcent = 0, AdColonyParcent = 0, AdLovinParcent = 0;
        int FyberFlag = 0;
        // The older game's button; no setting changes it.
        int oldGameFlag = 0;
        bool firstLoad = true;
        // The last request for the settings did not reach the server (none answered yet: false).
        bool settingsUnreached = false;
    };
    static inline engine::RunStatic<Run> run;
    static inline VideoAdsType& videoAdsType = run->settings.videoAdsType;
    static inline int &VideoAdsDailyDispNum = run->settings.VideoAdsDailyDispNum,
                      &VideoAdsHeartMaxNum = run->settings.VideoAdsHeartMaxNum;
    static inline int &VideoAdsParcent = run->VideoAdsParcent,
                      &AdColonyParcent = run->AdColonyParcent,
                      &AdLovinParcent = run->AdLovinParcent, &FyberFlag = run->FyberFlag;
    static inline int &ResultFooterNormalPercentage = run->settings.ResultFooterNormalPercentage,
                      &ResultFooterNormalNum = run->settings.ResultFooterNormalNum,
                      &ResultFooterAdPercentage = run->settings.ResultFooterAdPercentage,
                      &ResultFooterAdNum = run->settings.ResultFooterAdNum,
                      &ResultHeaderPercentage = run->settings.ResultHeaderPercentage,
                      &ResultHeaderNum = run->settings.ResultHeaderNum;
    static inline bool &RewardDispFlag = run->settings.RewardDispFlag,
                       &RewardTopFlag = run->settings.RewardTopFlag,
                       &CoinSaleFlag = run->settings.CoinSaleFlag,
                       &DifficultStageFree = run->settings.DifficultStageFree,
                       &FacebookFlag = run->settings.FacebookFlag,
                       &EventButtonActive = run->settings.EventButtonActive,
                       &WeeklyEventButtonActive = run->settings.WeeklyEventButtonActive,
                       &DifficultStageButtonActive = run->settings.DifficultStageButtonActive,
                       &VisitButtonActive = run->settings.VisitButtonActive,
                       &RouletteTwitterFlag = run->settings.RouletteTwitterFlag,
                       &ResultSocialFlag = run->settings.ResultSocialFlag,
                       &ResultSocialLineFlag = run->settings.ResultSocialLineFlag,
                       &ResultSocialRandomFlag = run->settings.ResultSocialRandomFlag;
    static inline std::string &ResultSocial1URL = run->settings.ResultSocial1URL,
                              &ResultSocial2URL = run->settings.ResultSocial2URL,
                              &ResultSocial1URLiOS = run->settings.ResultSocial1URLiOS,
                              &ResultSocial2URLiOS = run->settings.ResultSocial2URLiOS;
    static inline int& oldGameFlag = run->oldGameFlag;
    static inline bool& firstLoad = run->firstLoad;
    static std::vector<TapjoyAndCAReward>& TapjoyAndCARewardList();
    // Whether the server's settings switched the offer wall of `place` on.
    static bool OfferWallShown(TapjoyPlace place);
    // The coin packs of the coin list screen.
    static std::vector<CoinPack>& CoinList();

    // True when the player record exists and its advert group is AdUserNo.
    static bool AdUserCheck();
    // Whether a rewarded video may be offered now.
    static bool VideoAdsActive();
    // The offer of the server's video mode is used up (the day's videos in the daily mode, the
    // one of this start in the start mode), whatever the lives.
    static bool VideoAdsUsedUp();
    // Writing false uses up the offer (a paid reward); writing true does nothing.
    static void SetVideoAdsActive(bool value);
    // The last request for the server's settings failed: what they switch on (the rewarded
    // videos among them) waits for the network.
    static bool SettingsUnreached() { return run->settingsUnreached; }
    static const std::string& ResultSocialURL();
    static const std::string& ResultSocialURLiOS();

    // Refreshes the settings from the server (start-up and header bars).
    static void LoadProductInfo();
    static void SuccessLoadProductInfo(Vellora::Components::Web::Json::JsonOperation& request);
    static void FailureLoadProductInfo(Vellora::Components::Web::Json::JsonOperation& request);
    // Applies one answer: the statics are reset, then each row is applied in list order.
    static void ApplyProductInfo(const ProductInfo* info);
    static void InitFlag();
    static void InitTapjoyAndCAReward();
    static void ResultSocialLineFlagRnadomShuffle();

private:
    static void ApplyRow(const ProductInfo::ProductData& row);
    static bool SaleMark(const char* key) { return engine::Prefs::GetInt(key, 0) == 1; }
    static bool Inverted(const char* key) { return engine::Prefs::GetInt(key, 0) == 0; }
    static void SetInverted(const char* key, bool v) { engine::Prefs::SetInt(key, v ? 0 : 1); }
    static void SetSaleMark(const char* key, bool v) { engine::Prefs::SetInt(key, v ? 1 : 0); }
};
