#pragma once
// The shop and advert settings that the main game server hands out, as far as the shell
// reads them. The stored settings live in the preferences, so the last known values apply
// from the start of a run; until an answer has arrived the defaults hold (a life every 600 s,
// no sale marks, the banner shown, no rewarded video offered).
//
// This is the part the application shell needs; the request and the applying of the answer
// belong to the shop and are added there.
#include <engine/Prefs.h>
#include <engine/Runtime.h>

class DiamondShop {
public:
    enum class VideoAdsType { None = 0, Daily = 1, Start = 2, AnyTime = 3, Max = 4 };

    // Seconds per regenerated life.
    static int HeartRecoverNum() { return engine::Prefs::GetInt("ContinueDiamondNumKey", 600); }
    // The life-regeneration interval is on sale (the lives timer is drawn yellow).
    static bool HeartRecoverSale() { return SaleMark("HeartRecoverSaleKey"); }
    // The lives item is on sale.
    static bool HeartSale() { return SaleMark("HeartSaleKey"); }
    // The banner advert shows (stored inverted: 0 is true).
    static bool BannerDisp() { return engine::Prefs::GetInt("BannerDispKey", 0) == 0; }

    // Stage unlocks for jewels are offered (stored inverted: 0 is true), their jewel price,
    // and whether they are on sale.
    static bool StageUnlockDiamond() {
        return engine::Prefs::GetInt("StageUnlockDiamondKey", 0) == 0;
    }
    static int StageUnlockDiamondNum() {
        return engine::Prefs::GetInt("StageUnlockDiamondNumKey", 10);
    }
    static bool StageUnlockSale() { return SaleMark("StageUnlockSaleKey"); }

    // Play without a life in the difficult world; no setting turns it on.
    static inline bool DifficultStageFree = false;
    // The older game's button; no setting changes it.
    static inline int oldGameFlag = 0;
    // How rewarded videos are offered; None until the settings have arrived.
    static inline VideoAdsType videoAdsType = VideoAdsType::None;

    // Whether a rewarded video may be offered now: never in mode None.
    static bool VideoAdsActive() { return videoAdsType != VideoAdsType::None && videoAdsHook(); }
    static inline bool (*videoAdsHook)() = [] { return false; };

    // Refreshes the settings from the server; without the shop's request nothing changes.
    static void LoadProductInfo() {
        if (loadProductInfoHook) loadProductInfoHook();
    }
    static inline void (*loadProductInfoHook)() = nullptr;

private:
    // A new runtime starts from the defaults above.
    static inline const bool resetRegistered_ = (engine::RunStatics::Register([] {
                                                     DifficultStageFree = false;
                                                     oldGameFlag = 0;
                                                     videoAdsType = VideoAdsType::None;
                                                     videoAdsHook = [] { return false; };
                                                     loadProductInfoHook = nullptr;
                                                 }),
                                                 true);
    static bool SaleMark(const char* key) { return engine::Prefs::GetInt(key, 0) == 1; }
};
