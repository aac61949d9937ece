/*
 * Sends HTTP GET and POST requests without blocking, through one libcurl multi handle that a
 * network step drives each frame. Post and Get set up a request and add it to the multi handle;
 * Poll then moves the transfers on, collects finished ones and ends those that are late or
 * abandoned. A request ends in Finish, which frees its curl handle and stores either a text or an
 * error. The client shares ownership of requests in flight, so a caller must keep its own pointer
 * for as long as it wants the answer.
 */
#include <curl/curl.h>
#include <engine/Http.h>
#include <engine/RunStatic.h>
#include <engine/Runtime.h>

#include <algorithm>
#include <chrono>
#include <mutex>

namespace engine {

namespace {

std::function<double()>& ClockSource() {
    static RunStatic<std::function<double()>> c;
    return *c;
}

void GlobalInit() {
    static std::once_flag once;
    // libcurl's global setup has to precede its other use, and runs once however many clients are
    // made.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool SpokenScheme(const std::string& url) {
    // The comparison is case-sensitive and anchored at the start, so a scheme in capitals is
    // refused.
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

// ---- encoding ----

std::string PercentEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Works byte by byte: a space becomes %20, and a two-byte UTF-8 character becomes two escapes.
    // Unsigned, because a negative char would index outside hex.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string FormEncode(const HttpFields& fields) {
    std::string out;
    for (const auto& [k, v] : fields) {
        // Fields a=1 and b="x y" give a=1&b=x%20y.
        if (!out.empty()) out += '&';
        out += PercentEncode(k);
        out += '=';
        out += PercentEncode(v);
    }
    return out;
}

// ---- clock ----

double HttpClient::Now() {
    // A clock given to SetClock also drives the transfer deadlines. The steady clock used
    // otherwise does not jump when the system time is changed.
    if (auto& c = ClockSource()) return c();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void HttpClient::SetClock(std::function<double()> clock) {
    ClockSource() = std::move(clock);
}

// ---- request ----

HttpRequest::~HttpRequest() {
    Release();
}

void HttpRequest::Release() {
    if (!easy_) return;
    // A handle must leave the multi handle before it is cleaned up. client_ is null once the
    // client has been destroyed.
    if (client_ && client_->multi_) curl_multi_remove_handle(client_->multi_, easy_);
    curl_easy_cleanup(easy_);
    easy_ = nullptr;
}

void HttpRequest::Abort() {
    // A finished request keeps its answer.
    if (done_) return;
    Release();
    Finish({}, "aborted");
}

void HttpRequest::Finish(std::string text, std::string error) {
    // Does nothing if the handle is already gone, so Abort and Poll may release first.
    Release();
    done_ = true;
    text_ = std::move(text);
    error_ = std::move(error);
    body_.clear();
    body_.shrink_to_fit();
}

// ---- client ----

struct HttpAccess {
    static size_t Append(HttpRequest* r, const char* data, size_t n) {
        // Tested before appending, so body_ never grows past cap_: with a cap of 100 and 90 bytes
        // held, a chunk of 20 is refused whole.
        if (r->body_.size() + n > r->cap_) {
            r->overCap_ = true;
            return 0;  // ends the transfer with a write error
        }
        r->body_.append(data, n);
        return n;
    }
};

namespace {

size_t Collect(char* data, size_t size, size_t count, void* user) {
    return HttpAccess::Append(static_cast<HttpRequest*>(user), data, size * count);
}

}  // namespace

HttpClient::HttpClient() {
    GlobalInit();
    multi_ = curl_multi_init();
    // Without a runtime no step is added, and transfers advance only if something else calls Poll.
    if (Runtime* rt = Runtime::CurrentOrNull())
        stepToken_ = rt->AddFrameStep(FramePhase::Network, [this] { Poll(); });
}

HttpClient::~HttpClient() {
    if (Runtime* rt = Runtime::CurrentOrNull()) rt->RemoveFrameStep(stepToken_);
    // Abort needs both client_ and multi_ to take the handle out, so they are cleared afterwards.
    // A request still held by a caller outlives the client, and its null client_ keeps Release
    // away from the destroyed object.
    for (auto& r : active_) {
        r->Abort();
        r->client_ = nullptr;
    }
    active_.clear();
    if (multi_) curl_multi_cleanup(multi_);
    multi_ = nullptr;
}

HttpClient& HttpClient::Current() {
    return Runtime::Current().Service<HttpClient>();
}

std::shared_ptr<HttpRequest> HttpClient::Post(const std::string& url, const HttpFields& fields,
                                              const HttpOptions& options) {
    std::string form = FormEncode(fields);
    return Begin(url, &form, options);
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, const HttpOptions& options) {
    return Begin(url, nullptr, options);
}

std::shared_ptr<HttpRequest> HttpClient::Begin(const std::string& url, const std::string* form,
                                               const HttpOptions& options) {
    auto r = std::make_shared<HttpRequest>();
    r->url_ = url;
    // Early failures also return a request, already done and carrying an error, so callers never
    // receive null.
    if (!SpokenScheme(url) || !multi_) {
        r->Finish({}, "cannot reach " + url);
        return r;
    }
    CURL* e = curl_easy_init();
    if (!e) {
        r->Finish({}, "out of connections");
        return r;
    }
    r->easy_ = e;
    r->client_ = this;
    r->cap_ = options.maxAnswerBytes;
    // A deadline of 0 means none.
    r->deadline_ = options.transferTimeout > 0 ? Now() + options.transferTimeout : 0;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is handed to the caller: its status is below 400, so Poll finishes it as a
    // success with that status.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    // Passed in milliseconds to keep fractions: 1.5 seconds becomes 1500.
    if (options.connectTimeout > 0)
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(options.connectTimeout * 1000));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Collect);
    // These raw pointers stay valid because active_ holds the request while the transfer runs, and
    // the handle is freed no later than the request.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, r.get());
    curl_easy_setopt(e, CURLOPT_PRIVATE, r.get());
    if (form) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The size has to be set before the copy, which takes that many bytes. Copying is needed
        // because the form belongs to Post and is gone before the transfer runs.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(form->size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, form->c_str());
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
        r->Finish({}, "out of connections");
        return r;
    }
    active_.push_back(r);
    return r;
}

size_t HttpClient::inFlight() const {
    size_t n = 0;
    // An aborted request stays in active_ until the next Poll, so it is left out of the count.
    for (const auto& r : active_) n += r->done_ ? 0 : 1;
    return n;
}

void HttpClient::Poll() {
    if (active_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        HttpRequest* r = nullptr;
        curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&r));
        if (!r) continue;
        long status = 0;
        curl_easy_getinfo(m->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        r->status_ = status;
        // Read before Finish, which frees the easy handle and with it ends the validity of m.
        CURLcode code = m->data.result;
        std::string body = std::move(r->body_);
        // Comes before the curl code, since a refused chunk also ends as a write error and would
        // hide the real reason.
        if (r->overCap_) {
            r->Finish({}, "answer larger than " + std::to_string(r->cap_) + " bytes");
        } else if (code != CURLE_OK) {
            r->Finish({}, curl_easy_strerror(code));
        } else if (status >= 400) {
            r->Finish({}, "HTTP " + std::to_string(status));
        } else {
            r->Finish(std::move(body), {});
        }
    }
    const double now = Now();
    for (auto& r : active_) {
        if (r->done_) continue;
        // Runs after finished transfers are collected, so an answer that arrives in the same frame
        // as its deadline still counts.
        if (r->deadline_ > 0 && now >= r->deadline_) {
            r->Release();
            r->Finish({}, "timed out");
        } else if (r.use_count() == 1) {
            r->Abort();  // nobody waits for it any more
        }
    }
    // Erased after the loop, as erasing inside it would invalidate its iterators.
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [](const std::shared_ptr<HttpRequest>& r) { return r->done_; }),
                  active_.end());
}

}  // namespace engine
