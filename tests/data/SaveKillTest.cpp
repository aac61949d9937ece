// Killing the game in the middle of a stream of saves never leaves a record that fails to load
// or mixes two saves.
#include <engine/Prefs.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "DataTestSupport.h"

namespace {

using Rec = SaveData::Data;

// A record whose every field tells the generation of the save that wrote it.
Rec RecordOf(int g) {
    Rec r;
    SaveData* holder = SaveData::instance;
    Rec keep = holder->data;
    holder->data = Rec{};
    for (int item = 0; item < 62; ++item) holder->SetUserItems(item, g % 2 == 0 ? g : -g);
    r = holder->data;
    holder->data = keep;
    // Loading holds the computer levels, the titles and the counters in their ranges.
    r.cpu1Level = r.cpu2Level = r.cpu3Level = 1 + g % 16;
    r.playerRank = r.cpu1Rank = r.cpu2Rank = r.cpu3Rank = g % 5 - 1;
    for (int Rec::*count :
         {&Rec::chancePoint, &Rec::totalLoginDay, &Rec::continueLoginTotal, &Rec::addChance,
          &Rec::diamondPoint, &Rec::videoAdsDaily, &Rec::videoAdsHeartNum}) {
        r.*count = g;
    }
    r.user_id = g;
    r.loginTotal = g + 1;
    r.playLockStage = g + 2;
    r.dailyGetPoint = g + 3;
    r.level = 1;  // derived from the (empty) star list at load
    r.muteFlag = g % 2 == 0;
    r.cpuAutoLevel = g % 3 == 0;
    r.deviceId = "device-" + std::to_string(g);
    r.userName = "名前" + std::to_string(g);
    r.playTime = g + 0.25;
    r.addChanceTimer = static_cast<float>(g % 600) + 0.5f;
    r.resisteredId = std::to_string(g * 7);
    return r;
}

class SaveKillTest : public datatest::DataTest {};

TEST_F(SaveKillTest, KilledSavesNeverMixOrBreakTheRecord) {
    {
        PlayerDataObjects o = BuildPlayerDataObjects();
        o.saveData->data = RecordOf(0);
        ASSERT_TRUE(o.saveData->Save());
        ASSERT_TRUE(engine::Prefs::Save());  // later starts skip the master refresh
    }
    Restart();  // no connection stays open across a fork

    std::mt19937 rng(20240501);
    int last = 0;
    int advanced = 0;
    constexpr int kRuns = 40;
    for (int run = 0; run < kRuns; ++run) {
        const int first = last + 1;
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(ready[0]);
            PlayerDataObjects o = BuildPlayerDataObjects();
            for (int g = first;; ++g) {
                o.saveData->data = RecordOf(g);
                o.saveData->Save();
                if (g == first) {  // tell the parent that one save is through
                    const char byte = 1;
                    (void)!write(ready[1], &byte, 1);
                    close(ready[1]);
                }
            }
        }
        close(ready[1]);
        // However slow the machine, the kill comes after the first save, at a random moment
        // of the stream that follows.
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        PlayerDataObjects o = BuildPlayerDataObjects();
        Rec loaded = o.saveData->data;
        const int g = loaded.user_id;
        SCOPED_TRACE("run " + std::to_string(run) + ", generation " + std::to_string(g));
        ASSERT_TRUE(g == last || g >= first) << "a save went missing or came back";
        Rec expected = RecordOf(g);
        expected.logoutTime = loaded.logoutTime;
        ASSERT_EQ(loaded, expected) << "the stored record mixes two saves";
        ASSERT_EQ(LogCount("failed"), 0);
        advanced += g > last;
        last = g;
        Restart();
    }
    // Every run saved at least once before it was killed.
    EXPECT_EQ(advanced, kRuns);
}

}  // namespace
