// The house-rule catalogue, the rule-settings screen ("RuleSetting") and the rule help texts.
#include <set>

#include "ModesTestSupport.h"
#include "modes/HouseRules.h"
#include "modes/RuleHelpManager.h"
#include "modes/RuleHelpTexts.h"
#include "modes/RuleSetting.h"
#include "shop/BuyDiamondButton.h"
#include "shop/BuyDiamondWindow.h"
#include "shop/Heart.h"

namespace modestest {
namespace {

using house_rules::Catalogue;
using house_rules::Category;
using house_rules::Kind;

// ---- the catalogue ----------------------------------------------------------------------

TEST(HouseRuleCatalogue, DefaultsAreThoseOfANewRecordAndAmongTheListedValues) {
    SaveData::Data fresh;
    std::set<std::string> setters;
    // Help indexes run from 0 to 34. A rule added to the catalogue changes this count, and it
    // needs a help text and a widget layout entry at the same index too.
    ASSERT_EQ(Catalogue().size(), 35u);
    for (size_t i = 0; i < Catalogue().size(); ++i) {
        const auto& r = Catalogue()[i];
        SCOPED_TRACE(r.field);
        // A rule's place in the catalogue has to equal its help index, because the tests below use
        // helpIndex directly as a subscript into RuleLayout and into the help texts.
        EXPECT_EQ(r.helpIndex, static_cast<int>(i));
        EXPECT_EQ(house_rules::Get(fresh, r), r.defaultValue);
        EXPECT_NE(std::find(r.values.begin(), r.values.end(), r.defaultValue), r.values.end());
        // The second member of insert's result is false for a name already in the set, so two
        // rules sharing a setter fail here. FindBySetter could return the index of just one of
        // them.
        EXPECT_TRUE(setters.insert(r.setter).second);
        EXPECT_EQ(house_rules::FindBySetter(r.setter), r.helpIndex);
    }
    EXPECT_EQ(house_rules::FindBySetter("Nothing"), -1);
}

// Runs each text on a new record. On/off rules take exactly "true" as 1 and store 0 for other
// text, so "True" and "1" both switch the rule off. Number rules store what parses, even values no
// button offers such as 7 or -1, and accept blanks around the digits: " 4 " gives 4. Text without
// a number makes Set return false and leaves the value at 2.
TEST(HouseRuleCatalogue, SettersStoreTheirTextAsTheRecordExpects) {
    struct Case {
        const char* setter;
        const char* text;
        bool stored;
        int value;
    } cases[] = {
        {"Revolution", "true", true, 1},       {"Revolution", "True", true, 0},
        {"Revolution", "1", true, 0},          {"Revolution", "", true, 0},
        {"CounterRevolution", "3", true, 3},   {"CounterRevolution", "7", true, 7},
        {"CounterRevolution", "-1", true, -1}, {"CounterRevolution", "abc", false, 2},
        {"CounterRevolution", "", false, 2},   {"StartTarget", " 4 ", true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setter) + " " + c.text);
        SaveData::Data d;
        const auto& rule = Catalogue()[static_cast<size_t>(house_rules::FindBySetter(c.setter))];
        EXPECT_EQ(house_rules::Set(d, rule, c.text), c.stored);
        EXPECT_EQ(house_rules::Get(d, rule), c.value);
        // Exactly one field changes.
        SaveData::Data fresh;
        // Addresses tell the rules apart. That works because `rule` refers into the same catalogue
        // the loop walks and is not a copy.
        for (const auto& other : Catalogue())
            if (&other != &rule) {
                EXPECT_EQ(house_rules::Get(d, other), house_rules::Get(fresh, other));
            }
    }
}

// ---- the screen -------------------------------------------------------------------------

class RuleSettingTest : public ModesTest {
protected:
    RuleSetting* rs = nullptr;
    // Needs a running game, so ReachTitle comes first. Call it again after each return to the
    // screen, so that rs points at the component of the scene now loaded.
    void Enter() {
        GoTo("RuleSetting");
        rs = engine::FindObjectOfType<RuleSetting>();
        ASSERT_NE(rs, nullptr);
    }
    // The button of a value of a rule, as the scene binds it.
    engine::GameObject* ButtonOf(int helpIndex, int value) {
        // The layout holds pointers to members of RuleSetting, hence the `.*` on the live screen.
        // An on/off rule has two buttons and a nonzero value picks the on side; other rules are
        // searched for the option carrying the value, and an unlisted value gives null.
        const auto& w = RuleSetting::RuleLayout()[static_cast<size_t>(helpIndex)];
        if (w.IsPair()) return ((*rs).*(value ? w.on : w.off))->gameObject();
        for (const auto& o : w.options)
            if (o.value == value) return ((*rs).*o.button)->gameObject();
        return nullptr;
    }
    // Gives null for a category without a heading, so Lit may be asked only about categories
    // present in HeadingLayout.
    engine::UISprite* HeadingSprite(Category c) {
        for (const auto& h : RuleSetting::HeadingLayout())
            if (h.category == c) return ((*rs).*h.sprite).get();
        return nullptr;
    }
    bool Lit(Category c) { return HeadingSprite(c)->color == rs->contentsSelectColor; }
};

// Taps the button of every listed value of every rule in one visit to the screen. Settings pile up
// as the loops advance, and each tap has to change its own rule and no other.
TEST_F(RuleSettingTest, EveryButtonWritesItsRuleAndLightsItsWidget) {
    ReachTitle();
    Enter();
    for (const auto& rule : Catalogue()) {
        const auto& w = RuleSetting::RuleLayout()[static_cast<size_t>(rule.helpIndex)];
        for (int value : rule.values) {
            SCOPED_TRACE(std::string(rule.field) + " = " + std::to_string(value));
            engine::GameObject* button = ButtonOf(rule.helpIndex, value);
            ASSERT_NE(button, nullptr);
            // A listed value may have a button in the layout that is inactive on the screen. Only
            // rule 30 is allowed this; a hidden button of another rule fails the check inside.
            if (!button->activeInHierarchy()) {
                // The random seat change has no button on this screen.
                EXPECT_EQ(rule.helpIndex, 30);
                continue;
            }
            // A copy taken just before the tap. Comparing with a default record would fail, since
            // rules tapped earlier in the loop keep the last value they were given.
            SaveData::Data before = Record();
            Tap(button);
            EXPECT_EQ(house_rules::Get(Record(), rule), value);
            for (const auto& other : Catalogue())
                if (&other != &rule) {
                    EXPECT_EQ(house_rules::Get(Record(), other), house_rules::Get(before, other));
                }
            // Shown at once, without waiting for the frame.
            if (w.IsPair()) {
                // Both halves of a pair change on each tap. Suffix 1 marks the chosen side: value
                // 1 gives bt_on_1 with bt_off_2, and value 0 gives bt_on_2 with bt_off_1.
                EXPECT_EQ(((*rs).*w.on)->spriteName, value ? "bt_on_1" : "bt_on_2");
                EXPECT_EQ(((*rs).*w.off)->spriteName, value ? "bt_off_2" : "bt_off_1");
            } else {
                for (const auto& o : w.options) {
                    // Options hidden on this screen are skipped, as their look is of no interest.
                    // The visible ones must all be right, so the previously chosen option has to
                    // fall back to the plain frame and colours.
                    if (!((*rs).*o.button)->gameObject()->activeSelf()) continue;
                    bool chosen = o.value == value;
                    EXPECT_EQ(((*rs).*o.button)->spriteName, chosen ? "frame_1_on" : "frame_1");
                    EXPECT_EQ(((*rs).*o.label)->color,
                              chosen ? rs->SelectTextColor : rs->TextColor);
                    EXPECT_EQ(((*rs).*o.label)->effectColor,
                              chosen ? rs->SelectOutlineColor : rs->OutlineColor);
                    if (chosen) {
                        // The selector's closed view repeats the caption of the chosen option.
                        EXPECT_EQ(((*rs).*w.select)->text, ((*rs).*o.label)->text);
                    }
                }
            }
            // This only shows that the screen and CategoryHighlighted agree on the same record.
            // The conditions themselves are pinned with literal results in
            // HeadingsFollowTheirConditions.
            EXPECT_EQ(Lit(rule.category),
                      house_rules::CategoryHighlighted(Record(), rule.category));
        }
    }
    // Nothing was saved: a new process reads the record as it was stored.
    Restart();
    ReachTitle();
    SaveData::Data fresh;
    for (const auto& rule : Catalogue())
        EXPECT_EQ(house_rules::Get(Record(), rule), house_rules::Get(fresh, rule)) << rule.field;
}

// The steps build on one another, so their order matters. For the last-card heading, turning off
// the two and the eight leaves it lit, turning off the joker makes it dark, and the three of
// spades then lights it and darkens it again. A step moved or inserted can change the expected
// result of those after it.
TEST_F(RuleSettingTest, HeadingsFollowTheirConditions) {
    ReachTitle();
    Enter();
    struct Step {
        const char* setter;
        const char* text;
        Category heading;
        bool lit;
    } steps[] = {
        {"ThreeOfSpadeRule", "true", Category::Joker, true},
        {"TheNumberOfJokers", "0", Category::Joker, false},  // the spade-3 return stays on
        {"TheNumberOfJokers", "2", Category::Joker, true},
        {"EightEnders", "false", Category::EightEnders, true},  // jack back still on
        {"JackBack", "false", Category::EightEnders, false},
        {"GoOutWithTwo", "0", Category::ForbiddenLastCard, true},
        {"GoOutWithEight", "false", Category::ForbiddenLastCard, true},
        {"GoOutWithJoker", "0", Category::ForbiddenLastCard, false},
        {"GoOutWithThreeOfSpades", "1", Category::ForbiddenLastCard, true},
        {"GoOutWithThreeOfSpades", "0", Category::ForbiddenLastCard, false},
        {"Expel", "true", Category::Expel, true},
        {"Revolution", "false", Category::Revolution, false},
        {"Sequence", "false", Category::Sequence, false},
        {"SuitLockRule", "false", Category::Locks, false},
        {"PassOfSevens", "true", Category::PassOfSeven, true},
        {"DiscardForTens", "true", Category::DiscardForTens, true},
        {"CardExchange", "0", Category::Gameprogress, true},
        {"SettingPasses", "true", Category::Gameprogress, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.setter) + " " + s.text);
        // Sent as a message by setter name, so the step passes through the screen's own handler
        // and not just through house_rules::Set.
        rs->gameObject()->SendMessage(s.setter, engine::Value(std::string(s.text)));
        // Checked before and after a frame: the handler must recolour the heading in the same
        // call, and the screen's regular update must not undo it.
        EXPECT_EQ(Lit(s.heading), s.lit);
        Frames(1);
        EXPECT_EQ(Lit(s.heading), s.lit);
    }
    // The steps end with some headings lit and others dark, Joker and Revolution for example, so
    // both label colours are compared here.
    for (const auto& h : RuleSetting::HeadingLayout())
        for (auto label : h.labels)
            EXPECT_EQ(((*rs).*label)->color,
                      Lit(h.category) ? rs->contentsSelectTextColor : rs->contentsTextColor);
}

TEST_F(RuleSettingTest, UnlistedValueIsStoredAndLeavesTheSelector) {
    ReachTitle();
    Enter();
    // Gives the selector a known choice first, so that the checks below can tell an untouched
    // selector from one that was cleared.
    Tap(rs->whatEverButton->gameObject());
    rs->gameObject()->SendMessage("CounterRevolution", engine::Value(std::string("7")));
    EXPECT_EQ(Record().counterRevolution, 7);
    // The value 7 has no option of its own. The record and the selector therefore differ from here
    // on, and the frames show that a refresh neither moves the highlight nor writes the record
    // back.
    Frames(2);
    EXPECT_EQ(rs->whatEverButton->spriteName, "frame_1_on");
    EXPECT_EQ(rs->counterRevolutionselectLabel->text, rs->whatEverLabel->text);
    // Text that is no number stores nothing.
    rs->gameObject()->SendMessage("CounterRevolution", engine::Value(std::string("two")));
    EXPECT_EQ(Record().counterRevolution, 7);
}

TEST_F(RuleSettingTest, RandomSeatChangeShowsItsTextAndIsOffAfterReentering) {
    ReachTitle();
    Enter();
    // Sent as a message because the value 3 has no active button to tap.
    rs->gameObject()->SendMessage("SwitchingSeats", engine::Value(std::string("3")));
    EXPECT_EQ(Record().switchingSeats, 3);
    Frames(1);
    EXPECT_EQ(rs->SwitchingSeatsSelectLabel->text, rs->randomLabel->text);
    // With 3 stored, none of the three visible options may look chosen; only the selector's
    // caption shows the value.
    for (auto* b : {rs->offButton.get(), rs->fromTheGrandMillionaireButton.get(),
                    rs->fromTheExtremeNeedyButton.get()})
        EXPECT_EQ(b->spriteName, "frame_1");
    GoTo("Title");
    EXPECT_EQ(Record().switchingSeats, 3);  // the match would read it as it stands
    // Entering the screen is what turns a stored 3 into 0. Leaving it does not, as the check above
    // shows.
    Enter();
    EXPECT_EQ(Record().switchingSeats, 0);
    Frames(1);
    EXPECT_EQ(rs->offButton->spriteName, "frame_1_on");
    // One or two stay.
    Tap(rs->fromTheExtremeNeedyButton->gameObject());
    GoTo("Title");
    Enter();
    EXPECT_EQ(Record().switchingSeats, 2);
}

// Lives below zero show as 0, and five or more show FULL whatever the timer holds. The limit bonus
// does not count: 5 lives with addChance 2 is still FULL. Below five, the timer is cut to whole
// seconds, not rounded: 125.7 s is 2 minutes and 5 seconds, "02:05", and 59.99 s stays "00:59".
TEST_F(RuleSettingTest, CountersShowLivesTimerAndJewels) {
    ReachTitle();
    Enter();
    struct Case {
        int lives, addChance;
        float timer;
        const char* livesText;
        const char* timerText;
    } cases[] = {
        {5, 2, 300, "5", "FULL"},     {7, 0, 300, "7", "FULL"},   {3, 0, 125.7f, "3", "02:05"},
        {3, 0, 59.99f, "3", "00:59"}, {1, 0, 0.5f, "1", "00:00"}, {0, 0, 599, "0", "09:59"},
        {-2, 0, 10, "0", "00:10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lives);
        Record().chancePoint = c.lives;
        Record().addChance = c.addChance;
        Record().addChanceTimer = c.timer;
        // The jewel count moves with the lives, 45 in the first case and 47 in the second, so a
        // label that was not refreshed shows an old number.
        Record().diamondPoint = 40 + c.lives;
        // The card-exchange setter refreshes the counters in the same call.
        rs->gameObject()->SendMessage("CardExchange", engine::Value(std::string("1")));
        for (auto* l : {rs->heartLabel1.get(), rs->heartLabel2.get(), rs->heartLabel3.get()})
            EXPECT_EQ(l->text, c.livesText);
        for (auto* l : {rs->timerLabel1.get(), rs->timerLabel2.get(), rs->timerLabel3.get()}) {
            EXPECT_EQ(l->text, c.timerText);
            EXPECT_EQ(l->color, engine::Color::white());
        }
        for (auto* l : {rs->diamondLabel1.get(), rs->diamondLabel2.get(), rs->diamondLabel3.get()})
            EXPECT_EQ(l->text, std::to_string(40 + c.lives));
    }
    // The sale of the regeneration time turns the timer yellow within a frame.
    engine::Prefs::SetInt("HeartRecoverSaleKey", 1);
    Frames(1);
    EXPECT_EQ(rs->timerLabel1->color, TitleManager::kSaleColor);
    EXPECT_EQ(rs->timerLabel3->color, TitleManager::kSaleColor);
}

TEST_F(RuleSettingTest, PlaySpendsOneLifeAfterTheHeartSpinsAndLoadsStageOnce) {
    ReachTitle();
    Record().chancePoint = 3;
    Enter();
    Tap("PlayButton");
    // The spin is already running, so this tap must start nothing. Were it taken as a new play, a
    // second life would go.
    Tap("PlayButton");  // a second tap while the heart spins
    EXPECT_EQ(Record().chancePoint, 3);
    EXPECT_TRUE(rs->animationFlag);
    // The spinning copy is named after the last heart shown, the third one with 3 lives.
    EXPECT_NE(Find("heart_3_copy"), nullptr);
    // The spin ends 0.3 s after the tap: then the life goes and "Stage" is requested.
    Frames(18);
    EXPECT_EQ(Record().chancePoint, 3);
    Frames(3);
    EXPECT_EQ(Record().chancePoint, 2);
    // Has to be read before WaitForScene, which returns only once the requested name is empty
    // again.
    EXPECT_EQ(SceneManager2::instance()->nextSceneName, "Stage");
    ASSERT_TRUE(WaitForScene("Stage"));
    // Loading the match must not take a second life.
    EXPECT_EQ(Record().chancePoint, 2);
}

TEST_F(RuleSettingTest, PlayWithoutLivesOpensTheBuyWindowOrDoesNothing) {
    ReachTitle();
    Record().chancePoint = 0;
    Enter();
    auto* window = engine::FindObjectOfType<BuyDiamondWindow>(true);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(rs->heartLabel1->text, "0");
    Tap("PlayButton");
    EXPECT_FALSE(rs->animationFlag);
    EXPECT_TRUE(window->window->openFlag());
    EXPECT_EQ(window->itemNo, 0);
    EXPECT_EQ(window->diamondText->text, "x10");
    // Far longer than the 0.3 s spin, so a delayed start of the match would show up here.
    Frames(60);
    EXPECT_EQ(ActiveScene(), "RuleSetting");

    // Buying the lives: ten jewels for five lives, saved at once; no drop plays here.
    Record().diamondPoint = 10;
    Tap(window->yesButton.get());
    EXPECT_EQ(Record().chancePoint, 5);
    EXPECT_EQ(Record().diamondPoint, 0);
    EXPECT_FALSE(Heart::BuyHeartAnimeFlag());
    EXPECT_EQ(Heart::HeartAnimeNum(), 0);
    Frames(1);
    EXPECT_EQ(rs->heartLabel1->text, "5");
    // A new run shows that the purchase reached storage by itself, unlike the rule settings, which
    // a restart loses.
    Restart();
    ReachTitle();
    EXPECT_EQ(Record().chancePoint, 5);

    // With the buy button inactive a tap on play does nothing.
    Record().chancePoint = 0;
    Enter();
    rs->lifePointBuyButton->gameObject()->SetActive(false);
    // The restart and the new visit replaced the scene, so the earlier window pointer must not be
    // used any more.
    window = engine::FindObjectOfType<BuyDiamondWindow>(true);
    Tap("PlayButton");
    EXPECT_FALSE(window->window->openFlag());
    EXPECT_FALSE(rs->animationFlag);
}

TEST_F(RuleSettingTest, BuyButtonOpensTheBuyWindowWhateverTheLives) {
    ReachTitle();
    Record().chancePoint = 5;
    Enter();
    auto* window = engine::FindObjectOfType<BuyDiamondWindow>(true);
    Tap("LifePointBuyButton");
    EXPECT_TRUE(window->window->openFlag());
    EXPECT_EQ(window->title->text, "LifePoint x5");  // a first run outside Japan
    // Too few jewels: nothing is taken, the window stays and its plus button opens the
    // shortage message.
    Record().diamondPoint = 9;
    // YES is tapped only after the window has finished opening. The test above gets the same delay
    // from its 60 frames.
    ASSERT_TRUE(Until(
        "the buy window to finish opening", [&] { return !window->window->InTransition(); }, 200));
    Tap(window->yesButton.get());
    EXPECT_EQ(Record().chancePoint, 5);
    EXPECT_EQ(Record().diamondPoint, 9);
    // The shortage message stays up until NO.
    Frames(40);
    EXPECT_TRUE(window->window->openFlag());
    MessageWindow* shortage = nullptr;
    // Several message windows exist at once, so the shortage one is picked out by its object name.
    for (MessageWindow* w : engine::FindObjectsOfType<MessageWindow>(true))
        if (w->gameObject()->name() == "JewelShortageWindow") shortage = w;
    ASSERT_NE(shortage, nullptr);
    EXPECT_TRUE(shortage->openFlag());
    EXPECT_EQ(shortage->text(), "Not enough Jewels");
}

TEST_F(RuleSettingTest, BackButtonLeadsToTitle) {
    ReachTitle();
    Enter();
    Tap("BackButton");
    EXPECT_TRUE(WaitForScene("Title"));
}

// ---- help texts -------------------------------------------------------------------------

uint64_t Fnv1a(const std::array<std::string, rule_help::kRuleHelpCount>& texts) {
    // The 64-bit FNV-1a start value; the multiplier below is its prime. The product wraps modulo
    // 2^64, which is well defined for unsigned types.
    uint64_t h = 0xcbf29ce484222325ULL;
    for (size_t i = 0; i < texts.size(); ++i) {
        // A separator goes before each text but the first, so the boundaries count too: "ab", "c"
        // and "a", "bc" give different hashes.
        std::string t = (i ? "\x1f" : "") + texts[i];
        // The bytes must be unsigned. A signed char above 0x7F, as in the Japanese texts, would be
        // sign-extended and alter the upper bits of the hash.
        for (unsigned char c : t) {
            h ^= c;
            h *= 0x100000001b3ULL;
        }
    }
    return h;
}

size_t CodePoints(const std::array<std::string, rule_help::kRuleHelpCount>& texts) {
    // Counts the UTF-8 bytes that do not have the form 10xxxxxx, which is one per character: 同 is
    // E5 90 8C, and only E5 is counted.
    size_t n = 0;
    for (const auto& t : texts)
        for (unsigned char c : t) n += (c & 0xC0) != 0x80;
    return n;
}

// Any edit to a help text, even a blank or a misspelling, changes the hash, and the expected
// numbers must then be updated with it. The character count tells a change of length from a
// replaced character.
TEST(RuleHelpTexts, AreTheGamesTextsToTheCharacter) {
    EXPECT_EQ(CodePoints(rule_help::Japanese()), 3267u);
    EXPECT_EQ(CodePoints(rule_help::English()), 7304u);
    // The grand millionaire is named by its title, 大富豪, as everywhere in the game.
    EXPECT_EQ(Fnv1a(rule_help::Japanese()), 0x940ee3b3b59277f0ULL);
    EXPECT_EQ(Fnv1a(rule_help::English()), 0x37535d377eb714f1ULL);
    // Literal samples of the last and the first text show a readable difference where a hash
    // cannot, and tie index 34 to the card exchange and index 0 to the revolution.
    EXPECT_EQ(
        rule_help::Japanese()[34],
        "同時：\n同時に交換する。\n\n貰ってから：\n先に貰ってから与えるカードを選ぶ\n\nOFF：\n"
        "カード交換を行いません。");
    EXPECT_EQ(rule_help::English()[0],
              "The ranking of the cards is reverse\n\nAny play of four of a kind causes a "
              "revolution, threes become the highest cards and twos are the lowest cards \n\n"
              "However, Joker remains the higest single card");
}

TEST_F(RuleSettingTest, HelpButtonShowsTheRulesTextInTheTextLanguage) {
    ReachTitle();
    // 0 selects the Japanese texts and 1 the English ones.
    engine::Prefs::SetInt("Setting_Language_Key", 0);
    Enter();
    auto* help = engine::FindObjectOfType<RuleHelpManager>(true);
    ASSERT_NE(help, nullptr);
    // Scrolls the panel away first, so that the zero offset below proves that asking for a text
    // resets the scroll position.
    help->panel->clipOffset = {0, -300};
    Tap("Rule_revolution/HelpButton");
    EXPECT_EQ(help->helpLabel->text, rule_help::Japanese()[0]);
    EXPECT_EQ(help->panel->clipOffset, (engine::Vector2{0, 0}));
    EXPECT_EQ(help->panel->transform()->localPosition(), (engine::Vector3{0, 41, -100}));
    EXPECT_TRUE(Until(
        "the help window to open", [&] { return help->GetComponent<MessageWindow>()->openFlag(); },
        200));

    // A change of language shows in the next text asked for, not in the one shown.
    engine::Prefs::SetInt("Setting_Language_Key", 1);
    Frames(1);
    EXPECT_EQ(help->helpLabel->text, rule_help::Japanese()[0]);
    help->LoadHelp("0");
    EXPECT_EQ(help->helpLabel->text, rule_help::English()[0]);
    help->LoadHelp("34");
    EXPECT_EQ(help->helpLabel->text, rule_help::English()[34]);
    // With 35 texts the last valid index is 34, so "35" is one past the end. A bad index keeps the
    // text shown before but still scrolls back to the top.
    for (const char* bad : {"35", "-1", "x", ""}) {
        help->panel->clipOffset = {0, -10};
        help->LoadHelp(bad);
        EXPECT_EQ(help->helpLabel->text, rule_help::English()[34]) << bad;
        EXPECT_EQ(help->panel->clipOffset, (engine::Vector2{0, 0})) << bad;
    }
    // Every rule row's help button asks for its own text.
    for (const auto& rule : Catalogue()) {
        // The path is built from the rule's field name, so a row object in the scene must be
        // called "Rule_" plus that name.
        Tap(std::string("Rule_") + rule.field + "/HelpButton");
        EXPECT_EQ(help->helpLabel->text, rule_help::English()[static_cast<size_t>(rule.helpIndex)]);
    }
}

}  // namespace
}  // namespace modestest
