/*
 * Turns the server's settings answer into prices, advert rules and coin packs. LoadProductInfo
 * first hands the stored prices to the shop buttons, then sends the request; a successful answer
 * runs through ApplyProductInfo, which resets the run's Settings and passes each setting row to
 * ApplyRow. A Settings field whose row is absent thus returns to its default, while stored prices,
 * intervals and sale marks keep their last value. The rewarded-video methods combine these
 * settings with the player record.
 */
#include "shop/DiamondShop.h"

#include <engine/Random.h>
#include <engine/Runtime.h>

#include <algorithm>
#include <cctype>

#include "data/TextFormat.h"
#include "lib/Debug.h"
#include "lib/Global.h"
#include "lib/Utility.h"
#include "net/JsonManager.h"
#include "net/Service.h"
#include "shop/BuyDiamondButton.h"
#include "shop/PlayerRecord.h"

namespace Json = Vellora::Components::Web::Json;

namespace {

constexpr int kMinRecoverSeconds = 1;

std::vector<DiamondShop::TapjoyAndCAReward> InitialTapjoy() {
    std::vector<DiamondShop::TapjoyAndCAReward> list;
    // Entries are added in enum order, so the index equals the place's value, which is how
    // OfferWallShown and ApplyRow find them. A place added after CoinShop needs this bound moved.
    for (int p = 0; p <= static_cast<int>(DiamondShop::TapjoyPlace::CoinShop); ++p)
        list.emplace_back(false, 0, static_cast<DiamondShop::TapjoyPlace>(p));
    return list;
}

std::vector<DiamondShop::CoinPack> InitialCoins() {
    // Each pair is price, then coins, matching the order of the first two CoinPack fields. The
    // bonus is measured against 100 coins per unit of price: 50 gives 5000 plus 10%, so 5500.
    const int packs[][2] = {{10, 1000}, {50, 5500}, {110, 13200}, {250, 32500}, {420, 58800}};
    const char* bonus[] = {"+0%", "+10%", "+20%", "+30%", "+40%"};
    std::vector<DiamondShop::CoinPack> list;
    for (int i = 0; i < 5; ++i) list.push_back({packs[i][0], packs[i][1], bonus[i], bonus[i]});
    return list;
}

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::vector<DiamondShop::TapjoyAndCAReward>& DiamondShop::TapjoyAndCARewardList() {
    static engine::RunStatic<std::vector<TapjoyAndCAReward>> list{InitialTapjoy()};
    return *list;
}

bool DiamondShop::OfferWallShown(TapjoyPlace place) {
    const auto& list = TapjoyAndCARewardList();
    const size_t i = static_cast<size_t>(place);
    return i < list.size() && list[i].show;
}

std::vector<DiamondShop::CoinPack>& DiamondShop::CoinList() {
    static engine::RunStatic<std::vector<CoinPack>> list{InitialCoins()};
    return *list;
}

bool DiamondShop::AdUserCheck() {
    const SaveData::Data* d = PlayerRecord();
    return d && d->adUser == AdUserNo();
}

bool DiamondShop::VideoAdsActive() {
    const SaveData::Data* d = PlayerRecord();
    // The fixed number of lives, not the life maximum.
    if (!d || d->chancePoint >= SaveData::chanceMax) return false;
    switch (videoAdsType) {
        case VideoAdsType::AnyTime:
            return true;
        case VideoAdsType::Daily:
            // With a limit of 1, a count of 0 still offers a video and a count of 1 does not.
            return d->videoAdsDaily < VideoAdsDailyDispNum;
        case VideoAdsType::Start:
            return VideoAdsStart();
        default:
            return false;
    }
}

// Not the opposite of VideoAdsActive: with no video mode set both are false, and with full lives
// an offer can be inactive without being used up.
bool DiamondShop::VideoAdsUsedUp() {
    const SaveData::Data* d = PlayerRecord();
    switch (videoAdsType) {
        case VideoAdsType::Daily:
            return d && d->videoAdsDaily >= VideoAdsDailyDispNum;
        case VideoAdsType::Start:
            return !VideoAdsStart();
        default:
            return false;
    }
}

void DiamondShop::SetVideoAdsActive(bool value) {
    if (value) return;
    SaveData::Data* d = PlayerRecord();
    // The count stops at the limit, so repeated calls neither push it further nor save again.
    if (videoAdsType == VideoAdsType::Daily && d && d->videoAdsDaily < VideoAdsDailyDispNum) {
        d->videoAdsDaily += 1;
        SavePlayerRecord();
    }
    if (videoAdsType == VideoAdsType::Start && VideoAdsStart()) SetVideoAdsStart(false);
}

const std::string& DiamondShop::ResultSocialURL() {
    return ResultSocialLineFlag ? ResultSocial2URL : ResultSocial1URL;
}

const std::string& DiamondShop::ResultSocialURLiOS() {
    return ResultSocialLineFlag ? ResultSocial2URLiOS : ResultSocial1URLiOS;
}

void DiamondShop::ResultSocialLineFlagRnadomShuffle() {
    if (Utility::Japanese() && ResultSocialRandomFlag)
        ResultSocialLineFlag = engine::Random::Range(0, 2) == 0;
}

void DiamondShop::InitTapjoyAndCAReward() {
    // Entries are reset in place rather than rebuilt, which keeps the match between index and
    // place.
    for (TapjoyAndCAReward& e : TapjoyAndCARewardList()) {
        e.show = false;
        e.caRewardPercentage = 100;
    }
}

void DiamondShop::InitFlag() {
    // Assigns into the existing object, because the static references in the class are bound to
    // its fields and must stay valid. The percentages kept directly in Run lie outside Settings
    // and survive this reset.
    run->settings = Settings{};
    // The advert group is a preference but is still cleared, so it holds just when the current
    // answer names it.
    SetAdUserNo(-1);
    InitTapjoyAndCAReward();
}

void DiamondShop::LoadProductInfo() {
    if (firstLoad) {
        InitFlag();
        // The flag is stored in the preferences, so an offer used up in an earlier run would stay
        // used up without this.
        SetVideoAdsStart(true);
        firstLoad = false;
    }
    // Done before the request, so the buttons carry the last known prices while the answer is
    // under way or if it fails.
    BuyDiamondButton::UpdatePrice(shop::ItemType::LifeUp, HeartPrice(), HeartPriceTypeDiamond());
    BuyDiamondButton::UpdatePrice(shop::ItemType::StagePlayUnlock, StageUnlockDiamondNum(), true);
    Json::Operation op = Json::JsonManager::Create(
        Json::URL::loadProductInfo, [](Json::JsonOperation& r) { SuccessLoadProductInfo(r); },
        [](Json::JsonOperation& r) { FailureLoadProductInfo(r); }, nullptr,
        {"device_id", Global::deviceId});
    if (op) op->Start();
}

void DiamondShop::SuccessLoadProductInfo(Json::JsonOperation& request) {
    // Any answer counts as reached, even one whose content turns out to be null.
    run->settingsUnreached = false;
    ApplyProductInfo(request.GetJson<ProductInfo>());
}

void DiamondShop::FailureLoadProductInfo(Json::JsonOperation&) {
    // The settings themselves are left as they were; just the flag changes.
    run->settingsUnreached = true;
}

void DiamondShop::ApplyProductInfo(const ProductInfo* info) {
    InitFlag();
    // A null answer has still reset the statics by this point.
    if (!info) return;
    CoinSaleFlag = false;
    // An absent or empty list keeps the current packs instead of clearing the shop.
    if (info->coinList && !info->coinList->empty()) {
        std::vector<CoinPack> packs;
        for (const ProductInfo::ProductData& row : *info->coinList) {
            if (row.id == 0 && row.volume == 0 && row.priceJp == 0) continue;  // an empty entry
            CoinPack p;
            p.coins = row.volume;
            p.price = row.priceJp;
            p.descriptionJp = row.descriptionJp.value_or("");
            p.description = row.description.value_or("");
            if (row.spriteName && !row.spriteName->empty()) p.spriteName = *row.spriteName;
            // The value 2 of deleteFlg marks a sale, here as in setting rows 116 to 118.
            p.sale = row.deleteFlg == 2;
            if (p.sale) CoinSaleFlag = true;
            packs.push_back(std::move(p));
        }
        CoinList() = std::move(packs);
    }
    if (info->othersList)
        for (const ProductInfo::ProductData& row : *info->othersList) ApplyRow(row);
}

void DiamondShop::ApplyRow(const ProductInfo::ProductData& row) {
    auto offerWall = [&](TapjoyPlace place) {
        auto& list = TapjoyAndCARewardList();
        size_t i = static_cast<size_t>(place);
        if (i < list.size()) {
            list[i].show = true;
            list[i].caRewardPercentage = row.volume;
        }
    };
    // A price below 0 would pay jewels for a spend: the last price stays.
    auto price = [&](const char* key) {
        if (row.volume < 0) {
            Debug::Log("DiamondShop: negative price " + std::to_string(row.volume) +
                       " of setting " + std::to_string(row.id) + " refused");
            // Leaves just the lambda: the calling case still applies the currency and sale mark of
            // the row.
            return;
        }
        engine::Prefs::SetInt(key, row.volume);
    };
    // The id decides what the row's fields mean, so volume, priceJp and even descriptionJp carry
    // different things from case to case. Unknown ids are ignored.
    switch (row.id) {
        case 101:
            engine::Prefs::SetInt("VegasClearBonusKey", row.volume);
            break;
        case 102:
            // The presence of the row switches the display on; volume decides only the second
            // flag.
            RewardDispFlag = true;
            RewardTopFlag = row.volume != 0;
            break;
        case 103:
            offerWall(TapjoyPlace::DiamondShop);
            break;
        case 104:
            offerWall(TapjoyPlace::NoLife);
            break;
        case 105:
            offerWall(TapjoyPlace::StageSelect);
            break;
        case 106:
            // Works with row 107 in either order. With 20 here and group 3 at stage 5 there, a
            // player of group 3 ends at 5: row 107 overwrites the 20 if it comes later, and this
            // test skips the row if it came earlier. A player of group 4 gets 20.
            if (!AdUserCheck()) SetAdDispStage(row.volume);
            break;
        case 107:
            SetAdUserNo(row.priceJp);
            if (AdUserCheck()) SetAdDispStage(row.volume);
            break;
        case 108:
            ResultFooterNormalPercentage = row.volume;
            ResultFooterNormalNum = row.priceJp;
            break;
        case 109:
            ResultFooterAdPercentage = row.volume;
            ResultFooterAdNum = row.priceJp;
            break;
        case 110:
            // Checked before the cast, so a number outside the four modes, Max included, leaves
            // the mode at None after the reset.
            if (row.volume >= 0 && row.volume <= 3)
                videoAdsType = static_cast<VideoAdsType>(row.volume);
            if (row.priceJp > 0) VideoAdsDailyDispNum = row.priceJp;
            // The third number of this row travels as text; text that does not parse keeps the
            // default.
            if (row.descriptionJp && !row.descriptionJp->empty())
                if (auto n = textformat::ParseInt(*row.descriptionJp)) VideoAdsHeartMaxNum = *n;
            break;
        case 111:
            ResultHeaderPercentage = row.volume;
            ResultHeaderNum = row.priceJp;
            break;
        case 112:
            VideoAdsParcent = row.volume;
            break;
        case 113:
            AdColonyParcent = row.volume;
            break;
        case 114:
            AdLovinParcent = row.volume;
            break;
        case 115:
            FyberFlag = row.volume;
            break;
        case 116:
            price("StageUnlockDiamondNumKey");
            // Stored inverted so that a missing key reads as true: priceJp 0 stores 0 and reads as
            // jewels, while priceJp 1 stores 1 and reads as false.
            SetInverted("StageUnlockDiamondKey", row.priceJp == 0);
            SetSaleMark("StageUnlockSaleKey", row.deleteFlg == 2);
            // The price is read back from the preferences, so after a refusal the button receives
            // the price that was kept.
            BuyDiamondButton::UpdatePrice(shop::ItemType::StagePlayUnlock, StageUnlockDiamondNum(),
                                          true);
            break;
        case 117:
            price("HeartPriceKey");
            SetInverted("HeartPriceTypeDiamondKey", row.priceJp == 0);
            SetSaleMark("HeartSaleKey", row.deleteFlg == 2);
            BuyDiamondButton::UpdatePrice(shop::ItemType::LifeUp, HeartPrice(),
                                          HeartPriceTypeDiamond());
            break;
        case 118:
            // Below one second a life would come back every frame: the last interval stays.
            if (row.volume >= kMinRecoverSeconds) {
                engine::Prefs::SetInt("ContinueDiamondNumKey", row.volume);
            } else {
                Debug::Log("DiamondShop: life interval " + std::to_string(row.volume) +
                           " s refused");
            }
            // Set even when the interval above was refused.
            SetSaleMark("HeartRecoverSaleKey", row.deleteFlg == 2);
            break;
        case 119: {
            // Volume applies to the United States and priceJp to all other countries, with 0
            // meaning shown: volume 0 and priceJp 1 show the banner in the US alone. Lowering the
            // code makes "US" and "us" equal.
            int n = Lower(Utility::CountryCode()) == "us" ? row.volume : row.priceJp;
            SetInverted("BannerDispKey", n == 0);
            break;
        }
        default:
            break;
    }
}
