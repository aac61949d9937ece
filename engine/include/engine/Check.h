#pragma once
// Contracts that must hold, loud in development builds and silent in release builds.
//
//   DAIFUGO_CHECK(hand.size() <= 20, "a hand holds at most twenty cards");
//
// A broken check is logged once per place as an error naming the condition, the place and what
// should hold; the program goes on. In a release build the condition is not evaluated. A
// destroyed object is not a broken contract: code that may meet one tests for it quietly.
#include <string_view>

namespace engine {

// True in a development build of the running runtime (false without a runtime).
bool ChecksEnabled();
// Logs a broken check once per file and line.
void ReportBrokenCheck(std::string_view condition, std::string_view what, const char* file,
                       int line);
// Logs once per kind, name and receiver that a named call found nobody to answer it ("message
// \"MoveTweenEnd\" to \"Card\" has no receiver"); only in a development build.
void ReportMissingReceiver(std::string_view kind, std::string_view name, std::string_view receiver);

}  // namespace engine

#define DAIFUGO_CHECK(condition, what)                                         \
    do {                                                                       \
        if (::engine::ChecksEnabled() && !(condition))                         \
            ::engine::ReportBrokenCheck(#condition, what, __FILE__, __LINE__); \
    } while (false)
