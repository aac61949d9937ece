-- The device-id database as shipped: the table only; row 1 is written by the game.
CREATE TABLE tbl_device_id (id INTEGER NOT NULL PRIMARY KEY, device_id TEXT);
