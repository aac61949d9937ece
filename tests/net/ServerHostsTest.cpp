// Where the server applications are: the settings file in the data directory and the
// environment, a host or a whole origin, and nothing built in.
#include <engine/Paths.h>

#include "NetTestSupport.h"

namespace nettest {
namespace {

class ServerHostsTest : public shelltest::ShellTest {
protected:
    void TearDown() override {
        // Environment variables outlive a test within the process, so they are removed and the
        // settings read again before the base is torn down.
        for (const char* v : {"DAIFUGO_SERVER", "DAIFUGO_MAIN_SERVER", "DAIFUGO_SECOND_SERVER",
                              "DAIFUGO_REWARD_SERVER"})
            ::unsetenv(v);
        net::ServerHosts::Reload();
        ShellTest::TearDown();
    }
    // Replaces the whole settings file, then reloads, since the roots asked for next must come
    // from the new text.
    void File(const std::string& text) {
        ASSERT_TRUE(engine::WriteFileAtomically(engine::DataDirectory() / "servers.txt", text));
        net::ServerHosts::Reload();
    }
};

TEST_F(ServerHostsTest, OriginsFromAHostOrAWholeOrigin) {
    // `scheme` and `port` are defaults for what the setting lacks: "example.com:9000" keeps 9000
    // over 8080, and a whole origin ignores both. An empty `origin` means the setting is refused,
    // as with a path, a user name or another scheme.
    struct Case {
        const char* setting;
        const char* scheme;
        const char* port;
        const char* origin;
    } cases[] = {
        {"example.com", "https", "", "https://example.com"},
        {"example.com", "http", "8080", "http://example.com:8080"},
        {"example.com:9000", "http", "8080", "http://example.com:9000"},
        {" http://127.0.0.1:5000/ ", "https", "", "http://127.0.0.1:5000"},
        {"https://[::1]:8443", "http", "8080", "https://[::1]:8443"},
        {"example.com/path", "https", "", ""},
        {"user@example.com", "https", "", ""},
        {"ftp://example.com", "https", "", ""},
        {"", "https", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(net::Origin(c.setting, c.scheme, c.port), c.origin) << c.setting;
}

TEST_F(ServerHostsTest, FileThenEnvironmentAndNothingBuiltIn) {
    // With neither file nor variable, a root is its bare path with no origin.
    net::ServerHosts::Reload();
    EXPECT_EQ(net::ServerHosts::MainRoot(), "/BrimwaterWeb/rest");
    EXPECT_EQ(net::ServerHosts::RewardRoot(), "/REZivera/rest/user");

    // The comment and the line without "=" are passed over, and spaces around "=" do not matter. A
    // server's own line wins over "all".
    File("# local\nall = games.example\nreward=rewards.example\nnonsense\n");
    EXPECT_EQ(net::ServerHosts::MainRoot(), "https://games.example/BrimwaterWeb/rest");
    EXPECT_EQ(net::ServerHosts::SecondRoot(), "https://games.example/BrimwaterCustomWeb/rest");
    // The reward server's bare host gets http and port 8080, where the other two get https and no
    // port.
    EXPECT_EQ(net::ServerHosts::RewardRoot(), "http://rewards.example:8080/REZivera/rest/user");

    ::setenv("DAIFUGO_MAIN_SERVER", "http://127.0.0.1:7000", 1);
    // The variable takes effect at the reload and overrides the file for the main server alone.
    net::ServerHosts::Reload();
    EXPECT_EQ(net::ServerHosts::MainRoot(), "http://127.0.0.1:7000/BrimwaterWeb/rest");
    EXPECT_EQ(net::ServerHosts::SecondRoot(), "https://games.example/BrimwaterCustomWeb/rest");
}

}  // namespace
}  // namespace nettest
