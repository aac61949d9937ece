// A player name typed through the window: mouse taps and SDL's text events reach the name
// dialog of the title's settings through the window layer, and the name reaches the local
// server with the status upload.
#include <SDL.h>
#include <engine/Camera.h>
#include <engine/Input.h>
#include <engine/Scene.h>

#include <cstdio>
#include <memory>

#include "app/sdl/InputBridge.h"
#include "shell/NameInputWindow.h"
#include "tests/net/NetTestSupport.h"
#include "tests/sdl/WindowClicks.h"

namespace {

using engine::GameObject;

class NameEntryTest : public nettest::NetTest {
protected:
    std::unique_ptr<backend::InputBridge> bridge;

    void SetUp() override {
        NetTest::SetUp();
        server.Answer("user/checkUtil", R"({"bonus_flg":0})", 200, 1000);
        // No information dialog over the title: the clicks are the test's.
        server.Answer("user/loadIncentiveFlgResource", R"({"incentive_list":[]})", 200, 1000);
        SaveData::hooks.installReferrerUserId = [] { return std::string("device-1"); };
        SaveData::hooks.countryCode = [] { return std::string("JP"); };
        bridge = std::make_unique<backend::InputBridge>(*rt);
        bridge->SetWindowSize(450, 800);  // the picture fills the window
    }
    void TearDown() override {
        bridge.reset();
        NetTest::TearDown();
    }

    // A left click of the window on the middle of an object's collider.
    void Click(const char* name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        for (const SDL_Event& e :
             sdltest::ClickEvents(bridge->mapping().ToOutput(sdltest::ScreenOf(go))))
            bridge->Handle(e);
        Frames(1);
    }
    void Text(Uint32 type, const char* utf8) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_TEXTINPUT)
            std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
        else
            std::snprintf(e.edit.text, sizeof e.edit.text, "%s", utf8);
        bridge->Handle(e);
        Frames(1);
    }
    static bool Shown(const char* name) {
        GameObject* go = GameObject::Find(name);
        auto* w = go ? go->GetComponent<MessageWindow>() : nullptr;
        return w && w->window && w->window->activeInHierarchy() && !w->InTransition();
    }
};

TEST_F(NameEntryTest, ANameTypedInTheWindowReachesTheServer) {
    ReachTitle();
    // The start's download and upload are over.
    ASSERT_TRUE(WaitFor([] {
        return !MainManager::LoadUserStatusFirst() &&
               !SaveData::instance->data.resisteredId.value_or("").empty();
    }));
    Frames(8);
    Click("AndroidMoreButton");
    ASSERT_TRUE(RunUntil([] { return Shown("SettingWindow"); }, 200));
    Click("NameButton");
    ASSERT_TRUE(RunUntil([] { return Shown("NameInputWindow"); }, 200));
    Click("InputName");
    EXPECT_TRUE(engine::Input::textInputActive());
    Text(SDL_TEXTINPUT, "Sa");
    Text(SDL_TEXTEDITING, "くら");  // the input method composes; not taken yet
    Text(SDL_TEXTINPUT, "くら");
    auto* dialog = rt->FindObjectOfType<NameInputWindow>();
    EXPECT_EQ(dialog->inputName->value, "Saくら");
    server.ClearRequests();
    Click("OkButton");
    EXPECT_TRUE(WaitFor([&] {
        for (const auto& r : server.RequestsTo("user/updateUserStatus"))
            if (r.Field("user_name") == "Saくら") return true;
        return false;
    }));
    EXPECT_EQ(SaveData::instance->data.userName, "Saくら");
    EXPECT_FALSE(engine::Input::textInputActive());
}

}  // namespace
