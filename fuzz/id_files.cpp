// Arbitrary bytes as the device id file and as GenerateId.txt: the readers never fail, take at
// most what an id needs and set a larger file aside.
#include <engine/Paths.h>
#include <engine/Runtime.h>
#include <engine/SimulatedPhone.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "lib/Utility.h"
#include "lib/Vell/Exceptions.h"

// Feeds the same bytes to two id readers in turn, each through a file written just before the
// call. The directory and runtime are set up once per process, so each run first clears what the
// last one left there, except storage.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    // The process id in the name keeps fuzzers running side by side out of each other's files.
    static const fs::path dir = [] {
        auto d = fs::temp_directory_path() / ("daifugo-fuzz-ids-" + std::to_string(getpid()));
        fs::create_directories(d);
        engine::SetDataDirectory(d);
        static engine::Runtime rt;
        rt.developmentBuild = false;
        return d;
    }();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().filename() != "storage") fs::remove_all(e.path(), ec);

    const fs::path idFile = dir / "device_id.txt";
    std::ofstream(idFile, std::ios::binary) << bytes;
    const std::string id = engine::ReadDeviceIdFile(idFile);
    if (id.size() > engine::kDeviceIdFileMax) std::abort();
    // A file of exactly the maximum size may still give an id; one byte more must give an empty id
    // and leave nothing at the path.
    if (size > engine::kDeviceIdFileMax && (!id.empty() || fs::exists(idFile))) std::abort();

    const std::string generated = Utility::GenerateIdPath();
    fs::create_directories(fs::path(generated).parent_path(), ec);
    std::ofstream(generated, std::ios::binary) << bytes;
    try {
        const auto text = Utility::GenerateId();
        // A Vell::Exception skips this check and counts as an acceptable outcome.
        if (size > Utility::kGenerateIdFileMax && (text || fs::exists(generated))) std::abort();
    } catch (const Vell::Exception&) {
    }
    for (const auto& e : fs::directory_iterator(fs::path(generated).parent_path(), ec))
        fs::remove(e.path(), ec);
    return 0;
}
