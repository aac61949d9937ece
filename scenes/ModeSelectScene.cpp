/*
 * Assembles the mode-select screen as a tree of objects, with two pop-ups beside the main window.
 * The pop-ups come first, because the main window's buttons take them as message targets. A button
 * either sends a named message to an object, passes a scene name, or does both; the handlers live
 * in the components attached here, so the method strings must match their names. Panel depths rank
 * the layers: 20 for the main window, 31 for the collection's list and 60 for the help.
 */
#include "scenes/ModeSelectScene.h"

#include <engine/Resources.h>

#include <string>

#include "modes/CollectionManager.h"
#include "modes/HelpManager.h"
#include "modes/RuleExplainTexts.h"
#include "modes/ScreenParts.h"
#include "scenes/Registry.h"
#include "ui/InputWidgets.h"
#include "ui/ShellLink.h"

using engine::GameObject;
using engine::Vector3;
using namespace screen_parts;

namespace {

// The collection pop-up: the shelf template with its four slots in a scrolling list.
MessageWindow* Collection(GameObject* root) {
    MessageWindow* w = Dialog(root, "CollectionWindow", 440, 700, "コレクション", "Collection", 30);
    GameObject* panel = w->window.get();
    GameObject* list = Object(panel, "List", {0, -20, 0});
    auto* clip = list->AddComponent<engine::UIPanel>();
    clip->clipping = engine::UIPanel::Clipping::SoftClip;
    // The shelves end above the close button, inside the window's rim.
    clip->clipSize = {410, 540};
    // With the list at -20, this window spans -280 to 260 in the panel: 10 - 270 - 20 = -280,
    // exactly the top edge of the close button (-303 + 23).
    clip->clipCenter = {0, 10};
    clip->depth = 31;
    auto* scroll = list->AddComponent<ScrollList>();
    // The whole list takes drags and the wheel, the gaps between shelves and slots too (under
    // the slots, which keep their own).
    GameObject* dragArea = Object(list, "DragArea", {0, 10, 0});
    // Height and centre equal those of the clip window, so drags are taken over its full height;
    // change them together with viewHeight below.
    dragArea->AddComponent<engine::BoxCollider>()->size = {440, 540, 0};
    dragArea->AddComponent<DragScroll>()->list = scroll;
    GameObject* content = Object(list, "Contents", {0, 0, 0});
    scroll->content = content;
    scroll->viewHeight = 540;
    scroll->contentHeight = CollectionManager::kShelfHeight * CollectionManager::kShelves;
    auto* manager = content->AddComponent<CollectionManager>();

    // The slots reach up to 220 + 50 = 270 here, 10 below the clip window's upper edge at 280.
    GameObject* rackObject = Object(content, "RackBase", {0, 220, 1});
    auto* rack = rackObject->AddComponent<Rack>();
    // Addresses of the four named fields, so that the loop can fill them by index.
    engine::Ref<CollectionObject>* slots[] = {&rack->item1, &rack->item2, &rack->item3,
                                              &rack->item4};
    for (int k = 0; k < 4; ++k) {
        // Centres fall at -150, -50, 50 and 150; with colliders 100 wide the slots meet without
        // gaps and span -200 to 200, inside the 410 clip width.
        GameObject* slot = Object(rackObject, "Slot" + std::to_string(k + 1),
                                  {-150 + 100 * static_cast<float>(k), 0, 0});
        slot->AddComponent<engine::BoxCollider>()->size = {100, 100, 0};
        // The slot's own collider covers the drag area, so a drag starting on a slot needs this
        // second link to the same list.
        slot->AddComponent<DragScroll>()->list = scroll;
        auto* item = slot->AddComponent<CollectionObject>();
        item->sprite = Sprite(slot, "Sprite", "c_1", {}, 90, 90, 2);
        // The count and the new mark sit in the picture's corners, inside it.
        item->numFrame = Sprite(slot, "NumFrame", "frame_num", {25, -31, 0}, 40, 24, 3);
        item->numLabel = Label(slot, "NumLabel", {25, -31, 0}, {}, 4, 18);
        item->newLabel = Sprite(slot, "NewLabel", "icon_new", {23, 32, 0}, 44, 22, 4);
        item->newLabel->gameObject()->SetActive(false);
        item->question = Label(slot, "Question", {}, "?", 4, 40);
        item->question->gameObject()->SetActive(false);
        *slots[k] = item;
    }
    manager->rackBase = rack;
    Button(panel, "CloseButton", "bt_close", {0, -303, 0}, {{w->gameObject(), "Close"}}, {}, 160,
           46);
    return w;
}

// The manager sits on the holder, which stays active, while only the paper is hidden; the help
// button's message therefore reaches an active object.
HelpManager* Help(GameObject* root) {
    GameObject* holder = Object(root, "Help");
    auto* help = holder->AddComponent<HelpManager>();
    GameObject* paper = Object(holder, "HelpPaper");
    auto* panel = paper->AddComponent<engine::UIPanel>();
    panel->depth = 60;
    help->endPanel = panel;
    // The page, its number and the turning buttons, and the end button, all inside the frame.
    Sprite(paper, "Frame", "window_frame", {}, 440, 760, 0);
    // The page covers -235 to 325, leaving 20 above the turning buttons, whose top edge is -285 +
    // 30 = -255.
    GameObject* page = Object(paper, "Page", {0, 45, 0});
    auto* picture = page->AddComponent<engine::UITexture>();
    picture->width = 400;
    picture->height = 560;
    help->resourcesBytesLoader = page->AddComponent<ResourcesBytesLoader>();
    // The page's words, written on the sheet under its heading.
    help->resourcesBytesLoader->textLabel = PageWords(paper, "PageText", {0, 20, 0}, 360, 440, 61);
    help->pageIndexLabel = Label(paper, "PageIndex", {0, -285, 0}, {}, 2, 24);
    help->pageIndexLabel->color = kInk;
    // Button answers its TouchMessage, so the sprite is fetched from the same object.
    help->prevPaperButton =
        Button(paper, "PrevButton", "bt_prev", {-150, -285, 0}, {{holder, "PrevPaper"}}, {}, 80, 60)
            ->gameObject()
            ->GetComponent<engine::UISprite>();
    help->nextPaperButton =
        Button(paper, "NextButton", "bt_next", {150, -285, 0}, {{holder, "NextPaper"}}, {}, 80, 60)
            ->gameObject()
            ->GetComponent<engine::UISprite>();
    TouchMessage* end =
        Button(paper, "EndButton", "frame_1", {0, -342, 0}, {{holder, "EndPaper"}}, {}, 160, 46);
    help->endLabel = Label(end->gameObject(), "Label", {}, {}, 7, 20);
    HelpManager::HelpStatus tab;
    // Only the English name prefix is set here; the Japanese one keeps the default of its type.
    tab.paperMax = rule_explain::kModeHelpPages;
    tab.spriteNameEn = "help_en_";
    // The pages, one resource a page in each language: the sheet is drawn from its name and
    // the resource's text is written on it.
    for (int i = 1; i <= tab.paperMax; ++i) {
        // Resource names count from 1 and the texts from 0: page 1 in English is "help_en_1" with
        // ModeHelp(0, false).
        engine::Resources::RegisterText(tab.spriteNameJp + std::to_string(i),
                                        rule_explain::ModeHelp(i - 1, true));
        engine::Resources::RegisterText(tab.spriteNameEn + std::to_string(i),
                                        rule_explain::ModeHelp(i - 1, false));
    }
    help->helpStatusList.push_back(tab);
    paper->SetActive(false);
    help->helpPaper = paper;
    return help;
}

}  // namespace

void BuildModeSelectScene(engine::Scene&) {
    Screen s = ScreenRoot("ModeSelect");
    GameObject* screen = s.screen;
    auto* m = screen->AddComponent<ModeSelectManager>();
    Sprite(screen, "Background", "mode_select_bg", {}, 480, 800, 0);

    MessageWindow* collection = Collection(s.root);
    HelpManager* help = Help(s.root);

    GameObject* window = Object(s.root, "ModeSelectWindow");
    window->AddComponent<engine::UIPanel>()->depth = 20;
    auto* w = window->AddComponent<MessageWindow>();
    w->openTweenType = MessageWindow::TweenType::Scale;
    w->closeTweenType = MessageWindow::TweenType::Scale;
    Sprite(window, "Frame", "window_frame", {}, 420, 660, 0);
    Button(window, "StageButton", "bt_stage_map", {0, 250, 0}, {{screen, "FacebookLoginFinish"}});
    Button(window, "FreeMatchButton", "bt_free_match", {0, 170, 0}, {}, "RuleSetting");
    Button(window, "DailyMissionButton", "bt_daily_mission", {0, 90, 0}, {}, "DailyMission");
    // Needs both parts: the message goes to the manager on the screen object, and the last
    // argument names the scene.
    Button(window, "RankingButton", "bt_ranking", {0, 10, 0}, {{screen, "SetRankingToTitle"}},
           "Ranking");
    Button(window, "CollectionButton", "bt_collection", {0, -70, 0},
           {{collection->gameObject(), "Open"}});
    Button(window, "HelpButton", "bt_help", {0, -150, 0}, {{help->gameObject(), "OpenHelp"}});
    Button(window, "BackButton", "bt_back", {0, -250, 0}, {}, "Title", 160, 60);
    m->window = w;
}

DAIFUGO_SCENE("ModeSelect", BuildModeSelectScene)
