// The record screen: the Record and Trophy tabs, each a list scrolled by dragging.
#include <engine/DragPanel.h>

#include "modes/RecordManager.h"
#include "modes/ScreenParts.h"
#include "scenes/Registry.h"

using engine::GameObject;
using engine::Vector3;
using namespace screen_parts;

namespace {

// A tab page: a clipped list under a drag area; the rows hang under `rows`.
engine::UIDragPanel* Page(GameObject* parent, const char* name, GameObject** page,
                          GameObject** rows) {
    *page = Object(parent, name, {0, -40, 0});
    Sprite(*page, "Frame", "window_frame", {}, 440, 600, 0);
    GameObject* drag = Object(*page, "DragArea");
    // The collider is as large as the window frame, so a drag can start on the rim as well as on
    // the rows.
    drag->AddComponent<engine::BoxCollider>()->size = {440, 600, 0};
    auto* view = drag->AddComponent<engine::UIDragPanel>();
    // Equal to the clip height set below; change both together, or the scrolling range no longer
    // matches what is visible.
    view->viewHeight = 556;
    GameObject* scroll = Object(drag, "ScrollPanel");
    auto* clip = scroll->AddComponent<engine::UIPanel>();
    clip->clipping = engine::UIPanel::Clipping::SoftClip;
    // Inside the window's rim and clear of its rounded corners.
    clip->clipSize = {400, 556};
    clip->depth = 5;
    view->panel = clip;
    *rows = Object(scroll, "Rows");
    return view;
}

// `pos` is the label's outer edge, not its centre: the pivot follows the alignment, so the text
// grows inwards from the side of the row. Any alignment other than Left is pivoted on the right.
engine::UILabel* RowLabel(GameObject* row, const char* name, Vector3 pos, int w,
                          engine::UILabel::Alignment align) {
    engine::UILabel* l = Label(row, name, pos, {}, 3, 24);
    l->width = w;
    l->height = 34;
    l->alignment = align;
    l->pivot =
        align == engine::UILabel::Alignment::Left ? engine::Pivot::Left : engine::Pivot::Right;
    return l;
}

void BuildRecordScene(engine::Scene&) {
    Screen s = ScreenRoot("Record");
    GameObject* screen = s.screen;
    auto* m = screen->AddComponent<RecordManager>();
    Sprite(screen, "Background", "record_bg", {}, 480, 800, 0);
    Sprite(screen, "Title", "tx_record", {0, 350, 0}, 260, 60, 2);

    Button(screen, "RecordTab", "bt_tab_record", {-110, 285, 0}, {{screen, "SwitchTab", "Record"}},
           {}, 210, 50);
    Button(screen, "TrophyTab", "bt_tab_trophy", {110, 285, 0}, {{screen, "SwitchTab", "Trophy"}},
           {}, 210, 50);
    // Each cover has the place and size of one tab button and goes to the manager field paired
    // with that x, so a moved tab needs its x changed here too.
    for (auto [ref, x] : {std::pair{&m->recordTabFilter, -110.0f}, {&m->trophyTabFilter, 110.0f}}) {
        engine::UISprite* cover = Sprite(screen, "TabFilter", "fillter", {x, 285, 0}, 210, 50, 9);
        cover->color = engine::Color{0, 0, 0, 0.45f};
        *ref = cover->gameObject();
    }

    GameObject *recordPage = nullptr, *recordRows = nullptr;
    // Page() returns the drag view and hands back the page and its row parent through the two
    // pointers.
    m->cameraDragCollider_record = Page(screen, "RecordWindow", &recordPage, &recordRows);
    m->recordWindow = recordPage;
    // The row is 70 high, so its top is at 238 + 35 = 273, 5 below the clip's upper edge at 556 /
    // 2 = 278.
    GameObject* record = Object(recordRows, "RecordIndex", {0, 238, 0});
    Sprite(record, "Frame", "frame_1", {}, 390, 70, 1);
    auto* ri = record->AddComponent<RecordIndex>();
    ri->titleText = RowLabel(record, "Title", {-185, 0, 0}, 210, engine::UILabel::Alignment::Left);
    ri->valueText = RowLabel(record, "Value", {185, 0, 0}, 170, engine::UILabel::Alignment::Right);
    m->recordIndexOriginal = ri;
    // The 70 high frame plus a gap of 10.
    m->recordIndexHeight = 80;

    GameObject *trophyPage = nullptr, *trophyRows = nullptr;
    m->cameraDragCollider_trophy = Page(screen, "TrophyWindow", &trophyPage, &trophyRows);
    m->trophyWindow = trophyPage;
    // A 62 high row needs another centre for the same top margin: 242 + 31 = 273.
    GameObject* trophy = Object(trophyRows, "TrophyIndex", {0, 242, 0});
    Sprite(trophy, "Frame", "frame_1", {}, 390, 62, 1);
    auto* ti = trophy->AddComponent<TrophyIndex>();
    ti->trophy = Sprite(trophy, "Trophy", "icon_trophy", {-163, 0, 0}, 48, 48, 2);
    ti->titleText = RowLabel(trophy, "Title", {-130, 0, 0}, 315, engine::UILabel::Alignment::Left);
    m->trophyIndexOriginal = ti;
    // The 62 high frame plus a gap of 8.
    m->trophyIndexHeight = 70;

    Button(screen, "BackButton", "bt_back", {0, -370, 0}, {}, "Title", 160, 50);
}

}  // namespace

DAIFUGO_SCENE("Record", BuildRecordScene)
