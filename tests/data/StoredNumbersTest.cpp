// Numbers read back from storage are held in their ranges, so nothing computed from them can
// overflow: 64-bit values in 32-bit rows, counters at the int limits, extreme times.
#include <engine/Prefs.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "DataTestSupport.h"
#include "data/ClampedMath.h"

namespace {

using I = SaveData::tbl_data_int_index;
using S = SaveData::tbl_data_str_index;

// Rows are written into the laid-out user file first, and the test then calls Start() to load
// them, so a row stored after Start() would miss the load being checked.
class StoredNumbersTest : public datatest::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        LayOutUserDb();
    }
    // The value stays 64 bits wide up to the bind, so a row can hold more than an int field does.
    // It is a plain insert: store each row id once per test.
    static void StoreInt(I row, int64_t value) {
        Inspect(UserFile())
            ->Execute("insert into Tbl_Data_Int values (?, ?)", {static_cast<int>(row), value});
    }
    static void StoreText(S row, const std::string& value) {
        Inspect(UserFile())
            ->Execute("insert into Tbl_Data_Str values (?, ?)", {static_cast<int>(row), value});
    }
};

TEST_F(StoredNumbersTest, RowsAreHeldInTheirRangesAtLoad) {
    struct Case {
        I row;
        int64_t stored;
        int SaveData::Data::*field;
        int loaded;
    };
    // Several values tell clamping from cutting to 32 bits: the low half of 1 << 40 is 0, yet
    // loginTotal must load as INT_MAX, and INT64_MIN must give INT_MIN rather than 0.
    const Case cases[] = {
        {I::loginTotal, int64_t{1} << 40, &SaveData::Data::loginTotal, INT_MAX},
        {I::diamondPoint, -(int64_t{1} << 40), &SaveData::Data::diamondPoint, 0},
        {I::chancePoint, INT_MIN, &SaveData::Data::chancePoint, 0},
        {I::addchance, INT64_MAX, &SaveData::Data::addChance, INT_MAX},
        {I::totalLoginDay, INT_MAX, &SaveData::Data::totalLoginDay, INT_MAX},
        {I::cpu1Level, 1000, &SaveData::Data::cpu1Level, 16},
        {I::cpu2Level, -5, &SaveData::Data::cpu2Level, 1},
        {I::playerRank, 99, &SaveData::Data::playerRank, 4},
        {I::cpu3Rank, INT_MIN, &SaveData::Data::cpu3Rank, -1},
        {I::playLockStage, int64_t{1} << 35, &SaveData::Data::playLockStage, INT_MAX},
        {I::user_id, INT64_MIN, &SaveData::Data::user_id, INT_MIN},  // the type's range
    };
    for (const Case& c : cases) StoreInt(c.row, c.stored);
    StoreText(S::logoutTime, "-9223372036854775808");
    StoreText(S::playTime, "1e308");
    StoreText(S::addChanceTimer, "-3.5");
    SaveData& save = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.row));
        EXPECT_EQ(save.data.*(c.field), c.loaded);
    }
    EXPECT_EQ(save.data.logoutTime, 0);
    // 1e308 is a finite double, so a check for infinity alone would let it through; an upper bound
    // has to catch it.
    EXPECT_LE(save.data.playTime, 1e15);
    EXPECT_EQ(save.data.addChanceTimer, 0.0f);
    // What is computed from them stays in range.
    EXPECT_EQ(save.CheckPlayLockStageMinNum(), INT_MAX - SaveData::playLockStageSpan);
    // The field already sits at INT_MAX from the load, so a plain int addition here would be
    // signed overflow, which is undefined.
    save.AddPlayLockStage(SaveData::PlayUnlockType::Diamond);
    EXPECT_EQ(save.data.playLockStage, INT_MAX);
    EXPECT_FALSE(save.JoinUserItems().empty());
}

TEST_F(StoredNumbersTest, ExtremeTimesReadAsDates) {
    StoreText(S::logoutTime, "9223372036854775807");
    StoreText(S::playTime, "-1");
    EXPECT_EQ(Start().data.logoutTime, 3'155'378'975'999'999'999);
    EXPECT_EQ(SaveData::instance->data.playTime, 0.0);
}

TEST_F(StoredNumbersTest, StarCountsAreHeldToAStagesRangeAndCountersSaturate) {
    // Each count is held to 0..3 before anything is summed: INT_MAX, INT_MAX, 1 << 33 and -5
    // become 3, 3, 3 and 0, which add up to 9. Summing the raw values in int would overflow.
    Inspect(UserFile())
        ->Execute("insert into Tbl_Stage values (0, 1, ?), (0, 2, ?), (0, 3, ?), (0, 4, -5)",
                  {INT_MAX, INT_MAX, int64_t{1} << 33});
    StoreInt(I::chancePoint, INT_MAX);
    SaveData& save = Start();
    EXPECT_EQ(save.data.stageStars, (std::vector<int>{3, 3, 3, 0}));
    EXPECT_EQ(SaveData::hooks.stageStarsNumAll(), 9);
    EXPECT_LE(save.CalcPlayLockStageStarNum(), 9);
    // The level comes from the held sum.
    save.SetLevelFromStar(false);
    EXPECT_GE(save.data.level, 1);
    SaveData::AddChancePoint(1);
    EXPECT_EQ(save.data.chancePoint, INT_MAX);

    // The stored number starts at the int limit, so saving list 3 must leave it there instead of
    // wrapping to a negative one.
    engine::Prefs::SetInt("dialog_no_id_list_Key3", INT_MAX);
    save.SaveDialogNoIdList(3);
    EXPECT_EQ(save.GetDialogNo(3), INT_MAX);
}

TEST(ClampedMath, WideThenClamped) {
    EXPECT_EQ(clamped::Add(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(clamped::Add(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(clamped::Add(2, 3), 5);
    EXPECT_EQ(clamped::Mul(INT_MAX, -2), INT_MIN);
    // The clamp comes after the whole sum: 2147483647 + 2147483647 - 2147483648 = 2147483646.
    // Clamping after each step would give -1.
    EXPECT_EQ(clamped::Sum(std::vector<int>{INT_MAX, INT_MAX, INT_MIN}), INT_MAX - 1);
    // NaN has no place in a range and takes the fallback 0.5, while infinity is ordered and lands
    // on the upper bound 1.0.
    EXPECT_EQ(clamped::Finite<double>(NAN, 0.0, 1.0, 0.5), 0.5);
    EXPECT_EQ(clamped::Finite<double>(INFINITY, 0.0, 1.0, 0.5), 1.0);
}

}  // namespace
