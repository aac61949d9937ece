#pragma once
// HTTP exchanges of the runtime: form-encoded POSTs and GETs on libcurl's multi interface,
// advanced once per frame in the runtime's network phase and never blocking a frame.
//
// A request is started by HttpClient::Post or Get and finishes in a later frame with either
// an answer text or an error text (transport errors, an HTTP status of 400 or more, an answer
// over the size cap, a time-out). Certificates of https addresses are verified; only http and
// https are spoken; redirects are not followed.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using HttpFields = std::vector<std::pair<std::string, std::string>>;

// RFC 3986 percent-encoding of UTF-8 bytes: letters, digits and "-._~" stay, everything else
// becomes %XX.
std::string PercentEncode(std::string_view text);
// "k1=v1&k2=v2" with every key and value percent-encoded, in the order given.
std::string FormEncode(const HttpFields& fields);

struct HttpOptions {
    double connectTimeout = 10;        // seconds to connect; 0: none
    double transferTimeout = 0;        // seconds from the start on the HTTP clock; 0: none
    size_t maxAnswerBytes = 2u << 20;  // a longer answer fails the request
};

class HttpClient;
struct HttpAccess;

class HttpRequest {
public:
    HttpRequest() = default;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest();

    bool isDone() const { return done_; }
    const std::string& text() const { return text_; }    // the answer; empty on an error
    const std::string& error() const { return error_; }  // empty unless it failed
    long statusCode() const { return status_; }
    const std::string& url() const { return url_; }

    // Stops a request in flight and frees its connection; it ends with the error "aborted".
    // Nothing for a finished request.
    void Abort();
    // Ends a request that no transfer serves (stand-ins and requests refused at once).
    void Finish(std::string text, std::string error);

private:
    friend class HttpClient;
    friend struct HttpAccess;
    void Release();

    bool done_ = false;
    std::string text_, error_, url_;
    long status_ = 0;
    HttpClient* client_ = nullptr;
    void* easy_ = nullptr;
    std::string body_;
    size_t cap_ = 0;
    double deadline_ = 0;
    bool overCap_ = false;
};

// One per runtime (Runtime::Service<HttpClient>()); it registers its poll as a network step.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client of the current runtime.
    static HttpClient& Current();

    std::shared_ptr<HttpRequest> Post(const std::string& url, const HttpFields& fields,
                                      const HttpOptions& options = {});
    std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpOptions& options = {});

    // Moves every transfer on without waiting and finishes those that are over. The runtime
    // calls it once per frame.
    void Poll();
    // Transfers started and not finished.
    size_t inFlight() const;

    // The monotonic clock of time-outs, in seconds. Tests replace it (nullptr restores the
    // steady clock); every new runtime restores it.
    static double Now();
    static void SetClock(std::function<double()> clock);

private:
    friend class HttpRequest;
    std::shared_ptr<HttpRequest> Begin(const std::string& url, const std::string* form,
                                       const HttpOptions& options);
    void Detach(HttpRequest* r);

    void* multi_ = nullptr;
    int stepToken_ = 0;
    std::vector<std::shared_ptr<HttpRequest>> active_;
};

}  // namespace engine
