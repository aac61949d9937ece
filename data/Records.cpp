/*
 * Gives the database layer the column list of each record, pairing a column name with the member
 * that holds its value. The macros write one Fields method per record. For the daily missions,
 * tables of member pointers also turn a day number into the matching field.
 */
#include "data/Records.h"

// The column name is the member's own spelling: F(Id) in Tbl_Data_Int becomes
// Column<&Tbl_Data_Int::Id>("Id"). Renaming a member therefore changes the column it maps to.
#define F(m) orm::Column<&Self::m>(#m)
// Self gives F the record type. The list is built on the first call and kept, so the returned
// reference stays valid for later use.
#define DAIFUGO_FIELDS(T, ...)                                       \
    const std::vector<orm::Field<T>>& T::Fields() {                  \
        using Self = T;                                              \
        static const std::vector<orm::Field<T>> fields{__VA_ARGS__}; \
        return fields;                                               \
    }

// A field added to a record needs its F entry here too; the compiler does not report one that is
// left out.
DAIFUGO_FIELDS(Tbl_Data_Int, F(Id), F(Data))
DAIFUGO_FIELDS(Tbl_Data_Str, F(Id), F(Data))
DAIFUGO_FIELDS(Tbl_Stage, F(Game_Mode), F(Stage_Id), F(Stage_Data))
DAIFUGO_FIELDS(Tbl_Score, F(Score), F(Name), F(CountryCode), F(InsertTime))
DAIFUGO_FIELDS(Tbl_User_Item, F(category_id), F(item_id), F(use_flag), F(state01), F(state02),
               F(state03), F(state04), F(state05), F(state06), F(state07), F(state08), F(state09),
               F(state10), F(name))
DAIFUGO_FIELDS(Mst_Mission, F(id), F(rank), F(cpu_1_rank), F(cpu_2_rank), F(cpu_3_rank), F(game),
               F(mission), F(r_number_lock), F(r_strong_lock), F(r_joker), F(r_three_of_the_spade),
               F(r_back_of_jacks), F(r_discard_for_tens), F(r_to_expel), F(r_eight_enders),
               F(r_pass_of_sevens), F(r_sequence))
DAIFUGO_FIELDS(CheckTable, F(count))
DAIFUGO_FIELDS(Tbl_Utility, F(id))
DAIFUGO_FIELDS(Mst_Level, F(id), F(star), F(item_type), F(item_num))
DAIFUGO_FIELDS(Mst_Skill, F(id), F(type), F(change), F(block), F(power), F(time), F(description),
               F(description_en))
DAIFUGO_FIELDS(Mst_Stage_Coin, F(id), F(star1), F(star2), F(star3))
DAIFUGO_FIELDS(Mst_Cat, F(id), F(name), F(name_en), F(image_id), F(pattern_id), F(need_stroke),
               F(need_eat), F(skill_id), F(skill_score_id), F(skill_value), F(stage_no),
               F(condition_patterns1), F(condition_patterns1_value), F(condition_patterns2),
               F(condition_patterns2_value), F(condition_patterns3), F(condition_patterns3_value),
               F(description), F(description_en))
DAIFUGO_FIELDS(Mst_Mix, F(id), F(probability1), F(probability2), F(probability3), F(probability4),
               F(probability5), F(born_id1), F(born_id2), F(born_id3), F(born_id4), F(born_id5))
DAIFUGO_FIELDS(tbl_device_id, F(id), F(device_id))

#define DAIFUGO_DAY_FIELDS(n) F(day##n##Data),
#define DAIFUGO_CLEAR_FIELDS(n) F(day##n##Clear),
DAIFUGO_FIELDS(Tbl_Daily_Mission, F(year), F(month),
               DAIFUGO_DAYS(DAIFUGO_DAY_FIELDS) DAIFUGO_DAYS(DAIFUGO_CLEAR_FIELDS))

namespace {

using DayMember = Text Tbl_Daily_Mission::*;

#define DAIFUGO_DAY_MEMBER(n) &Tbl_Daily_Mission::day##n##Data,
#define DAIFUGO_CLEAR_MEMBER(n) &Tbl_Daily_Mission::day##n##Clear,
// DAIFUGO_DAYS expands in day order, so index 0 holds day1Data and index 30 holds day31Data. Pick
// accepts only arrays of exactly 31 entries, so a changed day count fails to compile.
constexpr DayMember kDayData[] = {DAIFUGO_DAYS(DAIFUGO_DAY_MEMBER)};
constexpr DayMember kDayClear[] = {DAIFUGO_DAYS(DAIFUGO_CLEAR_MEMBER)};

const Text& Pick(const Tbl_Daily_Mission& row, const DayMember (&members)[31], int day) {
    // Static, because the function returns a reference that must outlive the call.
    static const Text none;
    if (day < 1 || day > 31) return none;
    // Day 5 reads members[4], which is day5Data or day5Clear. The length of the month is not
    // considered: day 31 of a shorter month reads its own column. The reference points into row
    // and is valid only as long as that record.
    return row.*members[day - 1];
}

}  // namespace

const Text& Tbl_Daily_Mission::DayData(int day) const {
    return Pick(*this, kDayData, day);
}
const Text& Tbl_Daily_Mission::DayClear(int day) const {
    return Pick(*this, kDayClear, day);
}
