// The device services under the shell: audio sources on real time and the headless record,
// local notifications by id with their failures, and the notification id list.
#include "ShellTestSupport.h"

namespace shelltest {
namespace {

using DeviceServicesTest = testsupport::RuntimeTest;

TEST_F(DeviceServicesTest, AudioPlaysForItsLengthOnRealTime) {
    auto* src = engine::GameObject::Create("SE")->AddComponent<engine::AudioSource>();
    src->clip = "pass";
    src->length = 0.5f;
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    engine::Time::SetTimeScale(5);  // the game speed does not shorten a sound
    Frames(31);
    EXPECT_TRUE(src->isPlaying());
    Frames(1);
    EXPECT_FALSE(src->isPlaying());
    src->SetPitch(2);  // a higher pitch plays faster
    src->Play();
    Frames(16);
    EXPECT_FALSE(src->isPlaying());
    src->PlayDelayed(1);
    Frames(64 + 8);
    EXPECT_TRUE(src->isPlaying());  // waited 1 s, then a quarter second of sound
    EXPECT_EQ(engine::HeadlessAudio::Current().PlayCount("pass"), 3);
}

TEST_F(DeviceServicesTest, LoopingMusicPlaysUntilStoppedOrDisabled) {
    auto* go = engine::GameObject::Create("BGM");
    auto* music = go->AddComponent<engine::AudioSource>();
    music->clip = "bgm_map";
    music->loop = true;
    music->Play();
    Frames(640);
    EXPECT_TRUE(music->isPlaying());
    music->SetVolume(0.3f);
    go->SetActive(false);
    EXPECT_FALSE(music->isPlaying());
    auto& log = engine::HeadlessAudio::Current();
    ASSERT_EQ(log.events.size(), 3u);
    EXPECT_EQ(log.events[1].kind, engine::AudioEvent::Volume);
    EXPECT_FLOAT_EQ(log.events[1].volume, 0.3f);
    EXPECT_EQ(log.StopCount("bgm_map"), 1);
    music->Stop();  // already stopped: nothing more is told
    EXPECT_EQ(log.StopCount("bgm_map"), 1);
}

TEST_F(DeviceServicesTest, NotificationsByIdAndTheirFailures) {
    auto& device = engine::HeadlessNotifications::Current();
    device.Schedule({2, "a", "first", "", "", 100, true});
    device.Schedule({2, "a", "again", "", "", 50, true});
    device.Schedule({3, "b", "other", "", "", 10, false});
    EXPECT_EQ(device.scheduled().size(), 2u);
    EXPECT_EQ(device.scheduled().at(2).text, "again");
    device.Cancel({2, 9});
    EXPECT_FALSE(device.IsScheduled(2));
    EXPECT_TRUE(device.IsScheduled(3));
    device.failing = true;
    EXPECT_THROW(device.Cancel({3}), engine::DeviceError);
    EXPECT_TRUE(device.IsScheduled(3));
    EXPECT_TRUE(device.calls().back().failed);
}

class NotificationListTest : public ShellTest {};

TEST_F(NotificationListTest, IdsAreRecordedOnceAndKeptWhenTheDeviceFails) {
    VL::LocalNotification::SetNotificationAndroid(2, "t", "x", "", "", 60, true);
    VL::LocalNotification::SetNotificationAndroid(2, "t", "x", "", "", 30, true);
    VL::LocalNotification::SetNotificationAndroid(5, "t", "y", "", "", 30, true);
    EXPECT_EQ(engine::Prefs::GetString(VL::LocalNotification::IdsKey), "2,5");

    // A refusing device reaches no caller: the list stays as it was.
    Device().failing = true;
    EXPECT_NO_THROW(VL::LocalNotification::SetNotificationAndroid(7, "t", "z", "", "", 1, true));
    EXPECT_NO_THROW(VL::LocalNotification::CancelAllLocalNotifications());
    EXPECT_NO_THROW(VL::LocalNotification::CancelLocalNotification(5));
    EXPECT_EQ(engine::Prefs::GetString(VL::LocalNotification::IdsKey), "2,5");

    Device().failing = false;
    VL::LocalNotification::CancelAllLocalNotifications();
    EXPECT_TRUE(Device().scheduled().empty());
    EXPECT_FALSE(engine::Prefs::HasKey(VL::LocalNotification::IdsKey));
    EXPECT_EQ(Device().calls().back().ids, (std::vector<int>{2, 5}));
}

}  // namespace
}  // namespace shelltest
