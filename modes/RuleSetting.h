/*
 * Declares the screen as one component with a named field per widget, plus tables of member
 * pointers that let shared code reach those fields by rule index. The rule list macro generates
 * both the setters declared here and their message registration, so a rule's method name and index
 * are stated once. Setter, refresher and layout entry of a rule all meet at that index. The public
 * part holds the widgets and the message targets, while the private refreshers do the drawing.
 */
#pragma once
// The rule-settings screen: keeps the house-rule widgets in step with the player record every
// frame, hands the rule buttons to the setters (each writes one field of the record in memory)
// and starts a free match with one life through the lives widget's spend-a-life animation.
// The screen never saves the record.
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <string>
#include <vector>

#include "modes/HouseRules.h"

// The setters of the house rules with their help index, in screen order.
#define DAIFUGO_RULE_SETTERS(X)    \
    X(Revolution, 0)               \
    X(SequenceRevolution, 1)       \
    X(CounterRevolution, 2)        \
    X(InclusionOfJoker, 3)         \
    X(RevolutionAnnouncement, 4)   \
    X(Sequence, 5)                 \
    X(NumberOfSequence, 6)         \
    X(TheRankOfSequence, 7)        \
    X(SuitLockRule, 8)             \
    X(NumberLockRule, 9)           \
    X(IntenseLockRule, 10)         \
    X(PluralSuitLockRule, 11)      \
    X(LockFrequence, 12)           \
    X(EightEnders, 13)             \
    X(StopOfFours, 14)             \
    X(JackBack, 15)                \
    X(ReinforcementOfJackBack, 16) \
    X(GoOutWithTwo, 17)            \
    X(GoOutWithEight, 18)          \
    X(GoOutWithJoker, 19)          \
    X(GoOutWithThreeOfSpades, 20)  \
    X(Expel, 21)                   \
    X(ReverseTitles, 22)           \
    X(TheNumberOfJokers, 23)       \
    X(ThreeOfSpadeRule, 24)        \
    X(PassOfSevens, 25)            \
    X(SevensNumberOfSheets, 26)    \
    X(DiscardForTens, 27)          \
    X(TensNumberOfSheets, 28)      \
    X(StartTarget, 29)             \
    X(SwitchingSeats, 30)          \
    X(BlindCard, 31)               \
    X(LastCardEndRound, 32)        \
    X(SettingPasses, 33)           \
    X(CardExchange, 34)

// Forward declarations suffice for the Ref members below. Code that calls into these widgets needs
// their full headers, as the .cpp includes them.
class Heart;
class BuyDiamondButton;

class RuleSetting : public engine::Component {
public:
    using Sprite = engine::Ref<engine::UISprite>;
    using Label = engine::Ref<engine::UILabel>;

    // ---- sprite names ----
    static constexpr const char* On_on = "bt_on_1";
    // The first word names the button and the second tells whether it is the current choice, so a
    // rule that is on shows On_on beside Off_off.
    static constexpr const char* On_off = "bt_on_2";
    static constexpr const char* Off_on = "bt_off_1";
    static constexpr const char* Off_off = "bt_off_2";
    static constexpr const char* SpriteName = "frame_1";
    // Marks the chosen option of a selector, while the other options that are restyled get
    // SpriteName.
    static constexpr const char* SelectSpriteName = "frame_1_on";

    // ---- colours (scene values) ----
    engine::Color TextColor, OutlineColor, SelectTextColor, SelectOutlineColor;
    // The contents colours paint the category headings; the four colours above paint the selector
    // options.
    engine::Color contentsColor, contentsTextColor, contentsOutlineColor;
    engine::Color contentsSelectColor, contentsSelectTextColor, contentsSelectOutlineColor;

    // ---- category headings ----
    Sprite revolutionSprite, sequenceSprite, suitLockRuleSprite, eightEndersSprite,
        forbiddenLastCardSprite, ecpelSprite, jokerSprite, passOfSevenSprite, discardForTensSprite,
        gameprogressSprite;
    Label revolutionLabel, sequenceLabel, suitLockRuleLabel, eightEndersLabel1, eightEndersLabel2,
        forbiddenLastCardLabel, ecpelLabel, jokerLabel, passOfSevenLabel, discardForTensLabel,
        gameprogressLabel;

    // ---- on/off pairs ----
    Sprite revolutionOn, revolutionOff;
    // Field spellings double as the names in the layout tables, so changing one here, even a
    // single letter, changes the name given to the scene builder.
    Sprite sequenceRevolutionOn, saequenceRevolutionOff;
    Sprite inclusionOfJokerOn, inclusionOfJokerOff;
    Sprite revolutionAnnouncementOn, revolutionAnnouncementOff;
    Sprite sequenceOn, sequenceOff;
    Sprite suitLockRuleOn, suitLockRuleOff;
    Sprite numberLockRuleOn, numberLockRuleOff;
    Sprite intenseLockRuleOn, intenseLockRuleOff;
    Sprite eightEndersOn, eightEndersOff;
    Sprite stopOfFoursOn, stopOfFoursOff;
    Sprite jackBackOn, jackBackOff;
    Sprite reinforcementOfJackBackOn, reinforcementOfJackBackOff;
    Sprite goOutWithEightOn, goOutWithEightOff;
    Sprite expelOn, expelOff;
    Sprite reverseTitlesOn, reverseTitlesOff;
    Sprite threeOfSpadeRuleOn, threeOfSpadeRuleOff;
    Sprite passOfSevensOn, passOfSevensOff;
    Sprite sevensNumberOfSheetsOn, sevensNumberOfSheetsOff;
    Sprite discardForTensOn, discardForTensOff;
    Sprite tensNumberOfSheetsOn, tensNumberOfSheetsOff;
    Sprite blindCardOn, blindCardOff;
    Sprite lastCardEndRoundOn, lastCardEndRoundOff;
    Sprite settingPassesOn, settingPassesOff;

    // ---- option selectors: selection label, then per value a button and a label ----
    Label counterRevolutionselectLabel;
    // Button, label and stored value are tied together in BuildRuleLayout, not by their position
    // here. For this rule they run from 0 for counterRevolutionoff to 3 for whatEver.
    Sprite counterRevolutionoffButton, delayButton, immediatelyButton, whatEverButton;
    Label counterRevolutionoffLabel, delayLabel, immediatelyLabel, whatEverLabel;
    Label sequenceNumSelectLabel;
    // The stored values are 2 and 3, not 0 and 1.
    Sprite twoCardButton, threeCardButton;
    Label twoCardLabel, threeCardLabel;
    Label theRankOfSequenceSelectLabel;
    // The stored value is 1 for overlap and 0 for noOverlap, the reverse of what the order
    // suggests.
    Sprite overlapButton, noOverlapButton;
    Label overlapLabel, noOverlapLabel;
    Label pluralSuitLockSelectLabel;
    Sprite pluralSuitLockOffSprite, singleButton, puralLockButton;
    Label pluralSuitLockOffLabel, singleLabel, puralLockLabel;
    Label lockFrequenceSelectLabel;
    // The stored values are 1 and 2. No option stands for 0, so a record holding 0 would leave
    // this selector unchanged.
    Sprite onceButton, twiceButton;
    Label onceLabel, twiceLabel;
    Label goOutWithTwoSelectLabel;
    // Off, easy and harsh are stored as 0, 1 and 2, and the goOutWithJoker and
    // goOutWithThreeOfSpades selectors use the same scale.
    Sprite goOutWithTwoOffButton, goOutWithTwoEasyButton, goOutWithTwoHarshButton;
    Label goOutWithTwoOffLabel, goOutWithTwoEasyLabel, goOutWithTwoHarshLabel;
    Label goOutWithJokerSelectLabel;
    Sprite goOutWithJokerOffButton, goOutWithJokerEasyButton, goOutWithJokerHarshButton;
    Label goOutWithJokerOffLabel, goOutWithJokerEasyLabel, goOutWithJokerHarshLabel;
    Label goOutWithThreeOfSpadesSelectLabel;
    Sprite goOutWithThreeOfSpadesOffButton, goOutWithThreeOfSpadesEasyButton,
        goOutWithThreeOfSpadesHarshButton;
    Label goOutWithThreeOfSpadesOffLabel, goOutWithThreeOfSpadesEasyLabel,
        goOutWithThreeOfSpadesHarshLabel;
    Label initTheNumberOfJokersSelectLabel;
    // The stored value is the number in the name: 0, 1 or 2.
    Sprite zeroJokerButton, oneJokerButton, twoJokerButton;
    Label zeroJokerLabel, oneJokerLabel, twoJokerLabel;
    Label startTargetSelectLabel;
    // Stored as 0 to 4 in this order: diamonds 0, hearts 1, spades 2, clubs 3 and extremeNeedy 4.
    Sprite threeOfDiamondsButton, threeOfHeartsButton, threeOfSpadesButton, threeOfClubsButton,
        extremeNeedyButton;
    Label threeOfDiamondsLabel, threeOfHeartsLabel, threeOfSpadesLabel, threeOfClubsLabel,
        extremeNeedyLabel;
    Label SwitchingSeatsSelectLabel;
    // The stored values run from 0 to 3 in this order. The last, random, is turned back to 0 by
    // Awake and drawn by a refresher of its own.
    Sprite offButton, fromTheGrandMillionaireButton, fromTheExtremeNeedyButton, randomButton;
    Label offLabel, fromTheGrandMillionaireLabel, fromTheExtremeNeedyLabel, randomLabel;
    Label cardExchangeSelectLabel;
    Sprite cardExchangeOffSprite, afterGettingButton, atTheSameTimeButton;
    Label cardExchangeOffLabel, afterGettingLabel, atTheSameTimeLabel;

    // ---- counters, lives widget, buy button ----
    Label timerLabel1, timerLabel2, timerLabel3;
    Label heartLabel1, heartLabel2, heartLabel3;
    Label diamondLabel1, diamondLabel2, diamondLabel3;
    engine::Ref<Heart> heart;
    engine::Ref<BuyDiamondButton> lifePointBuyButton;
    // Set by Play once a start is accepted and not cleared anywhere in this class, so further
    // presses are ignored while the match is being started.
    bool animationFlag = false;

    // ---- how the widgets of each rule and heading are laid out (for the scene builder) ----
    struct OptionWidgets {
        // The number the record holds when this option is in force.
        int value;
        // A pointer to member names a field without naming an object. Applied to a given screen it
        // yields that screen's widget, which is why one static table can serve every instance.
        Sprite RuleSetting::*button;
        Label RuleSetting::*label;
        const char* buttonName;
        const char* labelName;
    };
    // Exactly one half is filled: Pair sets the on and off members, Selector sets select and the
    // options, and the other half keeps its null or empty defaults.
    struct RuleWidgets {
        // An on/off pair, or a selector with a selection label and options.
        Sprite RuleSetting::*on = nullptr;
        Sprite RuleSetting::*off = nullptr;
        const char* onName = nullptr;
        const char* offName = nullptr;
        Label RuleSetting::*select = nullptr;
        const char* selectName = nullptr;
        std::vector<OptionWidgets> options;
        // The on pointer alone decides. A selector entry must leave it null, or RefreshRule would
        // treat it as a pair and never draw its options.
        bool IsPair() const { return on != nullptr; }
    };
    struct HeadingWidgets {
        house_rules::Category category;
        Sprite RuleSetting::*sprite;
        std::vector<Label RuleSetting::*> labels;
        const char* spriteName;
        // Runs parallel to labels: entry i is the field name of labels[i].
        std::vector<const char*> labelNames;
    };
    // Indexed by help index; the random seat change's button and label are the last option
    // of switchingSeats.
    static const std::vector<RuleWidgets>& RuleLayout();
    static const std::vector<HeadingWidgets>& HeadingLayout();

    RuleSetting();

    // ---- the setters, one per rule; each takes the button's text ----
#define DAIFUGO_RULE_SETTER(Name, index) \
    void Name(const std::string& str) {  \
        SetRule(index, str);             \
    }                                    \
    void Init##Name() {                  \
        RefreshRule(index);              \
    }
    // Expands to two public methods per rule: Expel(str) calls SetRule(21, str) and InitExpel()
    // calls RefreshRule(21). A new rule needs an entry in the list, one at the same position in
    // RuleLayout and one in the catalogue.
    DAIFUGO_RULE_SETTERS(DAIFUGO_RULE_SETTER)
#undef DAIFUGO_RULE_SETTER

    // ---- heading refreshers ----
    void InitRevolutionSprite() {
        RefreshHeading(house_rules::Category::Revolution);
    }
    // Repaints only the heading. InitSequence, which comes from the macro, repaints the on/off
    // pair of rule 5 instead.
    void InitSequenceSprite() {
        RefreshHeading(house_rules::Category::Sequence);
    }
    // The suitLockRule heading shows the state of the whole Locks category, not of the suit lock
    // rule alone.
    void InitSuitLockRuleSprite() {
        RefreshHeading(house_rules::Category::Locks);
    }
    void InitEightEndersSprite() {
        RefreshHeading(house_rules::Category::EightEnders);
    }
    void InitForbiddenLastCardSprite() {
        RefreshHeading(house_rules::Category::ForbiddenLastCard);
    }
    void InitEcpelSprite() {
        RefreshHeading(house_rules::Category::Expel);
    }
    void InitJokerSprite() {
        RefreshHeading(house_rules::Category::Joker);
    }
    void InitPassOfSevenSprite() {
        RefreshHeading(house_rules::Category::PassOfSeven);
    }
    void InitDiscardForTensSprite() {
        RefreshHeading(house_rules::Category::DiscardForTens);
    }
    void InitGameprogressSprite() {
        RefreshHeading(house_rules::Category::Gameprogress);
    }

    // ---- play, counters ----
    void Play();
    // Takes one life and loads the match scene. It is public and registered as a message so that
    // it can be reached by name when the heart animation has been used.
    void PlayStage();
    void OpenLifePointBuyWindow();
    void UpdateLife();
    void UpdateDiamond();

    // Must run before the first Update, so that a stored random seat choice is already 0 when the
    // selector is first drawn.
    void Awake() override;
    void Update() override;

private:
    // Writes the record first and redraws afterwards, since the refreshers read their value back
    // from the record and not from str.
    void SetRule(int index, const std::string& str);
    // Only reads the record, so it can be called at any time and as often as needed.
    void RefreshRule(int index);
    void RefreshHeading(house_rules::Category c);
    void RefreshPair(const RuleWidgets& w, bool value);
    // Expects an entry whose IsPair is false. A value that none of the options carries changes
    // nothing.
    void RefreshSelector(const RuleWidgets& w, int value);
    void RefreshRandomSeats(const RuleWidgets& w);
    void StyleOption(const OptionWidgets& o, bool chosen);
};
