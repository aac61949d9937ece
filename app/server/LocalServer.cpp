#include "app/server/LocalServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <deque>

#include "app/server/Form.h"
#include "app/server/Store.h"

namespace localserver {

namespace {

bool Secret(const std::string& key) {
    return key == "change_code" || key == "invitation_code";
}

Date LocalToday() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A Host header as a browser or the game sends it: a name or address with an optional port.
bool WellFormedHost(const std::string& host) {
    if (host.empty() || host.size() > 255) return false;
    for (unsigned char ch : host)
        if (!std::isalnum(ch) && ch != '.' && ch != '-' && ch != ':' && ch != '[' && ch != ']')
            return false;
    return true;
}

// The wall clock in milliseconds: the lockouts' times are kept in the store, and mean the
// same after a restart or a reboot.
int64_t WallMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The connections' workers: one thread per connection being served, started when none is
// free, up to kMaxWorkers (then the connections wait their turn). Idle and slow peers each
// hold only their own worker, for at most the read time-out between two bytes, so they do not
// keep the game's requests waiting.
// One connection, read with a time-out for each wait and a deadline for the whole request,
// so that a peer sending a byte now and then cannot hold its worker (or a stop) for long.
class DeadlineStream : public httplib::Stream {
public:
    static constexpr int kWaitMs = 2000;                        // for each byte
    static constexpr std::chrono::seconds kRequestDeadline{5};  // for the whole request
    static constexpr size_t kHeadKept = 16 * 1024;              // of the request's head

    explicit DeadlineStream(int sock)
        : sock_(sock), deadline_(std::chrono::steady_clock::now() + kRequestDeadline) {
        timedOut_ = false;
        head_.clear();
    }

    // Whether a read of this thread's connection ran out of time (then a body is incomplete
    // because the peer was too slow, not because it ended early).
    static bool TimedOut() { return timedOut_; }
    // The request's head as it came, up to its empty line (the library's reading of the
    // headers trims their values; the checks of the head read them as sent).
    static std::string Head() {
        const size_t end = head_.find("\r\n\r\n");
        return end == std::string::npos ? head_ : head_.substr(0, end + 2);
    }

    bool is_readable() const override {
        if (reading_) return Wait(POLLIN, ReadWaitMs());
        return Wait(POLLIN, kWaitMs);
    }
    bool is_writable() const override { return Wait(POLLOUT, kWaitMs); }
    ssize_t read(char* ptr, size_t size) override {
        if (!is_readable()) {
            timedOut_ = true;
            return -1;
        }
        const ssize_t n = ::recv(sock_, ptr, size, 0);
        if (n > 0 && head_.size() < kHeadKept && head_.find("\r\n\r\n") == std::string::npos)
            head_.append(ptr, std::min(static_cast<size_t>(n), kHeadKept - head_.size()));
        return n;
    }
    ssize_t write(const char* ptr, size_t size) override {
        reading_ = false;  // the request was read: the answer may take its time
        if (!is_writable()) return -1;
        return ::send(sock_, ptr, size, MSG_NOSIGNAL);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        Address(::getpeername, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        Address(::getsockname, ip, port);
    }
    socket_t socket() const override { return sock_; }

private:
    int ReadWaitMs() const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline_ - std::chrono::steady_clock::now())
                              .count();
        return static_cast<int>(std::clamp<int64_t>(left, 0, kWaitMs));
    }
    bool Wait(short events, int ms) const {
        if (ms <= 0) return false;
        pollfd p{sock_, events, 0};
        int rc;
        while ((rc = ::poll(&p, 1, ms)) < 0 && errno == EINTR) {
        }
        return rc > 0 && (p.revents & (events | POLLHUP | POLLERR)) != 0;
    }
    template <class F>
    void Address(F name, std::string& ip, int& port) const {
        sockaddr_in addr{};
        socklen_t len = sizeof addr;
        char text[INET_ADDRSTRLEN] = "";
        if (name(sock_, reinterpret_cast<sockaddr*>(&addr), &len) == 0 &&
            inet_ntop(AF_INET, &addr.sin_addr, text, sizeof text)) {
            ip = text;
            port = ntohs(addr.sin_port);
        }
    }

    int sock_;
    std::chrono::steady_clock::time_point deadline_;
    bool reading_ = true;
    static thread_local bool timedOut_;
    static thread_local std::string head_;
};
thread_local bool DeadlineStream::timedOut_ = false;
thread_local std::string DeadlineStream::head_;

// The HTTP library's server with a longer queue of connections waiting to be accepted than
// the library's own (5), so that a burst of connections is not made to try again a second
// later, and one request per connection read through a DeadlineStream.
class HttpServer : public httplib::Server {
public:
    static constexpr int kBacklog = 1024;
    void WidenBacklog() { ::listen(svr_sock_, kBacklog); }

private:
    bool process_and_close_socket(socket_t sock) override {
        DeadlineStream stream(sock);
        bool closed = false;
        const bool ok = process_request(stream, true, closed, nullptr);
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return ok;
    }
};

class Workers : public httplib::TaskQueue {
public:
    static constexpr size_t kMaxWorkers = 512;
    ~Workers() override { shutdown(); }

    void enqueue(std::function<void()> fn) override {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(fn));
        if (jobs_.size() > idle_ && threads_.size() < kMaxWorkers)
            threads_.emplace_back([this] { Run(); });
        ready_.notify_one();
    }

    void shutdown() override {
        {
            std::lock_guard lock(mutex_);
            down_ = true;
        }
        ready_.notify_all();
        for (std::thread& t : threads_)
            if (t.joinable()) t.join();
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            ready_.wait(lock, [&] { return down_ || !jobs_.empty(); });
            --idle_;
            if (jobs_.empty()) return;
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    size_t idle_ = 0;
    bool down_ = false;
};

void Refuse(httplib::Response& res, int status) {
    res.status = status;
    res.set_content("{\"status\":false}", "application/json");
}

}  // namespace

std::string Recorded::Field(const std::string& key) const {
    for (const auto& [k, v] : fields)
        if (k == key) return v;
    return "<absent>";
}

bool Recorded::Has(const std::string& key) const {
    for (const auto& f : fields)
        if (f.first == key) return true;
    return false;
}

std::string Call::Field(const std::string& key) const {
    for (const auto& [k, v] : request.fields)
        if (k == key) return v;
    return {};
}

int Call::Int(const std::string& key, int fallback) const {
    std::string v = Field(key);
    if (v.empty()) return fallback;
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, 10);
    return end && *end == 0 ? static_cast<int>(n) : fallback;
}

struct LocalServer::Script {
    enum Kind { Answer, Delay, Hold, Drop, Truncate } kind;
    std::string pathEnd, text;
    int status = 200, ms = 0, times = 1;
};

// Prepares the tables and their first contents (Endpoints.cpp).
void PrepareStore(Store& store);
void StoreStatus(Store& store, Date today, const std::string& device, const Fields& fields,
                 bool restore);
// Brings the takeover lockouts to the clock's present and drops the ended ones (Endpoints.cpp).
void SettleGuesses(Store& store, int64_t nowMs);

struct LocalServer::Impl {
    static constexpr size_t kMaxBody = 1u << 20;  // the largest request body taken
    Options options;
    Store store;
    int port = 0;
    HttpServer http;
    std::thread thread;

    mutable std::mutex mutex;  // requests, scripts, held, today
    mutable std::condition_variable changed;
    std::deque<Recorded> requests;  // the latest kRecordKept
    size_t requestCount = 0;
    std::deque<Script> scripts;
    size_t held = 0;
    uint64_t releaseGeneration = 0;
    bool stopping = false;
    std::optional<Date> today;

    explicit Impl(Options o) : options(std::move(o)), store(options.database) {
        if (!options.clock) options.clock = WallMs;
    }

    std::optional<Script> TakeScript(const std::string& path) {
        std::lock_guard lock(mutex);
        for (auto it = scripts.begin(); it != scripts.end(); ++it) {
            if (!EndsWith(path, it->pathEnd)) continue;
            Script s = *it;
            if (--it->times <= 0) scripts.erase(it);
            return s;
        }
        return std::nullopt;
    }

    void Serve(const httplib::Request& req, httplib::Response& res, const std::string& body) {
        Recorded r;
        r.method = req.method;
        r.path = req.path;
        r.target = req.target;
        r.host = req.get_header_value("Host");
        r.address = req.remote_addr;
        // The answers name this server by the Host asked; one that is not a host name stands
        // for this server's own address.
        if (!WellFormedHost(r.host)) r.host = "127.0.0.1:" + std::to_string(port);
        if (req.method == "POST") {
            r.fields = ParseForm(body);
        } else if (size_t q = req.target.find('?'); q != std::string::npos) {
            r.fields = ParseForm(req.target.substr(q + 1));
        }
        {
            std::lock_guard lock(mutex);
            ++requestCount;
            if (options.record) {
                requests.push_back(r);
                if (requests.size() > kRecordKept) requests.pop_front();
            }
        }
        changed.notify_all();
        if (options.log) {
            std::string line = r.method + " " + r.path;
            for (const auto& [k, v] : r.fields) line += " " + k + "=" + (Secret(k) ? "***" : v);
            std::lock_guard lock(mutex);
            *options.log << line << std::endl;
        }

        std::optional<Script> script = TakeScript(r.path);
        if (script && script->kind == Script::Delay)
            std::this_thread::sleep_for(std::chrono::milliseconds(script->ms));
        if (script && script->kind == Script::Hold) {
            std::unique_lock lock(mutex);
            ++held;
            uint64_t generation = releaseGeneration;
            changed.notify_all();
            changed.wait(lock, [&] { return stopping || releaseGeneration != generation; });
            --held;
        }
        if (script && script->kind == Script::Answer) {
            res.status = script->status;
            res.set_content(script->text, "application/json");
            return;
        }
        if (script && (script->kind == Script::Drop || script->kind == Script::Truncate)) {
            auto text = std::make_shared<std::string>(
                script->kind == Script::Truncate ? script->text : std::string(64, ' '));
            bool cut = script->kind == Script::Truncate;
            res.set_content_provider(
                text->size(), "application/json",
                [text, cut](size_t offset, size_t, httplib::DataSink& sink) {
                    if (cut && offset == 0) sink.write(text->data(), text->size() / 2);
                    return false;  // the connection closes before the whole answer
                });
            return;
        }

        const auto& table = LocalServer::Endpoints();
        auto it = table.find(r.path);
        if (it == table.end()) {
            res.status = 404;
            res.set_content("{\"status\":false}", "application/json");
            return;
        }
        Date d;
        {
            std::lock_guard lock(mutex);
            d = today ? *today : LocalToday();
        }
        std::string answer;
        {
            std::lock_guard lock(store.mutex());
            Call call{r, store, d, options.clock()};
            answer = it->second(call);
        }
        const bool png = answer.rfind("\x89PNG", 0) == 0;
        res.set_content(answer, png ? "image/png" : "application/json");
    }
};

LocalServer::LocalServer() : LocalServer(Options{}) {}

LocalServer::LocalServer(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {
    // The tables and their first rows go in as one transaction: one write to disk, and a
    // stop part way leaves an empty store that the next start prepares again.
    if (impl_->store.ok())
        impl_->store.Transaction([this] {
            PrepareStore(impl_->store);
            SettleGuesses(impl_->store, impl_->options.clock());
            return true;
        });
    auto& http = impl_->http;
    // Enough workers for many requests held at once; one request per connection, so a stop
    // never waits for an idle keep-alive.
    http.new_task_queue = [] { return new Workers(); };
    // One request per connection (HttpServer), each read against its deadline.
    http.set_payload_max_length(Impl::kMaxBody);
    Impl* impl = impl_.get();
    // The request's head is judged before any of its body is read, whatever the method.
    http.set_pre_routing_handler([](const httplib::Request&, httplib::Response& res) {
        if (OneContentLength(DeadlineStream::Head()))
            return httplib::Server::HandlerResponse::Unhandled;
        Refuse(res, 400);
        return httplib::Server::HandlerResponse::Handled;
    });
    // A POST body is read here, not by the library, whose reading of form bodies stops at
    // 8 kB: a status upload may be larger. The payload limit above still bounds it.
    http.Post(R"(/.*)", [impl](const httplib::Request& req, httplib::Response& res,
                               const httplib::ContentReader& reader) {
        std::string body;
        bool tooLarge = false;
        const bool whole = reader([&](const char* data, size_t size) {
            if (body.size() + size > Impl::kMaxBody) {
                tooLarge = true;
                return false;
            }
            body.append(data, size);
            return true;
        });
        // A body that did not arrive whole reaches no endpoint: it is answered with its error
        // and changes nothing.
        if (!whole) {
            if (tooLarge || res.status == 413) return Refuse(res, 413);
            return Refuse(res, DeadlineStream::TimedOut() ? 408 : 400);
        }
        impl->Serve(req, res, body);
    });
    http.Get(R"(/.*)", [impl](const httplib::Request& req, httplib::Response& res) {
        impl->Serve(req, res, std::string());
    });
}

LocalServer::~LocalServer() {
    Stop();
}

bool LocalServer::ok() const {
    return impl_->store.ok();
}

int LocalServer::Start(int port) {
    if (port_ > 0) return port_;
    auto& http = impl_->http;
    int bound = port == 0 ? http.bind_to_any_port("127.0.0.1")
                          : (http.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) return -1;
    http.WidenBacklog();
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = false;
    }
    impl_->port = bound;
    impl_->thread = std::thread([this] { impl_->http.listen_after_bind(); });
    // A stop before the loop runs would be lost: wait until it does.
    while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    port_ = bound;
    return port_;
}

void LocalServer::Stop() {
    if (!impl_) return;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    impl_->http.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    port_ = -1;
}

std::string LocalServer::origin() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::vector<Recorded> LocalServer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return {impl_->requests.begin(), impl_->requests.end()};
}

std::vector<Recorded> LocalServer::RequestsTo(const std::string& pathEnd) const {
    std::vector<Recorded> out;
    for (auto& r : Requests())
        if (EndsWith(r.path, pathEnd)) out.push_back(r);
    return out;
}

size_t LocalServer::RequestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requestCount;
}

void LocalServer::ClearRequests() {
    std::lock_guard lock(impl_->mutex);
    impl_->requests.clear();
    impl_->requestCount = 0;
}

bool LocalServer::WaitForRequests(size_t n, int ms) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, std::chrono::milliseconds(ms),
                                   [&] { return impl_->requestCount >= n; });
}

void LocalServer::Answer(const std::string& pathEnd, std::string text, int status, int times) {
    std::lock_guard lock(impl_->mutex);
    impl_->scripts.push_back({Script::Answer, pathEnd, std::move(text), status, 0, times});
}
void LocalServer::Delay(const std::string& pathEnd, int ms, int times) {
    std::lock_guard lock(impl_->mutex);
    impl_->scripts.push_back({Script::Delay, pathEnd, {}, 200, ms, times});
}
void LocalServer::Hold(const std::string& pathEnd, int times) {
    std::lock_guard lock(impl_->mutex);
    impl_->scripts.push_back({Script::Hold, pathEnd, {}, 200, 0, times});
}
void LocalServer::Drop(const std::string& pathEnd, int times) {
    std::lock_guard lock(impl_->mutex);
    impl_->scripts.push_back({Script::Drop, pathEnd, {}, 200, 0, times});
}
void LocalServer::Truncate(const std::string& pathEnd, std::string text, int times) {
    std::lock_guard lock(impl_->mutex);
    impl_->scripts.push_back({Script::Truncate, pathEnd, std::move(text), 200, 0, times});
}
void LocalServer::ReleaseHeld() {
    {
        std::lock_guard lock(impl_->mutex);
        ++impl_->releaseGeneration;
    }
    impl_->changed.notify_all();
}
void LocalServer::ClearScripts() {
    std::lock_guard lock(impl_->mutex);
    impl_->scripts.clear();
}
size_t LocalServer::HeldCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->held;
}

void LocalServer::SetToday(Date d) {
    std::lock_guard lock(impl_->mutex);
    impl_->today = d;
}

void LocalServer::StoreStatus(const std::string& device, const Fields& fields, bool restore) {
    const Date today = Today();
    std::lock_guard lock(impl_->store.mutex());
    localserver::StoreStatus(impl_->store, today, device, fields, restore);
}

Date LocalServer::Today() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->today ? *impl_->today : LocalToday();
}

}  // namespace localserver
