// The built-in stage tables: record counts, the normal table's values, the telling records,
// the tutorial puzzles, the time-attack record, and the shapes, ranges and relations that
// every generated record keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "stageworld/StageData.h"
#include "stageworld/WorldManager.h"
#include "stageworld/tables/Event1StageData.h"
#include "stageworld/tables/MondayEventStageData.h"
#include "support/TestSupport.h"

namespace {

using Table = stagetable::Table;
using O = StageData::DataOffset;

// The characters of a UTF-8 text, one text each.
std::vector<std::string> Cells(const std::string& s) {
    // The text is cut by the lead byte of each character, which tells its length in UTF-8. The
    // input has to be valid UTF-8 that starts on a character: "g⑤" is 4 bytes and gives two cells,
    // one of 1 byte and one of 3.
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        size_t n = 1;
        // Where char is signed, bytes from 0x80 up are negative and would fail every comparison
        // below, so the byte is made unsigned first.
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0xF0) {
            n = 4;
        } else if (c >= 0xE0) {
            n = 3;
        } else if (c >= 0xC0) {
            n = 2;
        }
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

std::set<std::string> CellSet(const std::string& chars) {
    // The cells are kept in a named vector because both iterators must come from the same
    // container. Repeated characters fall together in the set.
    std::vector<std::string> c = Cells(chars);
    return {c.begin(), c.end()};
}

// A decimal written without sign or leading zeros.
bool Decimal(const std::string& s) {
    // The empty text is refused explicitly, since all_of is true for an empty range and the next
    // line reads s[0].
    if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // "0" is the one text that may start with a zero; "05" and "00" are refused.
    return s == "0" || s[0] != '0';
}

// Copies record k, counted from 0, out of a flat table with `length` texts per record. For the
// last normal stage that is k = 49 and length 17, texts 833 to 849. The caller keeps k within the
// table.
std::vector<std::string> Record(const Table& t, int length, int k) {
    return {t.begin() + k * length, t.begin() + (k + 1) * length};
}

// Converts only the leading `count` columns, so that the grid text at the end of a record is left
// out. stoi throws on a text without a number but accepts trailing characters, which is why the
// strict form is checked separately with Decimal.
std::vector<int> Numbers(const std::vector<std::string>& rec, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(std::stoi(rec[i]));
    return out;
}

// Row r, counted from 0, of a grid nine cells wide. It counts cells and not bytes, because some
// grids hold characters of several bytes; row 10 of a 99-cell grid is cells 90 to 98. The grid
// must reach at least to the end of that row.
std::string Row(const std::string& grid, int r) {
    std::vector<std::string> c = Cells(grid);
    std::string out;
    for (int i = 0; i < 9; ++i) out += c[r * 9 + i];
    return out;
}

// The fixture adds nothing to its base, which supplies the runtime `rt` whose log and lifetime
// some of the tests below use.
class StageTableTest : public testsupport::RuntimeTest {};

// The tables are flat lists of texts, so each size is records times columns: 50 * 17 = 850, 100 *
// 17 = 1700 and 30 * 17 = 510 for the wide tables, and 50 * 13 = 650 for Monday's narrower one.
TEST_F(StageTableTest, RecordCountsOfEveryWorld) {
    EXPECT_EQ(StageData::data.size(), 850u);
    EXPECT_EQ(StageData::stageTotal(), 50);
    EXPECT_EQ(DifficultStageData::data.size(), 1700u);
    EXPECT_EQ(DifficultStageData::stageTotal(), 100);
    EXPECT_EQ(Event1StageData::data0.size(), 510u);
    for (const Table* t : {&Event1StageData::data1, &Event1StageData::data2,
                           &Event1StageData::data3, &Event1StageData::data4})
        EXPECT_EQ(t->size(), 850u);
    // The event world's total follows the selected table, and here that is still table 0 with its
    // 30 records.
    EXPECT_EQ(Event1StageData::stageTotal(), 30);
    EXPECT_EQ(MondayEventStageData::data.size(), 650u);
    EXPECT_EQ(MondayEventStageData::stageTotal(), 50);
    const std::vector<std::pair<int, size_t>> weekdays = {
        {SundayEventStageData::stageTotal(), SundayEventStageData::data.size()},
        {TuesdayEventStageData::stageTotal(), TuesdayEventStageData::data.size()},
        {WednesdayEventStageData::stageTotal(), WednesdayEventStageData::data.size()},
        {ThursdayEventStageData::stageTotal(), ThursdayEventStageData::data.size()},
        {FridayEventStageData::stageTotal(), FridayEventStageData::data.size()}};
    // Thirteen texts per record: 13, 39, 52, 65 and 78 are 1, 3, 4, 5 and 6 records.
    const std::vector<std::pair<int, size_t>> expected = {
        {1, 13}, {3, 39}, {4, 52}, {5, 65}, {6, 78}};
    EXPECT_EQ(weekdays, expected);
    EXPECT_EQ(DifficultStageData::treasureData, nullptr);
    EXPECT_EQ(MondayEventStageData::treasureData, nullptr);
    EXPECT_EQ(FridayEventStageData::treasureData, nullptr);
}

TEST_F(StageTableTest, EventTableSelector) {
    // Numbers outside 0 to 4 fall back to table 0, both above the range (5) and below it (-1).
    const std::vector<std::pair<int, const Table*>> cases = {
        {0, &Event1StageData::data0}, {1, &Event1StageData::data1}, {2, &Event1StageData::data2},
        {3, &Event1StageData::data3}, {4, &Event1StageData::data4}, {5, &Event1StageData::data0},
        {-1, &Event1StageData::data0}};
    for (auto [no, table] : cases) {
        Event1StageData::EventDataNo = no;
        // Comparing addresses shows that the selector returns the table itself and not a copy with
        // the same content.
        EXPECT_EQ(&Event1StageData::GetEventData(), table) << no;
        EXPECT_EQ(Event1StageData::stageTotal(), table == &Event1StageData::data0 ? 30 : 50);
    }
    // A new run starts at table 0 with no page and no stage.
    rt.reset();
    // The old runtime is destroyed first, since a plain assignment would build the second one
    // while the first still exists. The loop left the selector at -1, so the 0 read below comes
    // from the new run.
    rt = std::make_unique<engine::Runtime>();
    EXPECT_EQ(Event1StageData::EventDataNo, 0);
    EXPECT_EQ(Event1StageData::worldNumber, -1);
    EXPECT_EQ(Event1StageData::stageNumber, -1);
    // Text 509 is column 16 of record 29, as 29 * 17 + 16 = 509.
    EXPECT_EQ(Event1StageData::data0[509].size(), 99u);  // the last record's grid
}

// Every value of the normal table, block by block.
TEST_F(StageTableTest, NormalTableFollowsItsBlocks) {
    // The field columns of stages 1 to 30: ten patterns that repeat every ten stages.
    const std::vector<std::vector<int>> P = {
        {0, 0, 2, 2, 2, 0, 0}, {0, 0, 2, 3, 2, 0, 0}, {0, 0, 2, 3, 3, 0, 0}, {0, 0, 3, 3, 3, 0, 0},
        {0, 0, 3, 4, 3, 0, 0}, {0, 0, 4, 4, 4, 0, 0}, {0, 2, 3, 3, 3, 2, 0}, {0, 3, 3, 3, 3, 3, 0},
        {3, 2, 3, 2, 3, 2, 0}, {4, 3, 2, 2, 3, 4, 0}};
    // The field columns of stages 31 to 40, one row for each stage.
    const std::vector<std::vector<int>> Q = {
        {0, 3, 3, 3, 3, 3, 0}, {1, 3, 3, 3, 3, 3, 1}, {0, 3, 3, 4, 3, 3, 0}, {0, 3, 4, 4, 4, 3, 0},
        {0, 4, 4, 4, 4, 4, 0}, {0, 4, 4, 5, 4, 5, 0}, {0, 4, 5, 5, 5, 5, 0}, {0, 5, 5, 5, 5, 5, 0},
        {0, 5, 5, 5, 5, 5, 2}, {0, 5, 5, 5, 5, 5, 3}};
    const std::vector<int> ramp = {1, 2, 3, 4, 5, 6, 7};
    for (int stage = 1; stage <= 50; ++stage) {
        // These defaults hold for most stages; the branches below change only what differs.
        int time = 300, open = 1;
        std::vector<int> stacks, fields;
        if (stage <= 30) {
            // Only stages 11 to 20 open three; the stacks drop from 3 to 2 after stage 20, so the
            // three tens share their fields but differ in these two values.
            open = stage >= 11 && stage <= 20 ? 3 : 1;
            stacks.assign(4, stage <= 20 ? 3 : 2);
            // Stages 1, 11 and 21 all take row 0, and stages 10, 20 and 30 take row 9.
            fields = P[(stage - 1) % 10];
        } else if (stage <= 40) {
            stacks.assign(4, 2);
            fields = Q[stage - 31];
        } else {
            fields = ramp;
            // From stage 43 on the stacks are empty; 41 and 42 are the two steps towards that.
            stacks = stage == 41   ? std::vector<int>{1, 1, 1, 1}
                     : stage == 42 ? std::vector<int>{0, 1, 0, 1}
                                   : std::vector<int>{0, 0, 0, 0};
            // The time falls by 20 per stage from 280 at stage 44 to 200 at stage 48. Stages 43
            // and 49 keep 300, and stage 50 is set to 280 on its own.
            if (stage >= 44 && stage <= 48) time = 280 - 20 * (stage - 44);
            if (stage == 50) time = 280;
            if (stage >= 49) open = 3;
        }
        // The order of the 17 columns: six leading values, of which only time and open vary, then
        // four stacks, then seven fields.
        std::vector<int> want = {time, open, 0, 120, 60, 75};
        want.insert(want.end(), stacks.begin(), stacks.end());
        want.insert(want.end(), fields.begin(), fields.end());
        // Stages count from 1 and records from 0, hence the minus 1. Comparing the whole vector
        // covers all 17 columns at once.
        EXPECT_EQ(Numbers(Record(StageData::data, 17, stage - 1), 17), want) << "stage " << stage;
    }
    // Record 49 is stage 50, whose fields are the ramp 1 to 7, so its last field is 7.
    EXPECT_EQ(StageData::Get(49, O::Field7Num), "7");
    EXPECT_EQ(StageData::Get(0, O::Time), "300");
}

TEST_F(StageTableTest, LookupsAnswerTheTextOrEmptyOutsideTheTable) {
    // The offset names follow the 17-column layout, where column 12 is one of the fields. In the
    // 13-column tables the same number is the grid, so it is passed as a cast number.
    EXPECT_EQ(SundayEventStageData::Get(0, static_cast<O>(12)),
              "e0000000eg0000000g66666666625g555g52fgeg5gegf22g2f2g222222522222282528222222g22222"
              "22geg222222fgf222");
    EXPECT_EQ(TuesdayEventStageData::Get(1, O::Time), "5");
    EXPECT_EQ(MondayEventStageData::Get(0, O::Time), "4");
    EXPECT_EQ(MondayEventStageData::Get(0, O::OpenCard), "20");
    EXPECT_EQ(MondayEventStageData::Get(1, O::OpenCard), "30");
    EXPECT_EQ(MondayEventStageData::Get(30, O::Time), "4");
    EXPECT_EQ(MondayEventStageData::Get(49, static_cast<O>(12)),
              "ggggggggg10001000101ggggg100011111000001g1000g0001000g0001g100000111110001ggggg1010"
              "0010001ggggggggg");
    EXPECT_EQ(DifficultStageData::Get(99, O::Star2TargetTime), "70000");

    // The first two pairs reach the same place, one past the end of the table: 49 * 13 + 13 = 650
    // and 50 * 13 + 0 = 650. The other two lie before its start.
    const std::vector<std::pair<int, int>> outside = {{49, 13}, {50, 0}, {-1, 0}, {0, -1}};
    for (auto [record, offset] : outside) {
        // The log is emptied for each pair, so a message from an earlier pair cannot satisfy the
        // check.
        rt->log().Clear();
        EXPECT_EQ(MondayEventStageData::Get(record, static_cast<O>(offset)), "");
        EXPECT_TRUE(rt->log().Contains("MondayEventStageData: no record")) << record;
    }
    EXPECT_EQ(StageData::Get(50, O::Time), "");
    // Record 0 exists, but Total is not a column that can be read, so the offset alone makes the
    // lookup fail.
    EXPECT_EQ(StageData::Get(0, O::Total), "");
    // The weekday tables differ in length: record 1 exists on Tuesday but not on Sunday, which has
    // a single record.
    EXPECT_EQ(SundayEventStageData::Get(1, O::Time), "");
    // Column 12 is the last of a record, so 13 on the last Friday record falls just past the end,
    // while 12 still answers its grid.
    EXPECT_EQ(FridayEventStageData::Get(5, static_cast<O>(13)), "");
    EXPECT_NE(FridayEventStageData::Get(5, static_cast<O>(12)), "");
}

TEST_F(StageTableTest, TimeAttackRecordAndLineTable) {
    EXPECT_EQ(StageData::endlessEventStageData, (Table{"20", "1", "60", std::string(25, '0')}));
    ASSERT_EQ(StageData::line.size(), 2u);
    EXPECT_EQ(StageData::line[0], std::vector<std::string>{"240,1,2,4"});
    EXPECT_EQ(StageData::line[1], std::vector<std::string>{"320,5,7,8"});
}

TEST_F(StageTableTest, TutorialLookups) {
    struct Case {
        int stageNo;
        int position;
    };
    // The answer is a position in the tutorial list and not a stage number: stage 37 is the
    // seventh entry and gives 6. Stages without a tutorial give -1, those inside the world's range
    // as well as 0.
    for (Case c : {Case{1, 0}, Case{3, 1}, Case{4, 2}, Case{5, 3}, Case{6, 4}, Case{10, 5},
                   Case{37, 6}, Case{2, -1}, Case{0, -1}, Case{50, -1}})
        EXPECT_EQ(StageData::InitTutorialStageData(c.stageNo), c.position) << c.stageNo;

    WorldManager::worldMode = WorldManager::Mode::Difficult;
    // Stages 1 and 37 have tutorials in the normal world only.
    EXPECT_EQ(StageData::InitTutorialStageData(1), -1);
    EXPECT_EQ(StageData::InitTutorialStageData(37), -1);
    WorldManager::worldMode = WorldManager::Mode::Normal;
    StageData::EndlessEventFlag(true);
    EXPECT_EQ(StageData::InitTutorialStageData(37), -1);
    StageData::EndlessEventFlag(false);
    // The same lookup finds its record again once the flag is off, so the earlier -1 left nothing
    // behind.
    EXPECT_EQ(StageData::InitTutorialStageData(37), 6);

    EXPECT_EQ(StageData::GetTutorialStageData(0), (std::vector<int>{9, 9, 9, 1, 1, 0, 9, 9, 9}));
    // An empty list and no list are different answers: position 5 exists but has no next colours,
    // while 7 and -1 lie outside the seven records and give nullopt.
    EXPECT_EQ(StageData::GetTutorialStageData(5), std::vector<int>{});
    EXPECT_EQ(StageData::GetTutorialStageData(7), std::nullopt);
    EXPECT_EQ(StageData::GetTutorialStageData(-1), std::nullopt);
    // A copy: changing it leaves the record as it was.
    std::vector<int> copy = *StageData::GetTutorialStageData(0);
    copy[0] = 4;
    EXPECT_EQ(StageData::tutorialStageData[0].NextColor[0], 9);
}

TEST_F(StageTableTest, TutorialRecordsKeepTheirShapes) {
    struct Shape {
        int stageNo;
        std::set<int> first;
        size_t nextLength;
        std::set<int> next;
    };
    // For each record: the stage, the set of values in the first colours, the length of the next
    // colours and the set of their values.
    const std::vector<Shape> shapes = {{1, {0, 1, 2, 3}, 9, {0, 1, 9}},
                                       {3, {0, 1, 2, 3}, 54, {0, 1, 2, 3, 9}},
                                       {4, {0, 1, 2, 3, 4}, 27, {0, 1, 2, 3, 9}},
                                       {5, {0, 1, 2, 3, 4}, 9, {0, 1, 2, 3, 4, 9}},
                                       {6, {0, 1, 2, 3, 4, 7, 8, 10, 11}, 63, {0, 1, 2, 3, 4, 9}},
                                       {10, {0, 1, 2, 3, 4}, 0, {}},
                                       {37, {0, 1, 2, 3, 4}, 0, {}}};
    // This has to be an ASSERT, because the loop uses one index for both lists.
    ASSERT_EQ(StageData::tutorialStageData.size(), shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i) {
        const StageData::TutorialStageData& t = StageData::tutorialStageData[i];
        EXPECT_EQ(t.stageNo, shapes[i].stageNo);
        EXPECT_EQ(t.FirstColor.size(), 99u);
        // Comparing sets works both ways: no other value may occur, and each listed value must
        // occur at least once.
        EXPECT_EQ(std::set<int>(t.FirstColor.begin(), t.FirstColor.end()), shapes[i].first);
        EXPECT_EQ(t.NextColor.size(), shapes[i].nextLength);
        EXPECT_EQ(std::set<int>(t.NextColor.begin(), t.NextColor.end()), shapes[i].next);
    }
}

TEST_F(StageTableTest, DifficultRecordsKeepTheirRanges) {
    // The cells a difficult grid may hold; the last two are characters of several bytes.
    const std::set<std::string> cells = CellSet("012345678abcdefghijklxyz!#$&*岩石");
    const Table& t = DifficultStageData::data;
    int fours = 0, pos1 = 0, pos5 = 0, pos2Zero = 0;
    std::set<std::string> grids;
    for (int k = 0; k < 100; ++k) {
        const std::vector<std::string> rec = Record(t, 17, k);
        // The form is asserted before the conversion, so a malformed text stops the test with its
        // position instead of making stoi throw or read only part of it.
        for (int i = 0; i < 16; ++i) ASSERT_TRUE(Decimal(rec[i])) << k << ":" << i;
        const std::vector<int> n = Numbers(rec, 16);
        SCOPED_TRACE("difficult stage " + std::to_string(k + 1));
        EXPECT_TRUE(n[0] == 5 || n[0] == 4);
        fours += n[0] == 4;
        // Comparing the two truth values demands that exactly one of columns 1 and 5 is set: stage
        // 1 has 20 and 0, stage 11 has 0 and 50.
        EXPECT_NE(n[1] != 0, n[5] != 0);
        if (n[1] != 0) {
            ++pos1;
            EXPECT_TRUE(n[1] >= 12 && n[1] <= 56);
        } else {
            ++pos5;
            EXPECT_TRUE(n[5] >= 45 && n[5] <= 100);
            // A record that uses column 5 must have a value in column 2 as well, as stage 11 does
            // with 50 and 4500.
            EXPECT_NE(n[2], 0);
        }
        if (n[2] == 0) {
            ++pos2Zero;
        } else {
            EXPECT_TRUE(n[2] >= 2000 && n[2] <= 55000 && n[2] % 500 == 0);
        }
        // Columns 2, 3 and 4 rise in that order, and only the first step may be level: stage 100
        // has 45000, 60000 and 70000. A zero in column 2 fits too.
        EXPECT_TRUE(n[2] <= n[3] && n[3] < n[4]);
        EXPECT_TRUE(n[3] >= 5500 && n[3] <= 70000);
        EXPECT_TRUE(n[4] >= 10000 && n[4] <= 100000);
        EXPECT_TRUE(n[6] <= 3 && n[7] <= 2 && n[8] <= 1 && n[9] <= 1);
        // Columns 7 to 9 may be set only when column 6 is.
        if (n[6] == 0) {
            EXPECT_EQ(n[7] + n[8] + n[9], 0);
        }
        for (int i = 10; i < 16; ++i) EXPECT_EQ(n[i], 0);
        const std::vector<std::string> g = Cells(rec[16]);
        EXPECT_EQ(g.size(), 99u);
        for (const std::string& c : g) EXPECT_TRUE(cells.count(c)) << c;
        EXPECT_EQ(Row(rec[16], 0), "ggggggggg");
        grids.insert(rec[16]);
    }
    // The counters tie together: 92 and 8 make the 100 records, and 88 without column 2 leave 12
    // with it. Eight of those are the records with column 5, so four have both column 1 and column
    // 2, stage 100 among them.
    EXPECT_EQ(fours, 8);
    EXPECT_EQ(pos1, 92);
    EXPECT_EQ(pos5, 8);
    EXPECT_EQ(pos2Zero, 88);
    // The set drops repeats, so 100 entries mean that no two stages share a grid.
    EXPECT_EQ(grids.size(), 100u);
    auto head = [&](int stage) { return Numbers(Record(t, 17, stage - 1), 16); };
    // The expected heads start as zeros and only the columns that are set get filled in, so the
    // comparison also covers the zero columns.
    std::vector<int> s1(16, 0), s11(16, 0), s100(16, 0);
    s1[0] = 5, s1[1] = 20, s1[3] = 8000, s1[4] = 15000;
    s11[0] = 5, s11[2] = 4500, s11[3] = 12000, s11[4] = 17000, s11[5] = 50;
    s100[0] = 5, s100[1] = 30, s100[2] = 45000, s100[3] = 60000, s100[4] = 70000;
    EXPECT_EQ(head(1), s1);
    EXPECT_EQ(head(11), s11);
    EXPECT_EQ(head(100), s100);
}

TEST_F(StageTableTest, WeekdayTablesShareTheirRecords) {
    const std::vector<const Table*> tables = {
        &SundayEventStageData::data, &TuesdayEventStageData::data, &WednesdayEventStageData::data,
        &ThursdayEventStageData::data, &FridayEventStageData::data};
    const Table& friday = FridayEventStageData::data;
    // Each weekday table is the beginning of Friday's. The comparison runs over the length of the
    // shorter one, which is valid because Friday's table is the longest.
    for (const Table* t : tables) EXPECT_TRUE(std::equal(t->begin(), t->end(), friday.begin()));
    const std::vector<std::vector<int>> numbers = {
        {5, 57, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {5, 45, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {5, 40, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {5, 35, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {5, 39, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0}, {5, 18, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0}};
    // The grids differ in height: 11 rows are 99 cells, 12 are 108 and 10 are 90.
    const std::vector<size_t> gridRows = {11, 11, 12, 10, 11, 11};
    const std::set<std::string> cells = CellSet("012345678abcdefghijklxyz!#$&*岩石");
    for (int k = 0; k < 6; ++k) {
        const std::vector<std::string> rec = Record(friday, 13, k);
        EXPECT_EQ(Numbers(rec, 12), numbers[k]) << k;
        const std::vector<std::string> g = Cells(rec[12]);
        EXPECT_EQ(g.size(), gridRows[k] * 9) << k;
        for (const std::string& c : g) EXPECT_TRUE(cells.count(c)) << c;
    }
}

// Turns each of the 11 rows around left to right. It works on bytes, so it fits only boards whose
// cells are one byte each and which are 99 bytes long, as the Monday test requires.
std::string Mirrored(const std::string& board) {
    std::string out;
    for (int r = 0; r < 11; ++r) {
        std::string row = board.substr(r * 9, 9);
        std::reverse(row.begin(), row.end());
        out += row;
    }
    return out;
}

TEST_F(StageTableTest, MondayRecordsKeepTheirRanges) {
    const Table& t = MondayEventStageData::data;
    std::map<std::string, int> second;
    int symmetric = 0;
    for (int k = 0; k < 50; ++k) {
        const std::vector<std::string> rec = Record(t, 13, k);
        EXPECT_EQ(rec[0], k == 0 || k == 30 ? "4" : "5") << k;
        // The column is counted as text, so a different spelling of the same number would show up
        // as a key of its own.
        ++second[rec[1]];
        for (int i = 2; i < 12; ++i) EXPECT_EQ(rec[i], "0");
        const std::string& b = rec[12];
        ASSERT_EQ(b.size(), 99u);
        EXPECT_EQ(b.find_first_not_of("012g"), std::string::npos);
        const bool two = b.find('2') != std::string::npos;
        // Five records hold a cell "2"; the comparison fails both when one of them lacks it and
        // when another record has it.
        const bool twoExpected = k == 2 || k == 4 || k == 32 || k == 34 || k == 39;
        EXPECT_EQ(two, twoExpected) << k;
        symmetric += b == Mirrored(b);
    }
    // The seven counts add up to the 50 records.
    EXPECT_EQ(second,
              (std::map<std::string, int>{
                  {"20", 3}, {"30", 16}, {"35", 2}, {"40", 5}, {"45", 1}, {"50", 17}, {"60", 6}}));
    // A board counts when it equals its own mirror image, so 7 of the 50 are not symmetric.
    EXPECT_EQ(symmetric, 43);
    EXPECT_EQ(Record(t, 13, 0)[12],
              "gggg1gggggggg1gggggggg1ggggg0000000gg0000000gg0000000gg0000000gg0000000ggggg1gggggg"
              "gg1gggggggg1gggg");
    EXPECT_EQ(Record(t, 13, 16)[1], "50");
    EXPECT_EQ(Record(t, 13, 16)[12],
              "g1000001ggg10001ggggg101ggggggg1gggg000000000000000000000000000gggg1ggggggg101gggg"
              "g10001ggg1000001g");
    EXPECT_EQ(Record(t, 13, 30)[1], "40");
    EXPECT_EQ(Record(t, 13, 30)[12],
              "gggg1ggggg0001000ggggg1ggggg0000000gg0000000g100000001g0000000gg0000000ggggg1gggg0"
              "00010000gggg1gggg");
    EXPECT_EQ(Record(t, 13, 49)[1], "60");
}

// --- the event world's five tables ---

struct EventRecord {
    // Which of the five event tables the record comes from, 0 to 4.
    int table;
    // The position within that table, counted from 0.
    int index;
    std::vector<int> n;  // columns 0 to 15
    std::string grid;
};

// Reads the five tables into one list, table 0 first, with the numbers already converted. The
// checks are EXPECT because an ASSERT cannot be used in a function that returns a value.
std::vector<EventRecord> EventRecords() {
    std::vector<EventRecord> out;
    const Table* tables[] = {&Event1StageData::data0, &Event1StageData::data1,
                             &Event1StageData::data2, &Event1StageData::data3,
                             &Event1StageData::data4};
    for (int t = 0; t < 5; ++t) {
        const int records = static_cast<int>(tables[t]->size()) / 17;
        for (int k = 0; k < records; ++k) {
            std::vector<std::string> rec = Record(*tables[t], 17, k);
            for (int i = 0; i < 16; ++i) EXPECT_TRUE(Decimal(rec[i])) << t << "/" << k << ":" << i;
            out.push_back({t, k, Numbers(rec, 16), rec[16]});
        }
    }
    return out;
}

TEST_F(StageTableTest, EventRecordsKeepTheirRangesAndRelations) {
    const std::vector<EventRecord> all = EventRecords();
    // Table 0 has 30 records and the other four have 50 each: 30 + 4 * 50 = 230.
    ASSERT_EQ(all.size(), 230u);
    const std::set<int> col5Values = {0, 40, 45, 50, 58, 60, 70, 85, 100, 110, 150};
    int fives = 0, t0Fives = 0, t0Fours = 0, t0Threes = 0, col6Zero = 0, col6Four = 0, bothSet = 0,
        lastRowNotG = 0, gCells = 0, cellCount = 0;
    std::set<int> t0Col2, col1Values, col5Seen;
    // The minimums start above and the maximums below the values in the tables, so the first
    // record replaces them.
    int minCol3 = 1 << 30, maxCol3 = 0, minCol4 = 1 << 30, maxCol4 = 0;
    for (const EventRecord& r : all) {
        const std::vector<int>& n = r.n;
        SCOPED_TRACE("table " + std::to_string(r.table) + " record " + std::to_string(r.index));
        EXPECT_TRUE(n[0] >= 3 && n[0] <= 5);
        fives += n[0] == 5;
        if (r.table == 0) {
            t0Fives += n[0] == 5;
            t0Fours += n[0] == 4;
            t0Threes += n[0] == 3;
        }
        EXPECT_TRUE(n[1] == 0 || (n[1] >= 10 && n[1] <= 69));
        if (r.table == 0 && n[1] != 0) {
            EXPECT_TRUE(n[1] >= 11 && n[1] <= 47);
        }
        col1Values.insert(n[1]);
        // Column 1 is zero exactly when column 5 is set, the same either-or as in the difficult
        // world.
        EXPECT_EQ(n[1] == 0, n[5] != 0);
        if (n[2] != 0) {
            EXPECT_TRUE(n[2] % 500 == 0 && n[2] >= 4500 && n[2] <= 55000);
        }
        if (n[1] == 0) {
            EXPECT_NE(n[2], 0);
        }
        // Having both columns 1 and 2 is allowed outside table 0: record 4 of table 1 has 10 and
        // 8000.
        bothSet += n[1] != 0 && n[2] != 0;
        if (r.table == 0 && n[2] != 0) {
            t0Col2.insert(n[2]);
            EXPECT_EQ(n[1], 0);
        }
        EXPECT_TRUE(n[3] >= 5700 && n[3] <= 220000 && n[3] % 50 == 0 && n[3] > n[2]);
        // Column 4 lies above column 3 but at most at three times its value: record 26 of table 0
        // has 220000 and 337000, well under 660000.
        EXPECT_TRUE(n[4] >= 10000 && n[4] <= 337000 && n[4] % 50 == 0 && n[4] > n[3] &&
                    n[4] <= 3 * n[3]);
        minCol3 = std::min(minCol3, n[3]), maxCol3 = std::max(maxCol3, n[3]);
        minCol4 = std::min(minCol4, n[4]), maxCol4 = std::max(maxCol4, n[4]);
        EXPECT_TRUE(col5Values.count(n[5]));
        if (r.table == 0) {
            EXPECT_TRUE(n[5] == 0 || n[5] == 60 || n[5] == 100);
        }
        col5Seen.insert(n[5]);
        EXPECT_TRUE(n[6] <= 4 && n[7] <= 2 && n[8] <= 1 && n[9] <= 1);
        // Table 0 stops at 3 in this column; the single 4 of all the tables is in record 42 of
        // table 2.
        if (r.table == 0) {
            EXPECT_LE(n[6], 3);
        }
        if (n[6] == 0) {
            EXPECT_EQ(n[7] + n[8] + n[9], 0);
        }
        col6Zero += n[6] == 0;
        col6Four += n[6] == 4;
        for (int i = 10; i < 16; ++i) EXPECT_EQ(n[i], 0);
        const std::vector<std::string> cells = Cells(r.grid);
        EXPECT_EQ(cells.size(), 99u);
        EXPECT_EQ(Row(r.grid, 0), "ggggggggg");
        // Unlike the first row, the last one has an exception: record 12 of table 3 ends in
        // "ggggzgggg".
        lastRowNotG += Row(r.grid, 10) != "ggggggggg";
        gCells += static_cast<int>(std::count(cells.begin(), cells.end(), "g"));
        cellCount += static_cast<int>(cells.size());
    }
    EXPECT_EQ(fives, 208);
    // The three counts for table 0 cover its 30 records: 26 + 2 + 2.
    EXPECT_EQ(t0Fives, 26);
    EXPECT_EQ(t0Fours, 2);
    EXPECT_EQ(t0Threes, 2);
    EXPECT_EQ(col6Zero, 174);
    EXPECT_EQ(col6Four, 1);
    EXPECT_EQ(bothSet, 10);
    EXPECT_EQ(t0Col2, (std::set<int>{6000, 18000, 55000}));
    EXPECT_EQ(lastRowNotG, 1);
    // The loop has already refused other values; equality here adds that each of the eleven really
    // occurs.
    EXPECT_EQ(col5Seen, col5Values);
    // The set is sorted and starts with 0, so its second entry is the smallest value that is set.
    EXPECT_EQ(*std::next(col1Values.begin()), 10);
    EXPECT_EQ(*col1Values.rbegin(), 69);
    EXPECT_EQ(minCol3, 5700);
    EXPECT_EQ(maxCol3, 220000);
    EXPECT_EQ(minCol4, 10000);
    EXPECT_EQ(maxCol4, 337000);
    // The share of "g" among all cells is taken as a double, because dividing the two ints would
    // give 0.
    const double g = static_cast<double>(gCells) / cellCount;
    EXPECT_GT(g, 0.25);
    EXPECT_LT(g, 0.35);
}

TEST_F(StageTableTest, EventGridsUseTheirCellsAndRepeatAcrossTables) {
    const std::vector<EventRecord> all = EventRecords();
    const std::set<std::string> cells = CellSet("012345678abcdefghxyz!#$%&←→③⑤■□▲△▼");
    // Table 0 uses a smaller choice of cells than the tables after it, so it gets a list of its
    // own.
    const std::set<std::string> table0 = CellSet("012345678abcdefghyz!#$&");
    // Guards the list itself: a character typed twice would vanish in the set and lower the count
    // of 34.
    ASSERT_EQ(cells.size(), 34u);
    std::set<std::string> used;
    // The pointers refer into `all`, which is const and outlives the map, so they stay valid.
    std::map<std::string, std::vector<const EventRecord*>> byGrid;
    for (const EventRecord& r : all) {
        for (const std::string& c : Cells(r.grid)) {
            EXPECT_TRUE(cells.count(c)) << c;
            if (r.table == 0) {
                EXPECT_TRUE(table0.count(c)) << c;
            }
            used.insert(c);
        }
        byGrid[r.grid].push_back(&r);
    }
    // Each cell found was checked against the list above; equality adds the other direction, that
    // each listed cell is used somewhere.
    EXPECT_EQ(used, cells);

    int pairs = 0, identical = 0, col1Only = 0, col1Larger = 0;
    int repeated[5] = {};
    for (const auto& [grid, recs] : byGrid) {
        std::set<int> tables;
        for (const EventRecord* r : recs) tables.insert(r->table);
        // The set drops a repeated table number, so it is smaller than the list as soon as one
        // table holds the grid twice.
        EXPECT_EQ(tables.size(), recs.size()) << "a grid occurs twice within one table";
        // The lowest table counts as the origin of the grid, and each later table holding it gets
        // one count. repeated[3] is therefore the number of grids in table 3 that an earlier table
        // already has.
        const int first = *tables.begin();
        for (int t : tables)
            if (t != first) ++repeated[t];
        for (size_t i = 0; i < recs.size(); ++i) {
            // Starting at i + 1 takes each pair once; a grid shared by three tables gives three
            // pairs.
            for (size_t j = i + 1; j < recs.size(); ++j) {
                const EventRecord* a = recs[i];
                const EventRecord* b = recs[j];
                // The record of the lower table has to be `a`, because the count of larger values
                // below compares later with earlier.
                if (a->table > b->table) std::swap(a, b);
                ++pairs;
                // Copies, because column 1 is blanked in them while the records must keep their
                // values.
                std::vector<int> x = a->n, y = b->n;
                if (x == y) {
                    ++identical;
                    continue;
                }
                // If the two records agree once column 1 is blanked, that column was the only
                // difference.
                x[1] = y[1] = 0;
                if (x == y) {
                    ++col1Only;
                    col1Larger += b->n[1] > a->n[1];
                }
            }
        }
    }
    // Of the 83 pairs 19 are equal and 60 differ in column 1 alone, so 4 differ elsewhere. In 59
    // of those 60 the later table has the larger value.
    EXPECT_EQ(repeated[3], 40);
    EXPECT_EQ(repeated[4], 39);
    EXPECT_EQ(pairs, 83);
    EXPECT_EQ(identical, 19);
    EXPECT_EQ(col1Only, 60);
    EXPECT_EQ(col1Larger, 59);
}

TEST_F(StageTableTest, TellingEventRecords) {
    struct Telling {
        const Table* table;
        int record;
        // Ten columns are enough here, because the range test above requires columns 10 to 15 to
        // be zero in each event record.
        std::vector<int> head;  // columns 0 to 9
        std::string grid;
    };
    const std::vector<Telling> rows = {
        {&Event1StageData::data0,
         0,
         {5, 21, 0, 15000, 24000, 0, 0, 0, 0, 0},
         "gggggggggg0000000gg0333330gg2121212g31212121300000000003330333000g000g00000000000g00000"
         "00gggggggggg"},
        {&Event1StageData::data0,
         1,
         {5, 0, 6000, 7000, 10000, 60, 0, 0, 0, 0},
         "ggggggggggg00000gg300030003303333303300333003300000003000000000g0003000ggg03330ggggg000"
         "gggggggggggg"},
        {&Event1StageData::data0,
         2,
         {5, 32, 0, 25000, 45000, 0, 2, 1, 0, 0},
         "gggggggggggga00b00ggg000100gg0012h21g00111210g00111100026444620164444462644zzz446411111"
         "114ggggggggg"},
        {&Event1StageData::data0,
         26,
         {3, 23, 0, 220000, 337000, 0, 0, 0, 0, 0},
         "ggggggggggeg101zgggegz101gggeg101zgggegz101gggeg101zgggegz101gggeg101zgggegz101gggeg101"
         "zggggggggggg"},
        {&Event1StageData::data1,
         4,
         {4, 10, 8000, 16800, 27300, 0, 0, 0, 0, 0},
         "gggggggggggggggggggggggggggd000d000dg0018100gd0083800dg0018100gd000d000dggggggggggggggg"
         "gggggggggggg"},
        {&Event1StageData::data2,
         42,
         {4, 19, 0, 27500, 41000, 0, 4, 1, 0, 1},
         "gggggggggca3%g%0bc000%&%300003%g%000000%&%300003%g%000000%&%300003%g%000000%&%300000%g%"
         "000ggggggggg"},
        {&Event1StageData::data2,
         45,
         {4, 0, 48000, 58000, 70000, 150, 0, 0, 0, 0},
         "ggggggggggg8⑤0③8gg5g70g07g55g80008g55g70g07g55g80008g55g78087g5508777805500ggg0055g8777"
         "8g5ggggggggg"},
        {&Event1StageData::data3,
         12,
         {4, 27, 0, 23000, 40000, 0, 0, 0, 0, 0},
         "ggggggggg$g00000g$$g02520g$$g05050g$$g00200g$$g00200g$g2700072gg22g0g22g022g0g220022g0g"
         "220ggggzgggg"}};
    for (const Telling& r : rows) {
        const std::vector<std::string> rec = Record(*r.table, 17, r.record);
        std::vector<int> head = Numbers(rec, 10);
        EXPECT_EQ(head, r.head) << r.record;
        EXPECT_EQ(rec[16], r.grid) << r.record;
    }
    // The grid with non-ASCII cells is 99 characters, more in UTF-8 bytes.
    const std::string& wide = Event1StageData::data2[45 * 17 + 16];
    EXPECT_EQ(Cells(wide).size(), 99u);
    EXPECT_GT(wide.size(), 99u);
}

}  // namespace
