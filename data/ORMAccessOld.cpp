/*
 * Reads and writes the integer and text rows of the old user database. The reads return whole
 * tables, while the writes look for the row first and then insert or update it within the same
 * Write call.
 */
#include "data/ORMAccessOld.h"

#include <engine/Runtime.h>

using orm::Connection;

void ORMAccessOld::Awake() {
    KeepFirstCopy(*this, *objCreated);
}

std::vector<Tbl_Data_Int> ORMAccessOld::GetDataInt() {
    return Access("GetDataInt", [](Connection& c) {
        return c.Query<Tbl_Data_Int>(" SELECT * FROM Tbl_Data_Int ");
    });
}

std::vector<Tbl_Data_Str> ORMAccessOld::GetDataStr() {
    return Access("GetDataStr", [](Connection& c) {
        return c.Query<Tbl_Data_Str>(" SELECT * FROM Tbl_Data_Str ");
    });
}

void ORMAccessOld::UpdateDataInt(int id, int data) {
    Write("UpdateDataInt", [&](Connection& c) {
        if (c.Query<Tbl_Data_Int>(" SELECT * FROM Tbl_Data_Int where Id = ? ", {id}).empty()) {
            // The insert names no columns, so it relies on the table holding Id first and Data
            // second.
            c.Execute(" INSERT INTO Tbl_Data_Int VALUES(?, ?);", {id, data});
        } else {
            // Values bind in the order of the question marks: id 7 with data 30 goes in as 7, 30
            // above but as 30, 7 here.
            c.Execute(" Update Tbl_Data_Int set Data = ?  Where Id = ?", {data, id});
        }
    });
}

void ORMAccessOld::UpdateDataStr(int id, const Text& data) {
    Write("UpdateDataStr", [&](Connection& c) {
        if (c.Query<Tbl_Data_Str>(" SELECT * FROM Tbl_Data_Str where Id = ? ", {id}).empty()) {
            c.Execute(" INSERT INTO Tbl_Data_Str VALUES(?, ?);", {id, data});
        } else {
            c.Execute(" Update Tbl_Data_Str set Data = ?  Where Id = ?", {data, id});
        }
    });
}
