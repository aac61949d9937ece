// The runtime's HTTP client: form encoding, refused addresses, the transfer time-out on the
// injected clock and requests nobody waits for. The exchanges with a real peer are tested
// with the local server in the request layers' tests.
#include <engine/Http.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/TestSupport.h"

namespace {

TEST(HttpEncoding, EveryKeyAndValueIsPercentEncoded) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"abcXYZ019-._~", "abcXYZ019-._~"},
        {"a b&c=d+e%f", "a%20b%26c%3Dd%2Be%25f"},
        {"太郎", "%E5%A4%AA%E9%83%8E"},
        {std::string("\0/?#", 4), "%00%2F%3F%23"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::PercentEncode(c.in), c.out) << c.in;
    EXPECT_EQ(engine::FormEncode({{"user name", "A&B"}, {"device_id", ""}, {"=", "="}}),
              "user%20name=A%26B&device_id=&%3D=%3D");
}

// A TCP port on 127.0.0.1 that accepts connections (the kernel completes them) and never
// answers.
class SilentPort {
public:
    SilentPort() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd_, 16);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~SilentPort() { close(fd_); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/x"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

class HttpTest : public testsupport::RuntimeTest {
protected:
    double clock = 50;
    void SetUp() override {
        engine::HttpClient::SetClock([this] { return clock; });
    }
    engine::HttpClient& Client() { return engine::HttpClient::Current(); }
};

TEST_F(HttpTest, AddressesItDoesNotSpeakFailAtOnce) {
    for (const char* url :
         {"", "/BrimwaterWeb/rest/user/x", "ftp://example.com/x", "file:///etc/passwd"}) {
        auto r = Client().Get(url);
        EXPECT_TRUE(r->isDone()) << url;
        EXPECT_FALSE(r->error().empty()) << url;
        EXPECT_TRUE(r->text().empty());
    }
    EXPECT_EQ(Client().inFlight(), 0u);
}

TEST_F(HttpTest, TransferTimeOutIsMeasuredOnTheInjectedClock) {
    SilentPort port;
    engine::HttpOptions o;
    o.transferTimeout = 20;
    auto r = Client().Post(port.url(), {{"k", "v"}}, o);
    Frames(3);
    EXPECT_FALSE(r->isDone());
    EXPECT_EQ(Client().inFlight(), 1u);
    clock += 19.9;
    Frames(1);
    EXPECT_FALSE(r->isDone());
    clock += 0.1;
    Frames(1);  // the runtime polls the client in its network phase
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->error(), "timed out");
    EXPECT_EQ(Client().inFlight(), 0u);
}

TEST_F(HttpTest, AbortedAndForsakenRequestsFreeTheirTransfer) {
    SilentPort port;
    auto kept = Client().Get(port.url());
    auto dropped = Client().Get(port.url());
    Frames(2);
    EXPECT_EQ(Client().inFlight(), 2u);
    kept->Abort();
    EXPECT_TRUE(kept->isDone());
    EXPECT_EQ(kept->error(), "aborted");
    dropped.reset();  // nobody waits for it any more
    Frames(1);
    EXPECT_EQ(Client().inFlight(), 0u);
}

TEST_F(HttpTest, ANewRuntimeRestoresTheSteadyClock) {
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    EXPECT_NE(engine::HttpClient::Now(), clock);
}

}  // namespace
