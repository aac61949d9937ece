/*
 * Builds the house rule screen around one RuleSetting component. ListBuilder walks the rule
 * catalogue and stacks headings and rows down a scrolling list, storing each widget in the
 * RuleSetting member that the layout tables point to. Touching a switch sends the rule's setter
 * name and a text value to RuleSetting, while the help buttons send a help index to the pop-up.
 * The pop-up and the ScrollList must therefore exist before the list is built, and the list's
 * height is known only afterwards. Captions are picked in the current language during the build.
 */
#include "scenes/RuleSettingScene.h"

#include <string>
#include <vector>

#include "modes/HouseRules.h"
#include "modes/RuleHelpManager.h"
#include "modes/RuleSetting.h"
#include "modes/ScreenParts.h"
#include "scenes/Registry.h"
#include "shop/BuyDiamondButton.h"
#include "shop/Heart.h"
#include "ui/ShellLink.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace screen_parts;

namespace {

// A caption in both languages. Pick() reads the language at the moment of the call, so labels
// already built keep their text.
struct Text {
    const char* jp;
    const char* en;
    std::string Pick() const { return Language::IsJapanese(false) ? jp : en; }
};

// Row captions, by help index.
const Text kRuleNames[house_rules::kRuleCount] = {
    {"革命", "Revolution"},
    {"階段革命", "Sequence revolution"},
    {"革命返し", "Counter-revolution"},
    {"ジョーカー含み革命", "Inclusion of Joker"},
    {"革命宣言", "Revolution announcement"},
    {"階段", "Sequence"},
    {"階段の枚数", "Number of sequence"},
    {"階段の強さ", "The rank of sequence"},
    {"縛り", "Suit lock rule"},
    {"数字縛り", "Number lock rule"},
    {"激縛り", "Intense lock rule"},
    {"複数枚の縛り", "Plural suit lock rule"},
    {"縛りの回数", "Lock frequence"},
    {"8切り", "Eight enders"},
    {"4止め", "Stop of fours"},
    {"11バック", "Jack back"},
    {"強化11バック", "Reinforcement of Jack back"},
    {"2あがり禁止", "Go out with two"},
    {"8切りあがり禁止", "Go out with eight"},
    {"ジョーカーあがり禁止", "Go out with Joker"},
    {"スペ3あがり禁止", "Go out with three of spades"},
    {"都落ち", "Expel"},
    {"下剋上", "Reverse titles"},
    {"ジョーカーの枚数", "The number of Jokers"},
    {"スペ3返し", "Three of spades rule"},
    {"7渡し", "Pass of sevens"},
    {"7渡しの枚数選択", "Sevens number of sheets"},
    {"10捨て", "Discard for tens"},
    {"10捨ての枚数選択", "Tens number of sheets"},
    {"最初の親", "Start target"},
    {"席替え", "Switching seats"},
    {"端数カード除外", "Blind card"},
    {"あがり流し", "Last card end round"},
    {"パス制限", "Setting passes"},
    {"カード交換", "Card exchange"},
};

const Text kOff{"オフ", "OFF"};
const Text kEasy{"やさしい", "Easy-going"};
const Text kHarsh{"きびしい", "Harsh"};

// Option captions of the selectors, in the order of their options.
std::vector<Text> OptionNames(int helpIndex) {
    // The cases are help indices, the same numbers that index kRuleNames. A rule shown as a
    // selector needs a case here with at least as many texts as it has options, because Row()
    // reads them by position without a bounds check. Rules with an on / off pair never ask for
    // names.
    switch (helpIndex) {
        case 2:
            return {kOff, {"遅延", "Delay"}, {"即時", "Immediately"}, {"なんでも", "What ever"}};
        case 6:
            return {{"2枚", "2 cards"}, {"3枚", "3 cards"}};
        case 7:
            return {{"重なる", "Overlap"}, {"重ならない", "No overlap"}};
        case 11:
            return {kOff, {"片しば", "Single lock"}, {"両しば", "Pural lock"}};
        case 12:
            return {{"1回", "Once"}, {"2回", "Twice"}};
        case 17:
        case 19:
        case 20:
            return {kOff, kEasy, kHarsh};
        case 23:
            return {{"0枚", "0"}, {"1枚", "1"}, {"2枚", "2"}};
        case 29:
            return {{"ダイヤの3", "Three of diamonds"},
                    {"ハートの3", "Three of hearts"},
                    {"スペードの3", "Three of spades"},
                    {"クローバーの3", "Three of clubs"},
                    {"大貧民", "The extreme needy"}};
        case 30:
            return {kOff,
                    {"大富豪から", "From the grand millionaire"},
                    {"大貧民から", "From the extreme needy"},
                    {"ランダム", "Random"}};
        case 34:
            return {kOff, {"貰ってから", "After getting"}, {"同時", "At the same time"}};
        default:
            return {};
    }
}

// Heading captions, in heading order (the eight-cut heading has two).
const std::vector<Text> kHeadingNames[house_rules::kCategoryCount] = {
    {{"革命", "Revolution"}},
    {{"階段", "Sequence"}},
    {{"縛り", "Lock"}},
    {{"8切り", "Eight enders"}, {"11バック", "Jack back"}},
    {{"禁止あがり", "Forbidden last card"}},
    {{"都落ち", "Expel"}},
    {{"ジョーカー", "Joker"}},
    {{"7渡し", "Pass of sevens"}},
    {{"10捨て", "Discard for tens"}},
    {{"ゲーム進行", "Game progress"}},
};

// The list's window reaches from y = 250 down to 250 - 560 = -310, which keeps it above the 70
// high play button, whose top is at -325.
constexpr float kListTop = 250;
constexpr float kListHeight = 560;
// A 48 high heading bar plus a gap of 8.
constexpr float kHeadingHeight = 56;
// Used by each rule; a selector adds kOptionLineHeight for each line of options.
constexpr float kRowHeight = 64;
constexpr float kOptionLineHeight = 46;
constexpr int kOptionsPerLine = 3;

// Two sets of colours, each with a plain and a selected variant: the first for text and outline,
// the `contents` set with a colour for the body as well.
void SetColours(RuleSetting* rs) {
    rs->TextColor = Color{0.55f, 0.55f, 0.55f, 1};
    rs->OutlineColor = Color::black();
    rs->SelectTextColor = Color::white();
    rs->SelectOutlineColor = Color{0.75f, 0.3f, 0.05f, 1};
    rs->contentsColor = Color{0.4f, 0.4f, 0.4f, 1};
    rs->contentsTextColor = Color{0.7f, 0.7f, 0.7f, 1};
    rs->contentsOutlineColor = Color::black();
    rs->contentsSelectColor = Color{1, 0.6f, 0.1f, 1};
    rs->contentsSelectTextColor = Color::white();
    rs->contentsSelectOutlineColor = Color{0.5f, 0.2f, 0, 1};
}

// Gives the label a fixed box and shrinks longer text into it, so that captions of either language
// stay clear of their neighbours.
void FitIn(engine::UILabel* l, int w, int h) {
    l->width = w;
    l->height = h;
    l->overflow = engine::UILabel::Overflow::ShrinkContent;
}

// Lays the list out from top to bottom with y_ as a running cursor: Heading() and Row() place
// their widgets at y_ and then lower it by the height they used. It lives just for the build and
// owns none of the objects it points to. Build() is meant to run once per builder, since y_ is not
// reset.
class ListBuilder {
public:
    ListBuilder(RuleSetting* rs, GameObject* content, GameObject* help, ScrollList* list)
        : rs_(rs), content_(content), help_(help), list_(list) {}

    float Build() {
        // No category has this value, so the first rule brings its heading with it.
        int category = -1;
        for (const house_rules::Rule& rule : house_rules::Catalogue()) {
            // A heading is made whenever the category changes, so the catalogue must keep the
            // rules of a category together. A category that came back later would get a second
            // heading, and its widgets would replace the first ones in RuleSetting.
            if (static_cast<int>(rule.category) != category) {
                category = static_cast<int>(rule.category);
                Heading(category);
            }
            Row(rule);
        }
        // y_ has run downwards from 0, so its negative is the content's full height.
        return -y_;
    }

private:
    // A button lies over the list's drag area and takes the touch itself, so it needs its own
    // DragScroll for a drag that begins on it to move the list.
    void Scrolls(GameObject* go) { go->AddComponent<DragScroll>()->list = list_; }

    TouchMessage* ListButton(GameObject* parent, const std::string& name, const char* sprite,
                             Vector3 pos, std::vector<TouchMessage::SendObject> entries, int w,
                             int h) {
        TouchMessage* t = Button(parent, name, sprite, pos, std::move(entries), {}, w, h);
        Scrolls(t->gameObject());
        return t;
    }

    void Heading(int category) {
        // The layout table is indexed by the category's number, so it must be in the order of the
        // enum, as kHeadingNames is.
        const RuleSetting::HeadingWidgets& h =
            RuleSetting::HeadingLayout()[static_cast<size_t>(category)];
        GameObject* go = Object(content_, std::string("Heading_") + h.spriteName, {0, y_ - 28, 0});
        // h.sprite is a pointer to a member: the table says which field of RuleSetting receives
        // this widget.
        rs_->*h.sprite = Sprite(go, h.spriteName, "frame_contents", {}, 440, 48, 1);
        const auto& names = kHeadingNames[category];
        for (size_t i = 0; i < h.labels.size(); ++i) {
            // Two labels stand at -100 and 100; a single one is centred at 0.
            float x = h.labels.size() > 1 ? (static_cast<float>(i) - 0.5f) * 200 : 0;
            auto* l = Label(go, h.labelNames[i], {x, 0, 0}, names[i].Pick(), 3, 26);
            l->effectStyle = engine::UILabel::Effect::Outline;
            rs_->*h.labels[i] = l;
        }
        y_ -= kHeadingHeight;
    }

    void Row(const house_rules::Rule& rule) {
        // Looked up by help index, not by the rule's place in the catalogue, so the catalogue's
        // order can differ from the table's.
        const RuleSetting::RuleWidgets& w =
            RuleSetting::RuleLayout()[static_cast<size_t>(rule.helpIndex)];
        // The row's origin is the middle of its first line. The 44 high switches reach from 2 to
        // 46 below y_, which leaves 18 of the 64 before the next entry.
        GameObject* row = Object(content_, std::string("Rule_") + rule.field, {0, y_ - 24, 0});
        // The rule's name between its help button and its switches, shrunk to fit there.
        auto* name = Label(row, "Name", {-62, 0, 0}, kRuleNames[rule.helpIndex].Pick(), 2, 20);
        FitIn(name, 164, 42);
        // The text is loaded first and the window opened second, in the order of the entries.
        ListButton(row, "HelpButton", "bt_help", {-188, 0, 0},
                   {{help_, "LoadHelp", std::to_string(rule.helpIndex)}, {help_, "Open"}}, 60, 40);
        GameObject* self = rs_->gameObject();
        // A rule with a pair gets its two switches on the first line and is done; any other gets a
        // label for the current choice and its options on the lines below.
        if (w.IsPair()) {
            // Button creation returns the touch component; the sprite sits on the same object and
            // is what RuleSetting keeps.
            rs_->*w.on = ListButton(row, w.onName, RuleSetting::On_on, {70, 0, 0},
                                    {{self, rule.setter, "true"}}, 96, 44)
                             ->gameObject()
                             ->GetComponent<engine::UISprite>();
            rs_->*w.off = ListButton(row, w.offName, RuleSetting::Off_off, {172, 0, 0},
                                     {{self, rule.setter, "false"}}, 96, 44)
                              ->gameObject()
                              ->GetComponent<engine::UISprite>();
            y_ -= kRowHeight;
            return;
        }
        rs_->*w.select = Label(row, w.selectName, {140, 0, 0}, {}, 2, 20);
        FitIn(rs_->*w.select, 150, 40);
        std::vector<Text> names = OptionNames(rule.helpIndex);
        // Counts the visible options and decides their places, while i stays the index into the
        // tables.
        int shown = 0;
        for (size_t i = 0; i < w.options.size(); ++i) {
            const RuleSetting::OptionWidgets& o = w.options[i];
            bool random = rule.helpIndex == 30 && o.value == 3;
            // The random seat change is not offered: it stays a hidden caption.
            int line = shown / kOptionsPerLine;
            int col = shown % kOptionsPerLine;
            Vector3 at{-150 + static_cast<float>(col) * 150,
                       -kOptionLineHeight * static_cast<float>(line + 1), 0};
            // The setter gets its value as text, and the form depends on the rule's kind: "true"
            // or "false" for a Bool, otherwise the number, such as "2".
            std::string param = rule.kind == house_rules::Kind::Bool ? (o.value ? "true" : "false")
                                                                     : std::to_string(o.value);
            TouchMessage* b = ListButton(row, o.buttonName, RuleSetting::SpriteName, at,
                                         {{self, rule.setter, param}}, 140, 40);
            rs_->*o.button = b->gameObject()->GetComponent<engine::UISprite>();
            auto* l = Label(b->gameObject(), o.labelName, {}, names[i].Pick(), 7, 18);
            FitIn(l, 128, 34);
            l->effectStyle = engine::UILabel::Effect::Outline;
            rs_->*o.label = l;
            // The hidden option is still built, so its members in RuleSetting are set like the
            // others. It does not advance `shown`, so it leaves no gap and adds no line.
            if (random) {
                b->gameObject()->SetActive(false);
            } else {
                ++shown;
            }
        }
        // Rounds up to whole lines: 3 options give (3 + 2) / 3 = 1, and 5 give 7 / 3 = 2.
        int lines = (shown + kOptionsPerLine - 1) / kOptionsPerLine;
        // Five options use 64 + 2 * 46 = 156.
        y_ -= kRowHeight + kOptionLineHeight * static_cast<float>(lines);
    }

    RuleSetting* rs_;
    GameObject* content_;
    GameObject* help_;
    ScrollList* list_;
    // Upper edge of the next entry, in the content's coordinates: 0 at the top, negative further
    // down.
    float y_ = 0;
};

}  // namespace

void BuildRuleSettingScene(engine::Scene&) {
    Screen s = ScreenRoot("RuleSetting");
    GameObject* screen = s.screen;
    auto* rs = screen->AddComponent<RuleSetting>();
    SetColours(rs);
    Sprite(screen, "Background", "rule_bg", {}, 480, 800, 0);

    // The help pop-up, its text scrolling in a clipped panel.
    MessageWindow* help = Dialog(s.root, "RuleHelp", 440, 600, "ルール説明", "Rule", 50);
    // Put on the same object as the MessageWindow, so that "LoadHelp", "Open" and "Close" can all
    // be sent to one target.
    auto* helpManager = help->gameObject()->AddComponent<RuleHelpManager>();
    GameObject* textPanel = Object(help->window.get(), "HelpPanel", {0, 41, -100});
    auto* clip = textPanel->AddComponent<engine::UIPanel>();
    clip->clipping = engine::UIPanel::Clipping::SoftClip;
    // From under the title down to above the close button (whose top is 215 below the
    // window's middle); the panel itself stands 41 above the middle.
    clip->clipCenter = {0, -28};
    // The clip runs from 189 down to -245 in the panel, which is 230 to -204 in the window, so 11
    // remain above the close button.
    clip->clipSize = {400, 434};
    clip->depth = 51;
    helpManager->panel = clip;
    // A long explanation is written smaller, so that every line of it shows in the panel.
    auto* helpLabel = Label(textPanel, "HelpLabel", {0, -28, 0}, {}, 2, 18);
    helpLabel->color = kInk;
    helpLabel->width = 380;
    // Slightly smaller than the clip, by 4 above and below, so the soft edge stays off the text.
    helpLabel->height = 426;
    helpLabel->overflow = engine::UILabel::Overflow::ShrinkContent;
    helpManager->helpLabel = helpLabel;
    Button(help->window.get(), "CloseButton", "bt_close", {0, -250, 0},
           {{help->gameObject(), "Close"}});

    // The rule list.
    GameObject* list = Object(screen, "RuleList", {0, kListTop - kListHeight / 2, 0});
    auto* listPanel = list->AddComponent<engine::UIPanel>();
    listPanel->clipping = engine::UIPanel::Clipping::SoftClip;
    listPanel->clipSize = {480, kListHeight};
    listPanel->depth = 5;
    auto* scroll = list->AddComponent<ScrollList>();
    // Empty space of the list takes drags too (below every row, which keeps its own).
    GameObject* dragArea = Object(list, "DragArea");
    dragArea->AddComponent<engine::BoxCollider>()->size = {480, kListHeight, 0};
    dragArea->AddComponent<DragScroll>()->list = scroll;
    // The content's origin is on the upper edge of the view, so the builder can start at 0 and go
    // down.
    GameObject* content = Object(list, "Contents", {0, kListHeight / 2, 0});
    scroll->content = content;
    scroll->viewHeight = kListHeight;
    // Building the rows yields their total height, which the scroll list needs for its range. The
    // rows already hold pointers to `scroll`, so it has to be created first.
    scroll->contentHeight = ListBuilder(rs, content, help->gameObject(), scroll).Build();

    // Lives, timer and jewels; play, buy and back.
    GameObject* header = Object(screen, "Header", {0, 340, 0});
    rs->heart = LivesWidget(header, {-195, 20, 0});
    // The counter is drawn as three stacked labels, and RuleSetting holds all three, so a change
    // of the text has to reach each of them.
    LayeredLabel(header, "heartLabel", {-165, -25, 0},
                 {&rs->heartLabel1, &rs->heartLabel2, &rs->heartLabel3});
    LayeredLabel(header, "timerLabel", {-110, -25, 0},
                 {&rs->timerLabel1, &rs->timerLabel2, &rs->timerLabel3});
    Sprite(header, "JewelIcon", "icon_jewel", {90, 20, 0}, 36, 36, 3);
    LayeredLabel(header, "diamondLabel", {150, 20, 0},
                 {&rs->diamondLabel1, &rs->diamondLabel2, &rs->diamondLabel3});
    // Created before the buy button, which takes the window as an argument, and hung on the root
    // rather than in the screen object.
    BuyDiamondWindow* buyWindow = BuyWindow(s.root);
    rs->lifePointBuyButton =
        LifeBuyButton(header, "LifePointBuyButton", {30, 20, 0}, buyWindow, screen);
    Button(screen, "BackButton", "bt_back", {-160, -360, 0}, {}, "Title", 120, 60);
    Button(screen, "PlayButton", "bt_play", {80, -360, 0}, {{screen, "Play"}}, {}, 240, 70);
}

DAIFUGO_SCENE("RuleSetting", BuildRuleSettingScene)
