#include <engine/Paths.h>
#include <engine/Prefs.h>
#include <engine/Runtime.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <system_error>
#include <variant>

namespace engine {

namespace {

using Value = std::variant<int, float, std::string>;

constexpr std::string_view kHeader = "daifugo-prefs 1";

struct Store {
    std::map<std::string, Value, std::less<>> values;
    bool dirty = false;
};

std::optional<Store>& Current() {
    static std::optional<Store> store;
    return store;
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

std::string Serialize(const Store& store) {
    std::string out(kHeader);
    out += '\n';
    for (const auto& [key, value] : store.values) {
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

// Parses the whole file or nothing: a damaged file yields no store.
std::optional<Store> Parse(std::string_view text) {
    Store store;
    size_t pos = 0;
    bool first = true;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) return std::nullopt;  // cut short
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        if (first) {
            if (line != kHeader) return std::nullopt;
            first = false;
            continue;
        }
        size_t tab = line.find('\t');
        if (line.size() < 3 || line[1] != ' ' || tab == std::string_view::npos) return std::nullopt;
        auto key = Unescape(line.substr(2, tab - 2));
        std::string_view raw = line.substr(tab + 1);
        if (!key) return std::nullopt;
        Value value;
        switch (line[0]) {
            case 'i': {
                auto v = ParseNumber<int>(raw);
                if (!v) return std::nullopt;
                value = *v;
                break;
            }
            case 'f': {
                auto v = ParseNumber<float>(raw);
                if (!v) return std::nullopt;
                value = *v;
                break;
            }
            case 's': {
                auto v = Unescape(raw);
                if (!v) return std::nullopt;
                value = std::move(*v);
                break;
            }
            default:
                return std::nullopt;
        }
        store.values[std::move(*key)] = std::move(value);
    }
    if (first) return std::nullopt;  // no header: empty or foreign file
    return store;
}

Store& Get() {
    auto& store = Current();
    if (store) return *store;
    store.emplace();
    const auto path = Prefs::FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return *store;
    std::string text;
    std::optional<Store> loaded;
    if (ReadFile(path, text)) loaded = Parse(text);
    if (loaded) {
        *store = std::move(*loaded);
    } else {
        Report("preferences file " + path.string() + " is damaged; starting from defaults");
        store->dirty = true;  // the next Save replaces the damaged file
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
    if (!WriteFileAtomically(FilePath(), Serialize(store), &error)) {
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

namespace {
// A new runtime starts from what the file holds.
[[maybe_unused]] const bool kResetRegistered = (RunStatics::Register([] { Prefs::Reset(); }), true);
}  // namespace

}  // namespace engine
