/*
 * Holds the SQL for stages, scores and single record rows. Each method wraps its statement in a
 * lambda that receives a connection and hands it, with the operation's name, to the inherited
 * Access or Write; reads return records filled by column name.
 */
#include "data/UserTablesAccess.h"

#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "data/TextFormat.h"
#include "lib/Global.h"

using orm::Connection;

std::vector<Tbl_Stage> UserTablesAccess::GetStageList(int gamemode) {
    return Access("GetStageList", [&](Connection& c) {
        return c.Query<Tbl_Stage>(
            " SELECT * FROM Tbl_Stage where Game_Mode = ? order by Stage_Id asc", {gamemode});
    });
}

// SQLite ignores case in column names, so Stage_id finds Stage_Id. The record's fields are matched
// against the names that the star returns, and there case does count.
Tbl_Stage UserTablesAccess::GetStage(int gamemode, int stageid) {
    return Access("GetStage", [&](Connection& c) {
        return c
            .QueryFirst<Tbl_Stage>(" SELECT * FROM Tbl_Stage where Game_Mode = ? and Stage_id = ?",
                                   {gamemode, stageid})
            .value_or(Tbl_Stage{});
    });
}

void UserTablesAccess::UpdateStage(int gamemode, int stage, int stagestatus) {
    Write("UpdateStage", [&](Connection& c) {
        ORMAccess::RecordRows::UpsertStage(c, gamemode, stage, stagestatus);
    });
}

// Only Score sets the order, so equal scores come in no promised sequence.
std::vector<Tbl_Score> UserTablesAccess::GetDataScore() {
    return Access("GetDataScore", [](Connection& c) {
        return c.Query<Tbl_Score>(" SELECT * FROM Tbl_Score order by Score desc ");
    });
}

void UserTablesAccess::UpdateDataScore(int score) {
    Write("UpdateDataScore", [&](Connection& c) {
        std::string name;
        // Without a SaveData instance the score is still stored, with an empty name.
        if (SaveData* save = SaveData::instance) name = save->data.userName;
        // The values go in by position, so their order must follow the table's four columns.
        c.Execute(" INSERT INTO Tbl_Score VALUES(?, ?, ?, ?);",
                  {score, name, Global::country, textformat::LocalDateTimeNow()});
    });
}

// A missing row and a row holding the default values look the same to the caller.
Tbl_Data_Int UserTablesAccess::GetDataInt(int id) {
    return Access("GetDataInt", [&](Connection& c) {
        return c.QueryFirst<Tbl_Data_Int>(" SELECT * FROM Tbl_Data_Int where Id = ?", {id})
            .value_or(Tbl_Data_Int{});
    });
}

Tbl_Data_Str UserTablesAccess::GetDataStr(int id) {
    return Access("GetDataStr", [&](Connection& c) {
        return c.QueryFirst<Tbl_Data_Str>(" SELECT * FROM Tbl_Data_Str Where ID = ?", {id})
            .value_or(Tbl_Data_Str{});
    });
}
