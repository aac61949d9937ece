#pragma once

#include <engine/RunStatic.h>

#include <string>

#include "data/DataAccess.h"
#include "data/Records.h"

// Data access of the device-id database: row 1 of tbl_device_id keeps the device id.
class ORMAccessDeviceId : public DataAccess {
public:
    static inline engine::RunStatic<bool> objCreated;

    void Awake() override;

    // The stored id of row 1; the empty text when there is none.
    std::string GetDeviceId();
    void InsertDeviceId(const std::string& deviceId);
    void UpdateDeviceId(const std::string& deviceId);
    // Keeps `deviceId` as the stored id: inserts row 1 when it does not exist, updates it
    // when its id differs (also when it holds an empty id). False when nothing could be
    // stored.
    bool StoreDeviceId(const std::string& deviceId);
};
