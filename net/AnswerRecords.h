/*
 * Defines server answers as records that describe themselves to a visitor. A record's Visit calls
 * the visitor once per field with the key text and a reference to the field, so the visitor can
 * pick its handling by the field's type and write the value in place. Rows of a list are records
 * with their own Visit, which lets a visitor descend into them. Fields have defaults, and a key
 * the visitor does not deliver leaves its default standing. Adding a field therefore takes both a
 * declaration and a call in Visit.
 */
#pragma once
// The answers of the main server application and of the install-reward server application:
// plain records whose field names are the JSON keys, each listing its fields in key order for
// the reader of net/JsonRecord.h. The screens that read them name them after themselves
// (MainManager::UserStatus, TitleManager::SaverDate, ...).
#include <optional>
#include <string>
#include <vector>

#include "data/Records.h"

namespace answers {

using Text = std::optional<std::string>;
using TextList = std::optional<std::vector<Text>>;
using IntList = std::optional<std::vector<int>>;
// The optional keeps a list that was not given apart from one that was given with no rows. Code
// must test for a value before looping.
template <class R>
using List = std::optional<std::vector<R>>;

// Turns the field name into the key: ANSWER_FIELD(eof) becomes v("eof", eof). Renaming a field
// therefore changes the key that is looked up. It needs a visitor named v in scope.
#define ANSWER_FIELD(name) v(#name, name)

// user/updateUserStatus (full upload).
struct UserStatus {
    int user_id = 0;
    // States 01 to 05 are text, while user_state09 below is a number, so a visitor handles these
    // similar keys by different types.
    Text deviceId, user_name, user_state01, user_state02, user_state03, user_state04, user_state05;
    int user_state09 = 0;
    // The key is spelled exactly like the field, so the spelling has to agree with the server's.
    Text resistered_id;
    int delete_flg = 0, isFirst = 0, isSpAd = 0;
    // Both start false, so an untouched record does not look like a successful answer.
    bool status = false, eof = false;
    template <class V>
    void Visit(V& v) {
        // The calls follow the order of the keys, and a new field belongs at its key's place in
        // that order.
        ANSWER_FIELD(user_id);
        ANSWER_FIELD(deviceId);
        ANSWER_FIELD(user_name);
        ANSWER_FIELD(user_state01);
        ANSWER_FIELD(user_state02);
        ANSWER_FIELD(user_state03);
        ANSWER_FIELD(user_state04);
        ANSWER_FIELD(user_state05);
        ANSWER_FIELD(user_state09);
        ANSWER_FIELD(resistered_id);
        ANSWER_FIELD(delete_flg);
        ANSWER_FIELD(isFirst);
        ANSWER_FIELD(isSpAd);
        ANSWER_FIELD(status);
        ANSWER_FIELD(eof);
    }
};

// user/loadUserStatusJewel12d.
struct UserStatusItems {
    // A row of userCats. It is nested because its keys have meaning only inside this answer.
    struct CatState {
        Text name;
        // Numbers have no separate state for a missing value: a key that was not delivered reads
        // as 0, the same as a delivered 0.
        int st01 = 0, st02 = 0, st03 = 0, st04 = 0, st05 = 0, st06 = 0, st07 = 0, no = 0,
            useFlag = 0;
        template <class V>
        void Visit(V& v) {
            ANSWER_FIELD(name);
            ANSWER_FIELD(st01);
            ANSWER_FIELD(st02);
            ANSWER_FIELD(st03);
            ANSWER_FIELD(st04);
            ANSWER_FIELD(st05);
            ANSWER_FIELD(st06);
            ANSWER_FIELD(st07);
            ANSWER_FIELD(no);
            ANSWER_FIELD(useFlag);
        }
    };
    Text userAchieve, userItems, userEvent, userDifficult;
    bool status = false;
    List<CatState> userCats;
    // The one list of texts among these arrays, and its entries can be empty individually. The
    // lists of numbers below have no such empty entries.
    TextList c1Array;
    IntList c2Array, c3Array, h1Array, b1Array, t1Array, f1Array, ct1Array, fd1Array, w1Array,
        wd1Array, m1Array, d1Array, to1Array;
    // Five groups, h1, b1, t1, m1 and d1, have an x, y and f value beside their array. The other
    // arrays have no such values.
    int h1x = 0, h1y = 0, h1f = 0, b1x = 0, b1y = 0, b1f = 0, t1x = 0, t1y = 0, t1f = 0, m1x = 0,
        m1y = 0, m1f = 0, d1x = 0, d1y = 0, d1f = 0;
    bool eof = false;
    template <class V>
    void Visit(V& v) {
        ANSWER_FIELD(userAchieve);
        ANSWER_FIELD(userItems);
        ANSWER_FIELD(userEvent);
        ANSWER_FIELD(userDifficult);
        ANSWER_FIELD(status);
        ANSWER_FIELD(userCats);
        // From here the arrays come first and the x, y and f values after them, in the order of
        // the declarations.
        ANSWER_FIELD(c1Array);
        ANSWER_FIELD(c2Array);
        ANSWER_FIELD(c3Array);
        ANSWER_FIELD(h1Array);
        ANSWER_FIELD(b1Array);
        ANSWER_FIELD(t1Array);
        ANSWER_FIELD(f1Array);
        ANSWER_FIELD(ct1Array);
        ANSWER_FIELD(fd1Array);
        ANSWER_FIELD(w1Array);
        ANSWER_FIELD(wd1Array);
        ANSWER_FIELD(m1Array);
        ANSWER_FIELD(d1Array);
        ANSWER_FIELD(to1Array);
        ANSWER_FIELD(h1x);
        ANSWER_FIELD(h1y);
        ANSWER_FIELD(h1f);
        ANSWER_FIELD(b1x);
        ANSWER_FIELD(b1y);
        ANSWER_FIELD(b1f);
        ANSWER_FIELD(t1x);
        ANSWER_FIELD(t1y);
        ANSWER_FIELD(t1f);
        ANSWER_FIELD(m1x);
        ANSWER_FIELD(m1y);
        ANSWER_FIELD(m1f);
        ANSWER_FIELD(d1x);
        ANSWER_FIELD(d1y);
        ANSWER_FIELD(d1f);
        ANSWER_FIELD(eof);
    }
};

// device/loadChangeCode and device/executeDeviceChange.
struct ChangeCode {
    // The expiry is kept as the text received. Nothing here parses it or compares it with the
    // present time.
    Text newDeviceChangeCode, expirationDatetime;
    bool eof = false;
    template <class V>
    void Visit(V& v) {
        ANSWER_FIELD(newDeviceChangeCode);
        ANSWER_FIELD(expirationDatetime);
        ANSWER_FIELD(eof);
    }
};
struct IsComplete {
    // Test this flag for success and not errorCode alone: an unfilled record also has errorCode 0,
    // but its isComplete is false.
    bool isComplete = false;
    int errorCode = 0;
    bool eof = false;
    template <class V>
    void Visit(V& v) {
        ANSWER_FIELD(isComplete);
        ANSWER_FIELD(errorCode);
        ANSWER_FIELD(eof);
    }
};

// user/GetSaverDate.
struct SaverDate {
    // Zeros mean that no date was delivered. SendScoreReport makes the same test on the
    // daily-mission date and sends no clear count while a part of it is 0.
    int year = 0, month = 0, day = 0;
    template <class V>
    void Visit(V& v) {
        ANSWER_FIELD(year);
        ANSWER_FIELD(month);
        ANSWER_FIELD(day);
    }
};

// One roulette prize row (inside the login check's answer).
struct RouletteList {
    int id = 0, r_id = 0;
    Text name;
    // Plain numbers that default to 0, so a row without a weight key has weight 0.
    int weight = 0, e_cat = 0, e_id = 0, e_vol = 0;
    template <class V>
    void Visit(V& v) {
        ANSWER_FIELD(id);
        ANSWER_FIELD(r_id);
        ANSWER_FIELD(name);
        ANSWER_FIELD(weight);
        ANSWER_FIELD(e_cat);
        ANSWER_FIELD(e_id);
        ANSWER_FIELD(e_vol);
    }
};

// user/checkUtil.
struct LoginBonusFlag {
    // Flags kept as numbers and not as bool, so a visitor sees an integer field for these keys.
    int bonus_flg = 0, is_renzoku = 0;
    // Can be missing altogether, which differs from a list with no prizes in it.
    List<RouletteList> roulette_list;
    // Starts at 1 where the other numbers here start at 0, so an answer without this key still
    // gives equal segments.
    int roulette_haba_type = 1;  // 1: every roulette segment as wide as the others
    bool eof = false;
    template <class V>
    void Visit(V& v) {
        ANSWER_FIELD(bonus_flg);
        ANSWER_FIELD(is_renzoku);
        ANSWER_FIELD(roulette_list);
        ANSWER_FIELD(roulette_haba_type);
        ANSWER_FIELD(eof);
    }
};

// user/loadProductInfo.
struct ProductInfo {
    // One row type serves both product lists, so a change to its keys affects both.
    struct ProductData {
        int id = 0;
        Text productId, name, spriteName;
        // The Japanese price is a number while the price below is text, so the two cannot be
        // compared or formatted in the same way.
        int volume = 0, priceJp = 0;
        Text price, descriptionJp, description;
        // A row marked by deleteFlg is still kept in the list. The record filters nothing, so that
        // is left to the code that reads it.
        int deleteFlg = 0, categoryId = 0;
        template <class V>
        void Visit(V& v) {
            ANSWER_FIELD(id);
            ANSWER_FIELD(productId);
            ANSWER_FIELD(name);
            ANSWER_FIELD(spriteName);
            ANSWER_FIELD(volume);
            ANSWER_FIELD(priceJp);
            ANSWER_FIELD(price);
            ANSWER_FIELD(descriptionJp);
            ANSWER_FIELD(description);
            ANSWER_FIELD(deleteFlg);
            ANSWER_FIELD(categoryId);
        }
    };
    // Two independent lists: one can be missing while the other has rows.
    List<ProductData> othersList, coinList;
    template <class V>
    void Visit(V& v) {
        ANSWER_FIELD(othersList);
        ANSWER_FIELD(coinList);
    }
};

// user/loadIncentiveFlgResource.
struct IncentiveFlag {
    struct Attribute {
        int id = 0, activeFlg = 0;
        // Start and end stay as text, and activeFlg is a separate value. The record does not work
        // out whether the period is running.
        Text startDatetime, endDatetime;
        int dispType = 0, intervalType = 0, intervalVolume = 0, stateCode = 0, textCode = 0,
            isOneTimeOnly = 0, incentiveType = 0, incentiveVolume = 0;
        // Each text can be missing on its own, so a dialog built from a row has to allow for an
        // absent title, button text or image.
        Text title, message, textOk, textNg, imageName, url;
        template <class V>
        void Visit(V& v) {
            ANSWER_FIELD(id);
            ANSWER_FIELD(activeFlg);
            ANSWER_FIELD(startDatetime);
            ANSWER_FIELD(endDatetime);
            ANSWER_FIELD(dispType);
            ANSWER_FIELD(intervalType);
            ANSWER_FIELD(intervalVolume);
            ANSWER_FIELD(stateCode);
            ANSWER_FIELD(textCode);
            ANSWER_FIELD(isOneTimeOnly);
            ANSWER_FIELD(incentiveType);
            ANSWER_FIELD(incentiveVolume);
            ANSWER_FIELD(title);
            ANSWER_FIELD(message);
            ANSWER_FIELD(textOk);
            ANSWER_FIELD(textNg);
            ANSWER_FIELD(imageName);
            ANSWER_FIELD(url);
        }
    };
    // The key is written with an underscore while the row's keys are in mixed case. Both follow
    // the field names, so the styles must stay as they are.
    List<Attribute> incentive_list;
    template <class V>
    void Visit(V& v) {
        ANSWER_FIELD(incentive_list);
    }
};

// referrer/loadAdReferrerType.
struct AdReferrerType {
    // Despite the plural sound this is a single row; the list is the field below, whose name
    // differs in its first letter.
    struct ReferrerTypeList {
        int referrerType = 0;
        template <class V>
        void Visit(V& v) {
            ANSWER_FIELD(referrerType);
        }
    };
    List<ReferrerTypeList> referrerTypeList;
    template <class V>
    void Visit(V& v) {
        ANSWER_FIELD(referrerTypeList);
    }
};

// user/requestPresentList and user/requestPresentHistory.
struct PresentData {
    struct Present {
        // The row carries numbers for the kind of present, the element and the volume. Nothing
        // here checks that they fit together.
        int id = 0, userId = 0, senderId = 0, presentType = 0, elementId = 0, elementVolume = 0,
            isPending = 0;
        // Both times are optional text, so a present without a get time can be told from one that
        // has it.
        Text insertDatetime, presentGetTime, userMessage;
        template <class V>
        void Visit(V& v) {
            ANSWER_FIELD(id);
            ANSWER_FIELD(userId);
            ANSWER_FIELD(senderId);
            ANSWER_FIELD(presentType);
            ANSWER_FIELD(elementId);
            ANSWER_FIELD(elementVolume);
            ANSWER_FIELD(isPending);
            ANSWER_FIELD(insertDatetime);
            ANSWER_FIELD(presentGetTime);
            ANSWER_FIELD(userMessage);
        }
    };
    // Stands beside the rows of the page, because the number of pages cannot be worked out from
    // the length of present_list. It is 0 until delivered.
    int page_max = 0;
    List<Present> present_list;
    template <class V>
    void Visit(V& v) {
        ANSWER_FIELD(page_max);
        ANSWER_FIELD(present_list);
    }
};

// history/insertUserAction2.
struct CatGetData {
    int action_state01 = 0, action_state02 = 0, action_state03 = 0;
    // These five keys also appear in UserStatus, but there they are text. Each record fixes its
    // own types, so the fields cannot be shared.
    int user_state01 = 0, user_state02 = 0, user_state03 = 0, user_state04 = 0, user_state05 = 0;
    template <class V>
    void Visit(V& v) {
        ANSWER_FIELD(action_state01);
        ANSWER_FIELD(action_state02);
        ANSWER_FIELD(action_state03);
        ANSWER_FIELD(user_state01);
        ANSWER_FIELD(user_state02);
        ANSWER_FIELD(user_state03);
        ANSWER_FIELD(user_state04);
        ANSWER_FIELD(user_state05);
    }
};

// battle/loadRankingList, battle/loadUserRank2, battle/loadNadeEsaRank.
struct RankList {
    // Three requests fill this same row type, so a field that one of them leaves out reads as 0 or
    // empty.
    struct Rank {
        int rankNo = 0, point = 0, point2 = 0;
        Text userName, countryCode, insertTime;
        template <class V>
        void Visit(V& v) {
            ANSWER_FIELD(rankNo);
            ANSWER_FIELD(point);
            ANSWER_FIELD(point2);
            ANSWER_FIELD(userName);
            ANSWER_FIELD(countryCode);
            ANSWER_FIELD(insertTime);
        }
    };
    List<Rank> rankList;
    // The player's own place and scores come beside the list, so they can be read without
    // searching the rows. They are 0 if not delivered.
    int selfRank = 0, selfScore = 0, selfScore2 = 0;
    template <class V>
    void Visit(V& v) {
        ANSWER_FIELD(rankList);
        ANSWER_FIELD(selfRank);
        ANSWER_FIELD(selfScore);
        ANSWER_FIELD(selfScore2);
    }
};

// battle/loadRankingList in the first event world.
struct RankListEvent {
    // Describes the player's own entry and, through the alias below, the rows of the list as well.
    struct SelfRank {
        Text deviceId;
        int userRank = 0;
        Text userName, countryCode, updateDatetime;
        int userValue = 0, userValue2 = 0;
        template <class V>
        void Visit(V& v) {
            ANSWER_FIELD(deviceId);
            ANSWER_FIELD(userRank);
            ANSWER_FIELD(userName);
            ANSWER_FIELD(countryCode);
            ANSWER_FIELD(updateDatetime);
            ANSWER_FIELD(userValue);
            ANSWER_FIELD(userValue2);
        }
    };
    using EventUserRankList = SelfRank;
    // The whole entry is optional, so test it before reading a rank. Its name starts with a
    // capital because the key does.
    std::optional<SelfRank> SelfUserRankDto;
    List<EventUserRankList> EventUserRankDtoList;
    template <class V>
    void Visit(V& v) {
        ANSWER_FIELD(SelfUserRankDto);
        ANSWER_FIELD(EventUserRankDtoList);
    }
};

// battle/loadRankingList and battle/loadStarRankingList for the older ranking screen.
struct RankListOld {
    // Close to RankList::Rank but not interchangeable: it has a mission number and no second point
    // value.
    struct Rank {
        int rankNo = 0, point = 0;
        Text userName, countryCode;
        int mission = 0;
        Text insertTime;
        template <class V>
        void Visit(V& v) {
            ANSWER_FIELD(rankNo);
            ANSWER_FIELD(point);
            ANSWER_FIELD(userName);
            ANSWER_FIELD(countryCode);
            ANSWER_FIELD(mission);
            ANSWER_FIELD(insertTime);
        }
    };
    List<Rank> rankList;
    // The player's own values use other keys here than in RankList, where they are selfRank and
    // selfScore.
    int userRank = 0, userPoint = 0;
    template <class V>
    void Visit(V& v) {
        ANSWER_FIELD(rankList);
        ANSWER_FIELD(userRank);
        ANSWER_FIELD(userPoint);
    }
};

// The advert-flag list of the main manager.
struct AdList {
    struct Ad {
        int id = 0, appearanceId = 0, percentage = 0;
        int state01 = 0, state02 = 0, state03 = 0, state04 = 0, state05 = 0, state06 = 0;
        // Plain strings and not optional ones, so a missing text and an empty text look the same.
        std::string string01{}, string02{};
        template <class V>
        void Visit(V& v) {
            ANSWER_FIELD(id);
            ANSWER_FIELD(appearanceId);
            ANSWER_FIELD(percentage);
            ANSWER_FIELD(state01);
            ANSWER_FIELD(state02);
            ANSWER_FIELD(state03);
            ANSWER_FIELD(state04);
            ANSWER_FIELD(state05);
            ANSWER_FIELD(state06);
            ANSWER_FIELD(string01);
            ANSWER_FIELD(string02);
        }
    };
    // A plain vector, so a missing list is simply empty and can be looped over without a test. The
    // other lists in these records need one.
    std::vector<Ad> adList;
    template <class V>
    void Visit(V& v) {
        ANSWER_FIELD(adList);
    }
};

// ---- install-reward server ----

// get_appli_list.
struct RewardList {
    struct Reward {
        int app_id = 0;
        // Both languages arrive in the same row, and each text is optional, so the choice and any
        // fallback fall to the code that shows it.
        Text name_jp, name_en, desc_jp, desc_en, icon_path, market_url;
        int push_type = 0;
        // The install date is optional text, so a row can come without one.
        Text install_date, pckg_name;
        template <class V>
        void Visit(V& v) {
            ANSWER_FIELD(app_id);
            ANSWER_FIELD(name_jp);
            ANSWER_FIELD(name_en);
            ANSWER_FIELD(desc_jp);
            ANSWER_FIELD(desc_en);
            ANSWER_FIELD(icon_path);
            ANSWER_FIELD(market_url);
            ANSWER_FIELD(push_type);
            ANSWER_FIELD(install_date);
            ANSWER_FIELD(pckg_name);
        }
    };
    List<Reward> app_list;
    template <class V>
    void Visit(V& v) {
        ANSWER_FIELD(app_list);
    }
};

// check_new_status.
struct NewFlg {
    bool status = false;
    // Gives a size without any rows. The rows themselves come in RewardList.
    int list_size = 0;
    template <class V>
    void Visit(V& v) {
        ANSWER_FIELD(status);
        ANSWER_FIELD(list_size);
    }
};

// submit_reward_all.
struct RewardFlg {
    // A separate type from RewardList::Reward, with just the two numbers. The same short name
    // works because each is nested in its own answer.
    struct Reward {
        int app_id = 0, push_type = 0;
        template <class V>
        void Visit(V& v) {
            ANSWER_FIELD(app_id);
            ANSWER_FIELD(push_type);
        }
    };
    List<Reward> reward_list;
    template <class V>
    void Visit(V& v) {
        ANSWER_FIELD(reward_list);
    }
};

}  // namespace answers

// The daily-mission answers are the records the calendar stores (data/Records.h); their keys
// are the mission table's columns.
template <class V>
void Visit(Mst_Mission& r, V& v) {
    // The record is declared in data/Records.h, so its fields are listed by this free function and
    // the keys are written out. Here, unlike with the macro, renaming a field leaves its key
    // alone.
    v("id", r.id);
    v("rank", r.rank);
    v("cpu_1_rank", r.cpu_1_rank);
    v("cpu_2_rank", r.cpu_2_rank);
    v("cpu_3_rank", r.cpu_3_rank);
    v("game", r.game);
    v("mission", r.mission);
    // Ten keys starting with r_ follow. A key left out here would leave its field as it was,
    // without any error.
    v("r_number_lock", r.r_number_lock);
    v("r_strong_lock", r.r_strong_lock);
    v("r_joker", r.r_joker);
    v("r_three_of_the_spade", r.r_three_of_the_spade);
    v("r_back_of_jacks", r.r_back_of_jacks);
    v("r_discard_for_tens", r.r_discard_for_tens);
    v("r_to_expel", r.r_to_expel);
    v("r_eight_enders", r.r_eight_enders);
    v("r_pass_of_sevens", r.r_pass_of_sevens);
    v("r_sequence", r.r_sequence);
}
// user/GetMst_Mission.
template <class V>
void Visit(MstMissionJson& r, V& v) {
    // The rows are Mst_Mission records, for which the function above supplies the keys.
    v("mstMissionList", r.mstMissionList);
}
// user/GetDailyGameNum.
template <class V>
void Visit(DailyMissionJson& r, V& v) {
    // Year and month have no day beside them, unlike SaverDate, so the record describes a month
    // and not a date.
    v("year", r.year);
    v("month", r.month);
    v("mission", r.mission);
}

#undef ANSWER_FIELD
