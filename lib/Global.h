#pragma once

#include <engine/Object.h>

#include <string>

// The process-wide registry of the device identity that every main-server request reads.
struct Global {
    // The component that filled the registry.
    static engine::Ref<engine::Component> component;
    // The device id sent as "device_id".
    static std::string deviceId;
    // The device's country code; may be empty.
    static std::string country;
};
