-- The master database as shipped: read-only game tables.
-- Player levels: a level is reached when the star total of the normal world reaches `star`;
-- thresholds rise with the id. `item_type` is 1 (jewel) or 2 (coin).
CREATE TABLE mst_level (
    id INTEGER NOT NULL PRIMARY KEY,
    star INTEGER NOT NULL,
    item_type INTEGER,
    item_num INTEGER
);
INSERT INTO mst_level VALUES
    (1, 0, 2, 0), (2, 3, 2, 100), (3, 6, 2, 100), (4, 10, 1, 1), (5, 15, 2, 200),
    (6, 20, 2, 200), (7, 26, 1, 1), (8, 32, 2, 300), (9, 39, 2, 300), (10, 46, 1, 2),
    (11, 54, 2, 400), (12, 62, 2, 400), (13, 71, 1, 2), (14, 80, 2, 500), (15, 90, 1, 3),
    (16, 100, 2, 500), (17, 111, 2, 600), (18, 122, 1, 3), (19, 134, 2, 600), (20, 146, 1, 5),
    (21, 159, 2, 700), (22, 172, 2, 700), (23, 186, 1, 5), (24, 200, 2, 800), (25, 215, 1, 5),
    (26, 230, 2, 900), (27, 246, 2, 900), (28, 262, 1, 8), (29, 279, 2, 1000), (30, 296, 1, 10);

-- Skills: `type` 1 random, 2 choose, 3 score; `block` 1 one, 2 plus, 3 line y, 4 line x, 5 bomb.
CREATE TABLE mst_skill (
    id INTEGER NOT NULL PRIMARY KEY,
    type INTEGER,
    change INTEGER,
    block INTEGER,
    power INTEGER,
    time INTEGER,
    description TEXT,
    description_en TEXT
);
INSERT INTO mst_skill VALUES
    (1, 1, 3, 1, 1, 30, 'ランダムに3個のブロックを消す', 'Clears 3 random blocks'),
    (2, 2, 1, 2, 1, 45, '選んだブロックを十字に消す', 'Clears a cross around the chosen block'),
    (3, 2, 1, 3, 1, 60, '選んだ縦一列を消す', 'Clears the chosen column'),
    (4, 2, 1, 4, 1, 60, '選んだ横一列を消す', 'Clears the chosen row'),
    (5, 2, 1, 5, 2, 90, '選んだブロックの周りを消す', 'Clears the blocks around the chosen one'),
    (6, 3, 0, 1, 2, 120, 'しばらくスコアが2倍になる', 'Doubles the score for a while');

-- Coins paid for the first clear of a stage with one, two or three stars.
CREATE TABLE mst_stage_coin (
    id INTEGER NOT NULL PRIMARY KEY,
    star1 INTEGER,
    star2 INTEGER,
    star3 INTEGER
);
INSERT INTO mst_stage_coin VALUES
    (1, 10, 20, 30), (2, 10, 20, 30), (3, 10, 20, 30), (4, 15, 30, 45), (5, 15, 30, 45),
    (6, 15, 30, 45), (7, 20, 40, 60), (8, 20, 40, 60), (9, 20, 40, 60), (10, 30, 60, 90);

-- Characters. `stage_no` 0 or more: the stage that brings the character; below 0 a special
-- source (-1 event only, -2 purchase, -3 mix, -4 stage start, -5 stage continue, -6 badge,
-- -7 love, -8 jewel). `condition_patterns1` 1: a stage condition.
CREATE TABLE mst_cat (
    id INTEGER NOT NULL PRIMARY KEY,
    name TEXT,
    name_en TEXT,
    image_id INTEGER,
    pattern_id INTEGER,
    need_stroke INTEGER,
    need_eat INTEGER,
    skill_id INTEGER,
    skill_score_id INTEGER,
    skill_value INTEGER,
    stage_no INTEGER,
    condition_patterns1 INTEGER,
    condition_patterns1_value INTEGER,
    condition_patterns2 INTEGER,
    condition_patterns2_value INTEGER,
    condition_patterns3 INTEGER,
    condition_patterns3_value INTEGER,
    description TEXT,
    description_en TEXT
);
INSERT INTO mst_cat VALUES
    (1, 'ミケ', 'Calico', 1, 1, 3, 3, 1, 6, 10, 5, 1, 5, 0, 0, 0, 0,
     '最初に出会うなかま', 'The first friend you meet'),
    (2, 'クロ', 'Blacky', 2, 1, 5, 4, 2, 6, 12, 20, 1, 20, 0, 0, 0, 0,
     '夜が大好き', 'Loves the night'),
    (3, 'シロ', 'Snowy', 3, 2, 5, 5, 3, 6, 12, 40, 1, 40, 0, 0, 0, 0,
     'きれい好き', 'Likes to keep clean'),
    (4, 'トラ', 'Tiger', 4, 2, 8, 6, 4, 6, 15, -1, 0, 0, 0, 0, 0, 0,
     'イベントだけで会える', 'Met only in events'),
    (5, 'ハチ', 'Hachi', 5, 3, 8, 8, 5, 6, 15, -2, 0, 0, 0, 0, 0, 0,
     'ショップで会える', 'Met in the shop'),
    (6, 'ソラ', 'Sky', 6, 3, 10, 10, 6, 6, 20, -3, 0, 0, 0, 0, 0, 0,
     'ふたりから生まれる', 'Born of two friends');

-- Mixing: the chances (percent, summing to 100) of each character that may be born.
CREATE TABLE mst_mix (
    id INTEGER NOT NULL PRIMARY KEY,
    probability1 INTEGER,
    probability2 INTEGER,
    probability3 INTEGER,
    probability4 INTEGER,
    probability5 INTEGER,
    born_id1 INTEGER,
    born_id2 INTEGER,
    born_id3 INTEGER,
    born_id4 INTEGER,
    born_id5 INTEGER
);
INSERT INTO mst_mix VALUES
    (1, 40, 30, 20, 10, 0, 1, 2, 3, 6, 0),
    (2, 50, 30, 20, 0, 0, 2, 3, 6, 0, 0),
    (3, 60, 40, 0, 0, 0, 3, 6, 0, 0, 0);
