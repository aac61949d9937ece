/*
 * Turns command-line arguments into a run of whole games and a one-line JSON result. Main parses
 * the arguments, then reads the rules and mission and opens the log, so bad input ends the run
 * with kUsage before any game starts. Simulate then builds a runtime, installs the save record and
 * table settings, loads the table scene and ticks it while a Recorder observes. The Recorder
 * decides when the loop stops and supplies the figures for the summary.
 */
#include "app/sim/Simulator.h"

#include <engine/Headless.h>
#include <engine/Random.h>
#include <engine/Runtime.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/sim/Readers.h"
#include "app/sim/Recorder.h"
#include "match/GameManager.h"
#include "match/MatchEvents.h"
#include "modes/HouseRules.h"
#include "scenes/TestStageScene.h"

namespace sim {

namespace {

using json = nlohmann::ordered_json;

constexpr const char* kUsageText =
    "usage: daifugo-sim --games N --seed S [--level L] [--player-level L0] [--rules FILE] "
    "[--mission FILE] [--log FILE]";

// The whole text must be one number: trailing characters fail `p == end`, and a value too big for
// int64_t fails through `ec`. A number outside lo..hi is still stored in `out`, so callers use it
// only on true.
bool ParseInt(const std::string& text, int64_t lo, int64_t hi, int64_t& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty() && out >= lo && out <= hi;
}

// Mean, 99th percentile (nearest rank) and maximum, in microseconds to a tenth.
json ThinkingStats(std::vector<double> us) {
    std::sort(us.begin(), us.end());
    double sum = 0;
    for (double v : us) sum += v;
    const size_t n = us.size();
    // With 150 samples, 0.99 * 150 = 148.5 rounds up to rank 149, which is index 148 of the sorted
    // times.
    const size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(n)));
    auto tenth = [](double v) { return std::round(v * 10) / 10; };
    json j;
    j["decisions"] = n;
    j["mean"] = n ? tenth(sum / static_cast<double>(n)) : 0.0;
    j["p99"] = n ? tenth(us[std::max<size_t>(rank, 1) - 1]) : 0.0;
    j["max"] = n ? tenth(us.back()) : 0.0;
    return j;
}

}  // namespace

// Arguments come in name and value pairs, and a repeated one overwrites the earlier value. `out`
// may be partly filled when this returns false.
bool ParseArguments(const std::vector<std::string>& args, Options& out, std::string& error) {
    bool games = false, seed = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Checked before the name is looked at, so an unknown name in last place is reported as a
        // missing value.
        if (i + 1 >= args.size()) {
            error = "missing value after " + Cut(a);
            return false;
        }
        const std::string& v = args[++i];
        int64_t n = 0;
        if (a == "--games") {
            if (!ParseInt(v, 0, 100000000, n)) {
                error = "--games wants a count of games, not " + Quoted(v);
                return false;
            }
            out.games = static_cast<int>(n);
            games = true;
        } else if (a == "--seed") {
            if (!ParseInt(v, 0, 4294967295LL, n)) {
                error = "--seed wants a number from 0 to 4294967295, not " + Quoted(v);
                return false;
            }
            out.seed = static_cast<uint32_t>(n);
            seed = true;
        } else if (a == "--level" || a == "--player-level") {
            if (!ParseInt(v, 1, 16, n)) {
                error = Cut(a) + " wants a computer level from 1 to 16, not " + Quoted(v);
                return false;
            }
            (a == "--level" ? out.level : out.playerLevel) = static_cast<int>(n);
            // Set even when the value equals the default, since the mission check below could not
            // tell the two apart.
            out.levelGiven = true;
        } else if (a == "--rules") {
            out.rulesFile = v;
        } else if (a == "--mission") {
            out.missionFile = v;
        } else if (a == "--log") {
            out.logFile = v;
        } else {
            error = "unknown argument " + Cut(a);
            return false;
        }
    }
    if (!games || !seed) {
        error = "--games and --seed are required";
        return false;
    }
    // Tested after the loop so that the order of the arguments does not matter.
    if (out.missionFile && out.levelGiven) {
        error = "--level and --player-level do not apply to --mission (its seats play at level 13)";
        return false;
    }
    return true;
}

Outcome Simulate(const Options& options, const SaveData::Data& record,
                 const std::optional<Mst_Mission>& mission, std::ostream* log) {
    const auto start = std::chrono::steady_clock::now();
    engine::Runtime rt;
    rt.log().SetEcho(false);
    rt.log().SetCapacity(64);
    // Seeded before the scene loads, so that draws made while the table is set up follow the seed
    // too.
    engine::Random::InitState(options.seed);

    engine::GameObject* holder = engine::GameObject::Create("SaveData");
    holder->AddComponent<SaveData>();
    // The Single load below replaces the current scene; the record's object has to outlive it.
    rt.DontDestroyOnLoad(holder);
    // The whole record is copied first; done after the levels, this would overwrite them.
    SaveData::instance->data = record;
    SaveData::instance->data.cpu1Level = options.level;
    SaveData::instance->data.cpu2Level = options.level;
    SaveData::instance->data.cpu3Level = options.level;
    scenes::TestStageSettings().playerLevel = options.playerLevel;
    scenes::TestStageSettings().mission = mission;

    Recorder recorder(log, kFrameCap);
    match::SetObserver(&recorder);
    Outcome out;
    uint64_t frames = 0;
    // With zero games no scene is loaded, and the summary still comes out with zero counts.
    if (options.games > 0) {
        rt.LoadScene("TestStage", engine::LoadSceneMode::Single);
        while (recorder.games() < options.games && !recorder.failed()) {
            // A fixed step, not the measured time, keeps game time independent of the machine's
            // speed.
            rt.Tick(engine::HeadlessDriver::kFrameTime);
            ++frames;
            recorder.AfterFrame();
        }
    }
    // The observer is a local of this function, so it is unhooked before it goes out of scope.
    match::SetObserver(nullptr);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (recorder.failed()) {
        out.status = kGameFault;
        out.error = recorder.failure();
    }

    json summary;
    summary["games"] = recorder.games();
    summary["frames"] = frames;
    summary["wall_s"] = std::round(wall * 1000) / 1000;
    summary["games_per_s"] = wall > 0 ? std::round(recorder.games() / wall * 10) / 10 : 0.0;
    summary["titles"] = recorder.titles();
    json think = json::object();
    // The map is walked by number and the ordered JSON keeps that order, so level 2 comes before
    // level 10.
    for (const auto& [level, us] : recorder.thinking())
        think[std::to_string(level)] = ThinkingStats(us);
    summary["think_us"] = think;
    out.summary = summary.dump();
    return out;
}

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    std::string error;
    if (!ParseArguments(args, options, error)) {
        err << "daifugo-sim: " << error << "\n" << kUsageText << "\n";
        return kUsage;
    }
    SaveData::Data record;
    if (options.rulesFile) {
        nlohmann::json rules;
        if (!ReadJsonFile(*options.rulesFile, rules, error) || !ApplyRules(rules, record, error)) {
            err << "daifugo-sim: " << error << "\n";
            return kUsage;
        }
    }
    std::optional<Mst_Mission> mission;
    if (options.missionFile) {
        nlohmann::json fields;
        // Made before reading because ApplyMission fills the record in place.
        mission.emplace();
        if (!ReadJsonFile(*options.missionFile, fields, error) ||
            !ApplyMission(fields, *mission, error)) {
            err << "daifugo-sim: " << error << "\n";
            return kUsage;
        }
    }
    // Declared outside the branch because Simulate writes through a pointer to it.
    std::ofstream logFile;
    if (options.logFile) {
        // Binary mode keeps line ends the same on every platform, and an earlier log is emptied.
        logFile.open(*options.logFile, std::ios::binary | std::ios::trunc);
        if (!logFile) {
            err << "daifugo-sim: cannot write " << *options.logFile << "\n";
            return kUsage;
        }
    }
    const Outcome outcome =
        Simulate(options, record, mission, options.logFile ? &logFile : nullptr);
    // Printed after a failed game as well, covering the games up to the fault.
    out << outcome.summary << "\n";
    if (outcome.status != kOk) err << "daifugo-sim: " << outcome.error << "\n";
    return outcome.status;
}

}  // namespace sim
