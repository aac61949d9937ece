/*
 * Tells the game its language, operating system and product identity. The language comes from the
 * locale variables and the system from uname, unless a setter has stored a text in the
 * SystemInfoState kept by the current Runtime. The getters also work without a Runtime, but the
 * setters need one.
 */
#include <engine/Runtime.h>
#include <engine/SystemInfo.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <utility>

namespace engine {

namespace {

struct SystemInfoState {
    std::string language;  // empty: from the locale
    std::string os;        // empty: from uname
};

}  // namespace

// Only the part before "_", "." or "@" is looked up: "ja_JP.UTF-8" becomes "ja" and gives
// "Japanese". "C.UTF-8" becomes "C", which is not in the table, and gives "Unknown".
std::string SystemInfo::LanguageOfLocale(const std::string& locale) {
    static const std::pair<const char*, const char*> names[] = {
        {"ja", "Japanese"},   {"en", "English"},   {"fr", "French"},    {"de", "German"},
        {"es", "Spanish"},    {"it", "Italian"},   {"ko", "Korean"},    {"zh", "Chinese"},
        {"pt", "Portuguese"}, {"ru", "Russian"},   {"nl", "Dutch"},     {"sv", "Swedish"},
        {"fi", "Finnish"},    {"da", "Danish"},    {"nb", "Norwegian"}, {"pl", "Polish"},
        {"tr", "Turkish"},    {"el", "Greek"},     {"th", "Thai"},      {"vi", "Vietnamese"},
        {"id", "Indonesian"}, {"ar", "Arabic"},    {"he", "Hebrew"},    {"hu", "Hungarian"},
        {"cs", "Czech"},      {"uk", "Ukrainian"},
    };
    const std::string code = locale.substr(0, locale.find_first_of("_.@"));
    for (const auto& [iso, name] : names)
        if (code == iso) return name;
    return "Unknown";
}

std::string SystemInfo::systemLanguage() {
    if (auto* rt = Runtime::CurrentOrNull())
        if (auto* s = rt->FindService<SystemInfoState>(); s && !s->language.empty())
            return s->language;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // The first variable that is set decides, even when its language is unknown.
        if (v && *v) return LanguageOfLocale(v);
    }
    return "Unknown";
}

// Setting an empty text returns to the language of the locale.
void SystemInfo::SetSystemLanguage(std::string language) {
    Runtime::Current().Service<SystemInfoState>().language = std::move(language);
}

std::string SystemInfo::operatingSystem() {
    if (auto* rt = Runtime::CurrentOrNull())
        if (auto* s = rt->FindService<SystemInfoState>(); s && !s->os.empty()) return s->os;
    struct utsname u {};
    if (::uname(&u) != 0) return "Unknown";
    return std::string(u.sysname) + " " + u.release;
}

// Likewise, an empty text brings back the answer from uname.
void SystemInfo::SetOperatingSystem(std::string description) {
    Runtime::Current().Service<SystemInfoState>().os = std::move(description);
}

std::string SystemInfo::productName() {
    return "Daifugo";
}
std::string SystemInfo::identifier() {
    return "daifugo";
}
std::string SystemInfo::version() {
    return "1.0";
}

}  // namespace engine
