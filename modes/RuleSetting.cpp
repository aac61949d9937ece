/*
 * Redraws the house-rule buttons, option selectors and category headings from the player record,
 * and starts a match by spending a life. Two static tables map each rule and heading to this
 * component's fields through member pointers, so a few generic refreshers serve the whole screen.
 * A button press goes through a named setter to SetRule, which writes the record and redraws that
 * rule. Update repeats the full redraw each frame, so the record stays the one source of what is
 * shown. The rule catalogue, the setter list and the rule table share one index and must keep the
 * same order.
 */
#include "modes/RuleSetting.h"

#include <algorithm>

#include "modes/LivesCounter.h"
#include "shell/MainManager.h"
#include "shop/BuyDiamondButton.h"
#include "shop/Heart.h"
#include "shop/PlayerRecord.h"
#include "ui/ShellLink.h"

using house_rules::Category;
using RS = RuleSetting;

namespace {

// Positions in the rule catalogue and in the layout table; inserting a rule before either one
// shifts them.
constexpr int kSwitchingSeats = 30;
constexpr int kCardExchange = 34;
// A stored value of rule 30, not an index.
constexpr int kRandomSeats = 3;

RS::RuleWidgets Pair(RS::Sprite RS::*on, RS::Sprite RS::*off, const char* onName,
                     const char* offName) {
    RS::RuleWidgets w;
    w.on = on;
    w.off = off;
    w.onName = onName;
    w.offName = offName;
    return w;
}

// Leaves on and off null, so IsPair is false and RefreshRule takes the selector path.
RS::RuleWidgets Selector(RS::Label RS::*select, const char* selectName,
                         std::vector<RS::OptionWidgets> options) {
    RS::RuleWidgets w;
    w.select = select;
    w.selectName = selectName;
    w.options = std::move(options);
    return w;
}

// Each field is named once and yields both its member pointer and its spelling as text: expelOn
// gives &RS::expelOn and "expelOn". Renaming a field therefore also changes the name in the table.
#define DAIFUGO_PAIR(on, off) Pair(&RS::on, &RS::off, #on, #off)
#define DAIFUGO_OPTION(value, button, label)            \
    RS::OptionWidgets {                                 \
        value, &RS::button, &RS::label, #button, #label \
    }

// Entry n describes the rule with help index n, so the order must follow DAIFUGO_RULE_SETTERS: the
// expel pair is the 22nd entry and has index 21. If two entries were swapped, RefreshRule would
// read one rule's value and paint it on the other rule's widgets.
std::vector<RS::RuleWidgets> BuildRuleLayout() {
    // Option values are matched by number, not by place in the list. They need not start at 0 or
    // rise: sequenceNumSelectLabel offers 2 and 3, and theRankOfSequenceSelectLabel lists 1 before
    // 0.
    return {
        DAIFUGO_PAIR(revolutionOn, revolutionOff),
        DAIFUGO_PAIR(sequenceRevolutionOn, saequenceRevolutionOff),
        Selector(&RS::counterRevolutionselectLabel, "counterRevolutionselectLabel",
                 {DAIFUGO_OPTION(0, counterRevolutionoffButton, counterRevolutionoffLabel),
                  DAIFUGO_OPTION(1, delayButton, delayLabel),
                  DAIFUGO_OPTION(2, immediatelyButton, immediatelyLabel),
                  DAIFUGO_OPTION(3, whatEverButton, whatEverLabel)}),
        DAIFUGO_PAIR(inclusionOfJokerOn, inclusionOfJokerOff),
        DAIFUGO_PAIR(revolutionAnnouncementOn, revolutionAnnouncementOff),
        DAIFUGO_PAIR(sequenceOn, sequenceOff),
        Selector(&RS::sequenceNumSelectLabel, "sequenceNumSelectLabel",
                 {DAIFUGO_OPTION(2, twoCardButton, twoCardLabel),
                  DAIFUGO_OPTION(3, threeCardButton, threeCardLabel)}),
        Selector(&RS::theRankOfSequenceSelectLabel, "theRankOfSequenceSelectLabel",
                 {DAIFUGO_OPTION(1, overlapButton, overlapLabel),
                  DAIFUGO_OPTION(0, noOverlapButton, noOverlapLabel)}),
        DAIFUGO_PAIR(suitLockRuleOn, suitLockRuleOff),
        DAIFUGO_PAIR(numberLockRuleOn, numberLockRuleOff),
        DAIFUGO_PAIR(intenseLockRuleOn, intenseLockRuleOff),
        Selector(&RS::pluralSuitLockSelectLabel, "pluralSuitLockSelectLabel",
                 {DAIFUGO_OPTION(0, pluralSuitLockOffSprite, pluralSuitLockOffLabel),
                  DAIFUGO_OPTION(1, singleButton, singleLabel),
                  DAIFUGO_OPTION(2, puralLockButton, puralLockLabel)}),
        Selector(
            &RS::lockFrequenceSelectLabel, "lockFrequenceSelectLabel",
            {DAIFUGO_OPTION(1, onceButton, onceLabel), DAIFUGO_OPTION(2, twiceButton, twiceLabel)}),
        DAIFUGO_PAIR(eightEndersOn, eightEndersOff),
        DAIFUGO_PAIR(stopOfFoursOn, stopOfFoursOff),
        DAIFUGO_PAIR(jackBackOn, jackBackOff),
        DAIFUGO_PAIR(reinforcementOfJackBackOn, reinforcementOfJackBackOff),
        Selector(&RS::goOutWithTwoSelectLabel, "goOutWithTwoSelectLabel",
                 {DAIFUGO_OPTION(0, goOutWithTwoOffButton, goOutWithTwoOffLabel),
                  DAIFUGO_OPTION(1, goOutWithTwoEasyButton, goOutWithTwoEasyLabel),
                  DAIFUGO_OPTION(2, goOutWithTwoHarshButton, goOutWithTwoHarshLabel)}),
        DAIFUGO_PAIR(goOutWithEightOn, goOutWithEightOff),
        Selector(&RS::goOutWithJokerSelectLabel, "goOutWithJokerSelectLabel",
                 {DAIFUGO_OPTION(0, goOutWithJokerOffButton, goOutWithJokerOffLabel),
                  DAIFUGO_OPTION(1, goOutWithJokerEasyButton, goOutWithJokerEasyLabel),
                  DAIFUGO_OPTION(2, goOutWithJokerHarshButton, goOutWithJokerHarshLabel)}),
        Selector(
            &RS::goOutWithThreeOfSpadesSelectLabel, "goOutWithThreeOfSpadesSelectLabel",
            {DAIFUGO_OPTION(0, goOutWithThreeOfSpadesOffButton, goOutWithThreeOfSpadesOffLabel),
             DAIFUGO_OPTION(1, goOutWithThreeOfSpadesEasyButton, goOutWithThreeOfSpadesEasyLabel),
             DAIFUGO_OPTION(2, goOutWithThreeOfSpadesHarshButton,
                            goOutWithThreeOfSpadesHarshLabel)}),
        DAIFUGO_PAIR(expelOn, expelOff),
        DAIFUGO_PAIR(reverseTitlesOn, reverseTitlesOff),
        Selector(&RS::initTheNumberOfJokersSelectLabel, "initTheNumberOfJokersSelectLabel",
                 {DAIFUGO_OPTION(0, zeroJokerButton, zeroJokerLabel),
                  DAIFUGO_OPTION(1, oneJokerButton, oneJokerLabel),
                  DAIFUGO_OPTION(2, twoJokerButton, twoJokerLabel)}),
        DAIFUGO_PAIR(threeOfSpadeRuleOn, threeOfSpadeRuleOff),
        DAIFUGO_PAIR(passOfSevensOn, passOfSevensOff),
        DAIFUGO_PAIR(sevensNumberOfSheetsOn, sevensNumberOfSheetsOff),
        DAIFUGO_PAIR(discardForTensOn, discardForTensOff),
        DAIFUGO_PAIR(tensNumberOfSheetsOn, tensNumberOfSheetsOff),
        Selector(&RS::startTargetSelectLabel, "startTargetSelectLabel",
                 {DAIFUGO_OPTION(0, threeOfDiamondsButton, threeOfDiamondsLabel),
                  DAIFUGO_OPTION(1, threeOfHeartsButton, threeOfHeartsLabel),
                  DAIFUGO_OPTION(2, threeOfSpadesButton, threeOfSpadesLabel),
                  DAIFUGO_OPTION(3, threeOfClubsButton, threeOfClubsLabel),
                  DAIFUGO_OPTION(4, extremeNeedyButton, extremeNeedyLabel)}),
        Selector(&RS::SwitchingSeatsSelectLabel, "SwitchingSeatsSelectLabel",
                 {DAIFUGO_OPTION(0, offButton, offLabel),
                  DAIFUGO_OPTION(1, fromTheGrandMillionaireButton, fromTheGrandMillionaireLabel),
                  DAIFUGO_OPTION(2, fromTheExtremeNeedyButton, fromTheExtremeNeedyLabel),
                  DAIFUGO_OPTION(kRandomSeats, randomButton, randomLabel)}),
        DAIFUGO_PAIR(blindCardOn, blindCardOff),
        DAIFUGO_PAIR(lastCardEndRoundOn, lastCardEndRoundOff),
        DAIFUGO_PAIR(settingPassesOn, settingPassesOff),
        Selector(&RS::cardExchangeSelectLabel, "cardExchangeSelectLabel",
                 {DAIFUGO_OPTION(0, cardExchangeOffSprite, cardExchangeOffLabel),
                  DAIFUGO_OPTION(1, afterGettingButton, afterGettingLabel),
                  DAIFUGO_OPTION(2, atTheSameTimeButton, atTheSameTimeLabel)}),
    };
}

#undef DAIFUGO_PAIR
#undef DAIFUGO_OPTION

// Stringizing the variadic part would give one joined string instead of one per label, so
// labelNames starts empty and BuildHeadingLayout fills it.
#define DAIFUGO_HEADING(category, sprite, ...)                      \
    RS::HeadingWidgets {                                            \
        Category::category, &RS::sprite, {__VA_ARGS__}, #sprite, {} \
    }

std::vector<RS::HeadingWidgets> BuildHeadingLayout() {
    std::vector<RS::HeadingWidgets> h{
        DAIFUGO_HEADING(Revolution, revolutionSprite, &RS::revolutionLabel),
        DAIFUGO_HEADING(Sequence, sequenceSprite, &RS::sequenceLabel),
        DAIFUGO_HEADING(Locks, suitLockRuleSprite, &RS::suitLockRuleLabel),
        DAIFUGO_HEADING(EightEnders, eightEndersSprite, &RS::eightEndersLabel1,
                        &RS::eightEndersLabel2),
        DAIFUGO_HEADING(ForbiddenLastCard, forbiddenLastCardSprite, &RS::forbiddenLastCardLabel),
        DAIFUGO_HEADING(Expel, ecpelSprite, &RS::ecpelLabel),
        DAIFUGO_HEADING(Joker, jokerSprite, &RS::jokerLabel),
        DAIFUGO_HEADING(PassOfSeven, passOfSevenSprite, &RS::passOfSevenLabel),
        DAIFUGO_HEADING(DiscardForTens, discardForTensSprite, &RS::discardForTensLabel),
        DAIFUGO_HEADING(Gameprogress, gameprogressSprite, &RS::gameprogressLabel),
    };
    // Row i belongs to heading i above, so both lists need the same order and length. The loop
    // below runs to h.size() and would read past this table if a heading were added without a row.
    // A nullptr marks an unused second place.
    const char* labelNames[][2] = {
        {"revolutionLabel", nullptr},
        {"sequenceLabel", nullptr},
        {"suitLockRuleLabel", nullptr},
        {"eightEndersLabel1", "eightEndersLabel2"},
        {"forbiddenLastCardLabel", nullptr},
        {"ecpelLabel", nullptr},
        {"jokerLabel", nullptr},
        {"passOfSevenLabel", nullptr},
        {"discardForTensLabel", nullptr},
        {"gameprogressLabel", nullptr},
    };
    for (size_t i = 0; i < h.size(); ++i)
        for (const char* n : labelNames[i])
            if (n) h[i].labelNames.push_back(n);
    return h;
}

#undef DAIFUGO_HEADING

// The rule refreshers of the frame step, in the alphabetical order of their names; the
// card exchange is refreshed last, apart.
const std::vector<int>& FrameRefreshOrder() {
    // The list is built and sorted on the first call, and later frames reuse it.
    static const std::vector<int> order = [] {
        std::vector<int> o;
        for (const auto& r : house_rules::Catalogue())
            if (r.helpIndex != kCardExchange) o.push_back(r.helpIndex);
        // The indices serve as subscripts here, so a rule's helpIndex must equal its position in
        // the catalogue. Wrapping the names in std::string makes the comparison go by their
        // characters.
        std::sort(o.begin(), o.end(), [](int a, int b) {
            return std::string(house_rules::Catalogue()[static_cast<size_t>(a)].setter) <
                   std::string(house_rules::Catalogue()[static_cast<size_t>(b)].setter);
        });
        return o;
    }();
    return order;
}

// Merges two kinds of absence into one null result: a member pointer the layout leaves unset, and
// a reference with no widget behind it. Callers need only one test before they write.
template <class W>
W* Get(RS* self, engine::Ref<W> RS::*member) {
    return member ? (self->*member).get() : nullptr;
}

}  // namespace

// Built on first use and shared by all instances. It holds member pointers, not widgets, so it
// fits any RuleSetting it is applied to.
const std::vector<RS::RuleWidgets>& RuleSetting::RuleLayout() {
    static const std::vector<RuleWidgets> layout = BuildRuleLayout();
    return layout;
}

// RefreshHeading searches this table by category, so unlike the rule table it is not indexed by a
// number.
const std::vector<RS::HeadingWidgets>& RuleSetting::HeadingLayout() {
    static const std::vector<HeadingWidgets> layout = BuildHeadingLayout();
    return layout;
}

RuleSetting::RuleSetting() {
// One list entry gives two messages: X(Expel, 21) registers "Expel", which takes the button's
// text, and "InitExpel", which only redraws. The index is not needed here because the methods
// already carry it.
#define DAIFUGO_REGISTER(Name, index)   \
    Message(#Name, &RuleSetting::Name); \
    Message("Init" #Name, &RuleSetting::Init##Name);
    DAIFUGO_RULE_SETTERS(DAIFUGO_REGISTER)
#undef DAIFUGO_REGISTER
    Message("InitRevolutionSprite", &RuleSetting::InitRevolutionSprite);
    Message("InitSequenceSprite", &RuleSetting::InitSequenceSprite);
    Message("InitSuitLockRuleSprite", &RuleSetting::InitSuitLockRuleSprite);
    Message("InitEightEndersSprite", &RuleSetting::InitEightEndersSprite);
    Message("InitForbiddenLastCardSprite", &RuleSetting::InitForbiddenLastCardSprite);
    Message("InitEcpelSprite", &RuleSetting::InitEcpelSprite);
    Message("InitJokerSprite", &RuleSetting::InitJokerSprite);
    Message("InitPassOfSevenSprite", &RuleSetting::InitPassOfSevenSprite);
    Message("InitDiscardForTensSprite", &RuleSetting::InitDiscardForTensSprite);
    Message("InitGameprogressSprite", &RuleSetting::InitGameprogressSprite);
    Message("Play", &RuleSetting::Play);
    // Play hands this name to the heart widget as a string, so the two spellings must stay equal.
    Message("PlayStage", &RuleSetting::PlayStage);
    Message("OpenLifePointBuyWindow", &RuleSetting::OpenLifePointBuyWindow);
    Message("UpdateLife", &RuleSetting::UpdateLife);
    Message("UpdateDiamond", &RuleSetting::UpdateDiamond);
}

void RuleSetting::Awake() {
    // The random seat change is not offered from a stored record: it starts off.
    if (SaveData::Data* d = PlayerRecord())
        if (d->switchingSeats == kRandomSeats) d->switchingSeats = 0;
}

// Redraws everything without tracking changes, so a record field changed elsewhere shows up on the
// next frame.
void RuleSetting::Update() {
    // Comes before the refreshers because they copy option label texts into the selection labels
    // and so read what this call leaves there.
    if (MainManager* m = MainManager::instance()) m->AllSpriteTranslationInit();
    for (int index : FrameRefreshOrder()) RefreshRule(index);
    // The categories are listed by hand and match the heading table. A new one must be added here
    // too, or its heading is not repainted each frame.
    for (Category c :
         {Category::Gameprogress, Category::DiscardForTens, Category::PassOfSeven, Category::Joker,
          Category::Expel, Category::ForbiddenLastCard, Category::Locks, Category::Sequence,
          Category::Revolution, Category::EightEnders})
        RefreshHeading(c);
    // For this index RefreshRule also updates the life and diamond counters, so they are brought
    // up to date once per pass, at its end.
    RefreshRule(kCardExchange);
}

// Shared body of all the setters. If there is no record, or house_rules::Set returns false for the
// text, no widget is touched. The index is used unchecked and must lie between 0 and 34.
void RuleSetting::SetRule(int index, const std::string& str) {
    SaveData::Data* d = PlayerRecord();
    if (!d) return;
    const house_rules::Rule& rule = house_rules::Catalogue()[static_cast<size_t>(index)];
    if (!house_rules::Set(*d, rule, str)) return;
    RefreshRule(index);
    // Without this flag a heading still follows the record, but only at the next Update.
    if (rule.refreshesHeading) RefreshHeading(rule.category);
}

// Reads the stored value and picks one of three ways to draw it. Index 21 is a pair, so any
// non-zero value counts as on. Index 30 goes to RefreshRandomSeats with value 3 and to
// RefreshSelector with value 1.
void RuleSetting::RefreshRule(int index) {
    const SaveData::Data* d = PlayerRecord();
    if (d) {
        const house_rules::Rule& rule = house_rules::Catalogue()[static_cast<size_t>(index)];
        const RuleWidgets& w = RuleLayout()[static_cast<size_t>(index)];
        int value = house_rules::Get(*d, rule);
        if (w.IsPair()) {
            RefreshPair(w, value != 0);
        } else if (index == kSwitchingSeats && value == kRandomSeats) {
            RefreshRandomSeats(w);
        } else {
            RefreshSelector(w, value);
        }
    }
    // Stands outside the record check, so the counters are updated even when there is no player
    // record.
    if (index == kCardExchange) {
        UpdateLife();
        UpdateDiamond();
    }
}

// The two buttons get opposite looks: true gives bt_on_1 and bt_off_2, false gives bt_on_2 and
// bt_off_1. Each is written on its own, so a missing one does not stop the other.
void RuleSetting::RefreshPair(const RuleWidgets& w, bool value) {
    if (engine::UISprite* on = Get(this, w.on)) on->spriteName = value ? On_on : On_off;
    if (engine::UISprite* off = Get(this, w.off)) off->spriteName = value ? Off_off : Off_on;
}

// Writes the plain look as well as the chosen one, which is what clears the mark from an option
// that was chosen before.
void RuleSetting::StyleOption(const OptionWidgets& o, bool chosen) {
    if (engine::UISprite* b = Get(this, o.button))
        b->spriteName = chosen ? SelectSpriteName : SpriteName;
    if (engine::UILabel* l = Get(this, o.label)) {
        l->color = chosen ? SelectTextColor : TextColor;
        l->effectColor = chosen ? SelectOutlineColor : OutlineColor;
    }
}

// With value 3 in the sequenceNumSelectLabel rule, the selection label takes the text of
// threeCardLabel, threeCardButton gets the chosen frame and twoCardButton the plain one.
void RuleSetting::RefreshSelector(const RuleWidgets& w, int value) {
    // The random seat change is no option of its own here; it is drawn apart.
    auto shown = [&](const OptionWidgets& o) {
        return !(w.select == &RS::SwitchingSeatsSelectLabel && o.value == kRandomSeats);
    };
    // Points into the static layout, so the loop below can recognise the chosen option by address
    // and marks exactly one, even if two options shared a value.
    const OptionWidgets* chosen = nullptr;
    for (const OptionWidgets& o : w.options)
        if (shown(o) && o.value == value) chosen = &o;
    if (!chosen) return;  // a value the rule does not list leaves the selector as it was
    engine::UILabel* select = Get(this, w.select);
    engine::UILabel* chosenLabel = Get(this, chosen->label);
    // The caption is copied from the option's widget, so it matches whatever wording that label
    // shows at the moment. Options are styled even when either label is missing.
    if (select && chosenLabel) select->text = chosenLabel->text;
    for (const OptionWidgets& o : w.options)
        if (shown(o)) StyleOption(o, &o == chosen);
}

// Reached only for index 30 with value 3. The other three options turn plain. The random button's
// own sprite and colours are written neither here nor in RefreshSelector.
void RuleSetting::RefreshRandomSeats(const RuleWidgets& w) {
    engine::UILabel* select = Get(this, w.select);
    if (select && randomLabel) select->text = randomLabel->text;
    for (const OptionWidgets& o : w.options)
        if (o.value != kRandomSeats) StyleOption(o, false);
}

// The lit state is worked out for the whole category from the record, not from the one rule that
// was just changed.
void RuleSetting::RefreshHeading(Category c) {
    const SaveData::Data* d = PlayerRecord();
    if (!d) return;
    bool lit = house_rules::CategoryHighlighted(*d, c);
    for (const HeadingWidgets& h : HeadingLayout()) {
        if (h.category != c) continue;
        if (engine::UISprite* s = Get(this, h.sprite))
            s->color = lit ? contentsSelectColor : contentsColor;
        // A heading can have more than one label, as EightEnders does, and all of them must change
        // colour together.
        for (Label RS::*member : h.labels) {
            if (engine::UILabel* l = Get(this, member)) {
                l->color = lit ? contentsSelectTextColor : contentsTextColor;
                l->effectColor = lit ? contentsSelectOutlineColor : contentsOutlineColor;
            }
        }
    }
}

void RuleSetting::UpdateLife() {
    lives_counter::UpdateLife({heartLabel1.get(), heartLabel2.get(), heartLabel3.get()},
                              {timerLabel1.get(), timerLabel2.get(), timerLabel3.get()});
}

void RuleSetting::UpdateDiamond() {
    lives_counter::UpdateDiamond({diamondLabel1.get(), diamondLabel2.get(), diamondLabel3.get()});
}

// With chancePoint at 1, the first press sets animationFlag and a second press during the
// animation returns at once, so the life is spent only once. With chancePoint at 0 the flag stays
// false, so the player can press again after buying lives.
void RuleSetting::Play() {
    if (animationFlag) return;
    SaveData::Data* d = PlayerRecord();
    if (d && d->chancePoint > 0) {
        animationFlag = true;
        // No life is taken here. PlayStage does that, reached by its message name through the
        // heart widget or called directly when there is none.
        if (Heart* h = heart.get()) {
            h->PlayParticle(gameObject(), "PlayStage");
        } else {
            PlayStage();
        }
        return;
    }
    BuyDiamondButton* buy = lifePointBuyButton.get();
    // If the buy button is missing or inactive in the scene, a press without lives does nothing.
    if (buy && buy->gameObject()->activeInHierarchy()) buy->OpenBuyWindow();
}

// Does not check the balance itself: Play has already required chancePoint above 0, and any other
// sender of this message must do the same. The subtraction comes first, so the record holds the
// lower count when the scene change is requested. Without a record the scene is still loaded.
void RuleSetting::PlayStage() {
    if (SaveData::Data* d = PlayerRecord()) d->chancePoint -= 1;
    ShellLink::LoadScene("Stage");
}

// Unlike Play, this opens the window whatever the life count is and without asking whether the
// button is active.
void RuleSetting::OpenLifePointBuyWindow() {
    if (BuyDiamondButton* buy = lifePointBuyButton.get()) buy->OpenBuyWindow();
}
