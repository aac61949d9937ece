// Arbitrary stored texts into the decrypting reads of the key-value store and into the
// serialiser. The first byte picks the path; the rest is the stored text (or, for the
// serialiser's inner form, the bytes that a forged file would carry after decryption).
#include <engine/Paths.h>
#include <engine/Prefs.h>
#include <engine/Runtime.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "lib/Vell/Exceptions.h"
#include "lib/Vellora/Basic/Data/Serialize.h"
#include "lib/ZDatabase.h"

namespace fuzzrecord {
struct Record {
    std::string name;
    int score = 0;
    std::vector<float> marks;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, name, score, marks)
}  // namespace fuzzrecord

namespace {

engine::Runtime& TheRuntime() {
    static engine::Runtime* rt = [] {
        auto dir = std::filesystem::temp_directory_path() / "daifugo-fuzz-storage";
        std::filesystem::create_directories(dir);
        engine::SetDataDirectory(dir);
        auto* r = new engine::Runtime();
        r->developmentBuild = false;
        return r;
    }();
    return *rt;
}

template <class F>
void Quietly(F f) {
    try {
        f();
    } catch (const Vell::Exception&) {
    } catch (const nlohmann::json::exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TheRuntime();
    if (size == 0) return 0;
    const uint8_t mode = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    namespace D = Vellora::Basic::Data;
    ZDatabase& db = *ZDatabase::instance();
    switch (mode % 4) {
        case 0:
            engine::Prefs::SetString("f", text);
            for (const char* p : {"V1_f", "V2_f", "V3_f", "V4_f"})
                engine::Prefs::SetString(p, text);
            Quietly([&] { (void)db.ReadEncString("f"); });
            Quietly([&] { (void)db.ReadEncInt("f"); });
            Quietly([&] { (void)db.ReadEncFloat("f"); });
            Quietly([&] { (void)db.ReadEncBool("f"); });
            Quietly([&] { (void)db.ReadEncBytes("f"); });
            Quietly([&] { (void)db.ReadEncGuid("f"); });
            Quietly([&] { (void)db.ReadEncVector4("f"); });
            break;
        case 1:
            engine::Prefs::SetString("f", text);
            engine::Prefs::SetInt("T2DW_f", mode);
            engine::Prefs::SetInt("T2DH_f", mode);
            Quietly([&] { (void)db.ReadBytes("f"); });
            Quietly([&] { (void)db.ReadGuid("f"); });
            Quietly([&] { (void)db.ReadTexture2D("f"); });
            break;
        case 2:
            D::SerializeStore::Set("s", text);
            Quietly([&] { (void)D::Serialize::Load<fuzzrecord::Record>("s"); });
            break;
        default:
            // What a forged file holds once decrypted: the serialised bytes themselves.
            Quietly(
                [&] { (void)D::Serialize::FromBytes<fuzzrecord::Record>(Vell::ToBytes(text)); });
            Quietly([&] {
                // Also the whole road, through the cipher with the default pass phrase.
                D::SerializeStore::Set("s", Vellora::Basic::Security::EncryptString(
                                                Vell::Base64Encode(Vell::ToBytes(text))));
                (void)D::Serialize::Load<fuzzrecord::Record>("s");
            });
            break;
    }
    return 0;
}
