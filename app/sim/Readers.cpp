/*
 * Turns JSON text into checked integers on a player record or a mission. Text goes through
 * ParseJson, directly or by way of ReadJsonFile, and the resulting object goes to ApplyRules or
 * ApplyMission. Those two look up each key in a table and write the value through a pointer to
 * member, so a new field needs a table row rather than new code. The first bad entry stops the
 * reading with a message; entries before it are already written, so after false the target may be
 * partly filled.
 */
#include "app/sim/Readers.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>

#include "modes/HouseRules.h"

namespace sim {

namespace {

// The fields of a daily mission, by name.
struct MissionField {
    // One accepted key: the member it sets and the lowest and highest value allowed, both
    // included.
    const char* name;
    int Mst_Mission::*field;
    int lo, hi;
};
// 1 << 30 is 1,073,741,824, which still fits an int. It is a real bound: 2,000,000,000 is an int
// but is refused.
constexpr int kAny = 1 << 30;
const MissionField kMissionFields[] = {
    {"id", &Mst_Mission::id, 0, kAny},
    {"rank", &Mst_Mission::rank, 0, 4},
    {"cpu_1_rank", &Mst_Mission::cpu_1_rank, 0, 4},
    {"cpu_2_rank", &Mst_Mission::cpu_2_rank, 0, 4},
    {"cpu_3_rank", &Mst_Mission::cpu_3_rank, 0, 4},
    {"game", &Mst_Mission::game, 0, kAny},
    {"mission", &Mst_Mission::mission, 0, 13},
    {"r_number_lock", &Mst_Mission::r_number_lock, 0, kAny},
    {"r_strong_lock", &Mst_Mission::r_strong_lock, 0, kAny},
    {"r_joker", &Mst_Mission::r_joker, 0, kAny},
    {"r_three_of_the_spade", &Mst_Mission::r_three_of_the_spade, 0, kAny},
    {"r_back_of_jacks", &Mst_Mission::r_back_of_jacks, 0, kAny},
    {"r_discard_for_tens", &Mst_Mission::r_discard_for_tens, 0, kAny},
    {"r_to_expel", &Mst_Mission::r_to_expel, 0, kAny},
    {"r_eight_enders", &Mst_Mission::r_eight_enders, 0, kAny},
    {"r_pass_of_sevens", &Mst_Mission::r_pass_of_sevens, 0, kAny},
    {"r_sequence", &Mst_Mission::r_sequence, 0, kAny},
};

constexpr size_t kShownChars = 40;

std::string Listed(const std::vector<int>& values) {
    std::string out;
    for (int v : values) out += (out.empty() ? "" : ", ") + std::to_string(v);
    return out;
}

// A JSON integer within the int range; none for other values (fractions, texts, integers
// beyond the int range).
std::optional<int> IntOf(const nlohmann::json& value) {
    // The parser stores non-negative integers as unsigned, and is_number_integer is true for those
    // too, so they are tested first. Read as int64_t, 18446744073709551615 would turn into -1 and
    // pass the range check below.
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(INT_MAX)) return std::nullopt;
        return static_cast<int>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<int64_t>();
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        return static_cast<int>(v);
    }
    // A number written with a fraction lands here whatever its value, so 2.0 is refused as well as
    // 2.5.
    return std::nullopt;
}

}  // namespace

std::string Cut(std::string_view name) {
    std::string out;
    // Control characters shown as '?', so that the message stays one line.
    for (char c : name.substr(0, kShownChars)) {
        // The cast matters where char is signed: the bytes of non-ASCII text would be negative,
        // compare below 0x20 and all turn into '?'.
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    }
    if (name.size() > kShownChars) out += "...";
    return out;
}

std::string Quoted(std::string_view name) {
    return "\"" + Cut(name) + "\"";
}

std::string Shown(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string:
            return Quoted(value.get_ref<const std::string&>());
        default:
            return value.dump();  // a number, a boolean or null: short
    }
}

bool ParseJson(std::string_view text, const std::string& what, nlohmann::json& out,
               std::string& error) {
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value,
    // which is then what `out` holds.
    out = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (out.is_discarded()) {
        error = what + " is not valid JSON";
        return false;
    }
    return true;
}

bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    return ParseJson(text, path, out, error);
}

bool ApplyRules(const nlohmann::json& rules, SaveData::Data& record, std::string& error) {
    if (!rules.is_object()) {
        error = "the rules must be a JSON object";
        return false;
    }
    const auto& catalogue = house_rules::Catalogue();
    for (auto item = rules.begin(); item != rules.end(); ++item) {
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        auto it = std::find_if(catalogue.begin(), catalogue.end(),
                               [&](const house_rules::Rule& r) { return key == r.field; });
        if (it == catalogue.end()) {
            error = "unknown house rule " + Quoted(key);
            return false;
        }
        int v = 0;
        // Only a Bool rule takes true or false, as 1 or 0. An integer for a Bool rule goes to the
        // next branch and has to pass the same list of values, while true for any other rule is
        // refused with "wants an integer, not true".
        if (value.is_boolean() && it->kind == house_rules::Kind::Bool) {
            v = value.get<bool>() ? 1 : 0;
        } else if (value.is_number_integer()) {
            auto n = IntOf(value);
            if (!n) {
                error = "house rule \"" + key + "\": " + Shown(value) + " is out of range (" +
                        Listed(it->values) + ")";
                return false;
            }
            v = *n;
        } else {
            error = "house rule \"" + key + "\" wants " +
                    (it->kind == house_rules::Kind::Bool ? "true or false" : "an integer") +
                    ", not " + Shown(value);
            return false;
        }
        // The permitted values are a list, not a span: with 0 and 2 listed, 1 is refused although
        // it lies between them.
        if (std::find(it->values.begin(), it->values.end(), v) == it->values.end()) {
            error = "house rule \"" + key + "\": " + Shown(value) + " is out of range (" +
                    Listed(it->values) + ")";
            return false;
        }
        if (it->boolField) record.*(it->boolField) = v != 0;
        if (it->intField) record.*(it->intField) = v;
    }
    return true;
}

bool ApplyMission(const nlohmann::json& fields, Mst_Mission& mission, std::string& error) {
    if (!fields.is_object()) {
        error = "the mission must be a JSON object";
        return false;
    }
    for (auto item = fields.begin(); item != fields.end(); ++item) {
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        const MissionField* f = nullptr;
        for (const MissionField& m : kMissionFields)
            if (key == m.name) f = &m;
        if (!f) {
            error = "unknown mission field " + Quoted(key);
            return false;
        }
        const auto n = IntOf(value);
        // Anything IntOf cannot read, true and false included, gets the same out-of-range message
        // as a number beyond the bounds. A "rank" of 4 passes, while 5 is reported with "(0 to
        // 4)".
        if (!n || *n < f->lo || *n > f->hi) {
            error = "mission field \"" + key + "\": " + Shown(value) + " is out of range (" +
                    std::to_string(f->lo) + " to " + std::to_string(f->hi) + ")";
            return false;
        }
        mission.*(f->field) = *n;
    }
    return true;
}

}  // namespace sim
