// The simulator's --mission reader on arbitrary bytes.
#include "SimReaderFuzz.h"

// A refusal returns false, which makes the shared body check the error text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzSimReader(data, size, [](const nlohmann::json& value, std::string& error) {
        Mst_Mission mission;
        const bool ok = sim::ApplyMission(value, mission, error);
        // Applies to accepted missions only: rank 4 passes, rank 5 aborts.
        if (ok && (mission.rank < 0 || mission.rank > 4 || mission.mission > 13)) std::abort();
        return ok;
    });
}
