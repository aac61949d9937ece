#pragma once
// The match simulator: plays whole games headless on the auto-play table ("TestStage") with a
// computer seat in every place and prints a JSON summary; with a log file, one JSON object per
// event. The same seed and arguments give the same log and summary (but for the timings) on
// every run.
//
//   daifugo-sim --games N --seed S [--level L] [--player-level L0] [--rules FILE]
//               [--mission FILE] [--log FILE]
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/sim/Readers.h"
#include "data/Records.h"
#include "data/SaveData.h"

namespace sim {

struct Options {
    int games = 0;
    uint32_t seed = 0;
    int level = 1;        // CPU1 to CPU3
    int playerLevel = 0;  // the computer seat in the human's place; 0: the same as `level`
    std::optional<std::string> rulesFile, missionFile, logFile;
    bool levelGiven = false;
};

// Exit statuses.
inline constexpr int kOk = 0;
inline constexpr int kGameFault = 1;  // a game broke one of the checks
inline constexpr int kUsage = 2;      // bad arguments, rules or mission

// Reads the arguments (without the program name); false with a message on an error.
bool ParseArguments(const std::vector<std::string>& args, Options& out, std::string& error);

// The most frames one game may take.
inline constexpr uint64_t kFrameCap = 60000;

struct Outcome {
    int status = kOk;
    std::string summary;  // one line of JSON
    std::string error;
};

// Plays `options.games` games from a record holding the house rules and the computer level,
// on the daily-mission table when `mission` is given; the event log goes to `log`.
Outcome Simulate(const Options& options, const SaveData::Data& record,
                 const std::optional<Mst_Mission>& mission, std::ostream* log);

// The whole program: arguments, files, the games, the summary on `out`, errors on `err`.
int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace sim
