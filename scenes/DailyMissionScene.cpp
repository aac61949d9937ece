// Scene "DailyMission": the monthly calendar of daily missions with its header counters, the
// month grid, the selected day's medal gauges and three mission panels, the briefing, the
// rule papers, the medal and present-box animations, and the windows of the screen.
#include <engine/Animation.h>
#include <engine/Resources.h>

#include <string>

#include "modes/DailyMissionManager.h"
#include "modes/RuleExplainTexts.h"
#include "modes/ScreenParts.h"
#include "scenes/Registry.h"
#include "shop/BuyDiamondButton.h"
#include "shop/Heart.h"
#include "ui/Animations.h"
#include "ui/InputWidgets.h"
#include "ui/ShellLink.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace screen_parts;

namespace {

// Six rows step down by 46 from a centre at 208, so the last lies at -22 and its cell ends at -45.
// The day panel's upper edge is at -50, which leaves no room for taller cells. Seven columns take
// 448 of the picture's 480.
constexpr float kCellW = 64, kCellH = 46;
constexpr float kGridTop = 208;
constexpr float kStampLength = 0.5f;
constexpr float kMedalLength = 1.0f;
constexpr float kBoxLength = 0.8f;

// Texts go by IsJapanese(false), while picture names go through Lang below, which asks with true.
// The choice is made once, as the scene is built, so labels filled this way do not follow a later
// change of language by themselves.
const char* Pick(const char* jp, const char* en) {
    return Language::IsJapanese(false) ? jp : en;
}

// A button or caption picture in the button language ("bt_start_jp", "bt_start_en").
std::string Lang(const std::string& name) {
    return name + (Language::IsJapanese(true) ? "_jp" : "_en");
}

// An animation clip that plays from its start whenever it is enabled and tells its object's
// flag component when it starts and ends. Disabled until the screen enables it.
engine::Animation* FlaggedClip(GameObject* go, const std::string& clip, float length,
                               engine::Ref<AnimationStatus>* status) {
    // Events are sent by method name to the clip's own object, so the AnimationStatus has to sit
    // on that object too. The caller gets it back through `status`.
    auto* a = go->AddComponent<engine::Animation>();
    a->AddClip(clip, length);
    // The two events bracket one play: for the half-second stamp, AnimationStart comes at 0 and
    // AnimationEnd at 0.5. Both use the length given to AddClip, so a changed length moves the end
    // event with it.
    a->AddEvent(clip, 0, "AnimationStart");
    a->AddEvent(clip, length, "AnimationEnd");
    a->playOnEnable = true;
    // With playOnEnable set, a clip left enabled would play as soon as the scene appears.
    a->SetEnabled(false);
    *status = go->AddComponent<AnimationStatus>();
    return a;
}

MessageWindow* InfoWindow(GameObject* root, const std::string& name, const char* titleJp,
                          const char* titleEn, int height, engine::UILabel** body) {
    MessageWindow* w = Dialog(root, name, 420, height, titleJp, titleEn, 60);
    GameObject* panel = w->window.get();
    auto* text = Label(panel, "Text", {0, 10, 0}, {}, 2, 20);
    text->color = kInk;
    text->width = 380;
    // `body` may be null; the window is then built the same, but the caller gets no handle to its
    // text.
    if (body) *body = text;
    // The button keeps 50 above the lower edge whatever the height: a 260 high window puts it at
    // -80.
    Button(panel, "CloseButton", "bt_close", {0, -static_cast<float>(height) / 2 + 50, 0},
           {{w->gameObject(), "Close"}}, {}, 160, 56);
    return w;
}

// Makes all 42 cells of a six-week grid once, whatever the month. Each cell knows the manager, and
// the manager reaches the cells through `weekColumns`, so showing another month needs no new
// objects.
void BuildGrid(DailyMissionManager& m, GameObject* screen) {
    GameObject* grid = Object(screen, "Calendar", {0, 0, 0});
    static const char* weekJp[] = {"日", "月", "火", "水", "木", "金", "土"};
    static const char* weekEn[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int col = 0; col < 7; ++col) {
        // Centres the seven columns on the screen: column 0 lies at -192, column 3 at 0 and column
        // 6 at 192.
        const float x = -kCellW * 3 + kCellW * static_cast<float>(col);
        // The object's name uses the English weekday in both languages, so only the shown text
        // varies.
        auto* head = Label(grid, std::string("Week") + weekEn[col], {x, kGridTop + 34, 0},
                           Pick(weekJp[col], weekEn[col]), 2, 18);
        head->width = static_cast<int>(kCellW) - 4;
        head->height = 26;
        if (col == 0) head->color = Color{1, 0.45f, 0.45f, 1};
        if (col == 6) head->color = Color{0.55f, 0.7f, 1, 1};
        for (int row = 0; row < 6; ++row) {
            const float y = kGridTop - kCellH * static_cast<float>(row);
            // The number is the place in the grid, not the day of the month: row 2, column 3 is
            // "Day17" whichever date falls there.
            GameObject* cell = Object(grid, "Day" + std::to_string(row * 7 + col), {x, y, 0});
            Sprite(cell, "Frame", "day_cell", {}, static_cast<int>(kCellW) - 4,
                   static_cast<int>(kCellH) - 4, 2);
            auto* b = cell->AddComponent<DailyButton>();
            b->manager = &m;
            b->dayNumberLabel = Label(cell, "DayNumber", {}, {}, 5, 20);
            b->dayNumberLabel->width = static_cast<int>(kCellW) - 8;
            b->dayNumberLabel->height = static_cast<int>(kCellH) - 8;
            b->dailyStamp = Sprite(cell, "Stamp", "medal_3_3", {}, 38, 38, 4);
            // The sprite is prepared hidden, so a cell shows no medal until one is switched on for
            // its date.
            b->dailyStamp->gameObject()->SetActive(false);
            // The selection lights the cell under its number and its stamp.
            b->SelectFrame = Sprite(cell, "SelectFrame", "day_select", {}, static_cast<int>(kCellW),
                                    static_cast<int>(kCellH), 3);
            b->SelectFrame->gameObject()->SetActive(false);
            b->collider = cell->AddComponent<engine::BoxCollider>();
            b->collider->size = {kCellW - 4, kCellH - 4, 0};
            // A month fills at most 31 of the 42 cells. Each starts untouchable, so a cell without
            // a date cannot be selected unless its collider is switched on.
            b->collider->SetEnabled(false);
            // The component sits on the cell and not on the stamp, so it stays on an active object
            // while the stamp is hidden.
            auto* change = cell->AddComponent<AnimationSpriteChange>();
            change->changeSprite = b->dailyStamp;
            b->spriteChange = change;
            // Rows are added from the top down, so the second index is the week:
            // `weekColumns[3][2]` is the cell "Day17".
            m.weekColumns[static_cast<size_t>(col)].push_back(b);
        }
    }
}

void BuildDayPanel(DailyMissionManager& m, GameObject* screen) {
    GameObject* day = Object(screen, "SelectedDay", {0, -82, 0});
    Sprite(day, "Frame", "day_panel", {}, 440, 64, 1);
    m.selectDayIcon = Sprite(day, "SelectDayIcon", "medal_3_2", {-190, 0, 0}, 52, 52, 4);
    // The black tint reduces the medal to a silhouette until another colour is set.
    m.selectDayIcon->color = Color{0, 0, 0, 1};
    m.selectDateLabel = Label(day, "SelectDate", {-120, 0, 0}, {}, 4, 24);
    // Pictures and references are matched by index, so both lists must keep the order bronze,
    // silver, gold.
    const char* gauges[] = {"gauge_bronze", "gauge_silver", "gauge_gold"};
    engine::Ref<engine::UISprite>* refs[] = {&m.bronzeTargetGauge, &m.silverTargetGauge,
                                             &m.goldTargetGauge};
    for (int i = 0; i < 3; ++i) {
        // The gauges stand at -40, 38 and 116, each 70 wide with a gap of 8 between them.
        const float x = -40 + 78 * static_cast<float>(i);
        Sprite(day, std::string("GaugeBase") + std::to_string(i), "gauge_base", {x, 0, 0}, 70, 18,
               2);
        auto* g =
            Sprite(day, std::string("Gauge") + std::to_string(i), gauges[i], {x, 0, 0}, 70, 18, 3);
        // A filled sprite shows only the `fillAmount` share of its width, from 0 to 1. At one
        // half, 35 of the 70 are drawn and the base one depth lower shows through for the rest.
        g->type = engine::UISprite::Type::Filled;
        g->fillDirection = engine::UISprite::FillDirection::Horizontal;
        g->fillAmount = 0;
        *refs[i] = g;
    }
    m.monthlyIcon = Sprite(day, "MonthlyIcon", "symbol_1", {192, 0, 0}, 40, 40, 4);
    m.monthlyIcon->gameObject()->SetActive(false);
    m.dailyBonus =
        Sprite(day, "DailyBonus", Lang("tx_daily_bonus"), {-150, 38, 0}, 140, 26, 5)->gameObject();
    m.dailyBonus->SetActive(false);
}

void BuildMissionPanels(DailyMissionManager& m, GameObject* screen) {
    GameObject* self = m.gameObject();
    for (int k = 0; k < 3; ++k) {
        const size_t i = static_cast<size_t>(k);
        // Names, pictures and the message's argument count missions from 1, the manager's arrays
        // from 0: the middle panel is "Mission2", sends SelectMission with "2" and fills index 1.
        const std::string num = std::to_string(k + 1);
        // Panels 58 high every 64 leave a gap of 6; their centres lie at -150, -214 and -278.
        TouchMessage* panel = Button(screen, "Mission" + num, "mission_panel",
                                     {0, -150 - 64 * static_cast<float>(k), 0},
                                     {{self, "SelectMission", num}}, {}, 440, 58);
        GameObject* p = panel->gameObject();
        // The button's own collider is kept, so a panel can be made untouchable without being
        // hidden.
        m.missionColliders[i] = p->GetComponent<engine::BoxCollider>();
        m.missionLogos[i] =
            Sprite(p, "Logo", "mission_logo_" + num, {-185, 0, 0}, 54, 44, 7)->gameObject();
        auto* label = Label(p, "Label", {10, 0, 0}, {}, 8, 17);
        label->width = 310;
        label->color = kInk;
        m.missionLabels[i] = label;
        m.missionLifeSprites[i] = Sprite(p, "LifeSprite", "icon_heart", {190, 0, 0}, 32, 32, 8);
        // Depth 9 lies between the panel's logo, text and heart (7 and 8) and the clear stamp
        // (10), so the filter dims the mission while the stamp stays bright over it.
        GameObject* filter = Sprite(p, "Filter", "filter", {}, 440, 58, 9)->gameObject();
        filter->GetComponent<engine::UISprite>()->color = Color{0, 0, 0, 0.45f};
        filter->SetActive(false);
        m.missionFilters[i] = filter;
        GameObject* stamp =
            Sprite(p, "ClearStamp", "stamp_clear", {170, 0, 0}, 80, 50, 10)->gameObject();
        m.missionAnimations[i] =
            FlaggedClip(stamp, "stamp", kStampLength, &m.stampAnimationstatus[i]);
        // Two switches now hold the stamp back. Activating the object alone shows a still stamp,
        // and enabling its clip as well plays the stamping, so an already cleared mission and a
        // fresh clear can be shown differently.
        stamp->SetActive(false);
        m.missionClearStamps[i] = stamp;
    }
}

void BuildBriefing(DailyMissionManager& m, GameObject* root) {
    GameObject* self = m.gameObject();
    MessageWindow* w = Dialog(root, "RuleWindow", 440, 640, {}, {}, 50);
    GameObject* panel = w->window.get();
    // The component shares the window's outer object, so the window can be reached either through
    // `ruleWindow` or as the close button's target.
    auto* rw = w->gameObject()->AddComponent<RuleWindow>();
    rw->window = w;
    rw->title = Label(panel, "Title", {0, 280, 0}, {}, 2, 28);
    rw->title->width = 400;
    rw->title->color = kInk;
    Label(panel, "RankCaption", {-110, 232, 0}, Pick("スタート", "Start"), 2, 18)->color = kInk;
    rw->rank = Label(panel, "Rank", {40, 232, 0}, {}, 2, 22);
    rw->rank->width = 220;
    rw->rank->color = kInk;
    Sprite(panel, "GoalFrame", "frame_1", {0, 180, 0}, 400, 56, 1);
    rw->missionLabel = Label(panel, "Goal", {0, 180, 0}, {}, 2, 17);
    rw->missionLabel->width = 380;
    // Japanese names, English names and icons run in parallel, ten entries each, and row i takes
    // all three from the same index. A new switch needs an entry in every table at the same place,
    // and kSwitches must not exceed their length or the loop reads past the end.
    static const char* jp[] = {"数字縛り", "激縛り", "ジョーカー", "スペ3返し", "11バック",
                               "10捨て",   "都落ち", "8切り",      "7渡し",     "階段"};
    static const char* en[] = {"Number lock",    "Strong lock",  "Joker", "Spade 3",
                               "Back of Jacks",  "Discard tens", "Expel", "Eight enders",
                               "Pass of sevens", "Sequence"};
    static const char* icons[] = {"rule_icon_number_lock",    "rule_icon_strong_lock",
                                  "rule_icon_joker",          "rule_icon_spade_3",
                                  "rule_icon_back_of_jacks",  "rule_icon_discard_for_tens",
                                  "rule_icon_to_expel",       "rule_icon_eight_enders",
                                  "rule_icon_pass_of_sevens", "rule_icon_sequence"};
    for (size_t i = 0; i < RuleWindow::kSwitches; ++i) {
        const float x = i % 2 == 0 ? -105 : 105;
        // Two rows of a pair share a line because i / 2 is an integer division made before the
        // cast: i = 5 gives x 105 and y 120 - 56 * 2 = 8. The tenth switch ends at -104, clear of
        // the buttons at -200.
        const float y = 120 - 56 * static_cast<float>(i / 2);
        GameObject* row = Object(panel, std::string("Rule") + std::to_string(i), {x, y, 0});
        Sprite(row, "Plate", "rule_plate", {}, 200, 48, 1);
        rw->ruleSprites[i] = Sprite(row, "Icon", icons[i], {-72, 0, 0}, 40, 40, 2);
        auto* l = Label(row, "Label", {22, 0, 0}, Pick(jp[i], en[i]), 3, 16);
        l->width = 140;
        rw->ruleLabels[i] = l;
    }
    // Opening the rules and starting are sent to the manager's object, not to this window.
    // StageStart is the same method that the main screen's start button calls, so it can be
    // reached with or without the briefing open.
    Button(panel, "RuleButton", Lang("bt_rule"), {-130, -200, 0}, {{self, "OpenRule"}}, {}, 140,
           56);
    Button(panel, "StartButton", Lang("bt_start"), {70, -200, 0}, {{self, "StageStart"}}, {}, 220,
           64);
    Button(panel, "CloseButton", "bt_close", {0, -272, 0}, {{w->gameObject(), "Close"}}, {}, 160,
           50);
    m.ruleWindow = rw;
}

void BuildPapers(DailyMissionManager& m, GameObject* root) {
    GameObject* self = m.gameObject();
    // Depth 70 puts the papers over the briefing at 50, from which they are opened, and over the
    // notices at 60, but under the loading cover at 80.
    MessageWindow* w = Dialog(root, "PaperWindow", 440, 720, {}, {}, 70);
    GameObject* panel = w->window.get();
    m.rulePaper = Sprite(panel, "Paper", "dialog_rule_1", {0, 50, 0}, 400, 560, 2);
    // A picture file of the page, where one is shipped, goes over the drawn page.
    m.ruleLoader = Object(panel, "PaperLoader", {0, 50, 0})->AddComponent<ResourcesBytesLoader>();
    // The pages' words, written on the drawn page under its heading.
    m.ruleLoader->textLabel = PageWords(panel, "PaperText", {0, 20, 0}, 360, 440, 3);
    // Page names count from 1 and MissionPaper from 0, so "dialog_rule_1" gets the words of page
    // 0. Both languages are registered whichever is in use, under names that differ only by "en_".
    for (int i = 1; i <= rule_explain::kMissionPaperPages; ++i) {
        engine::Resources::RegisterText("dialog_rule_" + std::to_string(i),
                                        rule_explain::MissionPaper(i - 1, true));
        engine::Resources::RegisterText("dialog_rule_en_" + std::to_string(i),
                                        rule_explain::MissionPaper(i - 1, false));
    }
    m.pageIndexLabel = Label(panel, "PageIndex", {0, -270, 0}, {}, 3, 22);
    m.pageIndexLabel->color = kInk;
    m.prevPaperButton =
        Button(panel, "PrevButton", "bt_prev", {-150, -270, 0}, {{self, "PrevPaper"}}, {}, 110, 50)
            ->gameObject();
    m.nextPaperButton =
        Button(panel, "NextButton", "bt_next", {150, -270, 0}, {{self, "NextPaper"}}, {}, 110, 50)
            ->gameObject();
    Button(panel, "CloseButton", "bt_close", {0, -318, 0}, {{w->gameObject(), "Close"}}, {}, 160,
           44);
    m.paperWindow = w;
}

void BuildMedals(DailyMissionManager& m, GameObject* root) {
    GameObject* layer = Object(root, "MedalLayer");
    // Depth 45 keeps the medal and the box above the calendar but below every dialog of this
    // scene, the lowest of which is the briefing at 50.
    layer->AddComponent<engine::UIPanel>()->depth = 45;
    GameObject* medal = Sprite(layer, "Medal", "medal_big", {0, 60, 0}, 220, 220, 2)->gameObject();
    m.medalAnimation = FlaggedClip(medal, "medal", kMedalLength, &m.medalAnimationstatus);
    // The medal shows while its clip is enabled.
    medal->GetComponent<engine::UISprite>()->color = Color{1, 1, 1, 0};
    GameObject* box =
        Sprite(layer, "PresentBox", "present_box", {0, -40, 0}, 200, 200, 3)->gameObject();
    // The box runs in two triggered steps. The trigger "present" plays for 0.8 seconds and passes
    // by itself into "present2", which has no exit and so holds until the trigger "present3". That
    // state plays for 0.8 seconds and ends in "stay_4", where the box remains.
    auto* a = box->AddComponent<engine::Animator>();
    a->AddState("idle", 0, true);
    a->AddState("present", kBoxLength);
    a->AddState("present2", 1, true);
    a->AddState("present3", kBoxLength);
    a->AddState("stay_4", 1, true);
    a->AddTrigger("present", "present");
    a->AddTrigger("present3", "present3");
    // Only the two timed states get an exit. Without these, the animation would not move on to its
    // holding states.
    a->AddExit("present", "present2");
    a->AddExit("present3", "stay_4");
    box->SetActive(false);
    m.presentBoxAnimator = a;
}

}  // namespace

namespace scenes {

void BuildDailyMissionScene(engine::Scene&) {
    // Parts of the calendar go under the screen object and windows under the root, where their
    // panel depths decide what covers what.
    Screen s = ScreenRoot("DailyMission");
    GameObject* screen = s.screen;
    auto* m = screen->AddComponent<DailyMissionManager>();
    // The manager is on the screen object, so every button that names `self` calls one of its
    // methods.
    GameObject* self = screen;
    Sprite(screen, "Background", "daily_bg", {}, 480, 800, 0);

    // Lives, timer and jewels.
    GameObject* header = Object(screen, "Header", {0, 355, 0});
    m->heart = LivesWidget(header, {-195, 10, 0});
    // Each layer is a label of its own, so a new count has to be written to all of them or the old
    // text shows through.
    LayeredLabel(header, "heartLabel", {-195, -26, 0},
                 {&m->heartLabel1, &m->heartLabel2, &m->heartLabel3});
    // The count under the first heart, in a box that stays inside the picture.
    for (auto* l : {m->heartLabel1.get(), m->heartLabel2.get(), m->heartLabel3.get()})
        l->width = 60;
    LayeredLabel(header, "timerLabel", {-110, -26, 0},
                 {&m->timerLabel1, &m->timerLabel2, &m->timerLabel3});
    Sprite(header, "JewelIcon", "icon_jewel", {100, 10, 0}, 34, 34, 3);
    LayeredLabel(header, "diamondLabel", {160, 10, 0}, {&m->diamondLabel1, &m->diamondLabel2});
    // The window has to exist before the life button, which is given it on creation.
    BuyDiamondWindow* buyWindow = BuyWindow(s.root);
    m->lifePointBuyButton =
        LifeBuyButton(header, "LifePointBuyButton", {40, 10, 0}, buyWindow, screen);

    // The month and its navigation.
    GameObject* month = Object(screen, "Month", {0, 286, 0});
    Button(month, "BackMonthButton", Lang("bt_month_back"), {-170, 0, 0}, {{self, "BackMonth"}}, {},
           96, 48);
    Button(month, "NextMonthButton", Lang("bt_month_next"), {170, 0, 0}, {{self, "NextMonth"}}, {},
           96, 48);
    m->yearLabel = Label(month, "Year", {-70, 0, 0}, {}, 2, 22);
    m->monthLabel = Label(month, "MonthNumber", {-15, 0, 0}, {}, 2, 34);
    // The month's name between the number and the next button, shrunk to stay clear of it.
    m->monthtextLabel = Label(month, "MonthText", {60, 0, 0}, {}, 2, 20);
    // A box 100 wide around x 60 ends at 110, and the next button begins at 122. ShrinkContent
    // makes a long month name smaller instead of letting it run under the button.
    m->monthtextLabel->width = 100;
    m->monthtextLabel->height = 30;
    m->monthtextLabel->overflow = engine::UILabel::Overflow::ShrinkContent;

    BuildGrid(*m, screen);
    BuildDayPanel(*m, screen);
    BuildMissionPanels(*m, screen);

    Button(screen, "BackButton", "bt_back", {-160, -362, 0}, {{self, "TouchBackButton"}}, {}, 120,
           56);
    Button(screen, "StartButton", Lang("bt_start"), {80, -362, 0}, {{self, "StageStart"}}, {}, 240,
           64);

    BuildBriefing(*m, s.root);
    BuildPapers(*m, s.root);
    BuildMedals(*m, s.root);

    engine::UILabel* errorText = nullptr;
    m->errorWindow = InfoWindow(s.root, "ErrorWindow", "お知らせ", "Notice", 260, &errorText);
    // The reference is taken before the next InfoWindow call overwrites the pointer, which is
    // reused for both reward windows. The notice's text stays empty here, while the rewards' words
    // are fixed.
    m->errorTextLabel = errorText;
    m->lifeGetWindow =
        InfoWindow(s.root, "LifeGetWindow", "ライフをゲット！", "You got a life!", 260, &errorText);
    errorText->text = Pick("ライフ +1", "Life +1");
    m->life_DiamondGetWindow = InfoWindow(s.root, "LifeDiamondGetWindow", "ごほうびをゲット！",
                                          "You got a reward!", 260, &errorText);
    errorText->text = Pick("ライフ +1  ジュエル +3", "Life +1  Jewel +3");

    // The loading cover, and the network error above it, whose button leads home.
    GameObject* cover = Object(s.root, "LoadObj");
    // Depth 80 covers the calendar and the dialogs up to the papers at 70, while the network error
    // at 90 stays above it and can be answered during a load.
    cover->AddComponent<engine::UIPanel>()->depth = 80;
    auto* dim = Sprite(cover, "Filter", "filter", {}, 480, 800, 0);
    dim->color = Color{0, 0, 0, 0.6f};
    cover->AddComponent<engine::BoxCollider>()->size = {480, 800, 0};
    Sprite(cover, "Loading", "loading", {0, 0, 0}, 260, 60, 1);
    // The collider above takes touches over the whole picture, so an active cover would lock the
    // screen; it has to be switched off again after each load.
    cover->SetActive(false);
    m->loadObj = cover;
    MessageWindow* net =
        Dialog(s.root, "NetWorkErrorWindow", 420, 300, "通信エラー", "Network error", 90);
    auto* netText = Label(net->window.get(), "Text", {0, 20, 0},
                          Pick("通信に失敗しました。\nタイトルに戻ります。",
                               "Could not reach the server.\nBack to the title."),
                          2, 20);
    netText->color = kInk;
    netText->width = 380;
    netText->height = 100;
    // This button sends no message: its list is empty and the scene name "Title" stands in its
    // place, so leaving does not depend on the manager. No close button is added, since the error
    // ends the visit to this screen.
    Button(net->window.get(), "TitleButton", "bt_title", {0, -95, 0}, {}, "Title", 180, 56);
    m->netWorkErrorWindow = net;
}

}  // namespace scenes

// Ties the builder to the scene's name, so the string must match the one used to open this scene.
DAIFUGO_SCENE("DailyMission", scenes::BuildDailyMissionScene)
