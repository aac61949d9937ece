// The story dialogues: the script table (its dialogues, line counts, faces and the quoted
// lines verbatim), opening, advancing and finishing a dialogue, the pass-through without one,
// the bubbles' places and the scroll of a long dialogue.
#include <engine/Scene.h>
#include <engine/Tween.h>

#include <cmath>
#include <map>

#include "MapTestSupport.h"
#include "stagemap/TalkEvent.h"

namespace maptest {
namespace {

using Mode = WorldManager::Mode;

// One pass over the whole table gathers the line total, the uses of each face and the length of
// each dialogue, and the sums are compared with literals afterwards. The figures bind each other:
// 30 before-play dialogues and 25 after-clear ones make 55, their lengths add up to 141, and so do
// the face counts, because each line has one face.
TEST(TalkScript, DialoguesLinesAndFacesOfTheTable) {
    const auto& all = TalkEvent::eventDatas();
    ASSERT_EQ(all.size(), 55u);
    size_t lines = 0;
    std::map<int, int> faces;
    std::map<std::pair<int, bool>, size_t> lengths;
    int lastStage = 0;
    for (const auto& d : all) {
        // Face i belongs to line i, so the two lists must have the same length.
        ASSERT_EQ(d->faces.size(), d->talks.size());
        EXPECT_GE(d->talks.size(), 1u);
        EXPECT_LE(d->talks.size(), 20u);
        // The order may stand still but never fall back: stage 20 appears twice in a row, once
        // before play and once after the clear.
        EXPECT_GE(d->stageNumber, lastStage);
        lastStage = d->stageNumber;
        lines += d->talks.size();
        for (int f : d->faces) ++faces[f];
        for (const std::string& t : d->talks) {
            // The count starts at 1 because a text without a line break is still one row; two
            // breaks give 3, the most a line may have.
            size_t rows = 1;
            for (char c : t) rows += c == '\n';
            EXPECT_LE(rows, 3u) << t;
        }
        // A second dialogue with the same stage and flag would overwrite the first here, and the
        // map would then end up smaller than the table.
        lengths[{d->stageNumber, d->clearEventFlag}] = d->talks.size();
    }
    EXPECT_EQ(lines, 141u);
    const std::map<int, int> expectFaces{{0, 50}, {1, 1}, {2, 44}, {3, 12},
                                         {4, 8},  {5, 8}, {6, 10}, {7, 8}};
    EXPECT_EQ(faces, expectFaces);
    const std::map<int, size_t> before{{1, 3},   {20, 3},  {40, 3},  {60, 3},  {80, 3},  {100, 4},
                                       {101, 1}, {120, 5}, {140, 4}, {160, 2}, {180, 3}, {200, 4},
                                       {201, 1}, {220, 3}, {240, 3}, {260, 4}, {280, 3}, {300, 3},
                                       {301, 1}, {320, 3}, {340, 3}, {360, 4}, {380, 4}, {400, 4},
                                       {401, 1}, {420, 3}, {440, 4}, {460, 4}, {480, 5}, {500, 20}};
    // operator[] adds a missing key with length 0, so an absent dialogue fails here as 0 instead
    // of being passed over. The inner parentheses keep the macro from splitting its argument at
    // the comma.
    for (const auto& [stage, n] : before) EXPECT_EQ((lengths[{stage, false}]), n) << stage;
    for (int stage = 20; stage <= 500; stage += 20) {
        // Stage 100 gives 4, stage 500 gives 3 and the other 23 multiples of 20 give 1, which is
        // 30 lines in all.
        const size_t n = stage == 100 ? 4 : stage == 500 ? 3 : 1;
        EXPECT_EQ((lengths[{stage, true}]), n) << stage;
    }
    // The 30 keys looked up with false and the 25 with true are 55, so the size also proves that
    // no further stage has a dialogue.
    EXPECT_EQ(lengths.size(), 55u);
    // Before-play ahead of after-clear for the same stage.
    for (size_t i = 1; i < all.size(); ++i)
        if (all[i]->stageNumber == all[i - 1]->stageNumber) {
            EXPECT_FALSE(all[i - 1]->clearEventFlag);
            EXPECT_TRUE(all[i]->clearEventFlag);
        }
}

TEST(TalkScript, QuotedLinesVerbatim) {
    // A linear search by stage and flag. The pointer it returns stays owned by the table, and
    // nullptr means there is no such dialogue.
    auto find = [](int stage, bool clear) -> const TalkEvent::EventData* {
        for (const auto& d : TalkEvent::eventDatas())
            if (d->stageNumber == stage && d->clearEventFlag == clear) return d.get();
        return nullptr;
    };
    const auto* first = find(1, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->faces, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(first->talks,
              (std::vector<std::string>{
                  "ここが噂の財宝が隠されている\nという南国列島か",
                  "やいやい！\nてめえどこの海のもんだ！",
                  "最強の海賊と言われた\nこのキャプテン・ラビットが\n相手になってやるぜ！"}));
    const auto* twenty = find(20, true);
    ASSERT_NE(twenty, nullptr);
    EXPECT_EQ(twenty->faces, std::vector<int>{2});
    EXPECT_EQ(twenty->talks[0],
              "いい気になるには早いぜ…。\n俺のバックには…キャプテン・\nキャットが…ついている…");
    const auto* hundred = find(100, true);
    ASSERT_NE(hundred, nullptr);
    EXPECT_EQ(hundred->faces, (std::vector<int>{0, 2, 3, 2}));
    EXPECT_EQ(hundred->talks,
              (std::vector<std::string>{"はあはあ…俺の勝ちだ！",
                                        "キャプテン…\n俺…焼き鳥っスか…\n塩焼きになるんスか…",
                                        "バカ野郎！\n大事な部下を焼き鳥になんか\nするわけないだろ",
                                        "キャプテーン！！\nどこまでもついてくっス！"}));
    const auto* finale = find(500, false);
    ASSERT_NE(finale, nullptr);
    EXPECT_EQ(finale->faces,
              (std::vector<int>{2, 0, 2, 0, 2, 0, 2, 3, 2, 3, 0, 4, 5, 6, 7, 2, 0, 3, 2, 0}));
    // With stages ascending and before-play first, the after-clear dialogue of stage 500 has to be
    // the last entry.
    const auto* last = TalkEvent::eventDatas().back().get();
    EXPECT_EQ(last->stageNumber, 500);
    EXPECT_TRUE(last->clearEventFlag);
    EXPECT_EQ(last->faces, (std::vector<int>{0, 3, 2}));
    EXPECT_EQ(last->talks,
              (std::vector<std::string>{"ヒイ、ヒイ…終わった…。", "安心するにはまだ早いぞ。",
                                        "俺たちの戦いはこれからだ！"}));
    // The face numbers of the script are indexes into this array of sprite names.
    EXPECT_STREQ(TalkEvent::faceSpriteNames[0], "chara_user");
    EXPECT_STREQ(TalkEvent::faceSpriteNames[2], "chara_normal2_1");
    EXPECT_STREQ(TalkEvent::faceSpriteNames[7], "chara_5");
}

// The fixture opens the map, finds the dialogue component even if its object is inactive, and
// registers one finish action that writes "first" into the log. A test that wants other actions
// has to replace or clear what SetUp left.
class TalkTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        OpenMap();
        talk = engine::FindObjectOfType<TalkEvent>(true);
        ASSERT_NE(talk, nullptr);
        talk->finishCallMethods.push_back([this] { finished.push_back("first"); });
    }
    // Only the newest bubble has a button to tap, so the helper takes the last entry of the list.
    // A failed ASSERT leaves this helper only, not the test that called it.
    void TapOk() {
        ASSERT_FALSE(talk->indexList.empty());
        TalkEventIndex* newest = talk->indexList.back().get();
        ASSERT_TRUE(newest->okButton->gameObject()->activeInHierarchy());
        Tap(newest->okButton->gameObject());
        Frames(1);
    }
    TalkEvent* talk = nullptr;
    std::vector<std::string> finished;
};

TEST_F(TalkTest, StageOneOpensAdvancesLineByLineAndFinishesOnce) {
    WorldManager::SetStageNumber(1);
    talk->Open(false);
    Frames(1);
    EXPECT_TRUE(talk->gameObject()->activeSelf());
    ASSERT_EQ(talk->indexList.size(), 1u);
    // This points at the bubble itself and not at its slot in the list, so it stays usable while
    // the list grows with the next tap. It must not be used once the dialogue has finished and the
    // copies are gone.
    TalkEventIndex* b0 = talk->indexList[0].get();
    EXPECT_EQ(b0->faceSprite->spriteName, "chara_user");
    EXPECT_EQ(b0->talkLabel->text, "ここが噂の財宝が隠されている\nという南国列島か");
    // The inactive template marks the place of the first bubble; the expected positions below are
    // offsets from it.
    const engine::Vector3 origin = talk->indexOriginal->transform()->localPosition();
    EXPECT_FALSE(talk->indexOriginal->gameObject()->activeSelf());
    TapOk();
    ASSERT_EQ(talk->indexList.size(), 2u);
    TalkEventIndex* b1 = talk->indexList[1].get();
    EXPECT_EQ(b1->faceSprite->spriteName, "chara_normal_1");
    EXPECT_FALSE(b0->okButton->gameObject()->activeSelf());
    // It slides in from 480 to the right; face 0 stands 80 further right.
    EXPECT_GT(b1->transform()->localPosition().x, origin.x + 100);
    // The exact positions can be compared only after the movement of every bubble has ended, not
    // just that of the newest.
    ASSERT_TRUE(Until(
        "the bubbles to slide into place",
        [&] {
            for (const auto& b : talk->indexList)
                if (engine::Tween::IsRunning(b->gameObject())) return false;
            return true;
        },
        200));
    // Each line stands 120 below the one before: bubble 1 has face 1 and ends at (0, -120), while
    // bubble 0 has face 0 and ends at (80, 0).
    EXPECT_EQ(b1->transform()->localPosition(), (origin + engine::Vector3{0, -120, 0}));
    EXPECT_EQ(b0->transform()->localPosition(), (origin + engine::Vector3{80, 0, 0}));
    TapOk();
    EXPECT_TRUE(finished.empty());
    TapOk();
    EXPECT_EQ(finished, std::vector<std::string>{"first"});
    EXPECT_TRUE(talk->finishCallMethods.empty());
    EXPECT_TRUE(talk->indexList.empty());
    // The index is -1 while no dialogue is open, and Open sets it to 0 with the first bubble.
    EXPECT_EQ(talk->currentIndex, -1);
    EXPECT_FALSE(talk->gameObject()->activeSelf());
    Frames(1);
    // Every copy destroyed: only the template is left.
    EXPECT_EQ(engine::Runtime::Current().FindObjectsOfType<TalkEventIndex>(true).size(), 1u);
    // A new Open starts again at line 0.
    talk->Open(false);
    ASSERT_EQ(talk->indexList.size(), 1u);
    EXPECT_EQ(talk->currentIndex, 0);
}

TEST_F(TalkTest, WithoutADialogueTheFinishActionsRunAtOnce) {
    struct Case {
        Mode world;
        int stage;
        bool clear;
    };
    // Stage 1 and the cleared stage 20 do have dialogues, but only in the normal world; normal
    // stage 2 has none, and normal stage 1 has one before play but none after the clear.
    const Case cases[] = {{Mode::Difficult, 1, false},
                          {Mode::Event1, 20, true},
                          {Mode::Normal, 2, false},
                          {Mode::Normal, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        finished.clear();
        // Assigning the list drops the action from SetUp, which would otherwise put "first" ahead
        // of "a".
        talk->finishCallMethods = {
            [this] { finished.push_back("a"); },
            [this] {
                finished.push_back("b");
                // An action may add another while the list is being run. The new one must still
                // run within the same Open, after those already waiting, so the loop over the list
                // has to cope with its growth.
                talk->finishCallMethods.push_back([this] { finished.push_back("c"); });
            }};
        WorldManager::worldMode = c.world;
        WorldManager::SetStageNumber(c.stage);
        talk->Open(c.clear);
        EXPECT_EQ(finished, (std::vector<std::string>{"a", "b", "c"}));
        EXPECT_TRUE(talk->finishCallMethods.empty());
        EXPECT_FALSE(talk->gameObject()->activeSelf());
        EXPECT_TRUE(talk->indexList.empty());
    }
}

TEST_F(TalkTest, ATimeAttackShowsTheStageOneDialogueAndAOneLinerEndsOnTheFirstTap) {
    WorldManager::SetStageNumber(40);
    StageData::EndlessEventFlag(true);
    talk->Open(false);
    ASSERT_NE(talk->eventData, nullptr);
    // Stage 40 has a dialogue of its own, so getting 1 shows that the time attack flag overrides
    // the stage number.
    EXPECT_EQ(talk->eventData->stageNumber, 1);
    StageData::EndlessEventFlag(false);
    for (int i = 0; i < 3; ++i) TapOk();
    // The third tap finished the dialogue and ran the action from SetUp, so its entry is removed
    // before the next run is logged.
    finished.clear();
    talk->finishCallMethods.push_back([this] { finished.push_back("after"); });
    WorldManager::SetStageNumber(20);
    talk->Open(true);
    TapOk();
    EXPECT_EQ(finished, std::vector<std::string>{"after"});
}

TEST_F(TalkTest, TheLongestDialogueScrollsItsColumn) {
    WorldManager::SetStageNumber(500);
    talk->Open(false);
    // Three taps make four bubbles, the most that fit before the column has to move.
    for (int i = 1; i < 4; ++i) TapOk();
    Frames(5);
    EXPECT_EQ(talk->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
    TapOk();  // the fifth bubble
    // One tap after the fifth bubble the column is on its way to 120 but has not arrived, so it
    // glides and does not jump.
    EXPECT_GT(talk->transform()->localPosition().y, 0);
    EXPECT_LT(talk->transform()->localPosition().y, 120);
    while (talk->indexList.size() < 20) TapOk();
    // Each bubble after the fourth lifts the column by 120, so twenty bubbles give (20 - 4) * 120
    // = 1920.
    ASSERT_TRUE(Until(
        "the column to scroll up to the last bubble",
        [&] { return std::abs(talk->transform()->localPosition().y - 1920) < 0.5f; }, 200));
    EXPECT_NEAR(talk->transform()->localPosition().y, 1920, 0.5f);
    // Of the 55 dialogues, index 54 is the one after the clear of stage 500 and index 53 the one
    // before it; its twentieth line has index 19.
    EXPECT_EQ(talk->indexList.back()->talkLabel->text, TalkEvent::eventDatas()[53]->talks[19]);
}

}  // namespace
}  // namespace maptest
