// The simulator's --rules reader on arbitrary bytes.
#include "SimReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzSimReader(data, size, [](const nlohmann::json& value, std::string& error) {
        SaveData::Data record;
        return sim::ApplyRules(value, record, error);
    });
}
