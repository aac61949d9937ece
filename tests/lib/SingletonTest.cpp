// The single-instance bases: registration, duplicates, lookups with their log lines, keep-alive
// through scene loads, references that read empty once their object is gone, and the Java
// plugin calls of the Android base.
#include <engine/Runtime.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "lib/Debug.h"
#include "lib/SceneObjectSingleton.h"
#include "lib/SingletonComponent.h"
#include "lib/Vell/JavaBridge.h"
#include "lib/Vell/Singleton.h"
#include "lib/Vellora/Components/Singleton/ComponentSingleton.h"
#include "lib/Vellora/Components/Singleton/DontDestroyAndroidSingleton.h"
#include "lib/Vellora/Components/Singleton/DontDestroySingleton.h"
#include "support/TestSupport.h"

using engine::GameObject;
using engine::LogLevel;
using engine::Ref;
using engine::Scene;
using engine::SceneManager;
using namespace Vellora::Components::Singleton;

namespace libtest {

// Each records the answer of its wake step.
class Manager : public Vell::Singleton<Manager> {
public:
    // Kept apart from the registration, because a lookup can register a component that has not
    // woken yet.
    bool woke = false;
    // SingletonAwake answers true when another instance already holds the registration and false
    // for the one that stays.
    bool duplicate = false;
    void Awake() override {
        woke = true;
        duplicate = SingletonAwake();
    }
};

// Same wake step as Manager, but on the base that also moves the surviving object into the
// persistent scene.
class Keeper : public Vell::SingletonDontDestroy<Keeper> {
public:
    bool duplicate = false;
    void Awake() override { duplicate = SingletonAwake(); }
};

// Asks for the Manager while waking, before the Manager itself has woken.
class Asker : public engine::Component {
public:
    // Holds what the lookup gave at that moment, so the test can compare it with the component
    // that is live later.
    Manager* found = nullptr;
    void Awake() override { found = Manager::Instance(); }
};

// This class and the two below have no Awake of their own, so the tests see just what the bases
// do. Passing the class itself as the argument gives each a separate instance of its base
// template.
class Server : public DontDestroySingleton<Server> {};
class Panel : public ComponentSingleton<Panel> {};
class Harness : public SingletonComponent<Harness> {};

// The using-declarations make the base's calls public so the tests can reach them. The class name
// is part of the behaviour: it completes the default plugin name
// "com.vellora.gameplugin.AppExitDialog".
class AppExitDialog : public DontDestroyAndroidSingleton<AppExitDialog> {
public:
    using DontDestroyAndroidSingleton::CallStaticAction;
    using DontDestroyAndroidSingleton::CallStaticFunc;
    using DontDestroyAndroidSingleton::GetPlugin;
};

}  // namespace libtest

using namespace libtest;

namespace {

// A Java side with scripted classes: each method answers its stored result, an unknown one fails.
class FakeClass : public Vell::JavaClass {
public:
    explicit FakeClass(std::string n) : name_(std::move(n)) {}
    const std::string& name() const override { return name_; }
    std::optional<Vell::JavaValue> CallStatic(const std::string& method,
                                              const Vell::JavaArgs& args) override {
        // Recorded before the result is looked up, so a call to an unknown method appears in the
        // list too.
        calls.emplace_back(method, args);
        auto it = results.find(method);
        // nullopt means the call failed. A stored monostate is different: the call worked and
        // returned nothing, or a Java null.
        if (it == results.end()) return std::nullopt;
        return it->second;
    }
    std::map<std::string, Vell::JavaValue> results;
    std::vector<std::pair<std::string, Vell::JavaArgs>> calls;

private:
    std::string name_;
};

class FakeBridge : public Vell::JavaBridge {
public:
    std::shared_ptr<FakeClass> Add(const std::string& name) {
        // The map and the caller share the same object, so results added later by the test are
        // seen by the code that found the class. Adding a name again replaces the earlier entry.
        return classes[name] = std::make_shared<FakeClass>(name);
    }
    std::shared_ptr<Vell::JavaClass> FindClass(const std::string& name) override {
        // Misses count as well. The tests use this number to tell a remembered handle from a fresh
        // search.
        ++lookups;
        auto it = classes.find(name);
        return it == classes.end() ? nullptr : it->second;
    }
    std::map<std::string, std::shared_ptr<FakeClass>> classes;
    int lookups = 0;
};

class SingletonTest : public testsupport::RuntimeTest {
protected:
    // Gives the message texts in order without their levels; a test that cares about the level
    // reads the entries directly.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (auto& e : rt->log().entries()) out.push_back(e.message);
        return out;
    }
    // Registers a scene of objects named by `names`, each with one component C, and loads it.
    template <class C>
    void LoadSceneOf(const std::string& scene, std::vector<std::string> names) {
        // The names are captured by copy, because the registered builder outlives this call and
        // its parameters.
        SceneManager::Register(scene, [names](Scene&) {
            for (auto& n : names) GameObject::Create(n)->AddComponent<C>();
        });
        // A fatal assertion in a helper leaves just the helper; the calling test goes on, which is
        // why the tests check their own pointers afterwards.
        ASSERT_TRUE(SceneManager::LoadScene(scene));
        Frames(1);  // the scene activates at the end of this frame
    }
    // The live object of this name, one that is about to be destroyed included.
    GameObject* Named(const std::string& name) const {
        // The first match wins, so objects that are alive at the same time need different names.
        for (GameObject* go : rt->AllObjects())
            if (go->name() == name) return go;
        return nullptr;
    }
    template <class C>
    C* On(const std::string& object) const {
        // Null covers both a missing object and a missing component, so one assertion on the
        // result is enough.
        GameObject* go = Named(object);
        return go ? go->GetComponent<C>() : nullptr;
    }
};

// ---- Vell::Singleton<T> ----

TEST_F(SingletonTest, SecondCopyInOneSceneTakesItselfDown) {
    // Objects are created in the order of the list, so "first" wakes first and takes the
    // registration.
    LoadSceneOf<Manager>("LibSingletonTwo", {"first", "second"});
    Manager* first = On<Manager>("first");
    // A Ref turns false once its object is gone, where a raw pointer would be left dangling. The
    // raw pointer to the copy below is read only before the next frame.
    Ref<GameObject> second = Named("second");
    ASSERT_TRUE(first && second);
    Manager* copy = second->GetComponent<Manager>();
    EXPECT_FALSE(first->duplicate);
    EXPECT_TRUE(copy->duplicate);
    // The copy is disabled at once, but its object is just marked; the frame below carries out the
    // destruction.
    EXPECT_FALSE(copy->enabled());
    EXPECT_TRUE(second->IsDestroyPending());
    EXPECT_EQ(Manager::Instance(), first);
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(SingletonTest, LookupBeforeWakeRegistersTheComponentThatThenStays) {
    SceneManager::Register("LibSingletonEarly", [](Scene&) {
        // The asker is created first, so its lookup runs before the manager wakes and registers
        // it. When the manager then wakes it finds itself registered, and must not take itself for
        // a duplicate.
        GameObject::Create("asker")->AddComponent<Asker>();
        GameObject::Create("manager")->AddComponent<Manager>();
    });
    SceneManager::LoadScene("LibSingletonEarly");
    Frames(1);
    Manager* manager = On<Manager>("manager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(On<Asker>("asker")->found, manager);
    EXPECT_TRUE(manager->woke);
    EXPECT_FALSE(manager->duplicate);
    EXPECT_TRUE(manager->enabled());
    EXPECT_EQ(Manager::Instance(), manager);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(SingletonTest, SceneChangeEmptiesTheRegistrationAndEachLookupLogs) {
    LoadSceneOf<Manager>("LibSingletonA", {"manager"});
    EXPECT_TRUE(Manager::Exist());
    SceneManager::Register("LibSingletonEmpty", [](Scene&) { GameObject::Create("nothing"); });
    SceneManager::LoadScene("LibSingletonEmpty");
    Frames(1);
    EXPECT_FALSE(Manager::Exist());
    // A failed lookup is not remembered: the two calls to Instance search and log separately.
    // Exist is called as well and adds no line, which is why two lines are expected below.
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_FALSE(Manager::Exist());
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"Manager is not exist.", "Manager is not exist."}));
    // The next scene's component is found by the lookup.
    LoadSceneOf<Manager>("LibSingletonB", {"next"});
    EXPECT_EQ(Manager::Instance(), On<Manager>("next"));
}

TEST_F(SingletonTest, ExistNeverLooksUp) {
    GameObject* go = GameObject::Create("inactive");
    go->SetActive(false);
    go->AddComponent<Manager>();  // not awake while inactive
    EXPECT_FALSE(Manager::Exist());
    EXPECT_EQ(Manager::Instance(), nullptr);  // the lookup skips inactive objects
    // Activation runs Awake, which registers the component, so Exist turns true without a lookup.
    go->SetActive(true);
    EXPECT_TRUE(Manager::Exist());
    EXPECT_EQ(Manager::Instance(), go->GetComponent<Manager>());
    // The single line comes from the one Instance call made while the object was inactive.
    EXPECT_EQ(rt->log().Count("Manager is not exist."), 1);
}

TEST_F(SingletonTest, ReleaseBuildStaysSilent) {
    // Switched off before any lookup. The answers must stay the same as in a development build;
    // only the log lines go away.
    rt->developmentBuild = false;
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(Server::Instance(), nullptr);
    EXPECT_EQ(Harness::Instance(), nullptr);
    GameObject::Create("dialog")->AddComponent<AppExitDialog>();
    EXPECT_FALSE(On<AppExitDialog>("dialog")->CallStaticAction("Open", {}));
    Debug::Log("log");
    Debug::LogWarning("warning");
    Debug::LogError("error");
    Debug::Assert(false);
    EXPECT_TRUE(Lines().empty());
}

// ---- Vell::SingletonDontDestroy<T> ----

TEST_F(SingletonTest, DontDestroyKeepsTheFirstObjectAndTheNextSceneCopyGoes) {
    LoadSceneOf<Keeper>("LibKeeper1", {"keeper1"});
    Keeper* first = On<Keeper>("keeper1");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->duplicate);
    // The first instance has left the scene it was created in, which is what carries it through
    // the load below.
    EXPECT_EQ(first->gameObject()->scene(), rt->persistentScene());

    LoadSceneOf<Keeper>("LibKeeper2", {"keeper2"});
    Ref<GameObject> copy = Named("keeper2");
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->GetComponent<Keeper>()->duplicate);
    // The copy stays in the newly loaded scene; only the instance that keeps the registration is
    // moved.
    EXPECT_NE(copy->scene(), rt->persistentScene());
    Frames(1);
    EXPECT_FALSE(copy);
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_TRUE(Keeper::Exist());
}

// ---- DontDestroySingleton<T> ----

TEST_F(SingletonTest, OlderDontDestroyRemovesLaterCopiesWithTheirObjects) {
    // Two copies in one scene, then a third in the next scene, cover both ways in which a later
    // instance can meet the first.
    LoadSceneOf<Server>("LibServer1", {"server1", "server1b"});
    Server* first = On<Server>("server1");
    Ref<GameObject> sameScene = Named("server1b");
    ASSERT_TRUE(first && sameScene);
    EXPECT_EQ(first->gameObject()->scene(), rt->persistentScene());
    EXPECT_TRUE(sameScene->IsDestroyPending());

    LoadSceneOf<Server>("LibServer2", {"server2"});
    Ref<GameObject> copy = Named("server2");
    // The size is checked before front() is read; it also proves that the one component is the
    // copy under test.
    ASSERT_EQ(copy->components().size(), 1u);
    Ref<engine::Component> copyComponent = copy->components().front().get();
    EXPECT_TRUE(copy->IsDestroyPending());
    // Object and component are both marked at once, and both references read empty after the next
    // frame.
    EXPECT_TRUE(copyComponent->IsDestroyPending());
    Frames(1);
    EXPECT_FALSE(sameScene);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(copyComponent);
    EXPECT_EQ(Server::Instance(), first);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(SingletonTest, OlderLookupsLogInJapanese) {
    EXPECT_EQ(Server::Instance(), nullptr);
    EXPECT_EQ(Panel::Instance(), nullptr);
    // The two older bases use the same wording, with the bare class name in front.
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"Serverは存在しません。", "Panelは存在しません。"}));
}

// ---- ComponentSingleton<T> ----

TEST_F(SingletonTest, ComponentSingletonRemovesOnlyTheComponentAndLivesWithItsScene) {
    LoadSceneOf<Panel>("LibPanel", {"panel1", "panel2"});
    Panel* first = On<Panel>("panel1");
    ASSERT_NE(first, nullptr);
    Ref<GameObject> second = Named("panel2");
    Ref<Panel> copy = second->GetComponent<Panel>();
    Frames(1);
    // The object survives and just the second Panel is removed, so other components on that object
    // would be left in place.
    EXPECT_TRUE(second);
    EXPECT_FALSE(copy);
    EXPECT_EQ(Panel::Instance(), first);
    // The panel stays in its own scene. Loading another scene therefore ends it, and the lookup
    // below finds nothing.
    EXPECT_NE(first->gameObject()->scene(), rt->persistentScene());

    SceneManager::Register("LibPanelEmpty", [](Scene&) {});
    SceneManager::LoadScene("LibPanelEmpty");
    Frames(1);
    EXPECT_EQ(Panel::Instance(), nullptr);
    EXPECT_EQ(Lines(), std::vector<std::string>{"Panelは存在しません。"});
}

// ---- SingletonComponent<T> ----

TEST_F(SingletonTest, SingletonComponentReportsTheFullNameAtErrorLevel) {
    EXPECT_EQ(Harness::Instance(), nullptr);
    ASSERT_EQ(rt->log().entries().size(), 1u);
    // The exact text is pinned: the namespace is joined with a dot and no space comes before "is".
    EXPECT_EQ(rt->log().entries()[0].message, "libtest.Harnessis nothing");
    EXPECT_EQ(rt->log().entries()[0].level, LogLevel::Error);

    Harness* h = GameObject::Create("harness")->AddComponent<Harness>();
    // The lookup does the registering here, so it has to come before the second Harness is created
    // for the order to be certain.
    EXPECT_EQ(Harness::Instance(), h);
    // No wake step of its own: a second one is left alone and the registration stays.
    Harness* other = GameObject::Create("harness2")->AddComponent<Harness>();
    EXPECT_TRUE(other->enabled());
    EXPECT_EQ(Harness::Instance(), h);
}

// ---- SceneObjectSingleton ----

TEST_F(SingletonTest, SceneObjectSingletonAnswersTheLastToWakeUntilItIsGone) {
    LoadSceneOf<SceneObjectSingleton>("LibSceneObject", {"one", "two"});
    auto* one = On<SceneObjectSingleton>("one");
    auto* two = On<SceneObjectSingleton>("two");
    ASSERT_TRUE(one && two);
    // Each instance overwrites the registration as it wakes, so the last one is answered. The
    // first is neither disabled nor destroyed.
    EXPECT_EQ(SceneObjectSingleton::GetInstance(), two);
    Frames(1);
    EXPECT_TRUE(one->enabled() && two->enabled());
    engine::Object::Destroy(two->gameObject());
    Frames(1);
    // There is no search and no return to "one", although it is still alive; the answer stays
    // empty until another instance wakes.
    EXPECT_EQ(SceneObjectSingleton::GetInstance(), nullptr);
}

// ---- DontDestroyAndroidSingleton<T> ----

TEST_F(SingletonTest, MissingPluginClassIsLookedForAgainOnEveryCall) {
    // No bridge is installed in this test, so the plugin class can't be found.
    auto* dialog = GameObject::Create("dialog")->AddComponent<AppExitDialog>();
    EXPECT_FALSE(dialog->CallStaticAction("Open", {}));
    EXPECT_FALSE(dialog->CallStaticAction("Open", {}));
    // When the class is missing the given default, 7, comes back.
    EXPECT_EQ(dialog->CallStaticFunc<int>("Count", 7, {}), 7);
    EXPECT_EQ(dialog->GetPlugin(), nullptr);
    const std::string missing = "com.vellora.gameplugin.AppExitDialogは存在しません。";
    // Two actions, one function call and one GetPlugin make four searches and four lines. The
    // failed calls add no line of their own when the class itself is missing.
    EXPECT_EQ(Lines(), (std::vector<std::string>(4, missing)));
}

TEST_F(SingletonTest, PluginClassOpensOnceAndCallsReachIt) {
    auto bridge = std::make_shared<FakeBridge>();
    auto cls = bridge->Add("com.vellora.gameplugin.AppExitDialog");
    // monostate marks a call that worked without a result, which is enough for CallStaticAction to
    // answer true.
    cls->results["Open"] = std::monostate{};
    cls->results["Name"] = std::string("exit");
    cls->results["Null"] = std::monostate{};
    Vell::JavaBridge::Install(bridge);
    auto* dialog = GameObject::Create("dialog")->AddComponent<AppExitDialog>();

    EXPECT_TRUE(dialog->CallStaticAction("Open", {std::string("id"), 3, true, 0.5f}));
    EXPECT_EQ(dialog->CallStaticFunc<std::string>("Name", "none", {}), "exit");
    // A null from a successful call becomes an empty text, not the default "none"; the default is
    // kept for failures.
    EXPECT_EQ(dialog->CallStaticFunc<std::string>("Null", "none", {}), "");
    // Three calls but one lookup: the class handle is remembered after the first success.
    EXPECT_EQ(bridge->lookups, 1);
    ASSERT_EQ(cls->calls.size(), 3u);
    EXPECT_EQ(cls->calls[0].first, "Open");
    EXPECT_EQ(cls->calls[0].second, (Vell::JavaArgs{std::string("id"), 3, true, 0.5f}));
    EXPECT_TRUE(Lines().empty());

    // Failing calls and results of the wrong type give the defaults with their fixed lines.
    EXPECT_FALSE(dialog->CallStaticAction("Missing", {}));
    EXPECT_EQ(dialog->CallStaticFunc<int>("Missing", -1, {}), -1);
    // The method exists but answers a text where an int was asked for. That counts as a failed
    // call, so the default -2 is returned and a line is logged.
    EXPECT_EQ(dialog->CallStaticFunc<int>("Name", -2, {}), -2);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "GetPlugin().CallStatic(methodName, args)の実行に失敗しました。",
                           "GetPlugin().CallStatic<T>(methodName, args)の実行に失敗しました。",
                           "GetPlugin().CallStatic<T>(methodName, args)の実行に失敗しました。"}));
}

TEST_F(SingletonTest, ExplicitPluginNameIsRememberedOnlyOnSuccess) {
    auto bridge = std::make_shared<FakeBridge>();
    auto menu = bridge->Add("com.vellora.gameplugin.AndroidCommandManager");
    Vell::JavaBridge::Install(bridge);
    auto* dialog = GameObject::Create("dialog")->AddComponent<AppExitDialog>();

    // Asked twice on purpose: a miss is not stored, so the bridge is searched and the line logged
    // both times.
    EXPECT_EQ(dialog->GetPlugin("com.vellora.Missing"), nullptr);
    EXPECT_EQ(dialog->GetPlugin("com.vellora.Missing"), nullptr);
    EXPECT_EQ(rt->log().Count("com.vellora.Missingは存在しません。"), 2);
    EXPECT_EQ(bridge->lookups, 2);

    EXPECT_EQ(dialog->GetPlugin("com.vellora.gameplugin.AndroidCommandManager"), menu);
    EXPECT_EQ(dialog->GetPlugin("com.vellora.gameplugin.AndroidCommandManager"), menu);
    // Two misses and one hit make 3; the repeated request for the found name is served from the
    // stored handle.
    EXPECT_EQ(bridge->lookups, 3);
    // The stored handle now serves the plain GetPlugin() too.
    EXPECT_EQ(dialog->GetPlugin(), menu);
    EXPECT_EQ(bridge->lookups, 3);
}

TEST_F(SingletonTest, NewRuntimeForgetsThePluginHandleAndItsBridge) {
    auto bridge = std::make_shared<FakeBridge>();
    bridge->Add("com.vellora.gameplugin.AppExitDialog");
    Vell::JavaBridge::Install(bridge);
    EXPECT_NE(GameObject::Create("dialog")->AddComponent<AppExitDialog>()->GetPlugin(), nullptr);

    // The old runtime is destroyed before the new one is constructed, so the two never exist side
    // by side.
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    auto* dialog = GameObject::Create("dialog")->AddComponent<AppExitDialog>();
    EXPECT_EQ(dialog->GetPlugin(), nullptr);  // no bridge on the new runtime, no stale handle
    auto next = std::make_shared<FakeBridge>();
    auto cls = next->Add("com.vellora.gameplugin.AppExitDialog");
    Vell::JavaBridge::Install(next);
    // The failed lookup above has left nothing behind, so the class is found as soon as a bridge
    // is installed.
    EXPECT_EQ(dialog->GetPlugin(), cls);
    // The new bridge starts its own count at 0, so 1 shows that the search really went to it.
    EXPECT_EQ(next->lookups, 1);
    // The registration follows the runtime as well: the answer is the new dialog, not the one from
    // before the reset.
    EXPECT_EQ(AppExitDialog::Instance(), dialog);
}

}  // namespace
