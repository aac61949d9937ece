-- The user database of the game's first versions, as shipped: empty tables.
CREATE TABLE Tbl_Stage (Game_Mode INTEGER, Stage_Id INTEGER, Stage_Data INTEGER);
CREATE TABLE Tbl_Data_Int (Id INTEGER, Data INTEGER);
CREATE TABLE Tbl_Data_Str (Id INTEGER, Data TEXT);
CREATE TABLE Tbl_Score (Score INTEGER, Name TEXT, CountryCode TEXT, InsertTime TEXT);
