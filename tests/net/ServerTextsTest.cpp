// What the local server serves for the player to read: every daily mission runs the series its
// goal's text promises (a goal that names its games, "3ゲーム以内に…", "within 3 games",
// "3ゲーム連続で…", gets exactly that many, and the Japanese and English texts of a goal name
// the same number); the presents and the information dialogs come in the language of the
// device's country, Japanese for Japan and English elsewhere.
#include <gtest/gtest.h>

#include <cctype>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "RawHttp.h"
#include "app/server/LocalServer.h"
#include "modes/DailyMissionManager.h"

namespace {

using nlohmann::json;

const std::string kMain = "/BrimwaterWeb/rest/";

json Post(int port, const std::string& path, const rawhttp::Fields& fields) {
    const rawhttp::Reply r = rawhttp::Post(port, kMain + path, fields);
    EXPECT_EQ(r.status, 200) << path << ": " << r.body;
    return json::parse(r.body, nullptr, false);
}

// True when `text` holds a letter of the Japanese scripts (kana or kanji).
bool HasJapanese(const std::string& text) {
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        const auto b1 = static_cast<unsigned char>(text[i + 1]);
        if (b0 == 0xE3 && b1 >= 0x81 && b1 <= 0x83) return true;  // U+3040..U+30FF
        if (b0 >= 0xE4 && b0 <= 0xE9) return true;                // U+4E00..U+9FFF
    }
    return false;
}

// The number of games a goal text names; 0 when it names none.
int GamesNamed(const std::string& text, const std::regex& pattern) {
    std::smatch m;
    return std::regex_search(text, m, pattern) ? std::stoi(m[1].str()) : 0;
}

TEST(ServedMissions, EachSeriesIsAsLongAsItsGoalTextSays) {
    localserver::LocalServer server;
    ASSERT_GT(server.Start(0), 0);
    const json answer = Post(server.port(), "user/GetMst_Mission", {});
    ASSERT_TRUE(answer.contains("mstMissionList")) << answer.dump();
    const std::regex jp("([0-9]+)ゲーム"), en("([0-9]+) (?:consecutive )?games");
    int named = 0;
    for (const json& m : answer["mstMissionList"]) {
        const int id = m.value("id", 0), goal = m.value("mission", 0), games = m.value("game", 0);
        SCOPED_TRACE("mission " + std::to_string(id) + ", goal " + std::to_string(goal));
        ASSERT_GE(goal, 1);
        ASSERT_LE(goal, DailyMissionManager::kGoalTypes);
        const std::string& textJp = DailyMissionManager::missionNameList_jp[goal - 1];
        const std::string& textEn = DailyMissionManager::missionNameList_en[goal - 1];
        const int n = GamesNamed(textJp, jp);
        EXPECT_EQ(GamesNamed(textEn, en), n) << textJp << " / " << textEn;
        if (n > 0) {
            EXPECT_EQ(games, n) << textJp;
            ++named;
        } else {
            EXPECT_GE(games, 1) << textJp;
            EXPECT_LE(games, 5) << textJp;
        }
    }
    EXPECT_EQ(answer["mstMissionList"].size(), 90u);
    EXPECT_GT(named, 0) << "no goal that names its games was served";
}

struct Country {
    const char* name;
    const char* code;  // as the device reports it; empty: not uploaded yet
    bool japanese;
};

class ServerLanguage : public testing::TestWithParam<Country> {};

TEST_P(ServerLanguage, PresentsAndInformationDialogsSpeakTheDevicesLanguage) {
    const Country& c = GetParam();
    localserver::LocalServer server;
    ASSERT_GT(server.Start(0), 0);
    const std::string device = std::string("device-") + c.name;
    if (*c.code)
        Post(server.port(), "user/updateUserStatus",
             {{"app_ver", "2"}, {"device_id", device}, {"country_code", c.code}});
    auto expectLanguage = [&](const std::string& text, const std::string& what) {
        SCOPED_TRACE(what + ": " + text);
        EXPECT_FALSE(text.empty());
        if (c.japanese) {
            EXPECT_TRUE(HasJapanese(text));
            EXPECT_EQ(text.find(" / "), std::string::npos);
        } else {
            EXPECT_FALSE(HasJapanese(text));
        }
    };
    const json presents = Post(server.port(), "user/requestPresentList", {{"device_id", device}});
    ASSERT_TRUE(presents.contains("present_list")) << presents.dump();
    ASSERT_EQ(presents["present_list"].size(), 4u);
    for (const json& p : presents["present_list"])
        expectLanguage(p.value("userMessage", ""), "present");
    // The dialogs are asked with the country in lower case; the title's welcome, the version
    // notice and the review request.
    std::string lower = c.code;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    int dialogs = 0;
    for (const char* disp : {"0", "2", "3"}) {
        const json a = Post(server.port(), "user/loadIncentiveFlgResource",
                            {{"device_id", device}, {"country_code", lower}, {"disp_type", disp}});
        for (const json& d : a["incentive_list"]) {
            ++dialogs;
            expectLanguage(d.value("title", ""), "title");
            expectLanguage(d.value("message", ""), "message");
            for (const char* button : {"textOk", "textNg"}) {
                const std::string t = d.value(button, "");
                // "OK" is the button's word in both languages.
                if (!t.empty() && t != "OK") expectLanguage(t, button);
            }
        }
    }
    EXPECT_EQ(dialogs, 3);
}

INSTANTIATE_TEST_SUITE_P(Countries, ServerLanguage,
                         testing::Values(Country{"Japan", "JP", true},
                                         Country{"UnitedStates", "US", false},
                                         Country{"NotKnown", "", false}),
                         [](const testing::TestParamInfo<Country>& i) { return i.param.name; });

}  // namespace
