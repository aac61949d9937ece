// The record screen from the title's RECORD button: the three counters, the running play
// time, every trophy group's thresholds, the tabs and their scroll reset.
#include <engine/Prefs.h>

#include "ShellTestSupport.h"
#include "modes/RecordManager.h"
#include "ui/ShellLink.h"

namespace shelltest {
namespace {

class RecordScreenTest : public ShellTest {
protected:
    RecordManager* m = nullptr;
    void Open() {
        engine::GameObject::Find("RecordButton")->SendMessage("OnClick");
        ASSERT_TRUE(RunUntil([this] {
            m = rt->FindObjectOfType<RecordManager>();
            auto* l = SceneManager2::instance();
            return m && m->trophyIndexList.size() == 45 && l && l->nextSceneName.empty() &&
                   l->fadeTimer <= 0;
        }));
    }
    std::vector<bool> Lit(size_t from) {
        std::vector<bool> out;
        for (size_t i = from; i < from + 15; ++i)
            out.push_back(m->trophyIndexList[i]->trophy->color.a == 1.0f);
        return out;
    }
    static std::vector<bool> FirstN(int n) {
        std::vector<bool> v(15, false);
        for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = true;
        return v;
    }
};

TEST(RecordDuration, HoursMinutesSecondsAndDays) {
    EXPECT_EQ(RecordManager::Duration(3725), "01:02:05");
    EXPECT_EQ(RecordManager::Duration(86400 + 3661), "1.01:01:01");
    EXPECT_EQ(RecordManager::Duration(0), "00:00:00");
    EXPECT_EQ(RecordManager::Duration(59.9), "00:00:59");
}

// The count is of starts, not of days: three starts on one day read 3, and the Japanese row
// says so (回数, times).
TEST_F(RecordScreenTest, TheLoginRowCountsStartsAndSaysSo) {
    for (int start = 0; start < 2; ++start) {
        LoadStart();
        Frames(1);
        rt->SendApplicationPause(true);  // the record is saved
        Restart();
    }
    engine::Prefs::SetInt(Language::kTextKey, Language::kJapanese);
    ReachTitle();  // the third start of the day
    Open();
    EXPECT_EQ(m->recordIndexList[1]->titleText->text, "ログイン回数");
    EXPECT_EQ(m->recordIndexList[1]->valueText->text, "3");
    EXPECT_EQ(m->trophyIndexList[15]->titleText->text, "3回ログイン");
    EXPECT_EQ(Lit(15), FirstN(1));
}

TEST_F(RecordScreenTest, CountersAndEveryTrophyGroup) {
    ReachTitle();
    Record().playTime = 3599.5;
    Record().loginTotal = 2;
    Record().stageStars = std::vector<int>(95, 1);
    Open();
    ASSERT_EQ(m->recordIndexList.size(), 3u);
    EXPECT_EQ(m->recordIndexList[0]->titleText->text, "Play time");
    EXPECT_EQ(m->recordIndexList[1]->titleText->text, "Logins");
    EXPECT_EQ(m->recordIndexList[1]->valueText->text, "2");
    EXPECT_EQ(m->recordIndexList[2]->titleText->text, "Clear stage");
    EXPECT_EQ(m->recordIndexList[2]->valueText->text, "95");
    EXPECT_EQ(m->trophyIndexList[0]->titleText->text, "1 hour play");
    EXPECT_EQ(m->trophyIndexList[14]->titleText->text, "300 hour play");
    EXPECT_EQ(m->trophyIndexList[29]->titleText->text, "1000 logins");
    EXPECT_EQ(m->trophyIndexList[41]->titleText->text, "100 stage clear");
    EXPECT_EQ(Lit(0), FirstN(0));    // just under an hour
    EXPECT_EQ(Lit(15), FirstN(0));   // 2 logins
    EXPECT_EQ(Lit(30), FirstN(11));  // up to 80 stages, not 100
    EXPECT_FLOAT_EQ(m->trophyIndexList[0]->trophy->color.a, 0.3f);
    // The play-time row keeps counting with the running play time.
    Main().SetPlayTimeTotal(86400 + 3661);
    Frames(1);
    EXPECT_EQ(m->recordIndexList[0]->valueText->text, "1.01:01:01");
    // Rows step down by their own list's spacing.
    EXPECT_FLOAT_EQ(m->recordIndexList[0]->transform()->localPosition().y -
                        m->recordIndexList[1]->transform()->localPosition().y,
                    m->recordIndexHeight);
    EXPECT_FLOAT_EQ(m->trophyIndexList[0]->transform()->localPosition().y -
                        m->trophyIndexList[1]->transform()->localPosition().y,
                    m->trophyIndexHeight);
}

TEST_F(RecordScreenTest, ThresholdsReachedExactly) {
    ReachTitle();
    Record().playTime = 300 * 3600.0;
    Record().loginTotal = 1000;
    Record().stageStars = std::vector<int>(150, 1);
    Open();
    EXPECT_EQ(Lit(0), FirstN(15));
    EXPECT_EQ(Lit(15), FirstN(15));
    EXPECT_EQ(Lit(30), FirstN(15));
}

TEST_F(RecordScreenTest, TabsAndTheirScrollBackToTheTop) {
    ReachTitle();
    Open();
    EXPECT_TRUE(m->recordWindowFlag);
    EXPECT_TRUE(m->recordWindow->activeSelf());
    EXPECT_FALSE(m->trophyWindow->activeSelf());
    EXPECT_FALSE(m->recordTabFilter->activeSelf());
    EXPECT_TRUE(m->trophyTabFilter->activeSelf());
    m->gameObject()->SendMessage("SwitchTab", engine::Value(std::string("Trophy")));
    EXPECT_TRUE(m->trophyWindow->activeSelf());
    engine::UIDragPanel* view = m->cameraDragCollider_trophy.get();
    EXPECT_FLOAT_EQ(view->contentHeight, 45 * m->trophyIndexHeight);
    view->ScrollBy(500);
    EXPECT_FLOAT_EQ(view->scroll(), 500);
    m->SwitchTab("Trophy");  // the same tab: only back to the top
    EXPECT_FLOAT_EQ(view->scroll(), 0);
    EXPECT_FALSE(m->recordWindowFlag);
    // The back button leads to the title.
    engine::GameObject::Find("BackButton")->SendMessage("OnClick");
    ASSERT_TRUE(RunUntil([] { return ShellLink::CurrentSceneName() == "Title"; }));
}

}  // namespace
}  // namespace shelltest
