// The match simulator: whole games at several levels, under many rule sets and as a daily
// mission, each ending within its frame cap with every title given once and no card lost, the
// same seed giving the same event log byte for byte; and its command line and input checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/sim/Recorder.h"
#include "app/sim/Simulator.h"
#include "support/TestSupport.h"

namespace {

using nlohmann::json;

struct SimRun {
    int status = 0;
    std::string out, err, log;
};

class SimTest : public ::testing::Test {
protected:
    std::string File(const std::string& name, const std::string& text) {
        const std::string path = dir.str() + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    SimRun Sim(std::vector<std::string> args) {
        const std::string log = dir.str() + "/events" + std::to_string(runs_++) + ".log";
        args.push_back("--log");
        args.push_back(log);
        SimRun r;
        std::ostringstream out, err;
        r.status = sim::Main(args, out, err);
        r.out = out.str();
        r.err = err.str();
        std::ifstream in(log, std::ios::binary);
        r.log.assign(std::istreambuf_iterator<char>(in), {});
        return r;
    }
    // The arguments with --rules and --mission files of these texts (none for an empty text).
    std::vector<std::string> WithFiles(std::vector<std::string> args, const std::string& rules,
                                       const std::string& mission) {
        if (!rules.empty()) {
            args.push_back("--rules");
            args.push_back(File("rules.json", rules));
        }
        if (!mission.empty()) {
            args.push_back("--mission");
            args.push_back(File("mission.json", mission));
        }
        return args;
    }
    // The summary without what depends on the machine's speed.
    static json Reproducible(const std::string& summary) {
        json j = json::parse(summary);
        j.erase("wall_s");
        j.erase("games_per_s");
        for (auto& [level, stats] : j["think_us"].items())
            stats = {{"decisions", stats["decisions"]}};
        return j;
    }
    testsupport::TempDir dir;
    int runs_ = 0;
};

struct Config {
    const char* name;
    std::vector<std::string> args;
    std::string rules;    // JSON, empty for none
    std::string mission;  // JSON, empty for none
};

TEST_F(SimTest, WholeGamesHoldTheirInvariantsAndRepeatByteForByte) {
    const std::vector<Config> configs = {
        {"level 1", {"--level", "1"}, "", ""},
        {"level 5", {"--level", "5"}, "", ""},
        {"level 11 with level 2 in the human's place",
         {"--level", "11", "--player-level", "2"},
         "",
         ""},
        {"level 14", {"--level", "14"}, "", ""},
        {"level 16", {"--level", "16"}, "", ""},
        {"every switch on",
         {"--level", "15"},
         R"({"counterRevolution":3,"revolutionDeclaration":true,"sequenceNum":2,
             "sequenceOverlap":false,"numberLockRule":true,"strongLockRule":true,
             "pluralityLockRule":2,"suitLockRuleNumberOfTimes":2,"stopOfFours":true,
             "strengBackOfJacks":true,"twoRestriction":2,"jokerRestriction":2,
             "threeOfTheSpadeRestriction":2,"toExpel":true,"reverseTitles":true,
             "jokerNumberOfSheets":2,"threeOfTheSpadeRule":true,"passOfSevens":true,
             "sevensNumberOfSheets":false,"discardForTens":true,"tensNumberOfSheets":false,
             "start":4,"switchingSeats":1,"blindCard":true,"finishEnders":true,
             "passRestriction":true,"CardExchange":1})",
         ""},
        {"every switch off",
         {"--level", "9"},
         R"({"revolution":false,"sequenceRevolution":false,"counterRevolution":0,
             "includeJoker":false,"suitLockRule":false,"eightEnders":false,"backOfJacks":false,
             "twoRestriction":0,"eightRestriction":0,"jokerRestriction":0,
             "jokerNumberOfSheets":0,"start":0,"CardExchange":0})",
         ""},
        {"delayed counter-revolution, transfers, seats from the extreme needy",
         {"--level", "12"},
         R"({"counterRevolution":1,"passOfSevens":true,"discardForTens":true,"switchingSeats":2,
             "toExpel":true,"start":2})",
         ""},
        {"daily mission",
         {},
         "",
         R"({"rank":1,"cpu_1_rank":2,"cpu_2_rank":3,"cpu_3_rank":4,"mission":1,"r_joker":2,
             "r_eight_enders":1,"r_pass_of_sevens":1,"r_discard_for_tens":1,
             "r_back_of_jacks":1,"r_to_expel":1,"r_three_of_the_spade":1,"r_number_lock":1})"},
        {"daily mission, no titles", {}, "", "{}"},
    };
    const int games = 12;
    for (const Config& c : configs) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"--games", std::to_string(games), "--seed", "2024"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args = WithFiles(args, c.rules, c.mission);
        const SimRun first = Sim(args);
        ASSERT_EQ(first.status, sim::kOk) << first.err;
        const json summary = json::parse(first.out);
        EXPECT_EQ(summary["games"], games);
        // Every seat's titles over the games: each title handed out once per game.
        for (int t = 0; t < 4; ++t) {
            int given = 0;
            for (const auto& row : summary["titles"])
                given += row[static_cast<size_t>(t)].get<int>();
            EXPECT_EQ(given, games);
        }
        // Each game in the log: a deal first, an end with the titles 1 to 4 last.
        std::istringstream lines(first.log);
        std::string line;
        int ends = 0, game = -1;
        while (std::getline(lines, line)) {
            const json ev = json::parse(line);
            if (ev["game"] != game) {
                EXPECT_EQ(ev["ev"], "deal") << line;
                game = ev["game"];
            }
            if (ev["ev"] == "end") {
                std::vector<int> titles = ev["titles"];
                std::sort(titles.begin(), titles.end());
                EXPECT_EQ(titles, (std::vector<int>{1, 2, 3, 4}));
                ++ends;
            }
        }
        EXPECT_EQ(ends, games);
        // The same seed and arguments: the same log and, but for the timings, summary.
        const SimRun again = Sim(args);
        EXPECT_EQ(again.log, first.log);
        EXPECT_EQ(Reproducible(again.out), Reproducible(first.out));
    }
}

// Games the trick referee once caught breaking the flow of a trick, each a row: under the
// eight-stop with the stop of fours a seat goes out on an 8 (the passes made before it still
// count; a stop of fours that answers it leads), the last game's grand millionaire expelled
// after it had passed, the pass restriction ending a trick while its eight-stop logo plays,
// and a foul finish on a waiting 8.
TEST_F(SimTest, TrickFlowCasesHold) {
    struct Row {
        const char* name;
        std::vector<std::string> args;
        const char* rules;  // a file of tests/sim/fixtures
    };
    const std::vector<Row> rows = {
        {"gone on a waiting 8, the passer asked again",
         {"--games", "5", "--seed", "6000208", "--level", "8", "--player-level", "11"},
         "eight-stop-gone.json"},
        {"gone on a waiting 8; an expelled seat's pass",
         {"--games", "125", "--seed", "7000102", "--level", "2", "--player-level", "15"},
         "eight-stop-gone.json"},
        {"the stop of a gone 8 leads",
         {"--games", "108", "--seed", "7000114", "--level", "14", "--player-level", "3"},
         "eight-stop-gone.json"},
        {"passed out while the eight-stop logo plays",
         {"--games", "7", "--seed", "1495", "--level", "14", "--player-level", "16"},
         "eight-stop-passed-out.json"},
        {"a foul finish on a waiting 8",
         {"--games", "11", "--seed", "2445", "--level", "1", "--player-level", "4"},
         "eight-stop-foul.json"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args = row.args;
        args.push_back("--rules");
        args.push_back(std::string(DAIFUGO_SOURCE_DIR) + "/tests/sim/fixtures/" + row.rules);
        const SimRun r = Sim(args);
        EXPECT_EQ(r.status, sim::kOk) << r.err;
    }
}

TEST_F(SimTest, TheSummaryAndTheDeal) {
    const SimRun r = Sim({"--games", "2", "--seed", "5", "--level", "13", "--player-level", "3"});
    ASSERT_EQ(r.status, sim::kOk) << r.err;
    const json s = json::parse(r.out);
    // The fields in their order (on the text: nlohmann's plain json sorts keys).
    EXPECT_LT(r.out.find("\"games\""), r.out.find("\"frames\""));
    EXPECT_LT(r.out.find("\"frames\""), r.out.find("\"wall_s\""));
    EXPECT_LT(r.out.find("\"titles\""), r.out.find("\"think_us\""));
    EXPECT_EQ(s["titles"].size(), 4u);
    // One entry per computer level that played.
    EXPECT_TRUE(s["think_us"].contains("13"));
    EXPECT_TRUE(s["think_us"].contains("3"));
    EXPECT_EQ(s["think_us"].size(), 2u);
    for (const auto& [level, t] : s["think_us"].items()) {
        EXPECT_GT(t["decisions"].get<int>(), 0);
        EXPECT_LE(t["mean"].get<double>(), t["max"].get<double>());
        EXPECT_LE(t["p99"].get<double>(), t["max"].get<double>());
    }
    const json deal = json::parse(r.log.substr(0, r.log.find('\n')));
    EXPECT_EQ(r.log.substr(0, r.log.find(",\"hands\"")), R"({"game":0,"ev":"deal")");
    size_t cards = 0;
    for (const auto& hand : deal["hands"]) cards += hand.size();
    EXPECT_EQ(cards + deal["blind"].size(), 53u);
}

TEST(SimCardNames, FacesSuitsAndJokers) {
    EXPECT_EQ(sim::CardName(8, 1), "H10");
    EXPECT_EQ(sim::CardName(12, 0), "SA");
    EXPECT_EQ(sim::CardName(13, 3), "C2");
    EXPECT_EQ(sim::CardName(1, 2), "D3");
    EXPECT_EQ(sim::CardName(9, 0), "SJ");
    EXPECT_EQ(sim::CardName(14, 0), "JK1");
    EXPECT_EQ(sim::CardName(15, 3), "JK2");
}

TEST_F(SimTest, BadInputIsAClearErrorWithStatusTwo) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string rules, mission;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"no seed", {"--games", "3"}, "", "", "--games and --seed are required"},
        {"not a count", {"--games", "x", "--seed", "1"}, "", "", "--games"},
        {"level 17", {"--games", "1", "--seed", "1", "--level", "17"}, "", "", "level"},
        {"player level 0", {"--games", "1", "--seed", "1", "--player-level", "0"}, "", "", "level"},
        {"unknown argument",
         {"--games", "1", "--seed", "1", "--fast", "1"},
         "",
         "",
         "unknown argument --fast"},
        {"unknown rule",
         {"--games", "1", "--seed", "1"},
         R"({"revolutionn":true})",
         "",
         "unknown house rule \"revolutionn\""},
        {"rule out of range",
         {"--games", "1", "--seed", "1"},
         R"({"counterRevolution":4})",
         "",
         "out of range"},
        {"bool rule given text",
         {"--games", "1", "--seed", "1"},
         R"({"revolution":"yes"})",
         "",
         "true or false"},
        {"not an object", {"--games", "1", "--seed", "1"}, "[1, 2]", "", "JSON object"},
        {"not JSON", {"--games", "1", "--seed", "1"}, "{revolution", "", "not valid JSON"},
        {"a level for a mission",
         {"--games", "1", "--seed", "1", "--level", "3"},
         "",
         "{}",
         "--mission"},
        {"unknown mission field",
         {"--games", "1", "--seed", "1"},
         "",
         R"({"goal":3})",
         "unknown mission field \"goal\""},
        {"mission title out of range",
         {"--games", "1", "--seed", "1"},
         "",
         R"({"rank":5})",
         "out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SimRun r = Sim(WithFiles(c.args, c.rules, c.mission));
        EXPECT_EQ(r.status, sim::kUsage);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    // A rules file that is not there.
    const SimRun missing =
        Sim({"--games", "1", "--seed", "1", "--rules", dir.str() + "/none.json"});
    EXPECT_EQ(missing.status, sim::kUsage);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
}

TEST(SimRules, FieldsLandInTheRecord) {
    SaveData::Data d;
    std::string error;
    ASSERT_TRUE(sim::ApplyRules(json::parse(R"({"sequenceNum":2,"toExpel":1,"revolution":false})"),
                                d, error))
        << error;
    EXPECT_EQ(d.sequenceNum, 2);
    EXPECT_TRUE(d.toExpel);
    EXPECT_FALSE(d.revolution);
    // Missing fields keep a fresh record's values.
    EXPECT_EQ(d.counterRevolution, SaveData::Data{}.counterRevolution);
    Mst_Mission m;
    ASSERT_TRUE(sim::ApplyMission(json::parse(R"({"rank":2,"r_joker":2})"), m, error)) << error;
    EXPECT_EQ(m.rank, 2);
    EXPECT_EQ(m.r_joker, 2);
    EXPECT_EQ(m.mission, 0);
}

// Integers beyond the int range are refused, not cut to 32 bits (4294967297 would otherwise
// pass as 1); no error line carries more than a short form of the value.
TEST_F(SimTest, OutOfRangeIntegersAndHugeValuesAreRefusedInOneShortLine) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string longKey(5000, 'k');
    struct Case {
        const char* name;
        std::string rules, mission;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"rule beyond int", R"({"sequenceNum":4294967299})", "", "out of range"},
        {"rule below int", R"({"sequenceNum":-4294967293})", "", "out of range"},
        {"rule beyond 64 bits", R"({"sequenceNum":18446744073709551615})", "", "out of range"},
        {"mission beyond int", "", R"({"rank":4294967298})", "out of range"},
        {"mission field beyond int", "", R"({"id":2147483648})", "out of range"},
        {"deeply nested rule", R"({"sequenceNum":)" + deep + "}", "", "an array"},
        {"deeply nested mission", "", R"({"rank":)" + deep + "}", "an array"},
        {"deeply nested file", "", deep, "JSON object"},
        {"long unknown rule", "{\"" + longKey + "\":1}", "", "unknown house rule"},
        {"long text value", "", R"({"rank":")" + longKey + "\"}", "out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SimRun r = Sim(WithFiles({"--games", "1", "--seed", "1"}, c.rules, c.mission));
        EXPECT_EQ(r.status, sim::kUsage);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err.substr(0, 300);
        EXPECT_LT(r.err.size(), 200u) << r.err.substr(0, 300);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
        EXPECT_TRUE(r.out.empty());
    }
    // The limits themselves are fine where the field takes them.
    Mst_Mission m;
    std::string error;
    EXPECT_TRUE(sim::ApplyMission(json::parse(R"({"id":1073741824})"), m, error)) << error;
    EXPECT_EQ(m.id, 1073741824);
}

}  // namespace
