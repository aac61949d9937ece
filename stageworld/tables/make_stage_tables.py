#!/usr/bin/env python3
"""Writes stageworld/tables/StageTableData.cpp, the built-in stage tables.

Run once; the output is committed. The normal-world table is laid down exactly; the other
tables keep the telling records fixed and fill the rest with records in the shapes, counts,
ranges and relations the worlds need (a fixed seed, so a new run writes the same file).
tests/stageworld/StageTableTest.cpp checks every one of those invariants on the shipped data.

    python3 stageworld/tables/make_stage_tables.py
"""
import os
import random

rng = random.Random(20261227)
HERE = os.path.dirname(os.path.abspath(__file__))

# --------------------------------------------------------------------------- normal world

P = ["0 0 2 2 2 0 0", "0 0 2 3 2 0 0", "0 0 2 3 3 0 0", "0 0 3 3 3 0 0", "0 0 3 4 3 0 0",
     "0 0 4 4 4 0 0", "0 2 3 3 3 2 0", "0 3 3 3 3 3 0", "3 2 3 2 3 2 0", "4 3 2 2 3 4 0"]
Q = ["0 3 3 3 3 3 0", "1 3 3 3 3 3 1", "0 3 3 4 3 3 0", "0 3 4 4 4 3 0", "0 4 4 4 4 4 0",
     "0 4 4 5 4 5 0", "0 4 5 5 5 5 0", "0 5 5 5 5 5 0", "0 5 5 5 5 5 2", "0 5 5 5 5 5 3"]


def normal_table():
    out = []
    for stage in range(1, 51):
        if stage <= 10:
            time, open_card, stacks, fields = 300, 1, "3 3 3 3", P[stage - 1]
        elif stage <= 20:
            time, open_card, stacks, fields = 300, 3, "3 3 3 3", P[stage - 11]
        elif stage <= 30:
            time, open_card, stacks, fields = 300, 1, "2 2 2 2", P[stage - 21]
        elif stage <= 40:
            time, open_card, stacks, fields = 300, 1, "2 2 2 2", Q[stage - 31]
        elif stage == 41:
            time, open_card, stacks, fields = 300, 1, "1 1 1 1", "1 2 3 4 5 6 7"
        elif stage == 42:
            time, open_card, stacks, fields = 300, 1, "0 1 0 1", "1 2 3 4 5 6 7"
        elif stage == 43:
            time, open_card, stacks, fields = 300, 1, "0 0 0 0", "1 2 3 4 5 6 7"
        elif stage <= 48:
            time = [280, 260, 240, 220, 200][stage - 44]
            open_card, stacks, fields = 1, "0 0 0 0", "1 2 3 4 5 6 7"
        else:
            time = [300, 280][stage - 49]
            open_card, stacks, fields = 3, "0 0 0 0", "1 2 3 4 5 6 7"
        rec = [time, open_card, 0, 120, 60, 75] + stacks.split() + fields.split()
        out += [str(v) for v in rec]
    assert len(out) == 850
    return out


# --------------------------------------------------------------------------- grids

DIFFICULT_CELLS = list("012345678abcdefghijklxyz!#$&*") + ["岩", "石"]
EVENT_CELLS_T0 = list("012345678abcdefghyz!#$&")
EVENT_CELLS = list("012345678abcdefghxyz!#$%&") + list("←→③⑤■□▲△▼")
assert len(EVENT_CELLS) == 34


def random_grid(rows, cells, first_g=True, last_g=True, inner_g=12, must=()):
    """A grid of 9-cell rows: optional all-g first and last rows, about inner_g more g cells."""
    grid = []
    for r in range(rows):
        if (r == 0 and first_g) or (r == rows - 1 and last_g):
            grid.append(["g"] * 9)
        else:
            grid.append([rng.choice([c for c in cells if c != "g"]) for _ in range(9)])
    inner = [(r, c) for r in range(rows) for c in range(9)
             if not ((r == 0 and first_g) or (r == rows - 1 and last_g))]
    for r, c in rng.sample(inner, inner_g):
        grid[r][c] = "g"
    free = [p for p in inner if grid[p[0]][p[1]] != "g"]
    for ch, (r, c) in zip(must, rng.sample(free, len(must))):
        grid[r][c] = ch
    return "".join("".join(row) for row in grid)


# --------------------------------------------------------------------------- difficult world


def difficult_table():
    recs = []
    seen = set()
    pos5_records = {10, 23, 37, 48, 59, 66, 81, 90}          # column 1 zero, column 5 set
    extra_pos2 = {99, 30, 55, 72}                            # both columns 1 and 2 set
    fours = {7, 19, 28, 44, 61, 77, 85, 94}
    with_items = set(rng.sample([i for i in range(1, 99) if i != 10], 30))
    for i in range(100):
        if i == 0:
            rec = [5, 20, 0, 8000, 15000] + [0] * 11
        elif i == 10:
            rec = [5, 0, 4500, 12000, 17000, 50] + [0] * 10
        elif i == 99:
            rec = [5, 30, 45000, 60000, 70000] + [0] * 11
        else:
            rec = [4 if i in fours else 5] + [0] * 15
            if i in pos5_records:
                rec[5] = rng.choice([45, 50, 60, 70, 85, 100])
            else:
                rec[1] = rng.randint(12, 56)
            if i in pos5_records or i in extra_pos2:
                rec[2] = rng.randint(4, 100) * 500
            rec[3] = max(rec[2] + 50 * rng.randint(1, 40), 5500 + 50 * rng.randint(0, 200))
            rec[3] = min(rec[3], 70000)
            assert rec[3] > rec[2]
            hi = min(100000, 3 * rec[3])
            lo = max(10000, rec[3] + 50)
            rec[4] = 50 * rng.randint((lo + 49) // 50, hi // 50)
            if i in with_items:
                rec[6] = rng.randint(1, 3)
                rec[7] = rng.randint(0, 2)
                rec[8] = rng.randint(0, 1)
                rec[9] = rng.randint(0, 1)
        if i == 1:
            rec[1] = 56
        if i == 2:
            rec[1] = 12
        while True:
            grid = random_grid(11, DIFFICULT_CELLS, inner_g=rng.randint(8, 20),
                               must=["岩", "石", "*", "i", "j", "k", "l"] if i == 5 else ())
            if grid not in seen:
                break
        seen.add(grid)
        recs.append([str(v) for v in rec] + [grid])
    return recs


# --------------------------------------------------------------------------- weekday worlds

WEEKDAY_A_GRID = ("e0000000eg0000000g66666666625g555g52fgeg5gegf22g2f2g222222522222282528222222"
                  "g2222222geg222222fgf222")


def weekday_records():
    nums = {
        "A": [5, 57] + [0] * 10,
        "B": [5, 45] + [0] * 10,
        "C": [5, 40, 2] + [0] * 9,
        "D": [5, 35] + [0] * 10,
        "E": [5, 39, 2, 0, 1] + [0] * 7,
        "F": [5, 18, 1, 0, 0, 1] + [0] * 6,
    }
    rows = {"A": 11, "B": 11, "C": 12, "D": 10, "E": 11, "F": 11}
    out = {}
    for key in "ABCDEF":
        grid = WEEKDAY_A_GRID if key == "A" else random_grid(
            rows[key], DIFFICULT_CELLS, first_g=False, last_g=False, inner_g=20)
        out[key] = [str(v) for v in nums[key]] + [grid]
    assert len(out["A"][12]) == 99
    return out


# --------------------------------------------------------------------------- Monday world

MONDAY_TELLING = {
    0: ("4", "20", "gggg1gggggggg1gggggggg1ggggg0000000gg0000000gg0000000gg0000000gg0000000ggggg1"
                   "gggggggg1gggggggg1gggg"),
    16: ("5", "50", "g1000001ggg10001ggggg101ggggggg1gggg000000000000000000000000000gggg1ggggggg"
                    "101ggggg10001ggg1000001g"),
    30: ("4", "40", "gggg1ggggg0001000ggggg1ggggg0000000gg0000000g100000001g0000000gg0000000ggggg"
                    "1gggg000010000gggg1gggg"),
    49: ("5", "60", "ggggggggg10001000101ggggg100011111000001g1000g0001000g0001g100000111110001gg"
                    "ggg10100010001ggggggggg"),
}


def mirrored(board):
    rows = [board[i:i + 9] for i in range(0, 99, 9)]
    return "".join(r[::-1] for r in rows)


def monday_board(symmetric, with_two):
    cells = "0001g" + ("2" if with_two else "")
    while True:
        rows = []
        for r in range(11):
            if r in (0, 10):
                half = "gggg"
                mid = rng.choice("g1")
            else:
                half = "".join(rng.choice(cells) for _ in range(4))
                mid = rng.choice(cells)
            row = half + mid + half[::-1]
            rows.append(row)
        board = "".join(rows)
        if not symmetric:
            r = rng.randint(1, 9)
            c = rng.randint(0, 3)
            i = r * 9 + c
            ch = "1" if board[i] != "1" else "0"
            board = board[:i] + ch + board[i + 1:]
        if with_two and "2" not in board:
            continue
        if not with_two:
            board = board.replace("2", "0")
        if (board == mirrored(board)) == symmetric:
            return board


def monday_table():
    twos = {2, 4, 32, 34, 39}
    fixed_sym = sum(1 for _, _, b in MONDAY_TELLING.values() if b == mirrored(b))
    others = [k for k in range(50) if k not in MONDAY_TELLING]
    need_sym = 43 - fixed_sym
    sym_set = set(rng.sample(others, need_sym))
    counts = {"20": 3, "30": 16, "35": 2, "40": 5, "45": 1, "50": 17, "60": 6}
    pool = []
    for v, n in counts.items():
        pool += [v] * n
    for _, v, _ in MONDAY_TELLING.values():
        pool.remove(v)
    pool.remove("30")  # record 1
    rng.shuffle(pool)
    recs = []
    seen = set()
    for k in range(50):
        if k in MONDAY_TELLING:
            first, second, board = MONDAY_TELLING[k]
        else:
            first = "5"
            second = "30" if k == 1 else pool.pop()
            while True:
                board = monday_board(k in sym_set, k in twos)
                if board not in seen:
                    break
        seen.add(board)
        recs.append([first, second] + ["0"] * 10 + [board])
    return recs


# --------------------------------------------------------------------------- event world

EVENT_TELLING = {
    (0, 0): ([5, 21, 0, 15000, 24000, 0, 0, 0, 0, 0],
             "gggggggggg0000000gg0333330gg2121212g31212121300000000003330333000g000g00000000000"
             "g0000000gggggggggg"),
    (0, 1): ([5, 0, 6000, 7000, 10000, 60, 0, 0, 0, 0],
             "ggggggggggg00000gg300030003303333303300333003300000003000000000g0003000ggg03330gg"
             "ggg000gggggggggggg"),
    (0, 2): ([5, 32, 0, 25000, 45000, 0, 2, 1, 0, 0],
             "gggggggggggga00b00ggg000100gg0012h21g00111210g00111100026444620164444462644zzz446"
             "411111114ggggggggg"),
    (0, 26): ([3, 23, 0, 220000, 337000, 0, 0, 0, 0, 0],
              "ggggggggggeg101zgggegz101gggeg101zgggegz101gggeg101zgggegz101gggeg101zgggegz101"
              "gggeg101zggggggggggg"),
    (1, 4): ([4, 10, 8000, 16800, 27300, 0, 0, 0, 0, 0],
             "gggggggggggggggggggggggggggd000d000dg0018100gd0083800dg0018100gd000d000dggggggggg"
             "gggggggggggggggggg"),
    (2, 42): ([4, 19, 0, 27500, 41000, 0, 4, 1, 0, 1],
              "gggggggggca3%g%0bc000%&%300003%g%000000%&%300003%g%000000%&%300003%g%000000%&%30"
              "0000%g%000ggggggggg"),
    (2, 45): ([4, 0, 48000, 58000, 70000, 150, 0, 0, 0, 0],
              "ggggggggggg8⑤0③8gg5g70g07g55g80008g55g70g07g55g80008g55g78087g5508777805500ggg00"
              "55g87778g5ggggggggg"),
    (3, 12): ([4, 27, 0, 23000, 40000, 0, 0, 0, 0, 0],
              "ggggggggg$g00000g$$g02520g$$g05050g$$g00200g$$g00200g$g2700072gg22g0g22g022g0g22"
              "0022g0g220ggggzgggg"),
}
SIZES = [30, 50, 50, 50, 50]


def plain_numbers(table):
    """An ordinary record: column 0 at 5, column 1 set, columns 2 and 5 to 9 zero."""
    lo, hi = (11, 47) if table == 0 else (10, 60)
    c1 = rng.randint(lo, hi)
    c3 = 50 * rng.randint(5700 // 50, 90000 // 50)
    c4 = 50 * rng.randint((c3 + 50) // 50, min(3 * c3, 150000) // 50)
    c4 = max(c4, 10000)
    return [5, c1, 0, c3, c4, 0, 0, 0, 0, 0]


def raise_above_column_2(n):
    """Columns 3 and 4 above a new column 2, column 4 within three times column 3."""
    n[3] = max(n[3], n[2] + 50 * rng.randint(1, 200))
    n[4] = 50 * rng.randint((n[3] + 50) // 50, min(3 * n[3], 337000) // 50)


def event_tables():
    tables = [[None] * n for n in SIZES]   # each entry: [numbers(10), grid]
    seen_grids = set()

    def fresh_grid(table, must=()):
        cells = EVENT_CELLS_T0 if table == 0 else EVENT_CELLS
        while True:
            g = random_grid(11, cells, inner_g=rng.randint(10, 14), must=must)
            if g not in seen_grids:
                seen_grids.add(g)
                return g

    for (t, k), (nums, grid) in EVENT_TELLING.items():
        tables[t][k] = [list(nums), grid]
        seen_grids.add(grid)

    # Which slots copy an earlier table's grid: 4 in table 2 (from table 1), 40 in table 3 and
    # 39 in table 4 (from tables 0 to 2). Every grid lies in two tables at most: 83 pairs.
    telling_slots = set(EVENT_TELLING)
    copy_slots = {2: sorted(rng.sample([k for k in range(50) if (2, k) not in telling_slots], 4)),
                  3: sorted(rng.sample([k for k in range(50) if (3, k) not in telling_slots], 40)),
                  4: sorted(rng.sample(range(50), 39))}
    copy_set = {(t, k) for t, ks in copy_slots.items() for k in ks}

    # Originals: every slot that is not a copy and not a telling record.
    musts = {(1, 0): "←→③⑤", (1, 1): "■□▲△", (1, 2): "▼x%"}
    for t in range(5):
        for k in range(SIZES[t]):
            if (t, k) in telling_slots or (t, k) in copy_set:
                continue
            tables[t][k] = [plain_numbers(t), fresh_grid(t, musts.get((t, k), ()))]
    # Table 0's first-column extremes.
    tables[0][3][0][1] = 11
    tables[0][4][0][1] = 47
    # The smallest column 3 of all tables.
    tables[1][5][0][3] = 5700
    tables[1][5][0][4] = 11400

    # Sources of the copies: ordinary originals (column 1 set, column 2 zero, column 0 at 5).
    def ordinary(t, k):
        r = tables[t][k]
        return ((t, k) not in telling_slots and r is not None and (t, k) not in copy_set and
                r[0][0] == 5 and r[0][1] != 0 and r[0][2] == 0)

    used = set()
    pairs = []  # (source, copy)
    for t in (2, 3, 4):
        src_tables = [1] if t == 2 else [0, 1, 2]
        for k in copy_slots[t]:
            cands = [(st, sk) for st in src_tables for sk in range(SIZES[st])
                     if ordinary(st, sk) and (st, sk) not in used and
                     (st, sk) not in (( 0, 3), (0, 4), (1, 5))]
            src = rng.choice(cands)
            used.add(src)
            pairs.append((src, (t, k)))

    # The kinds of the pairs: 19 identical, 60 larger column 1 in the later table, 1 smaller,
    # 4 with a different column 4.
    kinds = ["same"] * 19 + ["up"] * 59 + ["down"] + ["other"] * 4
    rng.shuffle(kinds)
    for ((st, sk), (t, k)), kind in zip(pairs, kinds):
        nums = list(tables[st][sk][0])
        if kind == "up":
            nums[1] = rng.randint(nums[1] + 1, min(69, nums[1] + 15))
        elif kind == "down":
            if nums[1] <= 10:
                tables[st][sk][0][1] = nums[1] = 30
            nums[1] = nums[1] - 1
        elif kind == "other":
            nums[4] = nums[4] + 50 if nums[4] + 50 <= 3 * nums[3] else nums[4] - 50
        tables[t][k] = [nums, tables[st][sk][1]]
    # Column 1 reaches 69 once.
    for ((st, sk), (t, k)), kind in zip(pairs, kinds):
        if kind == "up":
            tables[t][k][0][1] = 69
            break

    # Special values on originals that are neither telling records nor copy sources, so that
    # the counts below do not depend on the copies.
    free = {t: [k for k in range(SIZES[t]) if (t, k) not in telling_slots and
                (t, k) not in copy_set and (t, k) not in used and
                (t, k) not in ((0, 3), (0, 4), (1, 5))] for t in range(5)}
    for t in range(5):
        rng.shuffle(free[t])

    def take(t):
        return free[t].pop()

    # Column 0: table 0 one more 3 and two 4s; tables 1 to 4 fourteen more 3s or 4s (the four
    # telling records bring it to 18).
    for v in (3, 4, 4):
        tables[0][take(0)][0][0] = v
    specials = []
    for i in range(14):
        t = 1 + i % 4
        k = take(t)
        tables[t][k][0][0] = rng.choice([3, 4])
        specials.append((t, k))

    # Column 1 zero with columns 2 and 5 set: two more in table 0 (column 2 18000 and 55000),
    # seven more in tables 1 to 4.
    for c2 in (18000, 55000):
        k = take(0)
        n = tables[0][k][0]
        n[1], n[2], n[5] = 0, c2, rng.choice([60, 100])
        n[3] = 50 * rng.randint((c2 + 50) // 50, (c2 + 20000) // 50)
        n[4] = 50 * rng.randint((n[3] + 50) // 50, min(3 * n[3], n[3] + 30000) // 50)
    col5_values = [40, 45, 50, 58, 70, 85, 110]
    for i, v in enumerate(col5_values):
        t = 1 + i % 4
        k = take(t)
        n = tables[t][k][0]
        n[1], n[5] = 0, v
        n[2] = 500 * rng.randint(9, 100)
        raise_above_column_2(n)
    # Columns 1 and 2 both set: nine more (with 1/4 ten), all in tables 1 to 4.
    for i in range(9):
        t = 1 + i % 4
        k = take(t)
        n = tables[t][k][0]
        n[2] = 500 * rng.randint(9, 60)
        if i == 0:
            n[2] = 4500
        raise_above_column_2(n)

    # Columns 6 to 9: 56 records with column 6 set (0/2 and 2/42 among them). Sources count
    # twice (their copy follows them), so a few are set before the rest fills up.
    def set_items(n, t):
        n[6] = rng.randint(1, 3)
        n[7] = rng.randint(0, 2)
        n[8] = rng.randint(0, 1)
        n[9] = rng.randint(0, 1)

    count = 2
    src_pairs = list(zip(pairs, kinds))
    rng.shuffle(src_pairs)
    for ((st, sk), (t, k)), kind in src_pairs[:20]:
        set_items(tables[st][sk][0], st)
        tables[t][k][0][6:10] = tables[st][sk][0][6:10]
        count += 2
    while count < 56:
        t = rng.randint(0, 4)
        if not free[t]:
            continue
        set_items(tables[t][take(t)][0], t)
        count += 1
    return tables


# --------------------------------------------------------------------------- tutorials


def tutorials():
    spec = [
        (1, [0, 1, 2, 3], None),
        (3, [0, 1, 2, 3], (54, [0, 1, 2, 3, 9])),
        (4, [0, 1, 2, 3, 4], (27, [0, 1, 2, 3, 9])),
        (5, [0, 1, 2, 3, 4], (9, [0, 1, 2, 3, 4, 9])),
        (6, [0, 1, 2, 3, 4, 7, 8, 10, 11], (63, [0, 1, 2, 3, 4, 9])),
        (10, [0, 1, 2, 3, 4], (0, [])),
        (37, [0, 1, 2, 3, 4], (0, [])),
    ]
    out = []
    for stage, first_values, nxt in spec:
        first = list(first_values) + [rng.choice(first_values) for _ in range(99 - len(first_values))]
        rng.shuffle(first)
        if nxt is None:
            next_color = [9, 9, 9, 1, 1, 0, 9, 9, 9]
        else:
            n, values = nxt
            next_color = list(values) + [rng.choice(values) for _ in range(n - len(values))] if n else []
            rng.shuffle(next_color)
        out.append((stage, first, next_color))
    return out


# --------------------------------------------------------------------------- output


def cstr(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def emit_texts(name, texts, record_length):
    """One record a line; a long text (a grid) goes on a line of its own."""
    lines = [f"static const char* const {name}Texts[] = {{"]
    for i in range(0, len(texts), record_length):
        rec = texts[i:i + record_length]
        short = [cstr(t) for t in rec if len(t) <= 20]
        long_ = [cstr(t) for t in rec if len(t) > 20]
        assert rec[:len(short)] == [t for t in rec if len(t) <= 20]
        lines.append("    " + ", ".join(short) + ",")
        for t in long_:
            lines.append("    " + t + ",")
    lines.append("};")
    lines.append(f"const TextTable {name}{{{name}Texts, std::size({name}Texts)}};")
    return "\n".join(lines)


def emit_ints(name, values):
    body = ", ".join(str(v) for v in values)
    return f"static const int {name}[] = {{{body}}};"


def main():
    normal = normal_table()
    difficult = [x for rec in difficult_table() for x in rec]
    week = weekday_records()
    monday = [x for rec in monday_table() for x in rec]
    events = event_tables()
    tuts = tutorials()

    parts = ["// Written by stageworld/tables/make_stage_tables.py; do not edit.",
             '#include "stageworld/tables/StageTableData.h"', "", "#include <iterator>", "",
             "namespace stagetables {", ""]
    parts.append(emit_texts("kNormal", normal, 17))
    parts.append(emit_texts("kDifficult", difficult, 17))
    for name, keys in (("kSaturdaySunday", "A"), ("kTuesday", "ABC"), ("kWednesday", "ABCD"),
                       ("kThursday", "ABCDE"), ("kFriday", "ABCDEF")):
        parts.append(emit_texts(name, [x for key in keys for x in week[key]], 13))
    parts.append(emit_texts("kMonday", monday, 13))
    for t, table in enumerate(events):
        texts = []
        for nums, grid in table:
            texts += [str(v) for v in nums] + ["0"] * 6 + [grid]
        parts.append(emit_texts(f"kEvent{t}", texts, 17))
    entries = []
    for i, (stage, first, nxt) in enumerate(tuts):
        parts.append(emit_ints(f"kTutorialFirst{i}", first))
        if nxt:
            parts.append(emit_ints(f"kTutorialNext{i}", nxt))
        nname = f"kTutorialNext{i}" if nxt else "nullptr"
        entries.append(f"    {{{stage}, kTutorialFirst{i}, {nname}, {len(nxt)}}},")
    parts.append("const TutorialRecord kTutorials[] = {\n" + "\n".join(entries) + "\n};")
    parts.append("const std::size_t kTutorialCount = std::size(kTutorials);")
    parts.append("")
    parts.append("}  // namespace stagetables")
    with open(os.path.join(HERE, "StageTableData.cpp"), "w", encoding="utf-8") as f:
        f.write("\n".join(parts) + "\n")


if __name__ == "__main__":
    main()
