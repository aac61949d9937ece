/*
 * Builds the settings dialog and connects its controls to one Setting component on the dialog's
 * object. Rows are stacked from top to bottom by a running y, and small helpers fill them with
 * captions, on / off pairs, language pairs and check boxes. Touches come back to Setting as
 * messages naming a method, and the sprites and labels it has to update are stored in its members.
 * The windows for device transfer, contact and name input are built under the same root; the first
 * two are opened by messages sent straight to them, the last through Setting.
 */
#include "scenes/SettingDialog.h"

#include <string>

#include "modes/ScreenParts.h"
#include "scenes/AccountScreens.h"
#include "shell/DeviceChangeCode.h"
#include "shell/NameInputWindow.h"
#include "shell/Setting.h"
#include "ui/Layout.h"

using engine::GameObject;
using engine::Vector3;
using namespace screen_parts;

namespace {

constexpr float kCaptionX = -200;
// The two button columns: 84 wide buttons at 70 and 165 reach from 28 to 112 and from 123 to 207,
// leaving 11 between them.
constexpr float kFirstX = 70;
constexpr float kSecondX = 165;
// The controls in the rows are 40 to 44 high, so neighbouring rows just stay clear of each other.
constexpr float kRowStep = 45;
constexpr float kLevelListY = 22;  // centre of the strength list in the dialog

// A caption at the row's left that follows the text language.
void Caption(GameObject* row, const char* jp, const char* en, int fontSize = 20) {
    engine::UILabel* l = Label(row, "Caption", {kCaptionX, 0, 0}, {}, 3, fontSize);
    l->pivot = engine::Pivot::Left;
    l->alignment = engine::UILabel::Alignment::Left;
    l->width = 230;
    l->height = 36;
    l->color = kInk;
    // The label is created empty; this component holds both texts, so the caption can change with
    // the language while the dialog exists.
    auto* loc = l->gameObject()->AddComponent<Vell::WidgetLabelLocalization>();
    loc->label = l;
    loc->jp = jp;
    loc->us = en;
    loc->upDateFlag = true;
}

// An on / off pair; the text "true" switches off.
void OnOff(GameObject* row, GameObject* setting, const char* method,
           engine::Ref<engine::UISprite>& on, engine::Ref<engine::UISprite>& off) {
    // The sprites of both buttons go back through the references, so that Setting can redraw the
    // pair when the switch changes.
    on = Button(row, "On", "bt_on_1", {kFirstX, 0, 0}, {{setting, method, "false"}}, {}, 84, 40)
             ->gameObject()
             ->GetComponent<engine::UISprite>();
    off = Button(row, "Off", "bt_off_2", {kSecondX, 0, 0}, {{setting, method, "true"}}, {}, 84, 40)
              ->gameObject()
              ->GetComponent<engine::UISprite>();
}

// A language pair: two buttons, each with its check mark.
void LanguagePair(GameObject* row, GameObject* setting, const char* jpMethod, const char* enMethod,
                  engine::Ref<engine::UISprite>& jpMark, engine::Ref<engine::UISprite>& enMark) {
    GameObject* jp = Button(row, "Japanese", "bt_language_jp", {kFirstX, 0, 0},
                            {{setting, jpMethod}}, {}, 84, 40)
                         ->gameObject();
    GameObject* en = Button(row, "English", "bt_language_en", {kSecondX, 0, 0},
                            {{setting, enMethod}}, {}, 84, 40)
                         ->gameObject();
    // The marks are children of their buttons, near the upper left corner. Both are built here;
    // which one shows is left to Setting.
    jpMark = Sprite(jp, "Check", "icon_check", {-38, 14, 0}, 22, 22, 8);
    enMark = Sprite(en, "Check", "icon_check", {-38, 14, 0}, 22, 22, 8);
}

// A check box; the mark inside shows the switch.
engine::UISprite* CheckBox(GameObject* row, GameObject* setting, const char* method) {
    GameObject* box =
        Button(row, "CheckBox", "check_box", {kSecondX, 0, 0}, {{setting, method}}, {}, 40, 40)
            ->gameObject();
    // Returns the mark, not the box, since it is the mark that stands for the state.
    return Sprite(box, "Check", "icon_check", {}, 34, 34, 8);
}

}  // namespace

// Builds the dialog under `root` and returns its Setting component. The rows must be made in the
// order they appear, since each call of `row` takes the next place down.
Setting* BuildSettingDialog(GameObject* root) {
    MessageWindow* w = Dialog(root, "SettingWindow", 440, 780, "設定", "Settings", 70);
    GameObject* panel = w->window.get();
    w->titleLabel->height = 40;
    GameObject* holder = w->gameObject();
    auto* s = holder->AddComponent<Setting>();
    s->window = w;
    s->TextColor = kInk;
    s->OutlineColor = engine::Color{1, 1, 1, 0};
    s->SelectTextColor = engine::Color::white();
    s->SelectOutlineColor = engine::Color{0.5f, 0.25f, 0, 1};

    float y = 318;
    // Creates a row at the current y, adds it to Setting's contentsList and moves y down for the
    // next one. It captures y by reference, so after the call y already belongs to the following
    // row: the first row is at 318 and leaves y at 273.
    auto row = [&](const std::string& name) {
        GameObject* r = Object(panel, name, {0, y, 0});
        Setting::Contents c;
        c.col = r;
        s->contentsList.push_back(c);
        y -= kRowStep;
        return r;
    };

    GameObject* music = row("Music");
    Caption(music, "BGM", "Music");
    OnOff(music, holder, "ToggleMute", s->SoundCheckSprite, s->SoundOffCheckSprite);
    GameObject* se = row("SoundEffect");
    Caption(se, "効果音", "Sound effects");
    OnOff(se, holder, "ToggleMuteSE", s->SECheckSprite, s->SEOffCheckSprite);
    GameObject* notice = row("LifeNotification");
    Caption(notice, "ライフ回復通知", "Lives full notice", 18);
    OnOff(notice, holder, "ToggleNotification", s->lifeNotificationCheckSprite,
          s->lifeNotificationOffCheckSprite);
    GameObject* text = row("TextLanguage");
    Caption(text, "テキストの言語", "Text language", 18);
    LanguagePair(text, holder, "SetJpLanguage", "SetEnLanguage", s->LanguageJpCheckSprite,
                 s->LanguageEnCheckSprite);
    GameObject* buttons = row("ButtonLanguage");
    Caption(buttons, "ボタンの言語", "Button language", 18);
    LanguagePair(buttons, holder, "SetJpButtonLanguage", "SetEnButtonLanguage",
                 s->ButtonLanguageJpCheckSprite, s->ButtonLanguageEnCheckSprite);
    GameObject* names = row("NameDisp");
    Caption(names, "名前を表示", "Show names");
    s->nameDispCheckSprite = CheckBox(names, holder, "ToggleNameDisp");

    // The opponents' strength: the gear folds the sixteen rows out over the dialog.
    GameObject* cpu = row("CPULevel");
    Caption(cpu, "CPUの強さ", "CPU strength");
    s->cpuLevelLabel = Label(cpu, "Level", {kFirstX, 0, 0}, {}, 3, 26);
    s->cpuLevelLabel->color = kInk;
    // The list hangs at a fixed height of the dialog, whatever the row's place, so that its
    // sixteen rows fit inside the picture.
    const float cpuRowY = y + kRowStep;
    // Subtracting the row's own height cancels it: 22 - 48 = -26 inside the row is 22 in the
    // dialog. Rows can then be added above without moving the list.
    GameObject* listRoot = Object(cpu, "LevelList", {kSecondX - 60, kLevelListY - cpuRowY, 0});
    // A panel of its own with a higher depth, so the unfolded list draws over the rows built after
    // it.
    listRoot->AddComponent<engine::UIPanel>()->depth = 80;
    auto* gear = listRoot->AddComponent<GearSetting>();
    gear->gearTime = 0.25f;
    GameObject* gearButton =
        Button(cpu, "GearButton", "icon_gear", {kSecondX, 0, 0}, {{listRoot, "Open"}}, {}, 44, 44)
            ->gameObject();
    gear->gearSprite = gearButton->GetComponent<engine::UISprite>();
    gearButton->transform()->SetLocalEulerAngles({0, 0, 180});
    // Undoes the list's sideways offset of 105, and the shade's y of -22 undoes its height, so the
    // shade is centred on the dialog and covers its full 440 by 780.
    GameObject* fillter = Object(listRoot, "Fillter", {-(kSecondX - 60), 0, 0});
    auto* shade = Sprite(fillter, "Shade", "fillter", {0, -kLevelListY, 0}, 440, 780, 0);
    shade->color = engine::Color{0, 0, 0, 0.4f};
    // The same area as the shade: while it is active, touches beside the list land here and not on
    // the rows underneath.
    fillter->AddComponent<engine::BoxCollider>()->center = {0, -kLevelListY, 0};
    fillter->GetComponent<engine::BoxCollider>()->size = {440, 780, 0};
    // The gear button, the shade and the level entry all send the same "Open" to the list.
    fillter->AddComponent<TouchMessage>()->sendObjects = {{listRoot, "Open"}};
    fillter->SetActive(false);
    gear->fillter = fillter;
    // Centred at 22 with a height of 740, the frame reaches from 392 down to -348 in the dialog.
    gear->frame = Sprite(listRoot, "Frame", "frame_level_list", {0, 0, 0}, 150, 740, 1);
    gear->frame->SetAlpha(0);  // folded
    // The first entry's place: its top is at 340 + 20 = 360, 10 below the frame's upper edge at
    // 370.
    GameObject* tmpl = Object(listRoot, "LevelBase", {0, 340, 0});
    auto* base = tmpl->AddComponent<LevelBase>();
    base->sprite = Sprite(tmpl, "Frame", "frame_1", {}, 130, 40, 2);
    tmpl->AddComponent<engine::BoxCollider>()->size = {130, 40, 0};
    base->touchmessage = tmpl->AddComponent<TouchMessage>();
    // Two messages in this order: one to the list itself, then one giving Setting the level as
    // text, here "1".
    base->touchmessage->sendObjects = {{listRoot, "Open"}, {holder, "NumberOfCPULevel", "1"}};
    base->label = Label(tmpl, "Label", {}, {}, 3, 22);
    base->label->height = 36;
    // Setting receives this one entry as the pattern for the levels, together with the gear that
    // folds the list.
    s->Levelbase = base;
    s->gear = gear;

    GameObject* autoLevel = row("CPUAutoLevelUp");
    Caption(autoLevel, "CPU自動レベルアップ", "CPU auto level-up", 18);
    s->CPUAutoLevelUpCheckSprite = CheckBox(autoLevel, holder, "CPUAutoLevelUp");

    GameObject* name = row("PlayerName");
    Caption(name, "プレイヤー名", "Player name");
    TouchMessage* nameButton = Button(name, "NameButton", "bt_frame", {kSecondX - 45, 0, 0},
                                      {{holder, "OpenNameInputWindow"}}, {}, 180, 42);
    s->nameInputButtonLabel = Label(nameButton->gameObject(), "Label", {}, {}, 8, 20);

    GameObject* contact = row("ContactID");
    // Built by hand because Caption() returns nothing, while Setting has to hold this label. Its
    // text starts empty.
    s->desLabel = Label(contact, "Caption", {kCaptionX, 0, 0}, "", 3, 18);
    s->desLabel->pivot = engine::Pivot::Left;
    s->desLabel->alignment = engine::UILabel::Alignment::Left;
    s->desLabel->width = 200;
    s->desLabel->color = kInk;
    s->contactIDLabel = Label(contact, "Value", {kSecondX - 45, 0, 0}, {}, 3, 18);
    s->contactIDLabel->width = 200;
    s->contactIDLabel->color = kInk;
    // The ID is shown character for character, with no markup codes read out of it.
    s->contactIDLabel->supportEncoding = false;

    GameObject* device = row("DeviceChange");
    s->deviceChangeCodeTitleLabel = Label(device, "Title", {0, 0, 0}, {}, 3, 20);
    s->deviceChangeCodeTitleLabel->color = kInk;
    s->deviceChangeCodeTitleLabel->width = 420;
    s->deviceChangeCodeTitleLabel->height = 30;
    s->deviceChangeCodeDesLabel = Label(device, "Description", {0, -36, 0}, {}, 3, 16);
    s->deviceChangeCodeDesLabel->color = kInk;
    s->deviceChangeCodeDesLabel->width = 390;  // inside the dialog's rim
    s->deviceChangeCodeDesLabel->height = 44;
    s->deviceChangeCodeDesLabel->overflow = engine::UILabel::Overflow::ShrinkContent;
    s->deviceChangeCodeDesLabel->maxLineCount = 2;
    // The account transfer: a code for the new device, or the codes from the old one.
    GameObject* transfer = scenes::BuildDeviceChangeCode(root)->gameObject();
    Button(device, "IssueCodeButton", "bt_issue_code", {-105, -86, 0},
           {{transfer, "DeviceLoadChangeCode"}}, {}, 190, 44);
    Button(device, "InputCodeButton", "bt_input_code", {105, -86, 0},
           {{transfer, "OpenChangeWindow"}}, {}, 190, 44);
    // This row is taller than one step: its buttons end 86 + 22 = 108 below its middle. With the
    // extra 92 the next row is 137 lower, and its 44 high buttons start at 115, leaving a gap of
    // 7.
    y -= 42 + 50;

    GameObject* policy = row("PrivacyPolicy");
    Button(policy, "PolicyButton", "bt_privacy_policy", {-105, 0, 0},
           {{holder, "OpenPlivacyPolicy"}}, {}, 200, 44);
    GameObject* contactForm = scenes::BuildContactForm(root)->gameObject();
    Button(policy, "ContactButton", "bt_contact", {105, 0, 0}, {{contactForm, "Open"}}, {}, 200,
           44);
    // Setting keeps the window's object, since the name button sends its message to Setting and
    // not to the window.
    s->nameInputWindow = scenes::BuildNameInputWindow(root)->gameObject();
    // Placed on the panel directly and not through `row`, so it keeps its fixed place and does not
    // enter contentsList.
    Button(panel, "CloseButton", "bt_close", {0, -340, 0}, {{holder, "Close"}}, {}, 160, 50);
    return s;
}
