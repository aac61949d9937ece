/*
 * Drives the title screen from the engine's Awake, Start and Update calls and from messages the
 * scene sends by name. Start sets up the buttons and asks the server for its date, and the answer
 * goes on through links(). Update redraws the exit dialogs, lives and jewels from the save record,
 * so nothing else has to notify the labels of a change. Play only decides whether a stage may
 * start; PlayStage, reached later by message, takes the life and loads the scene. Other subsystems
 * plug in through links(), where an unset function means the default behaviour.
 */
#include "shell/TitleManager.h"

#include <engine/Input.h>
#include <engine/Log.h>
#include <engine/Prefs.h>
#include <engine/Runtime.h>
#include <engine/Time.h>

#include <charconv>

#include "data/SaveData.h"
#include "lib/Debug.h"
#include "lib/Global.h"
#include "lib/Vell/RunStatic.h"
#include "net/Service.h"
#include "shell/LivesClock.h"
#include "shell/MainManager.h"
#include "shell/SceneManager2.h"
#include "shop/DiamondShop.h"
#include "ui/Activate.h"

using engine::GameObject;

namespace {

// Null entries are skipped, so a scene may wire up fewer than three labels of a kind.
void SetLabels(std::initializer_list<engine::UILabel*> labels, const std::string& text) {
    for (engine::UILabel* l : labels)
        if (l) l->text = text;
}

void LoadScene(const std::string& name) {
    if (SceneManager2* s = SceneManager2::instance()) s->Load(name);
}

// A whole decimal number, the whole text.
bool ParseWhole(const std::string& text, int& out) {
    // from_chars takes no leading space or plus sign and reports overflow through ec, while p == e
    // rejects trailing characters: "12" passes, "12a" and " 12" fail. A minus sign is accepted, so
    // "-3" parses.
    const char* b = text.data();
    const char* e = b + text.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e && !text.empty();
}

}  // namespace

// One shared record that other subsystems fill in. Calling an empty std::function throws, so test
// each entry before the call, as the methods below do.
TitleManager::Links& TitleManager::links() {
    static Vell::RunStatic<Links> l;
    return *l;
}

void TitleManager::ApplySaverDate(const SaverDate& d, int& todayYear, int& todayMonth,
                                  int& todayDate, int& selectYear, int& selectMonth,
                                  int& selectDate) {
    todayYear = d.year;
    todayMonth = d.month;
    todayDate = d.day;
    // One zero part makes the whole selection count as unset. With 2024/0/5 selected and 2025/3/9
    // from the server, the selection becomes 2025/3/9, never a mix of the two dates. A complete
    // selection is left alone, even when it differs from today.
    if (selectYear == 0 || selectMonth == 0 || selectDate == 0) {
        selectYear = d.year;
        selectMonth = d.month;
        selectDate = d.day;
    }
}

// These strings are what SendMessage and the scene look up. Play sends "PlayStage" by name, so
// renaming an entry here without its senders breaks the link with no compile error.
TitleManager::TitleManager() {
    Message("Play", &TitleManager::Play);
    Message("PlayStage", &TitleManager::PlayStage);
    Message("OpenLifePointBuyWindow", &TitleManager::OpenLifePointBuyWindow);
    Message("Positive", &TitleManager::Positive);
    Message("MoveRanking", &TitleManager::MoveRanking);
    Message("MoveRecord", &TitleManager::MoveRecord);
    Message("PlayStageNumber", &TitleManager::PlayStageNumber);
    Message("GoNewStageNumber", &TitleManager::GoNewStageNumber);
    Message("TouchToStart", &TitleManager::TouchToStart);
    Message("InitAdExitDialog", &TitleManager::InitAdExitDialog);
}

void TitleManager::Awake() {
    if (MainManager* m = MainManager::instance()) m->SetBGM(MainManager::BgmType::BgmMap);
}

void TitleManager::Start() {
    // The time scale belongs to the engine, not to this scene, so a value left by an earlier scene
    // would otherwise carry over to the title.
    engine::Time::SetTimeScale(1);
    if (MainManager* m = MainManager::instance()) {
        m->AllSpriteTranslationInit();
    } else {
        // Without a MainManager the preferences still need their setup, and it has to come before
        // the GetInt read of "OldGameFlag" below.
        MainManager::InitPrefs();
    }
    SetActiveIf(androidMoreButton.get(), true);
    SetActiveIf(iOSMoreButton.get(), false);
    // The button is hidden for flag 0, and for flag 1 while the "OldGameFlag" preference is 0 or
    // absent. In other cases it keeps the state the scene gave it; this code never switches it on.
    int oldGame = DiamondShop::oldGameFlag;
    if (oldGame == 0 || (oldGame == 1 && engine::Prefs::GetInt("OldGameFlag", 0) == 0))
        SetActiveIf(oldGameButton.get(), false);
    // The stage jumps are tools for the developers; players never see them.
    if (!engine::Application::isDevelopmentBuild())
        for (auto& o : developerObjects) SetActiveIf(o.get(), false);

    using namespace Vellora::Components::Web::Json;
    if (Operation op = JsonManager::Create(
            URL::getSaverDate, [this](JsonOperation& answer) { LoadSaverDateSuccess(answer); },
            [](JsonOperation&) { Debug::Log("GetSaverDate failed"); }, nullptr,
            {"device_id", Global::deviceId})) {
        // The callbacks are in place and the operation is bound to this component before it
        // starts. A failed request is only logged, so the calendar then receives no date from
        // here.
        op->Bind(this).Start();
    }
}

void TitleManager::LoadSaverDateSuccess(Vellora::Components::Web::Json::JsonOperation& answer) {
    // An answer that yields no SaverDate record is dropped without touching the calendar.
    if (SaverDate* d = answer.GetJson<SaverDate>())
        if (links().saverDate) links().saverDate(*d);
}

void TitleManager::Update() {
    UpdateExitDialog();
    UpdateLives();
    UpdateJewels();
}

// Chooses between two dialogs by adReferrerFlag. When it is off, the plain dialog's object is
// active and the referrer one hidden. When it is on, the plain one is hidden and the referrer one
// appears only after the interstitial has ended.
void TitleManager::UpdateExitDialog() {
    MainManager* m = MainManager::instance();
    if (!m) return;
    SetActiveIf(adExitDialog.get(), !m->adReferrerFlag);
    if (!m->adReferrerFlag) {
        SetActiveIf(adExitDialogReferrer.get(), false);
        return;
    }
    SetActiveIf(adExitDialogReferrer.get(), exitInterstitialEndFlag);
    if (m->backbuttonAdFlag && engine::Input::GetKeyUp(engine::KeyCode::Escape) &&
        !exitInterstitialStartFlag) {
        // Set before Play so that a second release of the back key cannot start another advert
        // while the first is running.
        exitInterstitialStartFlag = true;
        if (auto* ad = m->referrerInterstitial.get()) {
            // The advert can outlast this screen, so the callback holds a Ref and tests it instead
            // of using a raw this. MainManager is looked up again for the same reason. The end
            // flag is set whether result is true or false, so the dialog appears either way.
            engine::Ref<TitleManager> self(this);
            ad->Play([self](bool result) {
                if (TitleManager* t = self.get()) t->exitInterstitialEndFlag = true;
                if (MainManager* mm = MainManager::instance())
                    mm->ReferrerInterstitialResult(result);
            });
        }
    }
}

// Without a save record the labels keep their last text. Hearts still flying in are passed along
// so that the shown count can trail the stored one until they land.
void TitleManager::UpdateLives() {
    SaveData* save = SaveData::instance.get();
    if (!save) return;
    const SaveData::Data& r = save->data;
    int inFlight = links().heartsInFlight ? links().heartsInFlight() : 0;
    SetLabels({heartLabel1.get(), heartLabel2.get(), heartLabel3.get()},
              LivesClock::LivesText(r.chancePoint, inFlight));
    SetLabels({timerLabel1.get(), timerLabel2.get(), timerLabel3.get()},
              LivesClock::TimerText(r.chancePoint, r.addChanceTimer));
    // Worked out again on each update, so the timers turn back to white once the sale is over.
    engine::Color c = DiamondShop::HeartRecoverSale() ? kSaleColor : engine::Color::white();
    for (engine::UILabel* l : {timerLabel1.get(), timerLabel2.get(), timerLabel3.get()})
        if (l) l->color = c;
}

void TitleManager::UpdateJewels() {
    if (SaveData* save = SaveData::instance.get())
        SetLabels({diamondLabel1.get(), diamondLabel2.get(), diamondLabel3.get()},
                  std::to_string(save->data.diamondPoint));
    SetActiveIf(heartSale.get(), DiamondShop::HeartSale());
}

// A missing save record counts as 0 lives. The difficult world can be entered with none, but only
// while links() reports that world and DifficultStageFree is set. With no way to play, the buy
// window opens only if its button is active in the scene.
void TitleManager::Play() {
    if (animationFlag) return;
    SaveData* save = SaveData::instance.get();
    int lives = save ? save->data.chancePoint : 0;
    bool difficultFree =
        links().worldIsDifficult && links().worldIsDifficult() && DiamondShop::DifficultStageFree;
    if (lives > 0 || difficultFree) {
        // Set before the animation begins, so further taps return at the top and cannot spend a
        // second life. Nothing in this class clears it again.
        animationFlag = true;
        if (links().playParticle) {
            links().playParticle(gameObject(), "PlayStage");
        } else {
            gameObject()->SendMessage("PlayStage");
        }
    } else if (lifePointBuyButton && lifePointBuyButton->activeInHierarchy()) {
        OpenLifePointBuyWindow();
    }
}

// The life is taken here, after the animation, not in Play. With chancePoint at 1, Play lets the
// player through, this leaves 0 and the stage loads.
void TitleManager::PlayStage() {
    // A free play in the difficult world may come here without a life: lives stay at 0.
    if (SaveData* save = SaveData::instance.get())
        if (save->data.chancePoint > 0) save->data.chancePoint -= 1;
    LoadScene("Stage");
}

void TitleManager::OpenLifePointBuyWindow() {
    if (links().openBuyWindow) links().openBuyWindow();
}

void TitleManager::Positive() {
    if (MainManager* m = MainManager::instance()) m->Finish();
}

void TitleManager::MoveRanking() {
    if (MainManager* m = MainManager::instance()) m->PlaySpecialAd(Vell::AdSetting::MoveRanking);
}

void TitleManager::MoveRecord() {
    if (MainManager* m = MainManager::instance()) m->PlaySpecialAd(Vell::AdSetting::MoveRecord);
}

void TitleManager::JumpToStage(engine::UIInput* input, const std::string& scene) {
    // The build is tested again although Start hides the developer objects, because these handlers
    // are registered as messages and can be called without the buttons. Text that is not a whole
    // number leaves both the stage and the scene unchanged.
    if (!engine::Application::isDevelopmentBuild() || !input) return;
    int stage = 0;
    if (!ParseWhole(input->value, stage)) return;
    // The stage is set before the load is requested, so the new scene can read it as soon as it
    // starts.
    if (links().setStageNumber) links().setStageNumber(stage);
    LoadScene(scene);
}

void TitleManager::PlayStageNumber() {
    JumpToStage(stageInput.get(), "NewStage");
}

void TitleManager::GoNewStageNumber() {
    JumpToStage(inputNumber.get(), "PyramidStage");
}
