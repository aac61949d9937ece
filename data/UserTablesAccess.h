#pragma once

#include <vector>

#include "data/DataAccess.h"
#include "data/Records.h"

// The operations that the user database and the old user database share: stage stars, the
// score list and single record rows.
class UserTablesAccess : public DataAccess {
public:
    // The world's rows by rising Stage_Id, so that each stage's stars keep their place.
    std::vector<Tbl_Stage> GetStageList(int gamemode);
    // The first row of that stage; a fresh record when there is none.
    Tbl_Stage GetStage(int gamemode, int stageid);
    // Inserts the stage's row or updates its stars.
    void UpdateStage(int gamemode, int stage, int stagestatus);

    // Every score, highest first.
    std::vector<Tbl_Score> GetDataScore();
    // Appends a score with the player's name, the country and the local time.
    void UpdateDataScore(int score);

    // The record row of that id; a fresh record when there is none.
    Tbl_Data_Int GetDataInt(int id);
    Tbl_Data_Str GetDataStr(int id);
};
