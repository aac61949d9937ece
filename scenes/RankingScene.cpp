// The online ranking screen: kind buttons, the Star / World tabs, the stroke controls, the
// list panel with its recycled rows and the own rank line, the loading / error box.
#include <engine/DragPanel.h>

#include "modes/ScreenParts.h"
#include "net/RankingManager.h"
#include "net/RankingManagerOld.h"
#include "scenes/AccountScreens.h"
#include "scenes/Registry.h"
#include "shell/MainManager.h"
#include "shell/NameInputWindow.h"
#include "stagemap/StageSelectManager.h"
#include "stageworld/WorldManager.h"
#include "ui/ShellLink.h"

using engine::GameObject;
using engine::Vector3;
using namespace screen_parts;

namespace {

// Sends one message in the first frame after every start of the scene has run.
class SendOnFirstFrame : public engine::Component {
public:
    engine::Ref<GameObject> target;
    std::string method;
    bool sent = false;
    void Update() override {
        if (sent) return;
        sent = true;
        if (GameObject* t = target.get()) t->SendMessage(method);
    }
};

// Keeps a sprite's name in the button-image language: the base name and "_jp" or "_en".
class LanguageSprite : public engine::Component {
public:
    std::string base;
    void Update() override {
        if (auto* s = gameObject()->GetComponent<engine::UISprite>())
            s->spriteName = base + (Language::IsJapanese(true) ? "_jp" : "_en");
    }
};

engine::UISprite* Localized(engine::UISprite* s) {
    s->gameObject()->AddComponent<LanguageSprite>()->base = s->spriteName;
    return s;
}

void InstallRankingLinks() {
    WorldManager::InstallRecordHooks();
    RankingManager::Links& l = RankingManager::links();
    l.worldMode = [] { return static_cast<int>(WorldManager::worldMode); };
    l.stageStarsNum = [](int world) {
        return WorldManager::getStageStarsNum(static_cast<WorldManager::Mode>(world));
    };
    l.stageStarsCount = [] { return WorldManager::GetStageStarsCount(); };
}

GameObject* Cover(GameObject* parent, const char* name, Vector3 pos, int w, int h) {
    engine::UISprite* s = Sprite(parent, name, "fillter", pos, w, h, 9);
    s->color = engine::Color{0, 0, 0, 0.45f};
    return s->gameObject();
}

// The cover of a tab while another one is chosen: the tab's own picture darkened over it, in
// its shape, so that the chosen tab is the one left bright.
GameObject* TabCover(GameObject* parent, const char* tab, const char* name) {
    GameObject* t = parent->transform()->Find(tab)->gameObject();
    const auto* picture = t->GetComponent<engine::UISprite>();
    const auto* lettered = t->GetComponent<LanguageSprite>();
    engine::UISprite* s =
        Sprite(parent, name, lettered ? lettered->base : picture->spriteName,
               t->transform()->localPosition(), picture->width, picture->height, 9);
    if (lettered) Localized(s);
    s->color = engine::Color{0, 0, 0, 0.55f};
    return s->gameObject();
}

// The screen's touch filter: a clear ground over the whole picture, under the buttons, that
// takes the taps beside them (it neither dims the screen nor stops its buttons).
GameObject* TouchFilter(GameObject* parent) {
    GameObject* fill = Cover(parent, "TouchFillter", {}, 480, 800);
    fill->GetComponent<engine::UISprite>()->depth = 1;
    fill->GetComponent<engine::UISprite>()->color = engine::Color{0, 0, 0, 0};
    fill->AddComponent<engine::BoxCollider>()->size = {480, 800, 0};
    return fill;
}

engine::UILabel* InkLabel(GameObject* parent, const char* name, Vector3 pos, int w, int fontSize,
                          int depth = 3) {
    engine::UILabel* l = Label(parent, name, pos, {}, depth, fontSize);
    l->width = w;
    l->height = fontSize + 10;
    l->color = kInk;
    return l;
}

// A list 450 wide and `height` high that a drag anywhere on it scrolls (the wheel too): its
// drag area and the clipping panel inside, which is answered.
engine::UIPanel* ScrollList(GameObject* parent, Vector3 pos, int height, int depth) {
    GameObject* drag = Object(parent, "DragArea", pos);
    drag->AddComponent<engine::BoxCollider>()->size = {450, static_cast<float>(height), 0};
    auto* dragPanel = drag->AddComponent<engine::UIDragPanel>();
    dragPanel->viewHeight = static_cast<float>(height - 20);
    GameObject* scroll = Object(drag, "ScrollPanel");
    auto* clip = scroll->AddComponent<engine::UIPanel>();
    clip->clipping = engine::UIPanel::Clipping::SoftClip;
    clip->clipSize = {440, static_cast<float>(height - 20)};
    clip->depth = depth;
    dragPanel->panel = clip;
    return clip;
}

// The word of a list without rows, in the middle of its window; hidden until a list is shown.
engine::UILabel* EmptyListLabel(GameObject* parent, Vector3 pos) {
    engine::UILabel* l = InkLabel(parent, "EmptyList", pos, 400, 24);
    l->height = 80;
    l->pivot = engine::Pivot::Center;
    l->gameObject()->SetActive(false);
    return l;
}

// The template row of a ranking list: rank, flag and country, name and date, points.
RankingIndex* RankingRow(GameObject* parent, Vector3 pos) {
    GameObject* row = Object(parent, "IndexOriginal", pos);
    auto* idx = row->AddComponent<RankingIndex>();
    // Narrower than the list's window, inside its rim.
    Sprite(row, "Frame", "frame_1", {}, 410, 84, 1);
    idx->rank = InkLabel(row, "Rank", {-170, 0, 0}, 56, 24);
    idx->rank->color = engine::Color::white();
    idx->countrySprite = Sprite(row, "CountrySprite", "JP", {-115, 14, 0}, 44, 30, 3);
    idx->country = InkLabel(row, "Country", {-115, -22, 0}, 50, 14);
    idx->country->color = engine::Color::white();
    idx->playerName = InkLabel(row, "PlayerName", {5, 16, 0}, 180, 22);
    idx->playerName->color = engine::Color::white();
    idx->date = InkLabel(row, "Date", {5, -20, 0}, 180, 14);
    idx->date->color = engine::Color{0.85f, 0.85f, 0.85f, 1};
    idx->point = InkLabel(row, "Point", {145, 12, 0}, 100, 22);
    idx->point->color = engine::Color{1, 0.85f, 0.3f, 1};
    idx->stage = InkLabel(row, "Stage", {145, -20, 0}, 100, 16);
    idx->stage->color = engine::Color::white();
    return idx;
}

// The older ranking screen, over the online one: the Local, Star and World tabs, the
// periods, the own rank, the list, the name field, the loading / error box. Hidden until
// its button opens it; it asks for its first list then.
GameObject* OlderRanking(GameObject* root) {
    RankingManagerOld::Links& links = RankingManagerOld::links();
    links.initUserStatus = [] {
        if (MainManager* mm = MainManager::instance()) mm->InitUserStatus();
    };
    links.openMapKlondikeWindow = [] { StageSelectManager::KlondikeWindowOpen = true; };
    GameObject* holder = Object(root, "RankingOld");
    GameObject* screen = Object(holder, "Window");
    screen->AddComponent<engine::UIPanel>()->depth = 60;
    holder->AddComponent<MessageWindow>()->window = screen;
    auto* m = screen->AddComponent<RankingManagerOld>();
    // The ground takes the touches the screen below would get; it lies under this screen's own
    // buttons (a collider on the screen's root would rank with its highest widget, over them).
    engine::UISprite* ground = Sprite(screen, "Background", "ranking_bg", {}, 480, 800, 0);
    ground->gameObject()->AddComponent<engine::BoxCollider>()->size = {480, 800, 0};
    Localized(Sprite(screen, "Title", "tx_ranking", {0, 350, 0}, 260, 60, 2));

    // Source tabs; the Star and World tabs carry covers.
    const struct {
        const char* name;
        const char* sprite;
        const char* tab;
        float x;
    } tabs[] = {{"LocalTab", "bt_tab_local", "Local", -148},
                {"StarTab", "bt_tab_star", "Star", 0},
                {"WorldTab", "bt_tab_world", "World", 148}};
    for (const auto& t : tabs)
        Localized(Button(screen, t.name, t.sprite, {t.x, 285, 0}, {{screen, "SwitchTab", t.tab}},
                         {}, 140, 50)
                      ->gameObject()
                      ->GetComponent<engine::UISprite>());
    m->localFilter = TabCover(screen, "LocalTab", "LocalFilter");
    m->starFilter = TabCover(screen, "StarTab", "StarFilter");
    m->worldFilter = TabCover(screen, "WorldTab", "WorldFilter");
    GameObject* periods = Object(screen, "PeriodEntity", {0, 230, 0});
    const struct {
        const char* name;
        const char* sprite;
        float x;
    } days[] = {{"Today", "ranking_today", -150},
                {"Yesterday", "ranking_yesterday", 0},
                {"All", "ranking_all", 150}};
    for (const auto& d : days)
        Localized(Button(periods, d.name, d.sprite, {d.x, 0, 0}, {{screen, "SwitchTab", d.name}},
                         {}, 130, 36)
                      ->gameObject()
                      ->GetComponent<engine::UISprite>());
    m->todayFilter = TabCover(periods, "Today", "TodayFilter");
    m->yesterdayFilter = TabCover(periods, "Yesterday", "YesterdayFilter");
    m->allFillter = TabCover(periods, "All", "AllFilter");
    m->periodEntity = periods;

    // The own rank and points.
    GameObject* self = Object(screen, "SelfRankEntity", {0, 185, 0});
    Sprite(self, "Frame", "frame_1", {}, 440, 40, 4);
    m->selfRankLabel = Label(self, "SelfRank", {}, {}, 5, 20);
    m->selfRankLabel->width = 440;
    m->selfRankLabel->height = 30;
    m->selfRankLabel->pivot = engine::Pivot::Center;
    m->selfRankEntity = self;
    self->SetActive(false);

    // The list, scrolled by drag and wheel.
    Sprite(screen, "ListFrame", "window_frame", {0, -40, 0}, 446, 400, 1);
    // Each answer sets the clip's centre 44 below the panel's: the panel stands that much
    // higher than the frame, and so does the first row.
    engine::UIPanel* clip = ScrollList(screen, {0, -40 + 44, 0}, 400, 61);
    clip->clipCenter.y = -44;
    clip->transform()->parent()->gameObject()->GetComponent<engine::BoxCollider>()->center = {
        0, -44, 0};
    GameObject* scroll = clip->gameObject();
    m->dragPanel = clip;
    RankingIndex* row = RankingRow(scroll, {0, 145 - 44, 0});
    row->missionSprite = Sprite(row->gameObject(), "Medal", "medal_1_2", {-185, 28, 0}, 26, 26, 4);
    row->gameObject()->SetActive(false);  // copied for each entry with points
    m->indexOriginal = row;
    m->emptyLabel = EmptyListLabel(screen, {0, -40, 0});

    // The player name, saved with the status.
    GameObject* name = Object(screen, "NameEntity", {0, -285, 0});
    engine::UISprite* field = Sprite(name, "Input", "input_frame", {-60, 0, 0}, 280, 44, 6);
    field->gameObject()->AddComponent<engine::BoxCollider>()->size = {280, 44, 0};
    auto* in = field->gameObject()->AddComponent<engine::UIInput>();
    in->label = Label(field->gameObject(), "Label", {}, {}, 7, 22);
    in->label->width = 260;
    in->label->height = 32;
    in->label->supportEncoding = false;
    in->characterLimit = 10;
    in->UpdateLabel();
    m->uiInput = in;
    // The older name dialog, where one is open over this screen, writes its name here too.
    *NameInputWindowOld::rankingInput = [] {
        auto* older = engine::Runtime::Current().FindObjectOfType<RankingManagerOld>();
        return older ? older->uiInput.get() : static_cast<engine::UIInput*>(nullptr);
    };
    Button(name, "SaveButton", "bt_ok", {150, 0, 0}, {{screen, "SaveUserName"}}, {}, 120, 48);
    // The older name dialog asks for a name the first time this screen opens while none has
    // been entered; its name goes into the field above as well.
    scenes::BuildNameInputWindowOld(screen);
    Button(screen, "OldBackButton", "bt_back", {0, -360, 0}, {{screen, "TouchBackButton"}}, {}, 160,
           44);

    // The loading and error box, with its filter.
    m->touchFillter = TouchFilter(screen);
    GameObject* box = Object(screen, "MessageWindow");
    box->AddComponent<engine::UIPanel>()->depth = 65;
    Sprite(box, "Frame", "window_frame", {0, -40, 0}, 300, 120, 0);
    m->messageText = InkLabel(box, "Text", {0, -40, 0}, 260, 24);
    m->messageWindow = box;
    screen->SetActive(false);
    return holder;
}

void BuildRankingScene(engine::Scene&) {
    InstallRankingLinks();
    Screen s = ScreenRoot("Ranking");
    GameObject* screen = s.screen;
    auto* m = screen->AddComponent<RankingManager>();
    m->strokeTextJp = {"なでなで", "えさやり"};
    m->strokeTextEn = {"Stroke", "Feed"};
    Sprite(screen, "Background", "ranking_bg", {}, 480, 800, 0);
    Localized(Sprite(screen, "Title", "tx_ranking", {0, 350, 0}, 260, 60, 2));

    // Kinds of list.
    Button(screen, "StarRankingButton", "bt_star_ranking", {-150, 285, 0}, {{screen, "SetRanking"}},
           {}, 140, 50);
    Button(screen, "CoinRankingButton", "bt_coin_ranking", {0, 285, 0},
           {{screen, "SetBattleRanking"}}, {}, 140, 50);
    Button(screen, "StrokeRankingButton", "bt_stroke_ranking", {150, 285, 0},
           {{screen, "SetStrokeRanking"}}, {}, 140, 50);

    for (const char* name : {"StarRankingButton", "CoinRankingButton", "StrokeRankingButton"})
        Localized(screen->transform()->Find(name)->gameObject()->GetComponent<engine::UISprite>());
    m->kindFilters = {TabCover(screen, "StarRankingButton", "StarRankingFilter"),
                      TabCover(screen, "CoinRankingButton", "CoinRankingFilter"),
                      TabCover(screen, "StrokeRankingButton", "StrokeRankingFilter")};

    // The two tabs with their covers.
    Button(screen, "StarTab", "bt_tab_star", {-110, 225, 0}, {{screen, "SwitchTab", "Star"}}, {},
           210, 50);
    Button(screen, "WorldTab", "bt_tab_world", {110, 225, 0}, {{screen, "SwitchTab", "World"}}, {},
           210, 50);
    for (const char* name : {"StarTab", "WorldTab"})
        Localized(screen->transform()->Find(name)->gameObject()->GetComponent<engine::UISprite>());
    m->starFilter = TabCover(screen, "StarTab", "StarFilter");
    m->worldFilter = TabCover(screen, "WorldTab", "WorldFilter");
    // Under the tabs, one row for each kind of sub-tab, so that none lies over another: the
    // World tab's periods, the coin and stroke lists' daily / overall, the stroke controls.
    GameObject* periods = Object(screen, "PeriodEntity", {0, 178, 0});
    Sprite(periods, "Today", "ranking_today", {-150, 0, 0}, 130, 36, 6);
    Sprite(periods, "Yesterday", "ranking_yesterday", {0, 0, 0}, 130, 36, 6);
    Sprite(periods, "All", "ranking_all", {150, 0, 0}, 130, 36, 6);
    for (engine::Transform* t : periods->transform()->children())
        Localized(t->gameObject()->GetComponent<engine::UISprite>());
    m->todayFilter = TabCover(periods, "Today", "TodayFilter");
    m->yesterdayFilter = TabCover(periods, "Yesterday", "YesterdayFilter");
    m->allFillter = TabCover(periods, "All", "AllFilter");
    m->periodEntity = periods;
    m->dailyButton = Sprite(screen, "DailyButton", "ranking_daily_off", {-80, 137, 0}, 140, 36, 6);
    m->overRallButton =
        Sprite(screen, "OverallButton", "ranking_overall_on", {80, 137, 0}, 140, 36, 6);
    m->dailyButton->gameObject()->SetActive(false);
    m->overRallButton->gameObject()->SetActive(false);

    // Stroke kinds and day ranges.
    GameObject* stroke = Object(screen, "StrokeRankingButtons", {0, 95, 0});
    TouchMessage* prev = Button(stroke, "PrevButton", "bt_frame", {-160, 0, 0},
                                {{screen, "SetRankingPrev"}}, {}, 120, 40);
    m->prevLabel = Label(prev->gameObject(), "Label", {}, {}, 8, 18);
    TouchMessage* kind = Button(stroke, "StrokeTypeButton", "bt_frame", {0, 0, 0},
                                {{screen, "ChangeStrokeType"}}, {}, 140, 40);
    m->strokeTypeLabel = Label(kind->gameObject(), "Label", {}, {}, 8, 18);
    TouchMessage* next = Button(stroke, "NextButton", "bt_frame", {160, 0, 0},
                                {{screen, "SetRankingNext"}}, {}, 120, 40);
    m->nextLabel = Label(next->gameObject(), "Label", {}, {}, 8, 18);
    for (engine::UILabel* l : {m->prevLabel.get(), m->strokeTypeLabel.get(), m->nextLabel.get()})
        l->width = 110, l->height = 30;
    stroke->SetActive(false);
    m->strokeRankingButton = stroke;

    // The list panel.
    GameObject* holder = Object(s.root, "RankingWindow");
    GameObject* window = Object(holder, "Window");
    window->AddComponent<engine::UIPanel>()->depth = 20;
    auto* w = holder->AddComponent<MessageWindow>();
    w->window = window;
    // Below the sub-tab rows, with room below for the reload line over the own rank.
    Sprite(window, "Frame", "window_frame", {0, -100, 0}, 450, 336, 0);
    engine::UIPanel* clip = ScrollList(window, {0, -110, 0}, 316, 21);
    clip->clipCenter = {0, 10};
    GameObject* scroll = clip->gameObject();
    GameObject* drag = scroll->transform()->parent()->gameObject();
    drag->GetComponent<engine::BoxCollider>()->center = {0, 10, 0};
    m->panel = clip;
    GameObject* rows = Object(scroll, "IndexList");
    m->indexListObject = rows;
    RankingIndex* idx = RankingRow(rows, {0, 110, 0});
    m->indexOriginal = idx;
    m->emptyLabel = EmptyListLabel(window, {0, -100, 0});
    m->limitTop = Object(drag, "LimitTop", {0, 300, 0});
    m->limitBottom = Object(drag, "LimitBottom", {0, -300, 0});
    window->SetActive(false);
    m->messageWindowPanel = w;

    // The own rank and score, the reload line.
    // Clear of the back button under it.
    GameObject* self = Object(screen, "SelfRankEntity", {0, -320, 0});
    Sprite(self, "Frame", "frame_1", {}, 440, 44, 4);
    m->selfRankLabel = Label(self, "SelfRank", {-90, 0, 0}, {}, 5, 20);
    m->selfRankLabel->width = 260;
    m->selfRankLabel->height = 30;
    m->selfRankEntity = self;
    self->SetActive(false);
    m->selfScoreLabel = Label(screen, "SelfScore", {150, -320, 0}, {}, 6, 20);
    m->selfScoreLabel->width = 120;
    m->selfScoreLabel->height = 30;
    m->reloadLabel = Label(screen, "Reload", {0, -283, 0}, {}, 6, 14);
    m->reloadLabel->width = 440;
    m->reloadLabel->height = 20;
    m->reloadLabel->pivot = engine::Pivot::Center;
    m->offsetObject = Object(screen, "OffsetObject");

    // The loading and error box over the list. The screen's filter is shown in the normal
    // state and while loading, hidden while a tap anywhere is to close the box: it is a clear
    // ground that takes the taps beside the buttons, under them (it neither dims the screen
    // nor stops its buttons).
    m->touchFillter = TouchFilter(s.root);
    GameObject* box = Object(s.root, "MessageWindow");
    box->AddComponent<engine::UIPanel>()->depth = 45;
    Sprite(box, "Frame", "window_frame", {0, -100, 0}, 340, 120, 0);
    m->messageText = InkLabel(box, "Text", {0, -100, 0}, 300, 22);
    m->messageText->height = 90;
    m->messageText->overflow = engine::UILabel::Overflow::ShrinkContent;
    m->messageWindow = box;

    Button(screen, "BackButton", "bt_back", {0, -375, 0}, {{screen, "TouchBackButton"}}, {}, 160,
           44);
    // The older ranking screen and its button.
    GameObject* older = OlderRanking(s.root);
    Button(screen, "OldRankingButton", "bt_old_ranking", {160, -375, 0}, {{older, "Open"}}, {}, 100,
           44);
    // The first list: the stage stars of the current world under the Star tab.
    GameObject* start = Object(screen, "Starter");
    auto* first = start->AddComponent<SendOnFirstFrame>();
    first->target = screen;
    first->method = "StartTab";
}

}  // namespace

DAIFUGO_SCENE("Ranking", BuildRankingScene)
