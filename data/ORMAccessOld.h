#pragma once

#include <engine/RunStatic.h>

#include <string>
#include <vector>

#include "data/Records.h"
#include "data/UserTablesAccess.h"

// Data access of the user database of the game's first versions.
class ORMAccessOld : public UserTablesAccess {
public:
    static inline engine::RunStatic<bool> objCreated;

    void Awake() override;

    using UserTablesAccess::GetDataInt;
    using UserTablesAccess::GetDataStr;
    // Every row in the table's own order.
    std::vector<Tbl_Data_Int> GetDataInt();
    std::vector<Tbl_Data_Str> GetDataStr();
    // Inserts the row of that id or updates it.
    void UpdateDataInt(int id, int data);
    void UpdateDataStr(int id, const Text& data);
};
