// The device identity: what the device's user-data class answers, the fall-backs without a
// device, the device id's order of sources and the generated-id file.
#include <engine/Paths.h>
#include <engine/Prefs.h>

#include <fstream>
#include <map>

#include "LibTestSupport.h"
#include "lib/Global.h"
#include "lib/Utility.h"
#include "lib/Vell/JavaBridge.h"

namespace {

// A scripted device: the user-data class answers the methods it was given.
class UserDataClass : public Vell::JavaClass {
public:
    const std::string& name() const override { return name_; }
    std::optional<Vell::JavaValue> CallStatic(const std::string& method,
                                              const Vell::JavaArgs&) override {
        // Recorded before the lookup, so calls without a scripted answer are listed too.
        calls.push_back(method);
        auto it = answers.find(method);
        // An absent entry stands for a failed call. It differs from a scripted std::monostate,
        // which is an answer without a value.
        if (it == answers.end()) return std::nullopt;
        return it->second;
    }
    std::map<std::string, Vell::JavaValue> answers;
    std::vector<std::string> calls;

private:
    // A member because name() returns a reference, which has to stay valid after the call.
    std::string name_ = Utility::UserDataClass;
};

class Device : public Vell::JavaBridge {
public:
    std::shared_ptr<Vell::JavaClass> FindClass(const std::string& name) override {
        // Other class names are unknown to this device and give null.
        return name == Utility::UserDataClass ? cls : nullptr;
    }
    // Tests change the answers through this pointer after installing the device, and the next
    // query sees the change.
    std::shared_ptr<UserDataClass> cls = std::make_shared<UserDataClass>();
};

class UtilityTest : public libtest::LibTest {
protected:
    std::shared_ptr<Device> InstallDevice() {
        auto d = std::make_shared<Device>();
        Vell::JavaBridge::Install(d);
        return d;
    }
};

TEST_F(UtilityTest, WithoutADeviceEveryAnswerIsItsFallBack) {
    EXPECT_EQ(Utility::CountryCode(), "");
    EXPECT_EQ(Utility::CountryCodeSim(), "");
    EXPECT_EQ(Utility::CountryCodeSimOrLanguage(), "");
    EXPECT_EQ(Utility::DeviceModel(), "");
    EXPECT_EQ(Utility::AdvertisingId(), "");
    EXPECT_EQ(Utility::VersionName(), "");
    // Without a device the answer is -1, whereas a device whose call fails gives 0, as the next
    // test shows.
    EXPECT_EQ(Utility::VersionCode(), -1);
    EXPECT_FALSE(Utility::Japanese());
    EXPECT_EQ(Utility::DeviceId(), "");
    // The fall-back directory ends in a slash, unlike what a device may answer.
    EXPECT_EQ(Utility::SaveStorageDirectory(),
              (engine::DataDirectory() / "storage").string() + "/");
}

TEST_F(UtilityTest, AnswersComeFromTheDevice) {
    auto d = InstallDevice();
    d->cls->answers = {{"getCountryCode", std::string("JP")},
                       {"getCountryCodeSim", std::string("")},
                       {"getDeviceModel", std::string("Pixel")},
                       {"getAdvertisingId", std::string("ad-1")},
                       {"getVersionCode", 12},
                       {"getVersionName", std::string("1.2")}};
    EXPECT_EQ(Utility::CountryCode(), "JP");
    // The SIM answer is an empty string and counts as none, so the value comes from
    // getCountryCode.
    EXPECT_EQ(Utility::CountryCodeSimOrLanguage(), "JP");
    EXPECT_EQ(Utility::DeviceModel(), "Pixel");
    EXPECT_EQ(Utility::AdvertisingId(), "ad-1");  // the advertising id, not the model
    EXPECT_EQ(Utility::VersionCode(), 12);
    EXPECT_EQ(Utility::VersionName(), "1.2");
    d->cls->answers.erase("getVersionCode");  // a failing call
    EXPECT_EQ(Utility::VersionCode(), 0);
    d->cls->answers["getCountryCodeSim"] = std::string("us");
    // Once the SIM gives a code it wins over "JP", and its lower case is kept.
    EXPECT_EQ(Utility::CountryCodeSimOrLanguage(), "us");
}

TEST_F(UtilityTest, JapaneseByCountryCode) {
    auto d = InstallDevice();
    // The code has to be exactly the two letters in any case. "JPN" shows that a matching start is
    // not enough, and a missing value counts as not Japanese.
    struct Case {
        Vell::JavaValue code;
        bool japanese;
    } cases[] = {{std::string("JP"), true},   {std::string("jp"), true}, {std::string("Jp"), true},
                 {std::string("JPN"), false}, {std::string(""), false},  {std::monostate{}, false}};
    for (const auto& c : cases) {
        // The scripted answer is replaced in place, so each query must ask the device again for
        // these results to come out.
        d->cls->answers["getCountryCode"] = c.code;
        EXPECT_EQ(Utility::Japanese(), c.japanese);
    }
}

TEST_F(UtilityTest, DeviceIdSourcesInOrder) {
    auto d = InstallDevice();
    d->cls->answers = {{"getDeviceId", std::string("dev")}, {"getMacAddress", std::string("mac")}};
    EXPECT_EQ(Utility::DeviceId(), "dev");
    // The list of calls is never cleared, so this check has to come before the next query.
    EXPECT_EQ(d->cls->calls, std::vector<std::string>{"getDeviceId"});  // no MAC asked for
    // An empty answer is treated like none and passes the question on to the MAC address.
    d->cls->answers["getDeviceId"] = std::string("");
    EXPECT_EQ(Utility::DeviceId(), "mac");
    d->cls->answers["getMacAddress"] = std::string("");
    EXPECT_EQ(Utility::DeviceId(), "");
    // Both device answers are empty by now, so the stored id is what shows.
    Utility::SetDeviceId("stored");
    EXPECT_EQ(Utility::DeviceId(), "stored");
    // Resetting drops the values held in memory, so the next read depends on what reached the
    // file.
    engine::Prefs::Reset();  // the write was saved at once
    EXPECT_EQ(Utility::DeviceId(), "stored");
}

TEST_F(UtilityTest, GeneratedIdFile) {
    auto d = InstallDevice();
    testsupport::TempDir dir;
    d->cls->answers["getSaveStorageDirectory"] = dir.str();  // no trailing separator
    EXPECT_EQ(Utility::GenerateIdPath(), dir.str() + "/GenerateId.txt");
    // No file has been written yet, which is an empty optional and not an error.
    EXPECT_EQ(Utility::GenerateId(), std::nullopt);
    Utility::SetGenerateId("id-日本");
    EXPECT_TRUE(Logged("GenerateId Write : " + dir.str() + "/GenerateId.txt"));
    EXPECT_EQ(Utility::GenerateId(), "id-日本");
    // Both spellings lead to the same value.
    EXPECT_EQ(Utility::generateId(), "id-日本");
    EXPECT_TRUE(Logged("GenerateId Read : " + dir.str() + "/GenerateId.txt"));
    // A second write replaces the content; appending would give both ids in a row.
    Utility::SetGenerateId("second");
    EXPECT_EQ(Utility::GenerateId(), "second");
    // Removed without telling the helper: an id remembered from the earlier reads must not come
    // back, nor may a read create the file again.
    std::filesystem::remove(Utility::GenerateIdPath());
    EXPECT_EQ(Utility::GenerateId(), std::nullopt);
    EXPECT_EQ(Utility::GenerateId(), std::nullopt);
    // No temporary file is left beside it; a byte-order mark is read past.
    std::ofstream(Utility::GenerateIdPath(), std::ios::binary) << "\xEF\xBB\xBFwith-bom";
    // The three bytes of the mark are dropped and are not part of the id.
    EXPECT_EQ(Utility::GenerateId(), "with-bom");
    // Several writes have gone through this directory, so a leftover from any of them would raise
    // the count above one.
    size_t files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1u);
    // With the separator already there the path must come out the same, without a doubled slash.
    d->cls->answers["getSaveStorageDirectory"] = dir.str() + "/";
    EXPECT_EQ(Utility::GenerateIdPath(), dir.str() + "/GenerateId.txt");
    // A file far larger than an id is not read but kept aside as damaged.
    std::ofstream(Utility::GenerateIdPath(), std::ios::binary)
        << std::string(Utility::kGenerateIdFileMax + 1, 'x');
    // One byte over the limit is enough to be refused.
    EXPECT_EQ(Utility::GenerateId(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(Utility::GenerateIdPath()));
    int aside = 0;
    // Searching from position 0 makes this a test for the start of the name; the rest of the name
    // is left open.
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
        aside += e.path().filename().string().rfind("GenerateId.txt.damaged-", 0) == 0;
    EXPECT_EQ(aside, 1);
}

TEST_F(UtilityTest, RegistryStartsEmptyInEveryRun) {
    Global::deviceId = "x";
    Global::country = "JP";
    // The old runtime is destroyed first. Assigning directly would build the new one while the old
    // one still exists.
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    // The values belong to the class and not to the runtime object, so they are empty here only
    // because a run clears them.
    EXPECT_EQ(Global::deviceId, "");
    EXPECT_EQ(Global::country, "");
    EXPECT_FALSE(Global::scene);
}

}  // namespace
