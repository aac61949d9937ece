// What the start-up checks of the save files found reaches the player once, in a dialog over
// the title; counters at the int limits survive the start's arithmetic.
#include <engine/Input.h>
#include <engine/Widgets.h>

#include <climits>
#include <fstream>

#include "ShellTestSupport.h"
#include "data/orm/Database.h"
#include "shell/LivesClock.h"
#include "ui/MessageWindow.h"

namespace shelltest {
namespace {

namespace fs = std::filesystem;

class StorageNoticeTest : public ShellTest {
protected:
    static MessageWindow* Notice() {
        engine::GameObject* go = engine::GameObject::Find("NoticeDialog");
        return go ? go->GetComponent<MessageWindow>() : nullptr;
    }
    static bool NoticeOpen() {
        MessageWindow* w = Notice();
        return w && w->window && w->window->activeSelf();
    }
    static std::string NoticeText() {
        MessageWindow* w = Notice();
        return w ? w->text() : "";
    }
};

TEST_F(StorageNoticeTest, ADamagedSaveFileIsToldOnceOverTheTitle) {
    fs::create_directories(UserFile().parent_path());
    std::ofstream(UserFile(), std::ios::binary) << std::string(4096, 'x');
    engine::Prefs::SetInt(MainManager::settingLanguageKey, MainManager::languageEnglish);
    ASSERT_TRUE(engine::Prefs::Save());
    engine::Prefs::Reset();

    ReachTitle();
    ASSERT_TRUE(RunUntil([] { return NoticeOpen(); }));
    EXPECT_NE(NoticeText().find("UserData.bytes could not be read"), std::string::npos)
        << NoticeText();
    EXPECT_NE(NoticeText().find("UserData.bytes.damaged-"), std::string::npos);

    // The back key closes it; the title stays.
    engine::Input::KeyDown(engine::KeyCode::Escape);
    Frames(1);
    engine::Input::KeyUp(engine::KeyCode::Escape);
    ASSERT_TRUE(RunUntil([] { return !NoticeOpen(); }));
    EXPECT_EQ(ActiveScene(), "Title");

    // The record saves now, and the next start has nothing to tell.
    Record().diamondPoint = 12;
    ASSERT_TRUE(SaveData::instance->Save());
    Restart();
    ReachTitle();
    Frames(30);
    EXPECT_FALSE(NoticeOpen());
    EXPECT_EQ(Record().diamondPoint, 12);
}

TEST_F(StorageNoticeTest, TheNoticeSpeaksTheChosenLanguage) {
    engine::Prefs::SetInt(MainManager::settingLanguageKey, MainManager::languageJapanese);
    ASSERT_TRUE(engine::Prefs::Save());
    engine::Prefs::Reset();
    // A file where the data directory's "DB" folder belongs.
    std::ofstream(orm::DatabaseDirectory(), std::ios::binary) << "not a folder";
    ReachTitle();
    ASSERT_TRUE(RunUntil([] { return NoticeOpen(); }));
    EXPECT_NE(NoticeText().find("保存ファイル DB を読み込めませんでした"), std::string::npos)
        << NoticeText();
}

TEST_F(StorageNoticeTest, NoNoticeWhenTheFilesAreSound) {
    ReachTitle();
    Frames(30);
    EXPECT_NE(Notice(), nullptr);
    EXPECT_FALSE(NoticeOpen());
}

TEST_F(StorageNoticeTest, TheLoginCountStaysAtTheIntLimit) {
    LoadStart();
    Record().loginTotal = INT_MAX;
    ASSERT_TRUE(SaveData::instance->Save());
    Restart();
    LoadStart();
    Frames(1);  // the main manager counts this start
    EXPECT_EQ(Record().loginTotal, INT_MAX);
}

TEST(LivesClockLimits, TheLifeLimitBonusAndLongAbsencesCannotOverflow) {
    EXPECT_EQ(LivesClock::MaxLives(INT_MAX), INT_MAX);
    EXPECT_EQ(LivesClock::FullDelaySeconds(INT_MAX, 0, 600, 0), INT_MAX);
    EXPECT_EQ(LivesClock::FullDelaySeconds(0, INT_MAX, 600, 0), INT_MIN);
    EXPECT_EQ(LivesClock::FullDelaySeconds(2, 3, 600, 12.5f), 1812);

    // Away since year 1 with the largest bonus: the lives due are counted at once.
    int lives = 0;
    float timer = 100;
    LivesClock::CatchUp(lives, timer, INT_MAX, 600, 3'155'378'975'999'999'999);
    // About one life per 600 s of the 3.2e11 s away, and the timer within one interval.
    EXPECT_GT(lives, 525'000'000);
    EXPECT_LT(lives, 526'000'000);
    EXPECT_GE(timer, 0.0f);
    EXPECT_LE(timer, 600.0f);

    // With an ordinary maximum the lives stop there and the timer restarts.
    lives = 2;
    timer = 100;
    LivesClock::CatchUp(lives, timer, 7, 600, 3'155'378'975'999'999'999);
    EXPECT_EQ(lives, 7);
    EXPECT_EQ(timer, 600.0f);
}

}  // namespace
}  // namespace shelltest
