// A paid share end to end: the share button on a running game, the other app's answer, the
// local server's count, and the life kept in the player's database across a restart.
#include <engine/Device.h>
#include <engine/SimulatedPhone.h>

#include "net/NetTestSupport.h"
#include "platform/android/Share.h"

namespace {

class ShareRewardTest : public nettest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        Phone();
    }
    static void Phone() {
        engine::PhoneProfile p;
        p.deviceId = "sharer";
        p.installedPackages = {"com.twitter.android"};
        engine::InstallSimulatedPhone(p);
    }
};

TEST_F(ShareRewardTest, APaidTweetIsSavedAtOnce) {
    ReachTitle();
    const int lives = Record().chancePoint;
    auto* b = engine::GameObject::Create("TweetButton")->AddComponent<TweetButtonCustom>();
    b->limit = 1;
    b->text = "daz";
    b->OnClick();
    auto open = engine::Device::Current().CallsTo("com.vellora.utility.UrlScheme", "open");
    ASSERT_EQ(open.size(), 1u);
    engine::Device::Current().SendMessage("TweetButton", "TweetResult", "-1");
    // The local server's answer: count 1.
    ASSERT_TRUE(WaitFor([&] { return Record().chancePoint == lives + 1; }));
    auto reports = server.RequestsTo("twitter/tweet");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Field("generate_id"), Global::deviceId);

    Restart();
    Phone();
    LoadStart();
    EXPECT_EQ(Record().chancePoint, lives + 1);
}

}  // namespace
