// The main manager's services: pause, resume and quit with the play log and the lives-full
// notification, the lives timer, sound effects, music, the sprite-name swap and the touch
// blocker.
#include <engine/Prefs.h>
#include <engine/Widgets.h>

#include "ShellTestSupport.h"
#include "data/TextFormat.h"

namespace shelltest {
namespace {

class MainManagerTest : public ShellTest {
protected:
    std::vector<Post> posts;

    // The recording transport goes in before ReachTitle, so posts also holds the requests of the
    // start itself. Tests that count requests must therefore take a baseline or ask for a path the
    // start does not use.
    void SetUp() override {
        ShellTest::SetUp();
        net::transport() = RecordingTransport(posts);
        ReachTitle();
    }

    // Matches the whole path and keeps the sending order, so index 0 is the oldest request. The
    // result is a copy and does not grow with later requests.
    std::vector<Post> PostsTo(const std::string& path) const {
        std::vector<Post> out;
        for (auto& p : posts)
            if (p.path == path) out.push_back(p);
        return out;
    }
    // 64 frames make one second of real time; game time differs from it once the time scale is
    // changed.
    void Seconds(int s) { Frames(s * 64); }
    // Moves the clock without running a frame, so the per-frame lives timer sees nothing of it and
    // only the catch-up on resume can add lives.
    void AwayFor(int seconds) { engine::Clock::Advance(std::chrono::seconds(seconds)); }
};

TEST_F(MainManagerTest, PauseCountsTheVisitSavesAndSendsThePlayLog) {
    double before = Record().playTime;
    int start = Main().startTime();
    Seconds(5);
    // Both ends are whole seconds, so the visit is a whole number too. That is why the play time
    // can be compared exactly below and the log field can be matched as a plain integer string.
    int visit = static_cast<int>(engine::Time::realtimeSinceStartup()) - start;
    ASSERT_GE(visit, 5);
    rt->SendApplicationPause(true);

    EXPECT_DOUBLE_EQ(Record().playTime, before + visit);
    // The exact match needs the clock to stand still since the pause: do not run frames or advance
    // the clock before this line.
    EXPECT_EQ(Record().logoutTime, textformat::LocalTicksNow());
    auto logs = PostsTo("history/insertUserLogin");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].Field("total_playtime"), std::to_string(visit));
    EXPECT_EQ(logs[0].Field("user_value01"), "0");
    EXPECT_EQ(logs[0].Field("user_value02"), "0");
    EXPECT_EQ(logs[0].Field("app_ver"), "2");
    EXPECT_EQ(logs[0].Field("device_id"), Global::deviceId);

    // The record reached the database: the next run reads the same play time.
    double saved = Record().playTime;
    Restart();
    LoadStart();
    EXPECT_DOUBLE_EQ(Record().playTime, saved);
}

// The out-of-lives window is offered again after a start, and after a scene's call.
TEST_F(MainManagerTest, FirstLoginLetsTheOutOfLivesWindowOpenAgain) {
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Prefs::GetInt("NoLifeFlagKey", -1), 0);
    engine::Prefs::SetInt("NoLifeFlagKey", 1);
    // The method is reached by its name as a string, so renaming it breaks this call at run time
    // and not at compile time.
    Main().gameObject()->SendMessage("InitFirstLogin");
    EXPECT_EQ(engine::Prefs::GetInt("NoLifeFlagKey", -1), 0);
}

TEST_F(MainManagerTest, PauseSchedulesTheLivesFullNotification) {
    Record().chancePoint = 3;
    Record().addChanceTimer = 100.5f;
    rt->SendApplicationPause(true);
    ASSERT_TRUE(Device().IsScheduled(MainManager::kNotificationId));
    const auto& n = Device().scheduled().at(MainManager::kNotificationId);
    // Two of five lives are missing: 100.5 s for the running one plus a whole interval of 600 s
    // gives 700.5 s, cut to 700.
    EXPECT_EQ(n.delaySeconds, 700);
    EXPECT_TRUE(n.timestamp);
    EXPECT_EQ(n.subText, "");
    EXPECT_EQ(n.info, "");
    // The expected texts follow the same language query as the manager, so the test holds
    // whichever language the device reports.
    bool jp = MainManager::Japanese(false);
    EXPECT_EQ(n.title, jp ? "daz" : "Brimwater");
    EXPECT_EQ(n.text, jp ? "体力が全回復したよ" : "Life was all recovered.");
    EXPECT_EQ(engine::Prefs::GetString(VL::LocalNotification::IdsKey), "2");
}

TEST_F(MainManagerTest, NoNotificationWhenFullOrSwitchedOff) {
    Record().chancePoint = 5;
    rt->SendApplicationPause(true);
    EXPECT_FALSE(Device().IsScheduled(MainManager::kNotificationId));
    // The resume puts the application back in its running state, so the second pause is a real
    // change and tests the switch on its own.
    rt->SendApplicationPause(false);
    Record().chancePoint = 2;
    // Set to true, this flag turns the notification off; with 2 lives it would otherwise be
    // scheduled.
    Record().notificationFlag = true;
    rt->SendApplicationPause(true);
    EXPECT_FALSE(Device().IsScheduled(MainManager::kNotificationId));
    // Counting the calls shows that nothing was scheduled at all, which the checks above could not
    // tell from scheduled and then cancelled.
    EXPECT_EQ(Device().CallCount(engine::HeadlessNotifications::Call::Schedule), 0);
}

TEST_F(MainManagerTest, ResumeAddsTheLivesOfTheTimeAwayAndCancels) {
    // The start has already asked for the dialog, so the count is taken now and must be unchanged
    // after the resume.
    const size_t dialogRequests = PostsTo("user/loadIncentiveFlgResource").size();
    Record().chancePoint = 2;
    Record().addChanceTimer = 100;
    rt->SendApplicationPause(true);
    ASSERT_TRUE(Device().IsScheduled(MainManager::kNotificationId));
    double played = Record().playTime;
    AwayFor(1350);  // no frames run while the application is paused
    rt->SendApplicationPause(false);
    // Lives fall due 100, 700 and 1300 s into the absence, which makes 2 into 5. The last 50 s
    // already count towards the next interval, so 550 of its 600 s remain.
    EXPECT_EQ(Record().chancePoint, 5);
    EXPECT_FLOAT_EQ(Record().addChanceTimer, 550);
    EXPECT_FALSE(Device().IsScheduled(MainManager::kNotificationId));
    // The resume carries on from the saved total and restarts the visit at the present second.
    // Without the new start time the next pause would count the earlier visit again.
    EXPECT_DOUBLE_EQ(Main().playTimeTotal(), played);
    EXPECT_EQ(Main().startTime(), static_cast<int>(engine::Time::realtimeSinceStartup()));
    // A resume asks for no information dialog (the start did, once).
    EXPECT_EQ(PostsTo("user/loadIncentiveFlgResource").size(), dialogRequests);
}

TEST_F(MainManagerTest, QuitThenPauseCountsThePlayTimeOnce) {
    Seconds(4);
    double before = Record().playTime;
    int visit = static_cast<int>(engine::Time::realtimeSinceStartup()) - Main().startTime();
    // Quitting already adds the visit to the record and sends a log. The pause that follows finds
    // a visit of 0 s, so it sends a second log but leaves the total alone.
    Main().ApplicationQuit();
    EXPECT_TRUE(Main().appEnd);
    EXPECT_TRUE(engine::Application::isQuitRequested());
    // The platform pauses the application on its way out.
    rt->SendApplicationPause(true);
    EXPECT_DOUBLE_EQ(Record().playTime, before + visit);
    auto logs = PostsTo("history/insertUserLogin");
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].Field("total_playtime"), std::to_string(visit));
    EXPECT_EQ(logs[1].Field("total_playtime"), "0");
}

TEST_F(MainManagerTest, FailingNotificationServiceNeverStopsPauseResumeOrQuit) {
    Device().failing = true;
    Record().chancePoint = 1;
    // Taken before the two seconds run, so the saved play time must come out larger even though
    // the device refuses.
    double before = Record().playTime;
    Seconds(2);
    rt->SendApplicationPause(true);
    EXPECT_GT(Record().playTime, before);  // saved all the same
    EXPECT_EQ(PostsTo("history/insertUserLogin").size(), 1u);
    // 700 s hold one interval of 600 s but not two, so exactly one life comes back as long as the
    // timer stands at 100 s or more.
    AwayFor(700);
    rt->SendApplicationPause(false);
    EXPECT_EQ(Record().chancePoint, 2);  // the catch-up ran before the failing cancel
    Main().ApplicationQuit();
    EXPECT_TRUE(engine::Application::isQuitRequested());
    // Nothing was scheduled, so no id was recorded.
    EXPECT_FALSE(engine::Prefs::HasKey(VL::LocalNotification::IdsKey));
}

TEST_F(MainManagerTest, LivesRegenerateWhileRunningAndFasterAtHigherSpeed) {
    engine::Prefs::SetInt("ContinueDiamondNumKey", 2);  // a life every 2 s
    Record().chancePoint = 3;
    Record().addChanceTimer = 2;
    // After 128 frames the timer is exactly 0, and a life is added only once it drops below 0,
    // hence the extra frame.
    Frames(129);  // 2 s and a frame
    EXPECT_EQ(Record().chancePoint, 4);
    engine::Time::SetTimeScale(4);
    // 33 frames at speed 4 are 33 * 4 / 64 = 2.06 s of game time, just past the 2 s interval that
    // began with the last life.
    Frames(33);  // a little over 2 s of game time
    EXPECT_EQ(Record().chancePoint, 5);
    Frames(200);
    EXPECT_EQ(Record().chancePoint, 5);
    // At the maximum the timer is held at a full interval, so the next life spent takes the whole
    // 2 s to return.
    EXPECT_FLOAT_EQ(Record().addChanceTimer, 2);
}

TEST_F(MainManagerTest, SoundEffectsFollowSpeedAndMute) {
    Audio().Clear();
    Main().PlaySound(MainManager::SoundType::DealCard);
    EXPECT_EQ(Audio().PlayCount("deal_card"), 1);
    engine::Time::SetTimeScale(5);
    Main().PlaySound(MainManager::SoundType::DealCard);
    EXPECT_EQ(Audio().PlayCount("deal_card"), 1);
    // Passing false plays the sound even at speed 5 and over the one still running. No frame has
    // run since the first play, which the check with true below relies on.
    Main().PlaySound(MainManager::SoundType::DealCard, false);
    EXPECT_EQ(Audio().PlayCount("deal_card"), 2);
    // With checkIsPlay the slot must have finished first.
    Main().PlaySound(MainManager::SoundType::DealCard, true);
    EXPECT_EQ(Audio().PlayCount("deal_card"), 2);
    engine::Time::SetTimeScale(1);
    Record().muteSEFlag = true;
    Main().PlaySound(MainManager::SoundType::Pass);
    Main().PlayDelaydSound(MainManager::SoundType::Pass, 1.5f, 0.2f);
    EXPECT_EQ(Audio().PlayCount("pass"), 0);
    Main().StopSoundAll();
    EXPECT_FALSE(Main().soundList[5]->isPlaying());
    // Both plays went through the same source, so stopping it is told once and not once per play.
    EXPECT_EQ(Audio().StopCount("deal_card"), 1);
}

TEST_F(MainManagerTest, MissingSoundSlotsAreIgnored) {
    EXPECT_FALSE(Main().CheckSoundExist(-1));
    // Valid slots run from 0 to 23, so -1 and 24 are the nearest numbers outside on either side.
    EXPECT_FALSE(Main().CheckSoundExist(24));
    Main().soundList[3] = nullptr;
    EXPECT_FALSE(Main().CheckSoundExist(3));
    // Nothing is expected after these two calls because returning from them is the test: an
    // emptied slot must be passed over, not dereferenced.
    Main().PlaySound(MainManager::SoundType::ChangeCard);
    Main().StopSound(MainManager::SoundType::ChangeCard);
    EXPECT_TRUE(Main().CheckSoundExist(23));
}

TEST_F(MainManagerTest, MusicSwitchesTracksAndKeepsTheStoredVolume) {
    // The map track started at start-up and stored its volume once.
    ASSERT_EQ(Main().bgm.get(), Main().bgmList[0].get());
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(Main().BGMVolumeSaveKeys), 1.0f);
    engine::Prefs::SetFloat(Main().BGMVolumeSaveKeys, 0.4f);
    Audio().Clear();
    Main().SetBGM(MainManager::BgmType::BgmMap);  // the same track: only the volume
    EXPECT_EQ(Audio().PlayCount(), 0);
    EXPECT_FLOAT_EQ(Main().bgm->volume(), 0.4f);
    // A number outside the list leaves both the current track and its source as they were.
    Main().SetBGM(static_cast<MainManager::BgmType>(3));  // beyond the list
    EXPECT_EQ(Main().bgm.get(), Main().bgmList[0].get());
    Main().SetBGM(MainManager::BgmType::BgmGame);
    EXPECT_EQ(Audio().Played(), std::vector<std::string>{"bgm_game"});
    EXPECT_EQ(Audio().StopCount("bgm_map"), 1);
    // The new track takes over the stored 0.4 and not the volume its own source began with.
    EXPECT_FLOAT_EQ(Main().bgm->volume(), 0.4f);
    // With 0.4 stored the volume becomes 0.1, a quarter of it and not a half.
    Main().SetHalfVolumeBGM();
    EXPECT_FLOAT_EQ(Main().bgm->volume(), 0.1f);
    // Muted music changes the track without playing it.
    Record().muteFlag = true;
    Main().SetBGM(MainManager::BgmType::BgmRevolution);
    EXPECT_EQ(Main().bgm.get(), Main().bgmList[2].get());
    EXPECT_FALSE(Main().bgm->isPlaying());
}

TEST_F(MainManagerTest, SpriteNamesSwapBetweenLanguages) {
    auto* holder = engine::GameObject::Create("Sprites");
    auto make = [&](const char* name) {
        auto* s =
            engine::GameObject::Create(name, holder->transform())->AddComponent<engine::UISprite>();
        s->spriteName = name;
        return s;
    };
    auto* logo = make("logo_30");
    auto* bonus = make("login_bonus_tx_jp");
    auto* pass = make("bt_pass_en");
    auto* other = make("card_back");
    logo->gameObject()->SetActive(false);  // inactive sprites are renamed too

    // The argument says whether button sprites are swapped as well; with false only the general
    // names change. A name already in the wanted language stays, so no second _jp is added.
    Main().AllSpriteTranslationJapanese(false);
    EXPECT_EQ(logo->spriteName, "logo_30_jp");
    EXPECT_EQ(bonus->spriteName, "login_bonus_tx_jp");
    EXPECT_EQ(pass->spriteName, "bt_pass_en");  // the button table was not asked
    Main().AllSpriteTranslationEnglish(false);
    EXPECT_EQ(logo->spriteName, "logo_30");
    EXPECT_EQ(bonus->spriteName, "login_bonus_tx");
    // With true the _en and _jp button pair is swapped too, while a name known to neither table,
    // such as card_back, is left alone.
    Main().AllSpriteTranslationJapanese(true);
    EXPECT_EQ(pass->spriteName, "bt_pass_jp");
    EXPECT_EQ(other->spriteName, "card_back");

    engine::Prefs::SetInt(MainManager::settingLanguageKey, 0);
    engine::Prefs::SetInt(MainManager::settingButtonLanguageKey, 1);
    // The two settings are read separately: 0 for the language keeps logo_30_jp, while 1 for the
    // buttons turns bt_pass_jp back into bt_pass_en.
    Main().AllSpriteTranslationInit();
    EXPECT_EQ(logo->spriteName, "logo_30_jp");
    EXPECT_EQ(pass->spriteName, "bt_pass_en");
    EXPECT_EQ(Main().GetTweetButtonLabel(), "Tweet");
    EXPECT_EQ(Main().GetFacebookButtonLabel(), "Free");
}

TEST_F(MainManagerTest, BlockerLowersItselfAfterThreeSecondsOfGameTime) {
    Main().SetDisplayFillter(true);
    // At normal speed 3 s are 192 frames: the blocker must still be up after 191 and be down after
    // the next.
    Frames(3 * 64 - 1);
    EXPECT_TRUE(BlockerUp());
    Frames(1);
    EXPECT_FALSE(BlockerUp());
    engine::Time::SetTimeScale(5);
    Main().SetDisplayFillter(true);
    Frames(39);  // 0.61 s of real time, 3.05 s of game time
    EXPECT_FALSE(BlockerUp());
}

TEST_F(MainManagerTest, LaterMainManagerRemovesItsOwnObject) {
    MainManager* first = MainManager::instance();
    first->catFlag = false;
    auto* go = engine::GameObject::Create("SecondMain");
    // The component reacts while it is being added, so the object is inactive before any frame has
    // run. It is gone after the next frame, so go must not be used from then on.
    go->AddComponent<MainManager>();
    EXPECT_FALSE(go->activeSelf());
    Frames(1);
    EXPECT_EQ(MainManager::instance(), first);
    EXPECT_FALSE(first->catFlag);
    EXPECT_EQ(engine::GameObject::Find("SecondMain"), nullptr);
}

TEST_F(MainManagerTest, AdvertHooksWithoutAdvertsDoNothing) {
    // With an empty slot the call must return before it marks an advert as playing, since nothing
    // would ever end it.
    Main().specialAd = {};  // a scene without the slot
    Main().PlaySpecialAd(Vell::AdSetting::MoveRanking);
    EXPECT_FALSE(Main().specialAdPlay);
    Main().adList.reset();
    EXPECT_EQ(Main().GetAdFlag(1), nullptr);
    auto ad = [](int id, int appearanceId, int percentage) {
        MainManager::AdList::Ad a;
        a.id = id;
        a.appearanceId = appearanceId;
        a.percentage = percentage;
        return a;
    };
    // The numbers are crossed on purpose: 1 is the appearanceId of the first advert and the id of
    // the second. Getting 70 back shows that the lookup goes by id.
    Main().LoadAdvertisementFlagSuccess({{ad(3, 1, 50), ad(1, 2, 70)}});
    ASSERT_NE(Main().GetAdFlag(1), nullptr);
    EXPECT_EQ(Main().GetAdFlag(1)->percentage, 70);
    Main().adReferrerFlag = Main().backbuttonAdFlag = true;
    // A result of true leaves both flags standing; only false clears them, and it clears the two
    // together.
    Main().ReferrerInterstitialResult(true);
    EXPECT_TRUE(Main().adReferrerFlag);
    Main().ReferrerInterstitialResult(false);
    EXPECT_FALSE(Main().adReferrerFlag || Main().backbuttonAdFlag);
}

}  // namespace
}  // namespace shelltest
