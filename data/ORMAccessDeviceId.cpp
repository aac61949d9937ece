/*
 * Reads and writes a single stored text through fixed statements on row 1. The file-local
 * functions take an open connection, so a public method can run several of them inside one Access
 * or Write call. StoreDeviceId does this to look at the row before it writes.
 */
#include "data/ORMAccessDeviceId.h"

#include <engine/Runtime.h>

using orm::Connection;

namespace {

std::optional<tbl_device_id> RowOne(Connection& c) {
    return c.QueryFirst<tbl_device_id>(" SELECT * FROM tbl_device_id where id = 1;");
}

void InsertRow(Connection& c, const std::string& id) {
    c.Execute("insert into tbl_device_id (id, device_id) values (1, ?);", {id});
}

void UpdateRow(Connection& c, const std::string& id) {
    c.Execute(" Update tbl_device_id set device_id = ? where id = 1;", {id});
}

}  // namespace

void ORMAccessDeviceId::Awake() {
    KeepFirstCopy(*this, *objCreated);
}

std::string ORMAccessDeviceId::GetDeviceId() {
    return Access("GetDeviceId", [](Connection& c) {
        auto row = RowOne(c);
        return row ? row->device_id.value_or("") : std::string();
    });
}

void ORMAccessDeviceId::InsertDeviceId(const std::string& deviceId) {
    Write("InsertDeviceId", [&](Connection& c) { InsertRow(c, deviceId); });
}

void ORMAccessDeviceId::UpdateDeviceId(const std::string& deviceId) {
    Write("UpdateDeviceId", [&](Connection& c) { UpdateRow(c, deviceId); });
}

bool ORMAccessDeviceId::StoreDeviceId(const std::string& deviceId) {
    return Write("StoreDeviceId", [&](Connection& c) {
        auto row = RowOne(c);
        // The choice to insert rests on the row, not on its text: a row whose device_id is NULL
        // still takes the update branch. An unchanged id runs no write statement.
        if (!row) {
            InsertRow(c, deviceId);
        } else if (row->device_id.value_or("") != deviceId) {
            UpdateRow(c, deviceId);
        }
    });
}
