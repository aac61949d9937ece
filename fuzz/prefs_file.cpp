// The preferences reader on arbitrary bytes: it never fails, and what it read survives a
// write and a second read unchanged and undamaged.
#include <engine/PrefsFile.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace pf = engine::prefs_file;
    const pf::Parsed first = pf::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (first.skippedLines < 0 || (first.skippedLines == 0) != (first.firstSkippedLine == 0)) {
        std::abort();
    }
    const std::string text = pf::Serialize(first.values);
    const pf::Parsed second = pf::Parse(text);
    if (second.damaged() || second.values.size() != first.values.size()) std::abort();
    if (pf::Serialize(second.values) != text) std::abort();
    return 0;
}
