#pragma once

#include <engine/Object.h>
#include <engine/RunStatic.h>

#include <string>

// The process-wide registry of the device identity that every main-server request reads. The
// player record fills it at start: the device id from the install referrer, replaced by the
// record's stored id and then by the device-id database's, each only when not empty.
struct Global {
    struct Run {
        // The component that filled the registry.
        engine::Ref<engine::Component> component;
        // The device id sent as "device_id".
        std::string deviceId;
        // The device's country code; may be empty.
        std::string country;
        // The older in-scene screen switcher of the current scene; reads as none once that
        // scene is gone.
        engine::Ref<engine::Component> scene;
    };
    static inline engine::RunStatic<Run> run;
    static inline engine::Ref<engine::Component>& component = run->component;
    static inline std::string &deviceId = run->deviceId, &country = run->country;
    static inline engine::Ref<engine::Component>& scene = run->scene;
};
