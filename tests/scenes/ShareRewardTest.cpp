// A paid share end to end: the share button on a running game, the other app's answer, the
// server's count, and the life kept in the player's database across a restart.
#include <engine/Device.h>
#include <engine/SimulatedPhone.h>

#include "platform/android/Share.h"
#include "shell/ShellTestSupport.h"

namespace {

class ShareRewardTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Phone();
        Vell::ShareServiceLink::sender() = [this](const std::string& path, const auto& fields,
                                                  Vell::ShareServiceLink::Done done) {
            reports.emplace_back(path, fields);
            done("{\"status\":true,\"eof\":true,\"count\":1,\"result\":true}", "");
        };
    }
    void TearDown() override {
        Vell::ShareServiceLink::sender() = nullptr;
        ShellTest::TearDown();
    }
    static void Phone() {
        engine::PhoneProfile p;
        p.deviceId = "sharer";
        p.installedPackages = {"com.twitter.android"};
        engine::InstallSimulatedPhone(p);
    }
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> reports;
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
    Frames(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].second[0].second, Global::deviceId);
    EXPECT_EQ(Record().chancePoint, lives + 1);

    Restart();
    Phone();
    LoadStart();
    EXPECT_EQ(Record().chancePoint, lives + 1);
}

}  // namespace
