/*
 * Drives the settings dialog and its fold-out strength list. Buttons arrive as named messages
 * registered in the constructors; the handlers write to the player record or to Prefs, and
 * Setting::Update redraws the switch marks from those stores, so a change made elsewhere shows
 * too. InitCPULevel clones one row for each strength and hands the clones to GearSetting, whose
 * alpha runs from 0 (folded) to 1 (open) and drives the position, scale and transparency of its
 * entries. Record() may return null, and the handlers that need the record then do nothing.
 */
#include "shell/Setting.h"

#include <engine/Audio.h>
#include <engine/Prefs.h>
#include <engine/Time.h>
#include <engine/UrlOpener.h>

#include <algorithm>
#include <cstdlib>

#include "data/SaveData.h"
#include "lib/Debug.h"
#include "shell/MainManager.h"
#include "shell/ShellParse.h"
#include "ui/ShellLink.h"

using engine::GameObject;
using engine::Vector3;

using shellparse::ParseDecimal;
using shellparse::Record;

namespace {

// Calls SetActive only on a real change, since Setting::Update comes through here again and again
// with the same state.
void Show(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}
template <class C>
void Show(const engine::Ref<C>& c, bool on) {
    if (C* p = c.get()) Show(p->gameObject(), on);
}

// The on and off buttons of one switch: the lit button is the one in force.
void OnOffMarks(engine::UISprite* on, engine::UISprite* off, bool switchedOff) {
    // The flags passed in mean off when true, notificationFlag included. The ending _1 is the lit
    // picture for the on button and for the off button alike: a true muteFlag gives bt_on_2 and
    // bt_off_1.
    if (on) on->spriteName = switchedOff ? "bt_on_2" : "bt_on_1";
    if (off) off->spriteName = switchedOff ? "bt_off_1" : "bt_off_2";
}

}  // namespace

// ---- GearSetting -------------------------------------------------------------------------

GearSetting::GearSetting() {
    // Open returns the new state, so the message goes through OpenMessage, which drops the result.
    Message("Open", &GearSetting::OpenMessage);
    Message("Close", &GearSetting::Close);
}

void GearSetting::Start() {
    InitSetting();
}

void GearSetting::InitSetting() {
    openFlag = false;
    // The open positions have to be read before SetInitSprite moves the targets to the origin.
    // Entries must be in the list by now: one added later keeps a zero pos and would unfold onto
    // the origin.
    for (GearComponent& c : gearComponentList)
        if (GameObject* t = c.target.get()) c.pos = t->transform()->localPosition();
    if (engine::UISprite* g = gearSprite.get()) {
        // The angle set in the scene is the open one; folded, the gear stands at zero.
        gearSpriteRot = g->transform()->localEulerAngles();
        g->transform()->SetLocalEulerAngles({});
    }
    if (engine::UISprite* f = frame.get()) {
        framepos = f->transform()->localPosition();
        frameSize = {static_cast<float>(f->width), static_cast<float>(f->height)};
    }
    SetInitSprite();
}

// Puts the list in its folded pose. It is used at start and again when the closing animation runs
// out, which is the moment the entries marked activeChange are hidden.
void GearSetting::SetInitSprite() {
    alpha = 0;
    for (GearComponent& c : gearComponentList) {
        GameObject* t = c.target.get();
        if (!t) continue;
        t->transform()->SetLocalPosition({});
        if (c.activeChange) Show(t, false);
        for (engine::UIWidget* w : {c.sprite.get(), c.spriteSub.get(), c.label.get()})
            if (w) w->SetAlpha(0);
    }
}

// Flips the state and returns the new one. On opening, the entries are shown at once so that the
// animation can be seen; on closing they stay active until UpdateSpriteClose reaches 0.
bool GearSetting::Open() {
    if (openFlag) {
        openFlag = false;
    } else {
        openFlag = true;
        for (GearComponent& c : gearComponentList)
            if (c.activeChange) Show(c.target.get(), true);
    }
    Show(fillter.get(), openFlag);
    return openFlag;
}

void GearSetting::Update() {
    if (openFlag)
        UpdateSpriteOpen();
    else
        UpdateSpriteClose();
}

void GearSetting::UpdateSpriteOpen() {
    if (alpha >= 1) return;
    // With a gearTime of 0.25 and a frame of 0.05 seconds the step is 0.2, so the list opens in
    // about five frames. A gearTime of 0 gives a step of 1 and opens it in one.
    float step = gearTime > 0 ? engine::Time::deltaTime() / gearTime : 1;
    alpha = std::min(alpha + step, 1.0f);
    SetAlphaAndPos();
}

void GearSetting::UpdateSpriteClose() {
    if (alpha <= 0) return;
    float step = gearTime > 0 ? engine::Time::deltaTime() / gearTime : 1;
    alpha -= step;
    // SetInitSprite also sets alpha back to exactly 0, so the call below evaluates the curves at 0
    // and not at a negative time.
    if (alpha <= 0) SetInitSprite();
    SetAlphaAndPos();
}

void GearSetting::SetAlphaAndPos() {
    if (engine::UISprite* g = gearSprite.get())
        g->transform()->SetLocalEulerAngles(gearSpriteRot * alpha);
    // Declared outside the loop because the frames below follow the value of the last entry that
    // has a target. With no such entry it stays 0 and the frames collapse.
    float v = 0;
    for (GearComponent& c : gearComponentList) {
        GameObject* t = c.target.get();
        if (!t) continue;
        v = c.posCurve.Evaluate(alpha);
        for (engine::UIWidget* w : {c.sprite.get(), c.spriteSub.get(), c.label.get()})
            if (w) w->SetAlpha(v);
        t->transform()->SetLocalPosition(c.pos * v);
        // The scale curves are offsets from normal size: a value of 0.2 gives a scale of 1.2.
        t->transform()->SetLocalScale(
            {1 + c.sclXCurve.Evaluate(alpha), 1 + c.sclYCurve.Evaluate(alpha), 1});
    }
    if (gearComponentList.empty()) v = 0;
    if (engine::UISprite* f = frame.get()) {
        // Computed from the stored full size, not from the current height, so truncation to whole
        // units doesn't build up over the frames.
        f->height = static_cast<int>(v * frameSize.y);
        f->SetAlpha(v);
    }
    if (engine::UISprite* f = frame2.get()) {
        f->transform()->SetLocalScale({1, v, 1});
        f->SetAlpha(v);
    }
}

// ---- Setting -----------------------------------------------------------------------------

Setting::Setting() {
    // These strings are what senders pass to SendMessage, so a name changed here must change at
    // its senders as well.
    Message("Open", &Setting::Open);
    Message("Close", &Setting::Close);
    Message("ToggleMute", &Setting::ToggleMute);
    Message("ToggleMuteSE", &Setting::ToggleMuteSE);
    Message("ToggleNotification", &Setting::ToggleNotification);
    Message("ToggleNameDisp", &Setting::ToggleNameDisp);
    Message("SetJpLanguage", &Setting::SetJpLanguage);
    Message("SetEnLanguage", &Setting::SetEnLanguage);
    Message("SetJpButtonLanguage", &Setting::SetJpButtonLanguage);
    Message("SetEnButtonLanguage", &Setting::SetEnButtonLanguage);
    Message("NumberOfCPULevel", &Setting::NumberOfCPULevel);
    Message("CPUAutoLevelUp", &Setting::CPUAutoLevelUp);
    Message("OpenNameInputWindow", &Setting::OpenNameInputWindow);
    Message("OpenPlivacyPolicy", &Setting::OpenPlivacyPolicy);
}

bool Setting::SettingNameDispFlag() {
    // With nothing stored the default of 1 applies and names are shown; a stored value other than
    // 1 reads as off.
    return engine::Prefs::GetInt(SettingNameDispKey, 1) == 1;
}

void Setting::SetSettingNameDispFlag(bool on) {
    engine::Prefs::SetInt(SettingNameDispKey, on ? 1 : 0);
}

void Setting::Start() {
    InitSetting();
    LanguageSpriteUpdate();
    ButtonLanguageSpriteUpdate();
    InitCPULevel();
}

void Setting::Update() {
    if (!settingLogoFade) {
        if (SaveData::Data* d = Record()) {
            OnOffMarks(SoundCheckSprite.get(), SoundOffCheckSprite.get(), d->muteFlag);
            OnOffMarks(SECheckSprite.get(), SEOffCheckSprite.get(), d->muteSEFlag);
            OnOffMarks(lifeNotificationCheckSprite.get(), lifeNotificationOffCheckSprite.get(),
                       d->notificationFlag);
            Show(CPUAutoLevelUpCheckSprite, d->cpuAutoLevel);
            // The sprite's enabled state is set besides the object's active state because
            // CPUAutoLevelUp switches only the former.
            if (engine::UISprite* s = CPUAutoLevelUpCheckSprite.get())
                s->SetEnabled(d->cpuAutoLevel);
        }
        Show(nameDispCheckSprite, SettingNameDispFlag());
    }
    UpdateContactID();
}

void Setting::Open() {
    if (MessageWindow* w = window.get()) w->Open();
}

void Setting::Close() {
    if (MessageWindow* w = window.get()) w->Close();
}

void Setting::ToggleMute(const std::string& text) {
    SaveData::Data* d = Record();
    if (!d) return;
    // Despite the name this sets the flag and doesn't flip it: "true" mutes, and any other text
    // turns the music on. A repeated press therefore leaves the flag unchanged.
    d->muteFlag = text == "true";
    OnOffMarks(SoundCheckSprite.get(), SoundOffCheckSprite.get(), d->muteFlag);
    // Before the first track is chosen there is nothing to stop or start.
    MainManager* m = MainManager::instance();
    engine::AudioSource* track = m ? m->bgm.get() : nullptr;
    if (!track) return;
    if (d->muteFlag)
        track->Stop();
    else
        track->Play();
}

void Setting::ToggleMuteSE(const std::string& text) {
    SaveData::Data* d = Record();
    if (!d) return;
    d->muteSEFlag = text == "true";
    OnOffMarks(SECheckSprite.get(), SEOffCheckSprite.get(), d->muteSEFlag);
    // Muting cuts the effects that are under way; turning them back on starts nothing.
    if (d->muteSEFlag)
        if (MainManager* m = MainManager::instance()) m->StopSoundAll();
}

void Setting::ToggleNotification(const std::string& text) {
    SaveData::Data* d = Record();
    if (!d) return;
    d->notificationFlag = text == "true";
    OnOffMarks(lifeNotificationCheckSprite.get(), lifeNotificationOffCheckSprite.get(),
               d->notificationFlag);
}

void Setting::ToggleNameDisp() {
    SetSettingNameDispFlag(!SettingNameDispFlag());
    Show(nameDispCheckSprite, SettingNameDispFlag());
}

void Setting::SetLanguage(bool button, bool japanese) {
    // Choosing the language already in force stops here, which saves a pass over the sprites.
    if (Language::IsJapanese(button) == japanese) return;
    // Stored before the refreshes below, because they ask Language::IsJapanese again.
    engine::Prefs::SetInt(Language::Key(button),
                          japanese ? Language::kJapanese : Language::kEnglish);
    if (MainManager* m = MainManager::instance()) {
        if (japanese)
            m->AllSpriteTranslationJapanese(button);
        else
            m->AllSpriteTranslationEnglish(button);
    }
    // After Start has run, create is set, so this call renews the texts only and leaves the rows
    // where they are.
    InitSetting();
    if (button)
        ButtonLanguageSpriteUpdate();
    else
        LanguageSpriteUpdate();
}

void Setting::LanguageSpriteUpdate() {
    if (settingLogoFade) return;
    bool jp = Language::IsJapanese(false);
    Show(LanguageJpCheckSprite, jp);
    Show(LanguageEnCheckSprite, !jp);
}

void Setting::ButtonLanguageSpriteUpdate() {
    if (settingLogoFade) return;
    bool jp = Language::IsJapanese(true);
    Show(ButtonLanguageJpCheckSprite, jp);
    Show(ButtonLanguageEnCheckSprite, !jp);
}

void Setting::InitSetting() {
    // This label follows the button language, whereas the device-change texts follow the other
    // language setting.
    if (engine::UILabel* l = nameInputButtonLabel.get())
        l->text = Language::IsJapanese(true) ? "確認・変更" : "Change";
    InitChangeDeviceCodeText();
    // The rows are laid out once. A second pass would measure distances between rows that have
    // already moved.
    if (create) return;
    create = true;
    MainManager* m = MainManager::instance();
    bool cat = m && m->catFlag;
    bool anyDeleted = std::any_of(contentsList.begin(), contentsList.end(),
                                  [](const Contents& c) { return c.deleteRow; });
    // In this case no row is dropped, so the positions set in the scene already fit.
    if (cat && !anyDeleted) return;
    // Measures each row's offset from the one above while all are still in place. With three rows
    // i takes the values 2 and 1; row 0 has none above it.
    for (size_t i = contentsList.size(); i-- > 1;) {
        GameObject* row = contentsList[i].col.get();
        GameObject* above = contentsList[i - 1].col.get();
        if (row && above)
            contentsList[i].distance =
                row->transform()->localPosition() - above->transform()->localPosition();
    }
    if (contentsList.empty() || !contentsList[0].col) return;
    Vector3 next = contentsList[0].col->transform()->localPosition();
    bool first = true;
    // Closes the gaps left by dropped rows. With rows at y 0, -50 and -120 the distances are -50
    // and -70; if the second is dropped, the third moves to -70. The first row that stays takes
    // the place of row 0, even when row 0 itself is dropped.
    for (Contents& c : contentsList) {
        GameObject* row = c.col.get();
        if (!row) continue;
        bool stays = (!c.catOnly || cat) && !c.deleteRow;
        if (!stays) {
            Show(row, false);
            continue;
        }
        if (!first) next = next + c.distance;
        first = false;
        row->transform()->SetLocalPosition(next);
    }
}

void Setting::InitChangeDeviceCodeText() {
    bool jp = Language::IsJapanese(false);
    if (engine::UILabel* l = deviceChangeCodeTitleLabel.get())
        l->text = jp ? "データ引き継ぎ" : "Game data at device change";
    if (engine::UILabel* l = deviceChangeCodeDesLabel.get())
        l->text = jp ? "機種変更を行う際に、ゲームデータを引き継いでプレイすることができます。"
                     : "Game data is preserved. User can continue playing after changing "
                       "device model!";
}

void Setting::UpdateContactID() {
    SaveData::Data* d = Record();
    engine::UILabel* value = contactIDLabel.get();
    // Checked on every Update, so the id appears as soon as the record holds one. A missing or
    // empty id clears the value but leaves the caption.
    if (d && d->resisteredId && !d->resisteredId->empty()) {
        if (value) value->text = *d->resisteredId;
        if (engine::UILabel* l = desLabel.get())
            l->text = Language::IsJapanese(false) ? "・ お問い合わせID" : "・ Contact ID";
    } else if (value) {
        value->text.clear();
    }
}

void Setting::InitCPULevel() {
    LevelBase* tmpl = Levelbase.get();
    if (!tmpl) return;
    GameObject* go = tmpl->gameObject();
    Show(go, true);
    for (int k = 1; k <= CPULevelMAX; ++k) {
        GameObject* copy = GameObject::Instantiate(go, go->transform()->parent());
        copy->SetName(go->name() + "_" + std::to_string(k));
        copy->transform()->SetLocalScale(go->transform()->localScale());
        // Row 1 lies on the template and each further one 45 lower, so row 16 is 675 below it.
        copy->transform()->SetLocalPosition(
            go->transform()->localPosition() -
            Vector3{0, DiscriptionY * static_cast<float>(k - 1), 0});
        auto* row = copy->GetComponent<LevelBase>();
        if (!row) continue;
        if (engine::UILabel* l = row->label.get()) l->text = std::to_string(k);
        // The strength travels as text in the second entry, and NumberOfCPULevel parses it when
        // the row is pressed.
        if (TouchMessage* t = row->touchmessage.get(); t && t->sendObjects.size() >= 2)
            t->sendObjects[1].stringParam = std::to_string(k);
        if (GearSetting* g = gear.get()) {
            GearSetting::GearComponent c;
            c.target = copy;
            c.sprite = row->sprite.get();
            c.label = row->label.get();
            // The curve goes from 0 at alpha 0 to 1 at alpha 1, so the row ends at its open
            // position, fully opaque.
            c.posCurve = engine::AnimationCurve{{0, 0, 0, 2}, {1, 1, 0, 0}};
            g->gearComponentList.push_back(std::move(c));
        }
        // Rows are kept in order of strength, because SetCPULevel works out the strength from the
        // index.
        cpuLevelList.emplace_back(row);
    }
    Show(go, false);
    SetCPULevel();
}

void Setting::NumberOfCPULevel(const std::string& text) {
    int level = 0;
    SaveData::Data* d = Record();
    // Text that isn't a decimal number leaves the stored level and the marks untouched.
    if (!d || !ParseDecimal(text, level)) return;
    d->cpu1Level = level;
    SetCPULevel();
}

void Setting::SetCPULevel() {
    SaveData::Data* d = Record();
    if (!d) return;
    if (engine::UILabel* l = cpuLevelLabel.get()) l->text = std::to_string(d->cpu1Level);
    for (size_t i = 0; i < cpuLevelList.size(); ++i) {
        LevelBase* row = cpuLevelList[i].get();
        if (!row) continue;
        // Index 2 stands for strength 3. A level without a row of its own leaves the whole list in
        // the plain style.
        bool chosen = static_cast<int>(i) + 1 == d->cpu1Level;
        if (engine::UISprite* s = row->sprite.get())
            s->spriteName = chosen ? SelectSpriteName : SpriteName;
        if (engine::UILabel* l = row->label.get()) {
            l->color = chosen ? SelectTextColor : TextColor;
            l->effectColor = chosen ? SelectOutlineColor : OutlineColor;
        }
    }
}

void Setting::CPUAutoLevelUp() {
    SaveData::Data* d = Record();
    if (!d) return;
    d->cpuAutoLevel = !d->cpuAutoLevel;
    if (engine::UISprite* s = CPUAutoLevelUpCheckSprite.get()) s->SetEnabled(d->cpuAutoLevel);
}

void Setting::OpenNameInputWindow() {
    if (GameObject* w = nameInputWindow.get()) w->SendMessage("Open");
}

void Setting::OpenPlivacyPolicy() {
    const char* base = std::getenv("DAIFUGO_PRIVACY_URL");
    // A variable that is set but empty counts as not configured, which also guarantees that back()
    // below has a character to read.
    if (!base || !*base) {
        Debug::LogWarning("no privacy-policy address configured (DAIFUGO_PRIVACY_URL)");
        return;
    }
    std::string url = base;
    if (url.back() != '/') url += '/';
    engine::UrlOpener::Open(url + PolicyPage);
}
