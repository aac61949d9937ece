#pragma once

// Row records of the user, master and device-id databases. Each field bears exactly the name
// of its column; a fresh record holds 0 in every integer and no text.

#include <optional>
#include <string>
#include <vector>

#include "data/orm/Connection.h"

using Text = std::optional<std::string>;

#define DAIFUGO_RECORD(T) static const std::vector<orm::Field<T>>& Fields()

// --- user database ---

struct Tbl_Data_Int {
    int Id = 0;
    int Data = 0;
    DAIFUGO_RECORD(Tbl_Data_Int);
};

struct Tbl_Data_Str {
    int Id = 0;
    Text Data;
    DAIFUGO_RECORD(Tbl_Data_Str);
};

struct Tbl_Stage {
    int Game_Mode = 0;
    int Stage_Id = 0;
    int Stage_Data = 0;
    DAIFUGO_RECORD(Tbl_Stage);
};

struct Tbl_Score {
    int Score = 0;
    Text Name;
    Text CountryCode;
    Text InsertTime;
    DAIFUGO_RECORD(Tbl_Score);
};

struct Tbl_User_Item {
    int category_id = 0;
    int item_id = 0;
    int use_flag = 0;
    int state01 = 0;
    int state02 = 0;
    int state03 = 0;
    int state04 = 0;
    int state05 = 0;
    int state06 = 0;
    int state07 = 0;
    int state08 = 0;
    int state09 = 0;
    int state10 = 0;
    Text name;
    DAIFUGO_RECORD(Tbl_User_Item);
};

// clang-format off
#define DAIFUGO_DAYS(X)                                                                       \
    X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16)     \
    X(17) X(18) X(19) X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) X(31)
// clang-format on

struct Tbl_Daily_Mission {
    int year = 0;
    int month = 0;
#define DAIFUGO_DAY_DATA(n) Text day##n##Data;
    DAIFUGO_DAYS(DAIFUGO_DAY_DATA)
#undef DAIFUGO_DAY_DATA
#define DAIFUGO_DAY_CLEAR(n) Text day##n##Clear;
    DAIFUGO_DAYS(DAIFUGO_DAY_CLEAR)
#undef DAIFUGO_DAY_CLEAR

    // The missions and the clear marks of day 1 to 31; an empty text for other days.
    const Text& DayData(int day) const;
    const Text& DayClear(int day) const;
    DAIFUGO_RECORD(Tbl_Daily_Mission);
};

struct Mst_Mission {
    int id = 0;
    int rank = 0;
    int cpu_1_rank = 0;
    int cpu_2_rank = 0;
    int cpu_3_rank = 0;
    int game = 0;
    int mission = 0;
    int r_number_lock = 0;
    int r_strong_lock = 0;
    int r_joker = 0;
    int r_three_of_the_spade = 0;
    int r_back_of_jacks = 0;
    int r_discard_for_tens = 0;
    int r_to_expel = 0;
    int r_eight_enders = 0;
    int r_pass_of_sevens = 0;
    int r_sequence = 0;
    DAIFUGO_RECORD(Mst_Mission);
};

// Answer of a table-exists query.
struct CheckTable {
    int count = 0;
    DAIFUGO_RECORD(CheckTable);
};

// Read-back of a single number.
struct Tbl_Utility {
    int id = 0;
    DAIFUGO_RECORD(Tbl_Utility);
};

// --- master database ---

struct Mst_Level {
    int id = 0;
    int star = 0;
    int item_type = 0;
    int item_num = 0;
    DAIFUGO_RECORD(Mst_Level);
};

struct Mst_Skill {
    int id = 0;
    int type = 0;
    int change = 0;
    int block = 0;
    int power = 0;
    int time = 0;
    Text description;
    Text description_en;
    DAIFUGO_RECORD(Mst_Skill);
};

struct Mst_Stage_Coin {
    int id = 0;
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
    DAIFUGO_RECORD(Mst_Stage_Coin);
};

struct Mst_Cat {
    int id = 0;
    Text name;
    Text name_en;
    int image_id = 0;
    int pattern_id = 0;
    int need_stroke = 0;
    int need_eat = 0;
    int skill_id = 0;
    int skill_score_id = 0;
    int skill_value = 0;
    int stage_no = 0;
    int condition_patterns1 = 0;
    int condition_patterns1_value = 0;
    int condition_patterns2 = 0;
    int condition_patterns2_value = 0;
    int condition_patterns3 = 0;
    int condition_patterns3_value = 0;
    Text description;
    Text description_en;
    DAIFUGO_RECORD(Mst_Cat);
};

struct Mst_Mix {
    int id = 0;
    int probability1 = 0;
    int probability2 = 0;
    int probability3 = 0;
    int probability4 = 0;
    int probability5 = 0;
    int born_id1 = 0;
    int born_id2 = 0;
    int born_id3 = 0;
    int born_id4 = 0;
    int born_id5 = 0;
    DAIFUGO_RECORD(Mst_Mix);
};

// --- device-id database ---

struct tbl_device_id {
    int id = 0;
    Text device_id;
    DAIFUGO_RECORD(tbl_device_id);
};

// --- answers of the daily-mission calendar's server requests ---

// One month of daily missions: `mission` holds the texts of days 1 to 31 joined by "&".
struct DailyMissionJson {
    int year = 0;
    int month = 0;
    Text mission;
};

// Every daily-mission definition.
struct MstMissionJson {
    using MstMissionDto = Mst_Mission;
    std::vector<MstMissionDto> mstMissionList;
};

#undef DAIFUGO_RECORD
