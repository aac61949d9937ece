#pragma once
// A single-instance component base that finds its instance in the loaded scenes or, when there
// is none, creates a scene object "Temp Instance of <T>" carrying one. The registration reads as
// empty once its component is gone, is dropped when the application quits and is cleared by
// every new runtime.
#include <engine/Object.h>
#include <engine/Runtime.h>

#include "lib/Vell/RunStatic.h"
#include "lib/Vell/TypeName.h"

template <class T>
class AutoSingleton : public engine::Component {
public:
    static constexpr const char* STR_TempInstanceOf = "Temp Instance of ";
    static constexpr const char* STR_ProblemDuringTheCreationOf =
        "Problem during the creation of {0}";

    // The registered instance; found or created on first use. None (and an error line) only
    // when creating it failed, or outside a runtime.
    static T* instance() {
        if (T* registered = m_Instance->get()) return registered;
        auto* rt = engine::Runtime::CurrentOrNull();
        if (!rt) return nullptr;
        T* found = rt->template FindObjectOfType<T>();
        if (!found) {
            engine::GameObject* go =
                engine::GameObject::Create(STR_TempInstanceOf + Vell::SimpleName<T>());
            found = go ? go->AddComponent<T>() : nullptr;
        }
        if (!found) {
            rt->log().Write(engine::LogLevel::Error,
                            "Problem during the creation of " + Vell::SimpleName<T>());
            return nullptr;
        }
        *m_Instance = found;
        found->Init();
        return found;
    }

    // Called once when an instance is registered.
    virtual void Init() {}

    void Awake() override {
        if (!*m_Instance) {
            *m_Instance = static_cast<T*>(this);
            Init();
        }
        engine::Runtime::Current().log().Write(engine::LogLevel::Info,
                                               "Awaking: " + gameObject()->name());
    }
    void OnApplicationQuit() override { m_Instance->reset(); }

protected:
    static inline Vell::RunStatic<engine::Ref<T>> m_Instance;
};
