#include <engine/Paths.h>
#include <engine/Prefs.h>
#include <engine/PrefsFile.h>
#include <engine/RunStatic.h>
#include <engine/Runtime.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <system_error>
#include <variant>

namespace engine {

namespace {

using prefs_file::Value;

constexpr std::string_view kHeader = "daifugo-prefs 1";
// The game's preferences are a few kilobytes; a file past this is not read (its reading would
// cost memory and start-up time in proportion) but set aside as damaged.
constexpr size_t kFileMax = size_t{8} << 20;

struct Store {
    prefs_file::Values values;
    bool dirty = false;
    std::filesystem::path damagedCopy;
};

// Read from the file on first use in each run.
std::optional<Store>& Current() {
    static RunStatic<std::optional<Store>> store;
    return *store;
}

void Report(const std::string& message) {
    if (auto* rt = Runtime::CurrentOrNull()) {
        rt->log().Write(LogLevel::Error, "[Prefs] " + message);
    } else {
        std::fprintf(stderr, "[Prefs] %s\n", message.c_str());
    }
}

// Keys and texts are written on one line each: backslash, tab, newline and carriage return
// are escaped.
void Escape(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// One value line: kind, blank, key, tab, value.
std::optional<std::pair<std::string, Value>> ParseLine(std::string_view line) {
    const size_t tab = line.find('\t');
    if (line.size() < 3 || line[1] != ' ' || tab == std::string_view::npos || tab < 2) {
        return std::nullopt;
    }
    auto key = Unescape(line.substr(2, tab - 2));
    if (!key) return std::nullopt;
    const std::string_view raw = line.substr(tab + 1);
    std::optional<Value> value;
    switch (line[0]) {
        case 'i':
            if (auto v = ParseNumber<int>(raw)) value = *v;
            break;
        case 'f':
            if (auto v = ParseNumber<float>(raw)) value = *v;
            break;
        case 's':
            if (auto v = Unescape(raw)) value = std::move(*v);
            break;
        default:
            break;
    }
    if (!value) return std::nullopt;
    return std::make_pair(std::move(*key), std::move(*value));
}

// A folder or a file that cannot be read in place of the preferences file is moved aside.
std::filesystem::path SetAsideUnreadable(const std::filesystem::path& path,
                                         const std::string& why) {
    std::string error;
    auto aside = SetAside(path, ".damaged", &error);
    Report(
        "preferences file " + path.string() + " " + why + "; " +
        (aside.empty() ? "cannot keep it aside (" + error + ")" : "kept it as " + aside.string()) +
        "; starting from defaults");
    return aside;
}

Store& Get() {
    auto& store = Current();
    if (store) return *store;
    store.emplace();
    const auto path = Prefs::FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return *store;
    std::string text;
    switch (ReadSmallFile(path, kFileMax, text)) {
        case SmallRead::Ok:
            break;
        case SmallRead::TooLarge:
            store->damagedCopy = SetAsideUnreadable(
                path, "is larger than " + std::to_string(kFileMax >> 20) + " MiB");
            store->dirty = true;
            return *store;
        case SmallRead::Unreadable:
        case SmallRead::NotAFile:
            store->damagedCopy = SetAsideUnreadable(path, "cannot be read");
            store->dirty = true;
            return *store;
    }
    prefs_file::Parsed parsed = prefs_file::Parse(text);
    store->values = std::move(parsed.values);
    if (parsed.damaged()) {
        // The whole file as it was is kept beside it before the next save replaces it.
        std::string error;
        const auto copy = UnusedPath(std::filesystem::path(path) += ".damaged");
        const bool kept = WriteFileAtomically(copy, text, &error);
        std::string what;
        if (!parsed.header)
            what = "has no header line";
        else if (parsed.skippedLines > 0)
            what = std::to_string(parsed.skippedLines) + " unreadable line(s), the first on line " +
                   std::to_string(parsed.firstSkippedLine);
        if (parsed.cut)
            what += std::string(what.empty() ? "" : "; ") + "its last line is cut short";
        Report("preferences file " + path.string() + " is damaged (" + what + "); kept " +
               std::to_string(store->values.size()) + " value(s); " +
               (kept ? "the file as it was is kept as " + copy.string()
                     : "cannot keep a copy (" + error + ")"));
        if (kept) store->damagedCopy = copy;
        store->dirty = true;  // the next Save writes what could be read
    }
    return *store;
}

template <class T>
T Read(std::string_view key, T defaultValue) {
    auto& values = Get().values;
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

void Write(std::string_view key, Value value) {
    auto& store = Get();
    auto it = store.values.find(key);
    if (it == store.values.end()) {
        store.values.emplace(std::string(key), std::move(value));
    } else if (it->second != value) {
        it->second = std::move(value);
    } else {
        return;
    }
    store.dirty = true;
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Read<int>(key, defaultValue);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return Read<float>(key, defaultValue);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Read<std::string>(key, std::string(defaultValue));
}

void Prefs::SetInt(std::string_view key, int value) {
    Write(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Write(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

bool Prefs::HasKey(std::string_view key) {
    return Get().values.count(key) > 0;
}

void Prefs::DeleteKey(std::string_view key) {
    auto& store = Get();
    if (auto it = store.values.find(key); it != store.values.end()) {
        store.values.erase(it);
        store.dirty = true;
    }
}

void Prefs::DeleteAll() {
    auto& store = Get();
    store.values.clear();
    store.dirty = true;
}

bool Prefs::Save() {
    auto& store = Get();
    if (!store.dirty) return true;
    std::string error;
    if (!WriteFileAtomically(FilePath(), prefs_file::Serialize(store.values), &error)) {
        Report("cannot save preferences: " + error);
        return false;
    }
    store.dirty = false;
    return true;
}

std::filesystem::path Prefs::FilePath() {
    return DataDirectory() / "prefs.txt";
}

void Prefs::Reset() {
    Current().reset();
}

std::filesystem::path Prefs::DamagedCopy() {
    return Get().damagedCopy;
}

}  // namespace engine

namespace engine::prefs_file {

Parsed Parse(std::string_view text) {
    Parsed out;
    size_t pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        // Every line the game writes ends with a newline: a last line without one was cut
        // short (its value may be a part of the one written) and is left out.
        const bool cut = nl == std::string_view::npos;
        if (cut) nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNo;
        out.cut = cut;
        if (lineNo == 1 && line == kHeader) {
            out.header = true;
            continue;
        }
        if (auto entry = cut ? std::nullopt : ParseLine(line)) {
            out.values.insert_or_assign(std::move(entry->first), std::move(entry->second));
        } else {
            ++out.skippedLines;
            if (out.firstSkippedLine == 0) out.firstSkippedLine = lineNo;
        }
    }
    return out;
}

std::string Serialize(const Values& values) {
    std::string out(kHeader);
    out += '\n';
    for (const auto& [key, value] : values) {
        char buf[64];
        std::string text;
        char kind = 's';
        if (const int* i = std::get_if<int>(&value)) {
            kind = 'i';
            text.assign(buf, std::to_chars(buf, buf + sizeof buf, *i).ptr);
        } else if (const float* f = std::get_if<float>(&value)) {
            kind = 'f';
            text.assign(buf, std::to_chars(buf, buf + sizeof buf, *f).ptr);
        } else {
            Escape(text, std::get<std::string>(value));
        }
        out += kind;
        out += ' ';
        Escape(out, key);
        out += '\t';
        out += text;
        out += '\n';
    }
    return out;
}

}  // namespace engine::prefs_file
