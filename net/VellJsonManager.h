#pragma once
// The second request layer: requests to the second server application, the share reports and
// the advert table. It works as the main layer does (net/JsonManager.h) but for these: its
// manager lives as long as its scene object (Vell::Singleton), field values may be any value
// (numbers in decimal) and a pair without a value is left out, and the time limit is
// optional and unset unless a caller gives one, so its requests wait as long as the transfer
// does.
#include <optional>
#include <string>
#include <vector>

#include "lib/Vell/Singleton.h"
#include "net/JsonManager.h"

namespace Vell {

// A field key or value: a text, a number in decimal, a flag as "true"/"false", or absent.
struct FormValue {
    std::optional<std::string> text;
    FormValue(std::nullopt_t) {}
    FormValue(const char* t) : text(t ? std::optional<std::string>(t) : std::nullopt) {}
    FormValue(std::string t) : text(std::move(t)) {}
    FormValue(int n) : text(std::to_string(n)) {}
    FormValue(long n) : text(std::to_string(n)) {}
    FormValue(long long n) : text(std::to_string(n)) {}
    FormValue(double n);
    FormValue(bool b) : text(b ? "true" : "false") {}
    template <class T>
    FormValue(const std::optional<T>& v) {
        if (v) text = FormValue(*v).text;
    }
};

// Base answer record of the second server application.
struct CommonJsonObject {
    bool status = false;
    bool eof = false;
    template <class V>
    void Visit(V& v) {
        v("status", status);
        v("eof", eof);
    }
};

class JsonManager;

class JsonOperation : public Vellora::Components::Web::Json::JsonOperation {
public:
    using Base = Vellora::Components::Web::Json::JsonOperation;
    using Callback = std::function<void(JsonOperation&)>;

    // Seconds without an answer after which the request fails with TimeOut; none: the main
    // layer's time-out (Base::TimeLimit), so a server that never answers frees the request.
    std::optional<double> TimeLimit;
    engine::Ref<Vell::JsonManager> vellManager;

    Mode CurrentMode() const { return mode; }
    Status CurrentStatus() const { return status; }
    bool IsComplete() const { return isComplete; }
    bool IsJason() const { return IsJson(); }

    void AddSuccess(const std::vector<Callback>& list) { Base::AddSuccess(Wrap(list)); }
    void AddFailure(const std::vector<Callback>& list) { Base::AddFailure(Wrap(list)); }
    void AddFinally(const std::vector<Callback>& list) { Base::AddFinally(Wrap(list)); }

    static Base::Callback Wrap(Callback cb);
    static std::vector<Base::Callback> Wrap(const std::vector<Callback>& list);

protected:
    friend class JsonManager;
    engine::Component* Host() const override;
    std::optional<double> Limit() const override { return TimeLimit.value_or(Base::TimeLimit); }
    void LogParseFailure() const override;
    const char* CastFailure() const override { return "Jsonキャスト失敗 : "; }
    void ValuesToWebForm(const std::vector<FormValue>& parameter);
};

using Operation = std::shared_ptr<JsonOperation>;

class JsonManager : public Singleton<JsonManager> {
public:
    using Callback = JsonOperation::Callback;

    // A relative address is an endpoint of the second server application ("user/login").
    static Operation Create(const std::string& url, std::optional<double> timeLimit,
                            Callback success, Callback failure, Callback finally,
                            const std::vector<FormValue>& parameter);
    static Operation Create(const std::string& url, Callback success, Callback failure,
                            Callback finally, const std::vector<FormValue>& parameter);
    static Operation Create(const std::string& url, Callback success,
                            const std::vector<std::string>& parameter);
    static Operation Create(const std::string& url, const std::vector<std::string>& parameter);

    Operation Connect(const std::string& url, std::optional<double> timeLimit, Callback success,
                      Callback failure, Callback finally, const std::vector<FormValue>& parameter);
    Operation Connect(const std::string& url, Callback success, Callback failure, Callback finally,
                      const std::vector<FormValue>& parameter) {
        return Connect(url, std::nullopt, std::move(success), std::move(failure),
                       std::move(finally), parameter);
    }
    Operation Connect(const std::string& url, Callback success,
                      const std::vector<std::string>& parameter);
    Operation Connect(const std::string& url, const std::vector<std::string>& parameter);
};

}  // namespace Vell
