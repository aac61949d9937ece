#pragma once
// What the program knows of itself and of the system it runs on: the system language as the
// engine names it ("Japanese", "English", ... "Unknown"; from the locale: $LC_ALL,
// $LC_MESSAGES, $LANG), the product name, the application identifier and the version text.
// Tests may set each for the running runtime.
#include <string>

namespace engine {

struct SystemInfo {
    static std::string systemLanguage();
    static std::string productName();
    static std::string identifier();
    static std::string version();
    static std::string operatingSystem();

    static void SetSystemLanguage(std::string language);
    static void SetOperatingSystem(std::string description);
    // The engine's name of a locale's language ("ja_JP.UTF-8" -> "Japanese").
    static std::string LanguageOfLocale(const std::string& locale);
};

}  // namespace engine
