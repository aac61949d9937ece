// The local server's endpoint table: one handler per path, the data in SQLite. Every request
// is kept in `reports` by device id (the latest ones); the tables below hold what the answers
// are made from.
#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <optional>
#include <random>
#include <set>

#include "app/server/LocalServer.h"
#include "app/server/Store.h"
#include "lib/Vell/Texture2D.h"
#include "net/AnswerRecords.h"
#include "net/JsonRecord.h"

namespace localserver {

void SettleGuesses(Store& store, int64_t nowMs);

namespace {

using nlohmann::json;
using Args = Store::Args;

constexpr const char* kMain = "/BrimwaterWeb/rest/";
constexpr const char* kSecond = "/BrimwaterCustomWeb/rest/";
constexpr const char* kReward = "/REZivera/rest/user/";
constexpr int kMissionCount = 90;
constexpr int64_t kReportsKept = 10'000;

const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS reports (id INTEGER PRIMARY KEY, device_id TEXT, path TEXT,
  fields TEXT, at TEXT);
CREATE TABLE IF NOT EXISTS users (device_id TEXT PRIMARY KEY, user_id INTEGER, user_name TEXT,
  country_code TEXT, resistered_id TEXT, delete_flg INTEGER DEFAULT 0, status TEXT,
  install_rewards INTEGER DEFAULT 0, updated TEXT);
CREATE TABLE IF NOT EXISTS scores (id INTEGER PRIMARY KEY, device_id TEXT, value INTEGER,
  medal TEXT, day TEXT);
CREATE TABLE IF NOT EXISTS stars (device_id TEXT, category INTEGER, score INTEGER,
  score2 INTEGER, updated TEXT, PRIMARY KEY (device_id, category));
CREATE TABLE IF NOT EXISTS strokes (id INTEGER PRIMARY KEY, device_id TEXT, kind INTEGER,
  day TEXT);
CREATE TABLE IF NOT EXISTS shares (device_id TEXT, path TEXT, day TEXT, count INTEGER,
  PRIMARY KEY (device_id, path, day));
CREATE TABLE IF NOT EXISTS change_codes (code TEXT PRIMARY KEY, device_id TEXT, expires TEXT);
CREATE TABLE IF NOT EXISTS change_guesses (key TEXT PRIMARY KEY, wrong INTEGER,
  locked_until INTEGER, updated INTEGER);
CREATE TABLE IF NOT EXISTS moved_devices (device_id TEXT PRIMARY KEY, moved_to TEXT);
CREATE TABLE IF NOT EXISTS logins (device_id TEXT, day TEXT, PRIMARY KEY (device_id, day));
CREATE TABLE IF NOT EXISTS presents (id INTEGER PRIMARY KEY, device_id TEXT,
  present_type INTEGER, element_id INTEGER, element_volume INTEGER, message TEXT,
  inserted TEXT, received TEXT);
CREATE TABLE IF NOT EXISTS products (id INTEGER, list TEXT, productId TEXT, name TEXT,
  spriteName TEXT, volume INTEGER, priceJp INTEGER, price TEXT, descriptionJp TEXT,
  description TEXT, deleteFlg INTEGER, categoryId INTEGER, PRIMARY KEY (list, id));
CREATE TABLE IF NOT EXISTS incentives (id INTEGER PRIMARY KEY, activeFlg INTEGER,
  startDatetime TEXT, endDatetime TEXT, dispType INTEGER, intervalType INTEGER,
  intervalVolume INTEGER, stateCode INTEGER, textCode INTEGER, isOneTimeOnly INTEGER,
  incentiveType INTEGER, incentiveVolume INTEGER, title TEXT, message TEXT, textOk TEXT,
  textNg TEXT, imageName TEXT, url TEXT);
CREATE TABLE IF NOT EXISTS roulette (id INTEGER PRIMARY KEY, r_id INTEGER, name TEXT,
  weight INTEGER, e_cat INTEGER, e_id INTEGER, e_vol INTEGER);
CREATE TABLE IF NOT EXISTS reward_apps (app_id INTEGER PRIMARY KEY, name_jp TEXT, name_en TEXT,
  desc_jp TEXT, desc_en TEXT, icon_path TEXT, market_url TEXT, push_type INTEGER,
  pckg_name TEXT);
CREATE TABLE IF NOT EXISTS installs (device_id TEXT, app_id INTEGER, install_date TEXT,
  rewarded INTEGER DEFAULT 0, PRIMARY KEY (device_id, app_id));
CREATE TABLE IF NOT EXISTS second_users (deviceId TEXT PRIMARY KEY, countryCode TEXT,
  userName TEXT, appVer INTEGER, model TEXT, int01 INTEGER DEFAULT 0, int02 INTEGER DEFAULT 0,
  int03 INTEGER DEFAULT 0, int04 INTEGER DEFAULT 0, int05 INTEGER DEFAULT 0,
  int06 INTEGER DEFAULT 0, int07 INTEGER DEFAULT 0, int08 INTEGER DEFAULT 0,
  int09 INTEGER DEFAULT 0, int10 INTEGER DEFAULT 0, resisteredId TEXT);
CREATE TABLE IF NOT EXISTS cat_states (device_id TEXT, row INTEGER, name TEXT, state01 INTEGER,
  state02 INTEGER, state03 INTEGER, state04 INTEGER, state05 INTEGER, state06 INTEGER,
  state07 INTEGER, item_id INTEGER, use_flag INTEGER, PRIMARY KEY (device_id, row));
CREATE TABLE IF NOT EXISTS rooms (device_id TEXT PRIMARY KEY, cats TEXT, bowl TEXT,
  curtain TEXT, dangle TEXT, floor TEXT, food TEXT, house TEXT, mat TEXT, toy TEXT,
  trimmer TEXT, wall TEXT, window TEXT, updated TEXT);
CREATE TABLE IF NOT EXISTS ad_table (id INTEGER PRIMARY KEY, active INTEGER, state01 INTEGER,
  state02 INTEGER, state03 INTEGER, state04 INTEGER, state05 INTEGER, state06 INTEGER,
  state07 INTEGER, state08 INTEGER, state09 INTEGER, state10 INTEGER, string01 TEXT,
  string02 TEXT, string03 TEXT, string04 TEXT, string05 TEXT);
)SQL";

// ---- dates ----

std::string DayText(Date d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

Date AddDays(Date d, int days) {
    std::tm tm{};
    tm.tm_year = d.year - 1900;
    tm.tm_mon = d.month - 1;
    tm.tm_mday = d.day + days;
    tm.tm_hour = 12;
    std::mktime(&tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::string DateTime(Date d) {
    return DayText(d) + " 00:00:00";
}

// ---- deterministic daily missions ----

uint64_t Mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// The number of games a goal's text names ("3ゲーム以内に…", "3ゲーム連続で…", "within 3
// games", "for 3 consecutive games"), by goal type 1 to 13; 0 for a goal of one finish that
// names none. The client's goal texts are the ones this table follows.
constexpr std::array<int, 14> kGamesNamed = {0, 3, 3, 3, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0};

// A goal that names its games is served that many; one that names none, one to five.
int SeriesLength(int goal, uint64_t h) {
    const int named = goal >= 1 && goal <= 13 ? kGamesNamed[static_cast<size_t>(goal)] : 0;
    return named > 0 ? named : 1 + static_cast<int>((h >> 16) % 5);
}

Mst_Mission MissionDefinition(int id) {
    uint64_t h = Mix(static_cast<uint64_t>(id) * 7919);
    std::array<int, 4> titles{1, 2, 3, 4};
    for (int i = 3; i > 0; --i) std::swap(titles[i], titles[(h >> (i * 4)) % (i + 1)]);
    Mst_Mission m;
    m.id = id;
    m.rank = titles[0];
    m.cpu_1_rank = titles[1];
    m.cpu_2_rank = titles[2];
    m.cpu_3_rank = titles[3];
    m.mission = 1 + (id - 1) % 13;
    m.game = SeriesLength(m.mission, h);
    auto bit = [&](int k) { return static_cast<int>((h >> (24 + k)) & 1); };
    m.r_number_lock = bit(0);
    m.r_strong_lock = bit(1);
    m.r_joker = bit(2);
    m.r_three_of_the_spade = bit(3);
    m.r_back_of_jacks = bit(4);
    m.r_discard_for_tens = bit(5);
    m.r_to_expel = bit(6);
    m.r_eight_enders = bit(7);
    m.r_pass_of_sevens = bit(8);
    m.r_sequence = bit(9);
    return m;
}

// The three mission ids of a day, joined by "_".
std::string DayMissions(int year, int month, int day) {
    uint64_t h = Mix(static_cast<uint64_t>(year) * 10000 + month * 100 + day);
    std::vector<int> ids;
    while (ids.size() < 3) {
        int id = 1 + static_cast<int>(h % kMissionCount);
        h = Mix(h);
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return std::to_string(ids[0]) + "_" + std::to_string(ids[1]) + "_" + std::to_string(ids[2]);
}

// ---- helpers ----

std::string Ok() {
    return R"({"status":true,"eof":true})";
}

template <class R>
std::string Answer(const R& record) {
    return jsonrecord::Dump(record);
}

std::string Code(std::mt19937& rng, int digits) {
    std::string s;
    for (int i = 0; i < digits; ++i)
        s += static_cast<char>('0' + (i == 0 ? 1 + rng() % 9 : rng() % 10));
    return s;
}

std::mt19937& Rng() {
    static std::mt19937 rng(std::random_device{}());
    return rng;
}

// The user row of a device, made on first contact with a registration id and a welcome
// present.
json User(Call& c, const std::string& device, bool* created = nullptr) {
    json row = c.store.QueryOne("SELECT * FROM users WHERE device_id = ?", {device});
    if (created) *created = false;
    if (row.is_object()) return row;
    int64_t id = c.store.QueryInt("SELECT COALESCE(MAX(user_id), 0) + 1 FROM users");
    std::string registered;
    do {
        registered = Code(Rng(), 9);
    } while (c.store.QueryInt("SELECT COUNT(*) FROM users WHERE resistered_id = ?", {registered}) >
             0);
    c.store.Exec(
        "INSERT INTO users (device_id, user_id, user_name, country_code, resistered_id, "
        "status, updated) VALUES (?, ?, '', '', ?, '{}', ?)",
        {device, id, registered, DateTime(c.today)});
    c.store.Exec(
        "INSERT INTO presents (device_id, present_type, element_id, element_volume, message, "
        "inserted) VALUES (?1, 21, 0, 5, 'ようこそ！ / Welcome!', ?2), (?1, 5, 0, 2, "
        "'ハートをどうぞ / Some hearts for you', ?2), (?1, 13, 0, 1, 'ライフ上限アップ / A "
        "higher life limit', ?2), (?1, 1, 0, 100, 'コイン / Coins', ?2)",
        {device, DateTime(c.today)});
    if (created) *created = true;
    return c.store.QueryOne("SELECT * FROM users WHERE device_id = ?", {device});
}

std::string Text(const json& row, const char* key) {
    auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The texts the server keeps for the player (presents, information dialogs) are in both
// languages, "日本語 / English"; a device in Japan ("jp" in any case) reads the Japanese side,
// any other (or one whose country is not known yet) the English, as the game picks its own
// language on a first start.
bool JapanCountry(std::string country) {
    for (char& ch : country) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return country == "jp";
}

void PickLanguage(json& rows, std::initializer_list<const char*> keys, bool japanese) {
    for (json& row : rows)
        for (const char* key : keys) {
            const std::string text = Text(row, key);
            const size_t at = text.find(" / ");
            if (at != std::string::npos)
                row[key] = japanese ? text.substr(0, at) : text.substr(at + 3);
        }
}

// ---- main server ----

std::string UpdateUserStatus(Call& c) {
    const std::string device = c.Field("device_id");
    bool created = false;
    json user = User(c, device, &created);
    // The device's first status upload, whichever request made its row (the login bonus and
    // the presents may ask first).
    const std::string stored = Text(user, "status");
    const bool first = created || stored.empty() || stored == "{}";
    if (c.request.Has("delete_flg")) {
        c.store.Exec("UPDATE users SET delete_flg = ? WHERE device_id = ?",
                     {static_cast<int64_t>(c.Int("delete_flg")), device});
    } else if (!c.request.Has("app_ver")) {
        // The install-reward count.
        c.store.Exec("UPDATE users SET install_rewards = ? WHERE device_id = ?",
                     {static_cast<int64_t>(c.Int("user_state06")), device});
    } else if (user.value("delete_flg", 0) == 0) {
        // While the device owes a restore, its upload leaves the copy it is to restore from.
        json status = json::object();
        for (const auto& [k, v] : c.request.fields) status[k] = v;
        std::string name =
            c.request.Has("user_name") ? c.Field("user_name") : Text(user, "user_name");
        c.store.Exec(
            "UPDATE users SET status = ?, user_name = ?, country_code = ?, updated = ? WHERE "
            "device_id = ?",
            {status.dump(-1, ' ', false, json::error_handler_t::replace), name,
             c.Field("country_code"), DateTime(c.today), device});
    }
    user = c.store.QueryOne("SELECT * FROM users WHERE device_id = ?", {device});
    json status = json::parse(Text(user, "status"), nullptr, false);
    auto state = [&](const char* key) -> answers::Text {
        if (status.is_object() && status.contains(key) && status[key].is_string())
            return status[key].get<std::string>();
        return std::string("0");
    };
    answers::UserStatus a;
    a.user_id = static_cast<int>(user.value("user_id", 0));
    a.deviceId = device;
    a.user_name = Text(user, "user_name");
    a.user_state01 = state("user_state01");
    a.user_state02 = state("user_state02");
    a.user_state03 = state("user_state03");
    a.user_state04 = state("user_state04");
    a.user_state05 = state("user_state05");
    a.resistered_id = Text(user, "resistered_id");
    a.delete_flg = static_cast<int>(user.value("delete_flg", 0));
    a.isFirst = first ? 1 : 0;
    a.status = true;
    a.eof = true;
    return Answer(a);
}

std::string LoadUserStatusJewel12(Call& c) {
    json user = c.store.QueryOne("SELECT * FROM users WHERE device_id = ?", {c.Field("device_id")});
    answers::UserStatusItems a;
    a.eof = true;
    if (!user.is_object()) return Answer(a);  // status false: nothing stored yet
    json status = json::parse(Text(user, "status"), nullptr, false);
    auto text = [&](const char* key) -> answers::Text {
        if (status.is_object() && status.contains(key) && status[key].is_string())
            return status[key].get<std::string>();
        return std::string();
    };
    a.userAchieve = text("user_achieve");
    a.userItems = text("user_items");
    a.userEvent = text("user_event");
    a.userDifficult = text("user_difficult");
    a.status = status.is_object() && status.contains("app_ver");
    return Answer(a);
}

std::string LoadChangeCode(Call& c) {
    const std::string device = c.Field("device_id");
    User(c, device);
    std::string code;
    do {
        code = Code(Rng(), 9);
    } while (c.store.QueryInt("SELECT COUNT(*) FROM change_codes WHERE code = ?", {code}) > 0);
    Date expires = AddDays(c.today, 7);
    c.store.Exec("DELETE FROM change_codes WHERE device_id = ?", {device});
    c.store.Exec("INSERT INTO change_codes (code, device_id, expires) VALUES (?, ?, ?)",
                 {code, device, DayText(expires)});
    answers::ChangeCode a;
    a.newDeviceChangeCode = code;
    a.expirationDatetime = DateTime(expires);
    a.eof = true;
    return Answer(a);
}

// Wrong takeover guesses are counted against what they attack: the account (its invitation
// code as typed), the takeover code and the device that sends them. A counter that reaches
// kGuessLimit refuses that account, code or device for kGuessLockoutMs, the right pair too; a
// counter nobody raised for a lockout period starts again. Nothing counts by client address
// or across the server: every client of this server comes from 127.0.0.1, so such a counter
// would let anyone on the machine refuse every player's transfer.
//
// Against a known invitation code a guesser gets kGuessLimit wrong takeover codes a lockout,
// 5 a minute: at most 5 x 60 x 24 x 8 = 57,600 in the (at most) eight days a code is taken,
// against 9 x 10^8 possible codes, a chance below 1 in 15,000.
//
// The times are the wall clock's milliseconds, so that they mean the same after a restart or
// a reboot. A clock set back could leave a lock ending further ahead than a lockout: each
// look at the table first brings such a lock to a lockout from now (and counts from the
// future to now), then drops the rows that ended.
constexpr int kGuessLimit = 5;
constexpr int64_t kGuessLockoutMs = 60'000;

std::vector<std::string> GuessKeys(Call& c) {
    return {"device:" + c.Field("device_id"), "account:" + c.Field("invitation_code"),
            "code:" + c.Field("change_code")};
}

bool GuessLocked(Call& c) {
    for (const std::string& key : GuessKeys(c))
        if (c.store.QueryInt("SELECT locked_until FROM change_guesses WHERE key = ?", {key}) >
            c.nowMs)
            return true;
    return false;
}

// One transaction: one write to disk for the three counters.
void CountWrongGuess(Call& c) {
    c.store.Transaction([&] {
        for (const std::string& key : GuessKeys(c)) {
            c.store.Exec(
                "INSERT INTO change_guesses (key, wrong, locked_until, updated) VALUES (?, 1, 0, "
                "?) ON CONFLICT(key) DO UPDATE SET wrong = wrong + 1, updated = excluded.updated",
                {key, c.nowMs});
            c.store.Exec(
                "UPDATE change_guesses SET wrong = 0, locked_until = ? WHERE key = ? AND wrong "
                ">= ?",
                {c.nowMs + kGuessLockoutMs, key, int64_t{kGuessLimit}});
        }
        return true;
    });
}

std::string ExecuteDeviceChange(Call& c) {
    answers::IsComplete a;
    a.eof = true;
    bool locked = false;
    c.store.Transaction([&] {
        SettleGuesses(c.store, c.nowMs);
        locked = GuessLocked(c);
        return true;
    });
    if (locked) {
        a.errorCode = 3;  // too many wrong codes: refused for a while
        return Answer(a);
    }
    json row = c.store.QueryOne(
        "SELECT c.device_id AS old, c.expires AS expires FROM change_codes c JOIN users u ON "
        "u.device_id = c.device_id WHERE c.code = ? AND u.resistered_id = ?",
        {c.Field("change_code"), c.Field("invitation_code")});
    if (!row.is_object()) {
        CountWrongGuess(c);
        a.errorCode = 1;
        return Answer(a);
    }
    if (Text(row, "expires") < DayText(c.today)) {
        a.errorCode = 2;
        return Answer(a);
    }
    const std::string old = Text(row, "old"), device = c.Field("device_id");
    // The move is one transaction: a failure (or a stop part way) leaves everything on the old
    // device with the code still valid, so the same request made again completes it.
    const bool moved = c.store.Transaction([&] {
        bool ok = true;
        if (old != device) {
            // The new device takes over the old one's stored status, scores, stars, strokes
            // and presents.
            for (const char* sql : {"DELETE FROM users WHERE device_id = ?1",
                                    "UPDATE users SET device_id = ?1 WHERE device_id = ?2",
                                    "UPDATE scores SET device_id = ?1 WHERE device_id = ?2",
                                    "UPDATE strokes SET device_id = ?1 WHERE device_id = ?2",
                                    "DELETE FROM stars WHERE device_id = ?1",
                                    "UPDATE stars SET device_id = ?1 WHERE device_id = ?2",
                                    "UPDATE presents SET device_id = ?1 WHERE device_id = ?2",
                                    "DELETE FROM moved_devices WHERE device_id = ?1",
                                    "INSERT OR REPLACE INTO moved_devices (device_id, moved_to) "
                                    "VALUES (?2, ?1)"})
                ok = ok && c.store.Exec(sql, {device, old});
        }
        // The right pair also clears the wrong guesses of its device and its account.
        const std::vector<std::string> keys = GuessKeys(c);
        return ok &&
               c.store.Exec("DELETE FROM change_codes WHERE code = ?", {c.Field("change_code")}) &&
               c.store.Exec("DELETE FROM change_guesses WHERE key IN (?, ?)", {keys[0], keys[1]});
    });
    a.isComplete = moved;
    return Answer(a);
}

std::string GetSaverDate(Call& c) {
    answers::SaverDate a{c.today.year, c.today.month, c.today.day};
    return Answer(a);
}

std::string GetMstMission(Call&) {
    MstMissionJson a;
    for (int id = 1; id <= kMissionCount; ++id) a.mstMissionList.push_back(MissionDefinition(id));
    return Answer(a);
}

std::string GetDailyGameNum(Call& c) {
    DailyMissionJson a;
    a.year = c.today.year;
    a.month = c.today.month;
    std::string text;
    for (int day = 1; day <= 31; ++day) {
        if (day > 1) text += "&";
        text += DayMissions(a.year, a.month, day);
    }
    a.mission = text;
    return Answer(a);
}

std::string CheckUtil(Call& c) {
    const std::string device = c.Field("device_id");
    User(c, device);
    const std::string today = DayText(c.today), yesterday = DayText(AddDays(c.today, -1));
    bool first = c.store.QueryInt("SELECT COUNT(*) FROM logins WHERE device_id = ? AND day = ?",
                                  {device, today}) == 0;
    bool straight = c.store.QueryInt("SELECT COUNT(*) FROM logins WHERE device_id = ? AND day = ?",
                                     {device, yesterday}) > 0;
    c.store.Exec("INSERT OR IGNORE INTO logins (device_id, day) VALUES (?, ?)", {device, today});
    json a = json::object();
    a["bonus_flg"] = first ? 1 : 0;
    a["is_renzoku"] = straight ? 1 : 0;
    a["roulette_list"] = c.store.Query("SELECT * FROM roulette ORDER BY id");
    a["roulette_haba_type"] = 0;
    a["eof"] = true;
    return a.dump();
}

std::string LoadProductInfo(Call& c) {
    json a = json::object();
    const char* cols =
        "SELECT id, productId, name, spriteName, volume, priceJp, price, descriptionJp, "
        "description, deleteFlg, categoryId FROM products WHERE list = ? ORDER BY id";
    a["othersList"] = c.store.Query(cols, {std::string("others")});
    a["coinList"] = c.store.Query(cols, {std::string("coin")});
    return a.dump();
}

std::string LoadIncentiveFlgResource(Call& c) {
    json a = json::object();
    json list =
        c.store.Query("SELECT * FROM incentives WHERE dispType = ? AND activeFlg = 1 ORDER BY id",
                      {static_cast<int64_t>(c.Int("disp_type"))});
    PickLanguage(list, {"title", "message", "textOk", "textNg"},
                 JapanCountry(c.Field("country_code")));
    a["incentive_list"] = std::move(list);
    return a.dump();
}

// The install-referrer types whose players see the referrer interstitial.
std::string LoadAdReferrerType(Call&) {
    return R"({"referrerTypeList":[{"referrerType":1}]})";
}

// A device's presents in the language of the country its last status upload named.
json Presents(Call& c, bool received) {
    const std::string device = c.Field("device_id");
    json rows = c.store.Query(
        std::string("SELECT p.id AS id, COALESCE(u.user_id, 0) AS userId, 0 AS senderId, "
                    "present_type AS presentType, element_id AS elementId, element_volume AS "
                    "elementVolume, CASE WHEN received IS NULL THEN 1 ELSE 0 END AS isPending, "
                    "inserted AS insertDatetime, COALESCE(received, '') AS presentGetTime, "
                    "message AS userMessage FROM presents p LEFT JOIN users u ON u.device_id = "
                    "p.device_id WHERE p.device_id = ? AND received IS ") +
            (received ? "NOT NULL" : "NULL") + " ORDER BY p.id",
        {device});
    const json user =
        c.store.QueryOne("SELECT country_code FROM users WHERE device_id = ?", {device});
    PickLanguage(rows, {"userMessage"},
                 user.is_object() && JapanCountry(Text(user, "country_code")));
    return rows;
}

std::string RequestPresentList(Call& c) {
    User(c, c.Field("device_id"));
    json a = json::object();
    a["page_max"] = 1;
    a["present_list"] = Presents(c, false);
    return a.dump();
}

std::string RequestPresentHistory(Call& c) {
    json a = json::object();
    a["page_max"] = 1;
    a["present_list"] = Presents(c, true);
    return a.dump();
}

std::string RequestPresentItem(Call& c) {
    c.store.Exec(
        "UPDATE presents SET received = ? WHERE id = ? AND device_id = ? AND received IS NULL",
        {DateTime(c.today), static_cast<int64_t>(c.Int("present_id")), c.Field("device_id")});
    return Ok();
}

// The stroke kinds of the stroke rankings (1 strokes, 2 meals) by the item category of a
// cat-data report: a cat that came to be stroked, food that was eaten; other items count for
// neither.
int StrokeKind(int itemCategory) {
    return itemCategory == 1 ? 1 : itemCategory == 7 ? 2 : 0;
}

std::string InsertUserAction2(Call& c) {
    if (c.Field("action_category") == "6")
        if (const int kind = StrokeKind(c.Int("action_state01")))
            c.store.Exec("INSERT INTO strokes (device_id, kind, day) VALUES (?, ?, ?)",
                         {c.Field("device_id"), static_cast<int64_t>(kind), DayText(c.today)});
    answers::CatGetData a;
    a.action_state01 = c.Int("action_state01");
    a.action_state02 = c.Int("action_state02");
    a.action_state03 = c.Int("action_state03");
    a.user_state01 = c.Int("user_state01");
    return Answer(a);
}

std::string InsertUserScore(Call& c) {
    const std::string device = c.Field("device_id");
    User(c, device);
    c.store.Exec("INSERT INTO scores (device_id, value, medal, day) VALUES (?, ?, ?, ?)",
                 {device, static_cast<int64_t>(c.Int("user_value01")), c.Field("user_value03"),
                  DayText(c.today)});
    return Ok();
}

// Rows ranked by `score` (then `score2`), the top 100, with the asking device's place. A
// device the player's account moved away from is not listed: the copy of the record it still
// holds (and may report again) would list the player a second time.
json Ranking(Call& c, json rows) {
    const std::string device = c.Field("device_id");
    std::set<std::string> moved;
    for (const json& r : c.store.Query("SELECT device_id FROM moved_devices"))
        moved.insert(Text(r, "device_id"));
    json list = json::array();
    int self = 0, selfScore = 0, selfScore2 = 0, rank = 0;
    for (const json& r : rows) {
        if (moved.count(Text(r, "device_id"))) continue;
        ++rank;
        int score = static_cast<int>(r.value("score", 0)),
            score2 = static_cast<int>(r.value("score2", 0));
        if (Text(r, "device_id") == device) {
            self = rank;
            selfScore = score;
            selfScore2 = score2;
        }
        if (rank > 100) continue;
        json e = json::object();
        e["rankNo"] = rank;
        e["point"] = score;
        e["point2"] = score2;
        // The best medal reported with the scores, 0 to 3 (the star lists have none).
        const json& medal = r.contains("medal") ? r["medal"] : json();
        e["mission"] = medal.is_number_integer() ? std::clamp(medal.get<int>(), 0, 3) : 0;
        e["userName"] = Text(r, "user_name").empty() ? "NoName" : Text(r, "user_name");
        e["countryCode"] = Text(r, "country_code");
        e["insertTime"] = Text(r, "updated");
        list.push_back(std::move(e));
    }
    json a = json::object();
    a["rankList"] = list;
    a["selfRank"] = self;
    a["selfScore"] = selfScore;
    a["selfScore2"] = selfScore2;
    // The older screen's names for the same.
    a["userRank"] = self;
    a["userPoint"] = selfScore;
    return a;
}

std::string LoadRankingList(Call& c) {
    int period = c.Int("period");  // 0 all, 1 today, 2 yesterday
    std::string where = "1";
    Args args;
    if (period == 1 || period == 2) {
        where = "s.day = ?";
        args.push_back(DayText(period == 1 ? c.today : AddDays(c.today, -1)));
    }
    json rows = c.store.Query(
        "SELECT s.device_id AS device_id, SUM(s.value) AS score, COUNT(*) AS score2, "
        "MAX(CAST(s.medal AS INTEGER)) AS medal, MAX(s.day) AS updated, u.user_name AS user_name, "
        "u.country_code AS country_code FROM "
        "scores s LEFT JOIN users u ON u.device_id = s.device_id WHERE " +
            where + " GROUP BY s.device_id ORDER BY score DESC, score2 DESC, s.device_id",
        args);
    json a = Ranking(c, rows);
    // The first event world's form of the same list.
    json events = json::array();
    for (const json& r : a["rankList"]) {
        json e = json::object();
        e["deviceId"] = "";
        e["userRank"] = r["rankNo"];
        e["userName"] = r["userName"];
        e["countryCode"] = r["countryCode"];
        e["updateDatetime"] = r["insertTime"];
        e["userValue"] = r["point"];
        e["userValue2"] = r["point2"];
        events.push_back(std::move(e));
    }
    json self = json::object();
    self["deviceId"] = c.Field("device_id");
    self["userRank"] = a["selfRank"];
    self["userName"] = "";
    self["countryCode"] = c.Field("country_code");
    self["updateDatetime"] = "";
    self["userValue"] = a["selfScore"];
    self["userValue2"] = a["selfScore2"];
    a["SelfUserRankDto"] = self;
    a["EventUserRankDtoList"] = events;
    return a.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string StarRanking(Call& c, int category) {
    json rows = c.store.Query(
        "SELECT s.device_id AS device_id, s.score AS score, s.score2 AS score2, s.updated AS "
        "updated, u.user_name AS user_name, u.country_code AS country_code FROM stars s LEFT "
        "JOIN users u ON u.device_id = s.device_id WHERE s.category = ? ORDER BY score DESC, "
        "score2 DESC, s.device_id",
        {static_cast<int64_t>(category)});
    return Ranking(c, rows).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string LoadStarRankingList(Call& c) {
    return StarRanking(c, 2);
}

// The coin ranking: the coin count of every device's last status upload.
std::string CoinRanking(Call& c) {
    json rows = c.store.Query(
        "SELECT device_id, CAST(COALESCE(json_extract(status, '$.user_state11'), 0) AS INTEGER) "
        "AS score, 0 AS score2, updated, user_name, country_code FROM users WHERE "
        "json_valid(status) AND json_extract(status, '$.user_state11') IS NOT NULL ORDER BY "
        "score DESC, device_id");
    return Ranking(c, rows).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string LoadUserRank2(Call& c) {
    const int category = c.Int("category_id");
    return category == 3 ? CoinRanking(c) : StarRanking(c, category);
}

// The stroke rankings: strokes ("category_id" 1) or meals (2) reported today ("date_type" 0),
// yesterday (1) or in the last seven days (2).
std::string LoadNadeEsaRank(Call& c) {
    const int type = c.Int("date_type");
    const Date from = type == 1 ? AddDays(c.today, -1) : type == 2 ? AddDays(c.today, -6) : c.today;
    const Date to = type == 1 ? AddDays(c.today, -1) : c.today;
    json rows = c.store.Query(
        "SELECT s.device_id AS device_id, COUNT(*) AS score, 0 AS score2, MAX(s.day) AS updated, "
        "u.user_name AS user_name, u.country_code AS country_code FROM strokes s LEFT JOIN users "
        "u ON u.device_id = s.device_id WHERE s.kind = ? AND s.day >= ? AND s.day <= ? GROUP BY "
        "s.device_id ORDER BY score DESC, s.device_id",
        {static_cast<int64_t>(c.Int("category_id")), DayText(from), DayText(to)});
    return Ranking(c, rows).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string UpdateUserScore2(Call& c) {
    const std::string device = c.Field("device_id");
    User(c, device);
    c.store.Exec(
        "INSERT INTO stars (device_id, category, score, score2, updated) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT (device_id, category) DO UPDATE SET score = excluded.score, score2 = "
        "excluded.score2, updated = excluded.updated",
        {device, static_cast<int64_t>(c.Int("category_id")),
         static_cast<int64_t>(c.Int("user_score")), static_cast<int64_t>(c.Int("user_score2")),
         DateTime(c.today)});
    return Ok();
}

std::string Report(Call&) {
    return Ok();
}

// ---- the room's reports ----

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

std::optional<int64_t> WholeNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || !end || *end != 0 || n < INT32_MIN || n > INT32_MAX) return std::nullopt;
    return n;
}

// A device's owned cats, as its latest report gives them: "cat_state" holds rows parted by
// "&", each the cat's name and nine whole numbers (state01 to state07, item_id, use_flag)
// parted by "_". The report replaces the device's rows; one row out of shape and nothing of
// it is kept (answered with status false).
std::string UpdateCatStatus3(Call& c) {
    const std::string device = c.Field("device_id");
    std::vector<Args> rows;
    const std::string text = c.Field("cat_state");
    if (!text.empty()) {
        for (const std::string& row : Split(text, '&')) {
            const std::vector<std::string> parts = Split(row, '_');
            if (parts.size() != 10) return R"({"status":false,"eof":true})";
            Args args{device, static_cast<int64_t>(rows.size()), parts[0]};
            for (size_t i = 1; i < parts.size(); ++i) {
                const std::optional<int64_t> n = WholeNumber(parts[i]);
                if (!n) return R"({"status":false,"eof":true})";
                args.push_back(*n);
            }
            rows.push_back(std::move(args));
        }
    }
    const bool stored = c.store.Transaction([&] {
        bool ok = c.store.Exec("DELETE FROM cat_states WHERE device_id = ?", {device});
        for (const Args& args : rows)
            ok = ok && c.store.Exec(
                           "INSERT INTO cat_states VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?)",
                           args);
        return ok;
    });
    return stored ? Ok() : R"({"status":false,"eof":true})";
}

// A device's room: its cats ("cats", item number and size pairs) and the eleven furniture
// fields, as texts, the latest report replacing the one before.
std::string UpdateUserOuchiInfo(Call& c) {
    static constexpr std::array<const char*, 12> kFields = {
        "cats",  "bowl", "curtain", "dangle",  "floor", "food",
        "house", "mat",  "toy",     "trimmer", "wall",  "window"};
    Args args{c.Field("device_id")};
    for (const char* field : kFields) args.push_back(c.Field(field));
    args.push_back(DateTime(c.today));
    c.store.Exec("INSERT OR REPLACE INTO rooms VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 args);
    return Ok();
}

// ---- install-reward server ----

std::string RewardDevice(Call& c) {
    return c.Field("device_id");
}

// The promoted apps on offer to a device: every app whose reward it has not been handed yet.
const char* kOnOffer =
    "FROM reward_apps r LEFT JOIN installs i ON i.app_id = r.app_id AND i.device_id = ? "
    "WHERE COALESCE(i.rewarded, 0) = 0";

std::string GetAppliList(Call& c) {
    json a = json::object();
    a["app_list"] = c.store.Query(
        std::string("SELECT r.app_id AS app_id, name_jp, name_en, desc_jp, desc_en, icon_path, "
                    "market_url, push_type, COALESCE(i.install_date, '') AS install_date, "
                    "pckg_name ") +
            kOnOffer + " ORDER BY r.app_id",
        {RewardDevice(c)});
    // Icons are served by this server: their paths become addresses of the host asked.
    for (auto& app : a["app_list"])
        app["icon_path"] = "http://" + c.request.host + "/REZivera/icons/" +
                           app["icon_path"].get<std::string>() + ".png";
    return a.dump();
}

std::string CheckNewStatus(Call& c) {
    answers::NewFlg a;
    a.list_size = static_cast<int>(
        c.store.QueryInt(std::string("SELECT COUNT(*) ") + kOnOffer, {RewardDevice(c)}));
    a.status =
        c.store.QueryInt("SELECT COUNT(*) FROM installs WHERE device_id = ? AND rewarded = 0",
                         {RewardDevice(c)}) > 0;
    return Answer(a);
}

// Every installed app not rewarded yet, marked as handed out.
std::string SubmitRewardAll(Call& c) {
    json a = json::object();
    a["reward_list"] = c.store.Query(
        "SELECT i.app_id AS app_id, r.push_type AS push_type FROM installs i JOIN reward_apps r "
        "ON r.app_id = i.app_id WHERE i.device_id = ? AND i.rewarded = 0 ORDER BY i.app_id",
        {RewardDevice(c)});
    c.store.Exec("UPDATE installs SET rewarded = 1 WHERE device_id = ?", {RewardDevice(c)});
    return a.dump();
}

json RewardApp(Call& c) {
    return c.store.QueryOne("SELECT app_id FROM reward_apps WHERE pckg_name = ?",
                            {c.Field("package_name")});
}

// The claim of one installed app's reward: handed out once per device.
std::string SubmitReward(Call& c) {
    json app = RewardApp(c);
    bool handed = false;
    if (app.is_object()) {
        const int64_t id = app["app_id"].get<int64_t>();
        handed = c.store.QueryInt(
                     "SELECT COUNT(*) FROM installs WHERE device_id = ? AND "
                     "app_id = ? AND rewarded = 0",
                     {RewardDevice(c), id}) > 0;
        c.store.Exec("UPDATE installs SET rewarded = 1 WHERE device_id = ? AND app_id = ?",
                     {RewardDevice(c), id});
    }
    json a = json::object();
    a["status"] = handed;
    a["eof"] = true;
    return a.dump();
}

// The promoted app reports its own first start on the device: the player installed it.
std::string InsertInstallInfo(Call& c) {
    json app = RewardApp(c);
    if (app.is_object())
        c.store.Exec(
            "INSERT OR IGNORE INTO installs (device_id, app_id, install_date) VALUES (?, ?, ?)",
            {RewardDevice(c), app["app_id"].get<int64_t>(), DateTime(c.today)});
    return Ok();
}

// The icon of a promoted app or of a more-apps folder: a 48 x 48 PNG in the app's colour, a
// white ring in its middle.
LocalServer::Handler IconPicture(uint32_t rgb) {
    return [rgb](Call&) {
        constexpr int kSide = 48;
        Vell::Texture2D t(kSide, kSide);
        auto& px = t.pixels();
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const float dx = static_cast<float>(x) - kSide / 2.0f + 0.5f,
                            dy = static_cast<float>(y) - kSide / 2.0f + 0.5f;
                const float r = std::sqrt(dx * dx + dy * dy);
                const bool ring = r > 9 && r < 15;
                uint8_t* p = &px[static_cast<size_t>(y * kSide + x) * 4];
                p[0] = ring ? 255 : static_cast<uint8_t>(rgb >> 16);
                p[1] = ring ? 255 : static_cast<uint8_t>(rgb >> 8);
                p[2] = ring ? 255 : static_cast<uint8_t>(rgb);
                p[3] = 255;
            }
        const Vell::Bytes png = t.EncodeToPNG();
        return std::string(png.begin(), png.end());
    };
}

// ---- second server application ----

std::string SecondUser(Call& c, const std::string& device) {
    json row = c.store.QueryOne("SELECT * FROM second_users WHERE deviceId = ?", {device});
    json a = json::object();
    a["status"] = row.is_object();
    a["eof"] = true;
    a["count"] = row.is_object() ? 1 : 0;
    a["result"] = row.is_object();
    if (row.is_object()) {
        for (const char* k : {"deviceId", "countryCode", "userName", "resisteredId"})
            a[k] = Text(row, k);
        for (int i = 1; i <= 10; ++i) {
            char key[8];
            std::snprintf(key, sizeof key, "int%02d", i);
            a[key] = row.value(key, 0);
        }
    }
    return a.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string UserRegister(Call& c) {
    const std::string device = c.Field("deviceId");
    std::string registered = Code(Rng(), 9);
    c.store.Exec(
        "INSERT INTO second_users (deviceId, countryCode, userName, appVer, model, resisteredId) "
        "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (deviceId) DO UPDATE SET countryCode = "
        "excluded.countryCode, appVer = excluded.appVer, model = excluded.model",
        {device, c.Field("countryCode"), c.Field("userName"), static_cast<int64_t>(c.Int("appVer")),
         c.Field("model"), registered});
    return SecondUser(c, device);
}

std::string UserLogin(Call& c) {
    const std::string device = c.Field("deviceId");
    c.store.Exec("UPDATE second_users SET appVer = ? WHERE deviceId = ?",
                 {static_cast<int64_t>(c.Int("appVer")), device});
    return SecondUser(c, device);
}

std::string UpdateUserName(Call& c) {
    const std::string device = c.Field("deviceId");
    c.store.Exec("UPDATE second_users SET userName = ? WHERE deviceId = ?",
                 {c.Field("userName"), device});
    return SecondUser(c, device);
}

LocalServer::Handler UpdateInt(int n) {
    return [n](Call& c) {
        char key[8];
        std::snprintf(key, sizeof key, "int%02d", n);
        const std::string device = c.Field("deviceId");
        // The column name comes from this table, never from the request.
        c.store.Exec(std::string("UPDATE second_users SET ") + key + " = ? WHERE deviceId = ?",
                     {static_cast<int64_t>(c.Int(key)), device});
        return SecondUser(c, device);
    };
}

// A share reported by the second application's share buttons: the answer counts the device's
// shares of that kind today, this one included.
LocalServer::Handler Share(const char* path) {
    return [path](Call& c) {
        const std::string device = c.Field("generate_id");
        const std::string day = DayText(c.today);
        c.store.Exec(
            "INSERT INTO shares (device_id, path, day, count) VALUES (?, ?, ?, 1) ON CONFLICT "
            "(device_id, path, day) DO UPDATE SET count = count + 1",
            {device, path, day});
        json a = json::object();
        a["status"] = true;
        a["eof"] = true;
        a["count"] = c.store.QueryInt(
            "SELECT count FROM shares WHERE device_id = ? AND path = ? AND day = ?",
            {device, path, day});
        a["result"] = true;
        return a.dump();
    };
}

std::string LoadAdTable(Call& c) {
    json a = json::object();
    a["list"] = c.store.Query("SELECT * FROM ad_table ORDER BY id");
    a["status"] = true;
    a["eof"] = true;
    return a.dump();
}

constexpr const char* kHouseAd = "https://example.com/daifugo/";

void Seed(Store& s) {
    if (s.QueryInt("SELECT COUNT(*) FROM products") > 0) return;
    // Shop and advert settings (rows 101 to 119): stage unlock and lives at 10 jewels, one
    // life per 600 s, adverts from stage 5, the banner shown.
    struct Setting {
        int id, volume, priceJp;
        const char* descriptionJp;
    };
    const Setting settings[] = {
        {101, 500, 0, ""}, {102, 0, 0, ""},   {103, 0, 100, ""}, {104, 0, 100, ""},
        {105, 0, 100, ""}, {106, 5, 0, ""},   {107, 5, -1, ""},  {108, 0, 0, ""},
        {109, 0, 0, ""},   {110, 1, 1, "5"},  {111, 0, 0, ""},   {112, 100, 0, ""},
        {113, 0, 0, ""},   {114, 0, 0, ""},   {115, 0, 0, ""},   {116, 10, 0, ""},
        {117, 10, 0, ""},  {118, 600, 0, ""}, {119, 0, 0, ""}};
    for (const Setting& r : settings)
        s.Exec("INSERT INTO products VALUES (?, 'others', '', ?, '', ?, ?, '', ?, '', 0, 0)",
               {static_cast<int64_t>(r.id), "setting" + std::to_string(r.id),
                static_cast<int64_t>(r.volume), static_cast<int64_t>(r.priceJp),
                std::string(r.descriptionJp)});
    const int coins[][2] = {{1, 100}, {2, 550}, {3, 1200}};
    for (const auto& c : coins)
        s.Exec("INSERT INTO products VALUES (?, 'coin', ?, ?, 'coin_pack', ?, ?, '', ?, ?, 0, 1)",
               {static_cast<int64_t>(c[0]), "coin" + std::to_string(c[1]),
                std::to_string(c[1]) + " coins", static_cast<int64_t>(c[1]),
                static_cast<int64_t>(c[1]), std::to_string(c[1]) + "コイン",
                std::to_string(c[1]) + " coins"});
    // Information dialogs: a welcome offer of 3 jewels on the title screen (answered once),
    // the new-version notice naming this build's version (so the title's dialog shows
    // instead), and a review request after every fifth login's match result.
    s.Exec(
        "INSERT INTO incentives VALUES (1, 1, '2000-01-01 00:00:00', '2999-12-31 23:59:59', 0, "
        "-1, 0, 0, 0, -1, 21, 3, 'お知らせ / News', 'ローカルサーバーへようこそ。3ジュエルを"
        "どうぞ。 / Welcome to the local server: 3 jewels for you.', 'OK', 'とじる / Close', '', "
        "''), "
        "(2, 1, '2000-01-01 00:00:00', '2999-12-31 23:59:59', 3, 41, 0, 0, 1, 0, 0, 0, "
        "'アップデート / Update', '新しいバージョンがあります。 / A new version is out.', "
        "'OK', '', '', ''), "
        "(3, 1, '2000-01-01 00:00:00', '2999-12-31 23:59:59', 2, -1, 5, 0, 0, -1, 0, 0, "
        "'レビュー / Review', '大富豪は楽しめましたか？ / Do you enjoy the game?', "
        "'レビューする / Rate', 'あとで / Later', '', 'https://example.com/daifugo/review')");
    // The prize roulette (roulette number 1): jewels, lives and a life-limit bonus.
    const int roulette[][5] = {{1, 40, 21, 0, 1}, {2, 25, 21, 0, 3}, {3, 20, 5, 0, 1},
                               {4, 10, 5, 0, 3},  {5, 4, 21, 0, 10}, {6, 1, 13, 0, 1}};
    for (const auto& r : roulette)
        s.Exec("INSERT INTO roulette VALUES (?, ?, ?, ?, ?, ?, ?)",
               {static_cast<int64_t>(r[0]), int64_t{1}, "prize" + std::to_string(r[0]),
                static_cast<int64_t>(r[1]), static_cast<int64_t>(r[2]), static_cast<int64_t>(r[3]),
                static_cast<int64_t>(r[4])});
    // Three promoted apps of the install rewards.
    s.Exec(
        "INSERT INTO reward_apps VALUES (1, 'ソリティア', 'Solitaire', 'インストールで3ジュエル', "
        "'3 jewels for installing', 'solitaire', 'market://details?id=example.solitaire', "
        "1, 'example.solitaire'), (2, 'パズル', 'Puzzle', 'インストールで5ジュエル', '5 jewels "
        "for installing', 'puzzle', 'market://details?id=example.puzzle', 2, "
        "'example.puzzle'), (3, 'ことばあそび', 'Word Game', 'インストールで3ジュエル', "
        "'3 jewels for installing', 'words', 'market://details?id=example.words', 1, "
        "'example.words')");
    // The advert table: weights in percent of the slot type's networks in their order
    // (interstitial: AdMob, GameFeat, Nend, the house advert, the promotion wall, mediation;
    // icon: Nend, Aster, GameFeat, DirectTap; banner: mediation, Nend, InMobi; dialog: AdMob,
    // Nend), and rows 1000 higher for devices outside Japan.
    struct AdRow {
        int id, w1, w2, w3, w4, w5, w6;
        const char* link;
    };
    const AdRow ads[] = {
        {1, 70, 20, 10, 0, 0, 0, ""},         {2, 40, 10, 30, 20, 0, 0, kHouseAd},
        {3, 50, 50, 0, 0, 0, 0, kHouseAd},    {4, 40, 30, 20, 10, 0, 0, ""},
        {5, 40, 10, 30, 20, 0, 0, kHouseAd},  {6, 40, 30, 20, 10, 0, 0, ""},
        {7, 40, 30, 20, 10, 0, 0, ""},        {8, 40, 30, 20, 10, 0, 0, ""},
        {9, 50, 0, 30, 20, 0, 0, kHouseAd},   {10, 50, 0, 30, 20, 0, 0, kHouseAd},
        {11, 40, 30, 20, 10, 0, 0, ""},       {12, 40, 10, 30, 20, 0, 0, kHouseAd},
        {13, 40, 30, 20, 10, 0, 0, ""},       {14, 40, 30, 20, 10, 0, 0, ""},
        {15, 40, 10, 30, 20, 0, 0, kHouseAd}, {16, 60, 0, 20, 20, 0, 0, kHouseAd},
        {1005, 80, 0, 0, 20, 0, 0, kHouseAd}, {1015, 80, 0, 0, 20, 0, 0, kHouseAd},
    };
    for (const AdRow& r : ads)
        s.Exec("INSERT INTO ad_table VALUES (?, 1, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, ?, ?, ?, ?, '')",
               {static_cast<int64_t>(r.id), static_cast<int64_t>(r.w1), static_cast<int64_t>(r.w2),
                static_cast<int64_t>(r.w3), static_cast<int64_t>(r.w4), static_cast<int64_t>(r.w5),
                static_cast<int64_t>(r.w6), std::string(r.link),
                std::string(r.id == 3 ? "More games" : ""), std::string(r.id == 3 ? "Quit" : ""),
                std::string(r.id == 3 ? "Cancel" : "")});
}

std::map<std::string, LocalServer::Handler> MakeTable() {
    std::map<std::string, LocalServer::Handler> t;
    auto main = [&](const char* path, LocalServer::Handler h) { t[std::string(kMain) + path] = h; };
    main("user/updateUserStatus", UpdateUserStatus);
    main("user/loadUserStatusJewel12d", LoadUserStatusJewel12);
    main("device/loadChangeCode", LoadChangeCode);
    main("device/executeDeviceChange", ExecuteDeviceChange);
    main("user/GetSaverDate", GetSaverDate);
    main("user/GetMst_Mission", GetMstMission);
    main("user/GetDailyGameNum", GetDailyGameNum);
    main("user/checkUtil", CheckUtil);
    main("user/loadProductInfo", LoadProductInfo);
    main("user/loadIncentiveFlgResource", LoadIncentiveFlgResource);
    main("referrer/loadAdReferrerType", LoadAdReferrerType);
    main("user/requestPresentList", RequestPresentList);
    main("user/requestPresentHistory", RequestPresentHistory);
    main("user/requestPresentItem", RequestPresentItem);
    main("history/insertUserLogin", Report);
    main("history/insertUserItems", Report);
    main("history/insertUserAction", Report);
    main("history/insertUserAction2", InsertUserAction2);
    main("history/insertUserAction2_2", Report);
    main("battle/insertUserScore", InsertUserScore);
    main("battle/loadRankingList", LoadRankingList);
    main("battle/loadStarRankingList", LoadStarRankingList);
    main("battle/loadUserRank2", LoadUserRank2);
    main("battle/loadNadeEsaRank", LoadNadeEsaRank);
    main("battle/updateUserScore2", UpdateUserScore2);
    main("user/updateCatStatus3", UpdateCatStatus3);
    main("friend/updateUserOuchiInfo", UpdateUserOuchiInfo);
    main("facebook/insertFacebook", Report);

    auto reward = [&](const char* path, LocalServer::Handler h) {
        t[std::string(kReward) + path] = h;
    };
    reward("get_appli_list", GetAppliList);
    reward("check_new_status", CheckNewStatus);
    reward("submit_reward_all", SubmitRewardAll);
    reward("submit_reward", SubmitReward);
    reward("insert_install_info", InsertInstallInfo);
    t["/REZivera/icons/solitaire.png"] = IconPicture(0x2E9E4F);
    t["/REZivera/icons/puzzle.png"] = IconPicture(0x3F7FBF);
    t["/REZivera/icons/words.png"] = IconPicture(0xE08020);
    // The more-apps folders: each links to the house advert's page with a small icon.
    for (int n = 1; n <= 10; ++n) {
        const std::string folder = "/Icon/Icon_" + std::to_string(n) + "/";
        t[folder + "url.txt"] = [](Call&) { return std::string(kHouseAd); };
        // Ten colours around the wheel, one a folder.
        const uint32_t colours[] = {0xC8102E, 0xE08020, 0xE8B923, 0x2E9E4F, 0x20A0A0,
                                    0x3F7FBF, 0x5040C0, 0x8A4FBF, 0xD05080, 0x707880};
        t[folder + "icon.png"] = IconPicture(colours[n - 1]);
    }

    auto second = [&](const char* path, LocalServer::Handler h) {
        t[std::string(kSecond) + path] = h;
    };
    second("user/register", UserRegister);
    second("user/login", UserLogin);
    second("user/updateUserName", UpdateUserName);
    for (int n = 1; n <= 10; ++n) {
        char path[32];
        std::snprintf(path, sizeof path, "user/updateInt%02d", n);
        second(path, UpdateInt(n));
    }
    second("history/updateUserDailyHistory", Report);
    second("history/insertCommonHistory", Report);
    second("history/addStageHistoryPlay", Report);
    second("history/updateStageHistoryContinue", Report);
    second("line/sendMessage", Share("line/sendMessage"));
    second("twitter/tweet", Share("twitter/tweet"));
    second("ad/loadAdTable", LoadAdTable);

    // Every request is kept by device id before it is answered.
    for (auto& [path, handler] : t) {
        handler = [path = path, inner = handler](Call& c) {
            json fields = json::object();
            for (const auto& [k, v] : c.request.fields)
                fields[k] = (k == "change_code" || k == "invitation_code") ? "***" : v;
            std::string device = c.Field("device_id");
            if (device.empty()) device = c.Field("deviceId");
            if (device.empty()) device = c.Field("generate_id");
            c.store.Exec("INSERT INTO reports (device_id, path, fields, at) VALUES (?, ?, ?, ?)",
                         {device, path, fields.dump(-1, ' ', false, json::error_handler_t::replace),
                          DateTime(c.today)});
            // Only the latest reports are kept, so the store stays bounded however long the
            // server runs.
            c.store.Exec("DELETE FROM reports WHERE id <= ?",
                         {c.store.LastInsertId() - kReportsKept});
            return inner(c);
        };
    }
    // Analytics hits (DAIFUGO_ANALYTICS_URL=<origin>/collect): recorded like every request,
    // answered empty.
    t["/collect"] = [](Call&) { return std::string(); };
    return t;
}

}  // namespace

void PrepareStore(Store& store) {
    std::string schema = kSchema;
    size_t start = 0;
    while (start < schema.size()) {
        size_t end = schema.find(';', start);
        if (end == std::string::npos) break;
        std::string statement = schema.substr(start, end - start);
        if (statement.find_first_not_of(" \n") != std::string::npos) store.Exec(statement);
        start = end + 1;
    }
    Seed(store);
}

void SettleGuesses(Store& store, int64_t nowMs) {
    store.Exec("UPDATE change_guesses SET locked_until = ?1 WHERE locked_until > ?1",
               {nowMs + kGuessLockoutMs});
    store.Exec("UPDATE change_guesses SET updated = ?1 WHERE updated > ?1", {nowMs});
    store.Exec("DELETE FROM change_guesses WHERE locked_until <= ?1 AND updated <= ?2",
               {nowMs, nowMs - kGuessLockoutMs});
}

void StoreStatus(Store& store, Date today, const std::string& device, const Fields& fields,
                 bool restore) {
    Recorded r;
    r.method = "POST";
    r.path = std::string(kMain) + "user/updateUserStatus";
    r.fields = {{"app_ver", "2"}, {"device_id", device}};
    r.fields.insert(r.fields.end(), fields.begin(), fields.end());
    Call c{r, store, today, 0};
    UpdateUserStatus(c);
    if (restore) store.Exec("UPDATE users SET delete_flg = 1 WHERE device_id = ?", {device});
}

const std::map<std::string, LocalServer::Handler>& LocalServer::Endpoints() {
    static const std::map<std::string, Handler> table = MakeTable();
    return table;
}

}  // namespace localserver
