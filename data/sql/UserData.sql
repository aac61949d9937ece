-- The user database as shipped: empty tables of the player's own data. The daily-mission
-- tables (Mst_Mission, Tbl_Daily_Mission) are created by the game when missing.
-- Inserts give their values by position: keep the column order.
CREATE TABLE Tbl_Data_Int (Id INTEGER NOT NULL PRIMARY KEY, Data INTEGER);
CREATE TABLE Tbl_Data_Str (Id INTEGER NOT NULL PRIMARY KEY, Data TEXT);
CREATE TABLE Tbl_Stage (
    Game_Mode INTEGER NOT NULL,
    Stage_Id INTEGER NOT NULL,
    Stage_Data INTEGER,
    PRIMARY KEY (Game_Mode, Stage_Id)
);
CREATE TABLE Tbl_Score (Score INTEGER, Name TEXT, CountryCode TEXT, InsertTime TEXT);
CREATE TABLE Tbl_User_Item (
    category_id INTEGER,
    item_id INTEGER,
    use_flag INTEGER,
    name TEXT,
    state01 INTEGER,
    state02 INTEGER,
    state03 INTEGER,
    state04 INTEGER,
    state05 INTEGER,
    state06 INTEGER,
    state07 INTEGER,
    state08 INTEGER,
    state09 INTEGER,
    state10 INTEGER
);
CREATE INDEX Tbl_User_Item_category_item ON Tbl_User_Item (category_id, item_id);
