/*
 * Moves the game between scenes and presses its buttons for the mode tests. ReachTitle starts a
 * run and comes before GoTo, which needs a scene manager; RecordOnly is the lighter start, with
 * player data and no scene. Taps look an object up by path and send it OnClick directly, so its
 * position on the screen plays no part.
 */
#include "ModesTestSupport.h"

#include <engine/Runtime.h>

#include "data/PlayerDataObjects.h"

namespace modestest {

void ModesTest::ReachTitle() {
    LoadStart();
    // Created only when absent, so a repeated call adds no second one.
    if (!Vellora::Components::Web::Json::JsonManager::Instance()) {
        auto* go = engine::GameObject::Create("JsonManager");
        go->AddComponent<Vellora::Components::Web::Json::JsonManager>();
    }
    ASSERT_TRUE(WaitForScene("Title"));
}

SaveData* ModesTest::RecordOnly() {
    PlayerDataObjects o = BuildPlayerDataObjects();
    return o.saveData;
}

bool ModesTest::WaitForScene(const std::string& scene, int maxFrames) {
    return RunUntil(
        [&] {
            auto* l = SceneManager2::instance();
            // The name alone is not enough: a pending load or a running fade means the change of
            // scene is still under way.
            return ActiveScene() == scene && l && l->nextSceneName.empty() && l->fadeTimer <= 0;
        },
        maxFrames);
}

void ModesTest::GoTo(const std::string& scene) {
    ASSERT_NE(SceneManager2::instance(), nullptr);
    SceneManager2::instance()->Load(scene);
    ASSERT_TRUE(WaitForScene(scene)) << scene;
}

namespace {

// The first object named `name` in the tree under `t` (itself included), inactive ones too.
engine::Transform* Search(engine::Transform* t, const std::string& name) {
    if (t->gameObject()->name() == name) return t;
    for (engine::Transform* c : t->children())
        if (engine::Transform* hit = Search(c, name)) return hit;
    return nullptr;
}

}  // namespace

engine::GameObject* ModesTest::Find(const std::string& path) {
    // The first part names an object anywhere; the rest is a path below it.
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (engine::GameObject* go : engine::Runtime::Current().AllObjects()) {
        // Search walks down from each root, so children are skipped here. For
        // "Rule_revolution/HelpButton" it finds the row, and the rest is looked up below it; if
        // that fails, the next root is tried.
        if (go->IsDestroyPending() || go->transform()->parent()) continue;
        engine::Transform* t = Search(go->transform(), head);
        if (!t) continue;
        if (slash == std::string::npos) return t->gameObject();
        if (engine::Transform* rest = t->Find(path.substr(slash + 1))) return rest->gameObject();
    }
    return nullptr;
}

void ModesTest::DriveHuman() {
    driver.Step();
}

void ModesTest::Press(GamePlayer* human, bool right) {
    Tap((right ? human->rightButton : human->leftButton)->gameObject());
}

void ModesTest::Tap(engine::GameObject* button) {
    ASSERT_NE(button, nullptr);
    button->SendMessage("OnClick");
}

void ModesTest::Tap(const std::string& path) {
    engine::GameObject* go = Find(path);
    ASSERT_NE(go, nullptr) << path;
    Tap(go);
}

}  // namespace modestest
