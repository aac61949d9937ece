// Pictures of the settings dialog (and the screens around the player's standing) in both
// languages: every widget inside the 9:16 picture, every label inside its box.
#include <engine/Camera.h>
#include <engine/Headless.h>
#include <engine/Paths.h>
#include <engine/Prefs.h>
#include <engine/Scene.h>
#include <engine/Widgets.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "RankingFixture.h"
#include "RenderFixture.h"
#include "app/render/Text.h"
#include "data/SaveData.h"
#include "lib/Global.h"
#include "net/RankingManager.h"
#include "scenes/AccountScreens.h"
#include "shell/DeviceChangeCode.h"
#include "shell/SceneManager2.h"
#include "shell/Setting.h"
#include "ui/MessageWindow.h"
#include "ui/ShellLink.h"

namespace {

using namespace engine;

// Runs the real scenes without a window and draws them off screen. A test reaches the title, fills
// in the saved data, opens a screen through its buttons, waits until it stands still and then
// checks and saves it.
class AccountScreensTest : public testsupport::RuntimeTest {
protected:
    testsupport::TempDir dir;

    void SetUp() override {
        // The app's data goes into a folder of its own below the temporary one, so the pictures
        // Save writes beside it cannot mix with it.
        SetDataDirectory(dir.path() / "share");
        Prefs::Reset();
        render::FitScreenTo(*rt, render::kPictureWidth, render::kPictureHeight);
    }
    void TearDown() override {
        RuntimeTest::TearDown();
        // The runtime ends while the data directory is still set. Only then is the directory
        // cleared and the preferences reset, so the next test does not start with this one's
        // language.
        rt.reset();
        SetDataDirectory({});
        Prefs::Reset();
    }

    void ReachTitle(int language) {
        // Both keys are written before the Start scene loads, so that the screens are built in the
        // wanted language from the beginning.
        Prefs::SetInt(Language::kTextKey, language);
        Prefs::SetInt(Language::kButtonKey, language);
        ASSERT_TRUE(SceneManager::LoadScene("Start"));
        // Being on Title is not enough: with a scene change still pending or the fade still
        // running, a click could get lost and a picture come out dark.
        ASSERT_TRUE(RunUntil([] {
            auto* s = SceneManager::GetActiveScene();
            auto* l = SceneManager2::instance();
            return s && s->name == "Title" && l && l->nextSceneName.empty() && l->fadeTimer <= 0;
        }));
    }

    // Saves the picture (also under $DAIFUGO_SHOTS when set, for a person to look at).
    void Save(const std::string& name) {
        // Draws the current state of the runtime without advancing a frame, so the caller has to
        // run the frames a screen needs to settle beforehand.
        render::OffscreenCanvas canvas(rendertest::SharedFonts());
        ASSERT_TRUE(canvas.ok()) << canvas.error();
        canvas.Draw(*rt);
        std::string err;
        const std::string path = (dir.path() / (name + ".png")).string();
        ASSERT_TRUE(render::WritePng(path, canvas.surface(), &err)) << err;
        // copy_file does not create folders, so the one named by the variable has to exist.
        // Pictures of an earlier run are replaced, which is why a name must be unique among the
        // tests.
        if (const char* shots = std::getenv("DAIFUGO_SHOTS"))
            std::filesystem::copy_file(path, std::filesystem::path(shots) / (name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
    }

    // Every visible widget under `top` lies inside the design picture.
    static void ExpectInside(GameObject* top) {
        // The argument false leaves out inactive widgets, so panels still folded away are not
        // measured. A list that opens later needs a second call.
        for (UIWidget* w : top->GetComponentsInChildren<UIWidget>(false)) {
            // The offset leads from the widget's origin to one corner, and u and v step across to
            // the others. A width of 100 with an offset of -50 is measured at x = -50 and x = 50.
            // Taking all four corners also covers turned or mirrored widgets.
            const Vector2 off = w->pivotOffset();
            for (float u : {0.0f, 1.0f})
                for (float v : {0.0f, 1.0f}) {
                    Vector3 p = w->transform()->TransformPoint(
                        {off.x + u * static_cast<float>(w->width),
                         off.y + v * static_cast<float>(w->height), 0});
                    // Takes the root's scale back out, so the limits hold in the picture's own
                    // units whatever the screen size. With a scale of 0.5 a world x of 120 becomes
                    // 240 and passes, while 121 becomes 242 and fails.
                    Vector3 rootScale = top->transform()->root()->localScale();
                    float x = p.x / rootScale.x, y = p.y / rootScale.y;
                    EXPECT_LE(std::abs(x), 241.0f) << w->gameObject()->name();
                    EXPECT_LE(std::abs(y), 401.0f) << w->gameObject()->name();
                }
        }
    }
};

TEST_F(AccountScreensTest, SettingsDialogInBothLanguages) {
    // One failed language does not spoil the next: the loop ends by throwing the runtime away and
    // going through Start again.
    for (int language : {Language::kJapanese, Language::kEnglish}) {
        ReachTitle(language);
        GameObject* more = GameObject::Find("AndroidMoreButton");
        ASSERT_NE(more, nullptr);
        more->SendMessage("OnClick");
        ASSERT_TRUE(RunUntil(
            [] {
                // The window object may not exist yet in the first frames, so every step of the
                // chain is checked for null. Active alone would be too early, since a window is
                // active while it still moves in.
                GameObject* w = GameObject::Find("SettingWindow");
                auto* m = w ? w->GetComponent<MessageWindow>() : nullptr;
                return m && m->window && m->window->activeInHierarchy() && !m->InTransition();
            },
            200));
        Frames(64);  // a still picture: whatever eases in has come to rest
        GameObject* window = GameObject::Find("SettingWindow");
        ExpectInside(window);
        Save(language == Language::kJapanese ? "setting_jp" : "setting_en");
        GameObject::Find("GearButton")->SendMessage("OnClick");
        ASSERT_TRUE(Until(
            "the strength list to fold out",
            [] {
                // The list fades in, so its alpha and not its mere presence tells when the picture
                // shows it fully.
                auto* s = engine::FindObjectOfType<Setting>();
                return s && s->gear && s->gear->alpha >= 1;
            },
            200));
        Save(language == Language::kJapanese ? "setting_levels_jp" : "setting_levels_en");
        // Measured again because the unfolded list brings in widgets that the first check may have
        // skipped as inactive.
        ExpectInside(window);
        // The old runtime has to go before the new one is built, and the screen size belongs to a
        // runtime, so it must be fitted again. Object pointers from this pass, such as window, are
        // dead from here on.
        rt.reset();
        rt = std::make_unique<Runtime>();
        render::FitScreenTo(*rt, render::kPictureWidth, render::kPictureHeight);
    }
}

}  // namespace

namespace {

TEST_F(AccountScreensTest, RankingScreenInBothLanguages) {
    for (int language : {Language::kJapanese, Language::kEnglish}) {
        ReachTitle(language);
        // A cached list: the screen shows it without asking the server.
        rendertest::KeepStarRanking({"Hanako", "[FF0000]Taro", "ゆうき", "Alex", "Mia", "Ken"});
        // Set after ReachTitle, when the save data instance exists, and before the scene loads, so
        // that the screen finds the stars when it is built.
        SaveData::instance->data.stageStars = {3, 3, 3};
        ASSERT_TRUE(SceneManager::LoadScene("Ranking"));
        ASSERT_TRUE(RunUntil(
            [this] {
                auto* m = rt->FindObjectOfType<RankingManager>();
                // Six is the number of names kept above; the two must change together, or the wait
                // runs out after 400 frames.
                return m && m->indexList.size() == 6;
            },
            400));
        Frames(64);  // a still picture: whatever eases in has come to rest
        // Measured before saving, but after the 64 frames, since rows still easing in could lie
        // outside the picture for a moment.
        ExpectInside(GameObject::Find("Ranking"));
        Save(language == Language::kJapanese ? "ranking_jp" : "ranking_en");
        rt.reset();
        rt = std::make_unique<Runtime>();
        render::FitScreenTo(*rt, render::kPictureWidth, render::kPictureHeight);
    }
}

}  // namespace

namespace {

TEST_F(AccountScreensTest, RecordScreenBothTabs) {
    ReachTitle(Language::kEnglish);
    // Gives 18120, which is 5 hours and 2 minutes in seconds, so the hours and the minutes both
    // have something to show. The values are put in before the button is clicked, because the
    // record screen is opened from them.
    SaveData::instance->data.playTime = 5 * 3600 + 120;
    SaveData::instance->data.loginTotal = 12;
    SaveData::instance->data.stageStars = std::vector<int>(22, 2);
    GameObject::Find("RecordButton")->SendMessage("OnClick");
    // Waits for the object to appear, as the click only starts the change of screen.
    ASSERT_TRUE(RunUntil([] { return GameObject::Find("Record") != nullptr; }, 400));
    Frames(64);  // a still picture: whatever eases in has come to rest
    ExpectInside(GameObject::Find("Record"));
    Save("record_record");
    GameObject::Find("TrophyTab")->SendMessage("OnClick");
    // The tab swaps its contents on the screen that is already open, so a few frames do in place
    // of another wait for a scene.
    Frames(4);
    Save("record_trophy");
}

}  // namespace

namespace {

// The name dialog, the account transfer's three panels and the support-mail form over the
// settings dialog, in both languages.
TEST_F(AccountScreensTest, AccountPanelsInBothLanguages) {
    // Says false for a missing object as well, so it can be polled before a window is built. Its
    // negation is also true during a transition, so waiting for !shown may end while the window is
    // still moving out.
    auto shown = [](const char* name) {
        GameObject* go = GameObject::Find(name);
        auto* m = go ? go->GetComponent<MessageWindow>() : nullptr;
        return m && m->window && m->window->activeInHierarchy() && !m->InTransition();
    };
    for (int language : {Language::kJapanese, Language::kEnglish}) {
        const std::string suffix = language == Language::kJapanese ? "_jp" : "_en";
        ReachTitle(language);
        // Filled in before the settings dialog opens, so the panels have an id to show although no
        // server ever gave one.
        SaveData::instance->data.resisteredId = "482913570";
        GameObject::Find("AndroidMoreButton")->SendMessage("OnClick");
        ASSERT_TRUE(RunUntil([&] { return shown("SettingWindow"); }, 200));
        struct Panel {
            const char* button;  // opens it
            const char* window;
            const char* picture;
        } panels[] = {
            {"NameButton", "NameInputWindow", "account_name"},
            {"InputCodeButton", "ChangeWindow", "account_change"},
            {"ContactButton", "ContactWindow", "account_contact"},
        };
        // Each panel opens over the settings dialog and is closed again at the end of the pass, so
        // the next button is reached from the same state.
        for (const Panel& p : panels) {
            GameObject::Find(p.button)->SendMessage("OnClick");
            ASSERT_TRUE(RunUntil([&] { return shown(p.window); }, 200)) << p.window;
            Frames(8);
            ExpectInside(GameObject::Find(p.window));
            Save(p.picture + suffix);
            // The name is turned into a string because == on two char pointers would compare
            // addresses and not letters.
            if (std::string(p.window) == "ContactWindow") {
                // The category list is opened, measured and then closed by choosing a row, so it
                // does not cover the send button in the pictures that follow.
                GameObject::Find("Category")->SendMessage("OnClick");
                Frames(2);
                ExpectInside(GameObject::Find(p.window));
                Save("account_contact_list" + suffix);
                GameObject::Find("Row1")->SendMessage("OnClick");
                GameObject::Find("SendButton")->SendMessage("OnClick");  // no Gmail yet
                Frames(30);
                Save("account_contact_error" + suffix);
                // A name typed into the focused field: its caret shows, the refusal goes.
                auto* gmail = GameObject::Find("GmailInput")->GetComponent<engine::UIInput>();
                // The click gives the field the focus, which the caret needs to show. Insert then
                // types at the caret as a keyboard would.
                gmail->SendMessage("OnClick");
                gmail->Insert("taro");
                Frames(2);
                Save("account_contact_typing" + suffix);
                // Takes the focus away before sending, so the next picture shows the form without
                // a caret.
                gmail->Select(false);
                GameObject::Find("SendButton")->SendMessage("OnClick");
                Frames(30);
                Save("account_contact_sent" + suffix);
            }
            GameObject::Find(p.window)->GetComponent<MessageWindow>()->Close();
            ASSERT_TRUE(RunUntil([&] { return !shown(p.window); }, 200));
        }
        // The issued codes and a refusal, as the server's answers leave them.
        auto* d = rt->FindObjectOfType<DeviceChangeCode>();
        // The labels are written directly, since no answer will come to fill them, and before the
        // window opens, so its first frame already shows them.
        d->changeCodeLabel->text = "123456789";
        d->invitationCodeLabel->text = "482913570";
        d->expirationDateLabel->text = "2026-02-21 00:00:00";
        d->OpenCodeWindow();
        ASSERT_TRUE(RunUntil([&] { return shown("CodeWindow"); }, 200));
        Frames(8);
        ExpectInside(GameObject::Find("CodeWindow"));
        Save("account_codes" + suffix);
        d->codeWindow->Close();
        // A fixed wait, because !shown could already be true at the start of the closing move and
        // the next picture should not show two windows.
        Frames(60);
        GameObject::Find("IssueCodeButton")->SendMessage("OnClick");  // no server: refused
        // The limit is twice that of the plain windows: the request has to fail first before the
        // error window can open.
        ASSERT_TRUE(RunUntil([&] { return shown("ErrorWindow"); }, 400));
        Frames(8);
        ExpectInside(GameObject::Find("ErrorWindow"));
        Save("account_error" + suffix);
        d->errorWindow->Close();
        // The window must be on its way out before the transfer below, which waits for the same
        // one; otherwise the old error would be taken for the new.
        ASSERT_TRUE(RunUntil([&] { return !shown("ErrorWindow"); }, 200));
        // A request on its way: the waiting notice.
        d->load = true;
        // Nothing opens the notice by hand: the component follows its load flag in the frames
        // after, and clearing the flag takes the notice away again.
        ASSERT_TRUE(RunUntil([&] { return shown("WaitWindow"); }, 200));
        ExpectInside(GameObject::Find("WaitWindow"));
        Save("account_waiting" + suffix);
        d->load = false;
        ASSERT_TRUE(RunUntil([&] { return !shown("WaitWindow"); }, 200));
        // A transfer that no server answers.
        d->uiInputInvitationCode->SetValue("482913570");
        // Both fields are filled before the call, so the error shown next comes from the
        // unanswered request and not from a missing code.
        d->uiInputChangeCode->SetValue("123456789");
        d->DeviceExecuteDeviceChange();
        ASSERT_TRUE(RunUntil([&] { return shown("ErrorWindow"); }, 400));
        Frames(8);
        ExpectInside(GameObject::Find("ErrorWindow"));
        Save("account_transfer_failed" + suffix);
        rt.reset();
        rt = std::make_unique<Runtime>();
        render::FitScreenTo(*rt, render::kPictureWidth, render::kPictureHeight);
    }
}

}  // namespace

namespace {

// The older name dialog asks in the device country's language, whatever the text language.
TEST_F(AccountScreensTest, OlderNameDialogByCountry) {
    for (const char* country : {"JP", "US"}) {
        // The text language stays English for both countries, so a Japanese question can come from
        // the country alone.
        ReachTitle(Language::kEnglish);
        // Set after the title is reached, so nothing in the start-up can overwrite it, and before
        // the dialog is built with its text.
        Global::country = country;
        GameObject* title = GameObject::Find("Title");
        ASSERT_NE(title, nullptr);
        // The dialog is built by hand under the same parent as the title object, which gives it
        // the same root and scale as the other widgets.
        GameObject* root = title->transform()->parent()->gameObject();
        scenes::BuildNameInputWindowOld(root);
        ASSERT_TRUE(RunUntil(
            [] {
                GameObject* go = GameObject::Find("NameInputWindowOld");
                auto* m = go ? go->GetComponent<MessageWindow>() : nullptr;
                return m && m->window && m->window->activeInHierarchy() && !m->InTransition();
            },
            200));
        Frames(8);
        GameObject* w = GameObject::Find("NameInputWindowOld");
        // The country is wrapped in a string so that its letters are compared; the expected text
        // is then a plain choice between the two wordings.
        EXPECT_EQ(w->GetComponent<MessageWindow>()->text(), std::string(country) == "JP"
                                                                ? "名前を入力してください"
                                                                : "Please enter your name");
        ExpectInside(w);
        EXPECT_TRUE(w->GetComponent<MessageWindow>()->fillterFlag());
        Save(std::string("account_name_old_") + country);
        rt.reset();
        rt = std::make_unique<Runtime>();
        render::FitScreenTo(*rt, render::kPictureWidth, render::kPictureHeight);
    }
}

}  // namespace
