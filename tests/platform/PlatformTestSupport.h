#pragma once
// A runtime with the simulated phone, a scene object carrying the bridge components, and
// short helpers to read the device's record.
#include <engine/Device.h>
#include <engine/Input.h>
#include <engine/Object.h>
#include <engine/Paths.h>
#include <engine/Prefs.h>
#include <engine/SimulatedPhone.h>
#include <engine/UrlOpener.h>
#include <gtest/gtest.h>

#include "lib/Global.h"
#include "platform/android/AndroidLink.h"
#include "platform/android/DeviceData.h"
#include "platform/android/Dialogs.h"
#include "platform/android/Keys.h"
#include "support/TestSupport.h"
#include "ui/ShellLink.h"

namespace platformtest {

using engine::DeviceArgs;
using engine::DeviceValue;
using engine::GameObject;

inline DeviceValue T(const char* s) {
    return std::string(s);
}

class PhoneTest : public testsupport::RuntimeTest {
protected:
    testsupport::TempDir tmp;
    engine::PhoneProfile profile;
    std::vector<std::string> loaded;  // scenes asked for through the shell
    int quits = 0;

    void SetUp() override {
        engine::SetDataDirectory(tmp.path());
        engine::Prefs::Reset();
        profile.deviceId = "dev-1";
        profile.countryCode = "JP";
        ShellLink::Get().loadScene = [this](const std::string& n) { loaded.push_back(n); };
        Vell::Android::AndroidLink::Get().applicationQuit = [this] { ++quits; };
    }
    void TearDown() override {
        RuntimeTest::TearDown();
        rt.reset();  // puts every run static back
        engine::SetDataDirectory({});
    }

    engine::Device& Device() { return engine::Device::Current(); }
    void InstallPhone() { engine::InstallSimulatedPhone(profile); }
    // The scene object with the newer bridges.
    GameObject* Bridges() {
        GameObject* go = GameObject::Create("AndroidBridges");
        go->AddComponent<Vell::Android::UserData>();
        go->AddComponent<Vell::Android::UrlScheme>();
        go->AddComponent<Vell::Android::AlertDialog>();
        go->AddComponent<Vell::Android::ProgressDialog>();
        return go;
    }
    std::vector<engine::DeviceCall> Calls(const std::string& cls, const std::string& m = "") {
        return Device().CallsTo(cls, m);
    }
    // A key pressed in the next frame and let go in the one after.
    void Press(engine::KeyCode k) {
        engine::Input::KeyDown(k);
        Frames(1);
        engine::Input::KeyUp(k);
        Frames(1);
    }
    bool LogHas(const std::string& text) const { return rt->log().Contains(text); }
};

}  // namespace platformtest
