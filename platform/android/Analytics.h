#pragma once
// Analytics hits of the Measurement Protocol (version 1): screen views, events and
// transactions, each one HTTP GET of the configured collection address with the hit as its
// query; nothing is queued, batched or retried.
//
// The settings asset is the text resource "GoogleAnalyticsManager" (lines "android=<id>",
// "iOS=<id>", "collect=<address>"); without it, or without an address, nothing is sent. The
// GET goes through the runtime's HTTP client. The client id ("cid") is a random id made once per
// install and kept in the preferences, not a hardware identifier.
#include <engine/Http.h>
#include <engine/Object.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/Vell/RunStatic.h"

namespace VL::GoogleAnalytics {

class GoogleAnalyticsThread;

struct TrackingId {
    std::string android;
    std::string iOS;
    const std::string& GetTrackingId() const { return android; }
};

// An HTTP exchange under way: done once its request has finished (or when there is none).
struct HitExchange {
    std::shared_ptr<engine::HttpRequest> request;
    bool isDone() const { return !request || request->isDone(); }
};

class GoogleAnalyticsManager {
public:
    static constexpr const char* ResourceName = "GoogleAnalyticsManager";
    static constexpr const char* ClientIdKey = "VL.GoogleAnalytics.ClientId";

    TrackingId _trackingId;
    std::string collectUrl;  // the collection address ("https://host/collect")

    // The settings asset; none while the resource is missing (tried again on the next use).
    static const GoogleAnalyticsManager* Instance();
    static void LogScreen(const std::string& title);
    static void LogEvent(const std::string& eventName, const std::string& description);
    static void LogTransaction(const std::string& transactionId, const std::string& affiliation,
                               double revenue, double tax, double shipping,
                               const std::string& currency);

    // The host of the hits in flight, made on first use and kept for the run.
    static GoogleAnalyticsThread* Component();
    // Sends one hit; the host keeps its request until it is done.
    static void Run(const std::string& url);

    // The engine's URL escaping: letters, digits and ( ) * - . _ ~ stay, a space is "+",
    // every other byte "%" and two lower-case hex digits.
    static std::string Escape(const std::string& text);
    // The install's client id (made and stored on first use).
    static std::string ClientId();

private:
    static std::string Base(bool event, const GoogleAnalyticsManager& s);
    static std::string ScreenSize();
    static void Send(const GoogleAnalyticsManager& s, const std::string& query);
};

// Holds the requests of the hits in flight and lets each go once it is done (its answer, status
// and any error are ignored).
class GoogleAnalyticsThread : public engine::Component {
public:
    void Thread(const std::string& url);
    void Update() override;
    size_t inFlight() const { return requests_.size(); }

private:
    std::vector<std::shared_ptr<HitExchange>> requests_;
};

class GoogleAnalyticsScreen : public engine::Component {
public:
    std::string _title = "Title";
    bool _onEnable = true;
    void OnEnable() override {
        if (_onEnable) GoogleAnalyticsManager::LogScreen(_title);
    }
};

class GoogleAnalyticsEvent : public engine::Component {
public:
    std::string _eventName = "Click";
    std::string _description;
    bool _onEnable = false;
    GoogleAnalyticsEvent();
    void OnEnable() override {
        if (_onEnable) OnClick();
    }
    void OnClick() { GoogleAnalyticsManager::LogEvent(_eventName, _description); }
};

class GoogleAnalyticsTransaction : public engine::Component {
public:
    std::string _transactionId, _affiliation;
    double _revenue = 0, _tax = 0, _shipping = 0;
    std::string _currency = "JPY";
    bool _onEnable = false;
    void OnEnable() override {
        if (_onEnable)
            GoogleAnalyticsManager::LogTransaction(_transactionId, _affiliation, _revenue, _tax,
                                                   _shipping, _currency);
    }
};

}  // namespace VL::GoogleAnalytics

// The game's facade.
struct AnalyticsManager {
    static void SendScreenView(const std::string& page) {
        VL::GoogleAnalytics::GoogleAnalyticsManager::LogScreen(page);
    }
    // The label reaches no hit: an event carries its category and action only.
    static void SendEvent(const std::string& category, const std::string& action,
                          const std::string& label) {
        VL::GoogleAnalytics::GoogleAnalyticsManager::LogEvent(category, action);
    }
};

class GoogleAnalyticsUse : public engine::Component {
public:
    std::string screenName;
};

namespace Vell::Android::Analytics {

class AnalyticsButton : public engine::Component {
public:
    std::string category = "Title";
    std::string action = "Click";
    std::string label = "Title_Play";
    AnalyticsButton();
    void OnClick() { AnalyticsManager::SendEvent(category, action, label); }
};

class AnalyticsPageView : public engine::Component {
public:
    std::string page = "Title";
    void OnEnable() override { AnalyticsManager::SendScreenView(page); }
};

}  // namespace Vell::Android::Analytics
