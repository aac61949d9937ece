/*
 * Turns screen views, events and transactions into query strings and starts a GET for each when an
 * address is set. A log call loads the settings, builds the unchanging front part of its query on
 * first use, appends the screen size and its own fields, and passes the result through Send and
 * Run to the host component, which holds the request until Update finds it done. Each prefix is
 * kept for the run, so a later language change does not reach it.
 */
#include "platform/android/Analytics.h"

#include <engine/Input.h>
#include <engine/Prefs.h>
#include <engine/Resources.h>
#include <engine/Runtime.h>
#include <engine/SystemInfo.h>

#include <charconv>
#include <random>
#include <sstream>

namespace VL::GoogleAnalytics {

namespace {

// to_chars writes the shortest text that reads back as the same double, with a point whatever the
// locale: 12.5 gives "12.5".
std::string Number(double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

// The settings asset, the three hit prefixes and the routine host, for the whole run.
Vell::RunStatic<std::optional<GoogleAnalyticsManager>> instance;
Vell::RunStatic<std::optional<std::string>> screenUrl, eventUrl, transactionUrl;
Vell::RunStatic<engine::Ref<GoogleAnalyticsThread>> component;

}  // namespace

const GoogleAnalyticsManager* GoogleAnalyticsManager::Instance() {
    if (*instance) return &**instance;
    auto res = engine::Resources::Load(ResourceName);
    if (!res || res->kind() != engine::Resource::Kind::Text) return nullptr;
    GoogleAnalyticsManager m;
    std::istringstream in(res->text());
    std::string line;
    while (std::getline(in, line)) {
        // getline cuts at the line feed only; a carriage return left from a CRLF file would end up
        // inside the id or address.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The first "=" splits the line, so a value may hold more of them: "collect=a=b" gives
        // "a=b". Nothing is trimmed, and a repeated key keeps its last value.
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "android") m._trackingId.android = value;
        if (key == "iOS") m._trackingId.iOS = value;
        if (key == "collect") m.collectUrl = value;
    }
    *instance = m;
    return &**instance;
}

std::string GoogleAnalyticsManager::Escape(const std::string& text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char ch : text) {
        // The ASCII test keeps the locale from passing high bytes as letters: "é" in UTF-8 is c3
        // a9 and becomes "%c3%a9".
        if ((ch < 0x80 && std::isalnum(ch)) || ch == '(' || ch == ')' || ch == '*' || ch == '-' ||
            ch == '.' || ch == '_' || ch == '~') {
            out += static_cast<char>(ch);
        } else if (ch == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[ch >> 4];
            out += hex[ch & 15];
        }
    }
    return out;
}

std::string GoogleAnalyticsManager::ClientId() {
    std::string id = engine::Prefs::GetString(ClientIdKey);
    if (!id.empty()) return id;
    // A random (version 4) UUID.
    std::random_device rd;
    std::mt19937_64 gen((static_cast<uint64_t>(rd()) << 32) ^ rd());
    unsigned char b[16];
    for (auto& x : b) x = static_cast<unsigned char>(gen());
    // The version goes in the high four bits of byte 6 (a7 becomes 47), the variant in the top two
    // bits of byte 8 (ff becomes bf).
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
    static const char* hex = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        id += hex[b[i] >> 4];
        id += hex[b[i] & 15];
    }
    engine::Prefs::SetString(ClientIdKey, id);
    engine::Prefs::Save();
    return id;
}

// Read anew for each hit, so a changed size shows in the next one; 1080 by 1920 gives
// "&sr=1080x1920".
std::string GoogleAnalyticsManager::ScreenSize() {
    return "&sr=" + std::to_string(engine::Screen::width()) + "x" +
           std::to_string(engine::Screen::height());
}

std::string GoogleAnalyticsManager::Base(bool event, const GoogleAnalyticsManager& s) {
    return "v=1&ul=" + Escape(engine::SystemInfo::systemLanguage()) +
           (event ? "&t=event&an=" : "&t=appview&an=") + Escape(engine::SystemInfo::productName()) +
           "&a=448166238&tid=" + s._trackingId.android +
           "&aid=" + engine::SystemInfo::identifier() + "&cid=" + Escape(ClientId()) +
           "&_u=.sB&av=" + engine::SystemInfo::version() + "&_v=ma1b3&qt=2500&z=185";
}

void GoogleAnalyticsManager::Send(const GoogleAnalyticsManager& s, const std::string& query) {
    // Checked only after the caller has built its prefix, so a client id is made and stored even
    // with no address set.
    if (s.collectUrl.empty()) return;
    Run(s.collectUrl + "?" + query);
}

void GoogleAnalyticsManager::LogScreen(const std::string& title) {
    const GoogleAnalyticsManager* s = Instance();
    if (!s) return;
    if (!*screenUrl) *screenUrl = Base(false, *s);
    Send(*s, **screenUrl + ScreenSize() + "&cd=" + Escape(title));
}

void GoogleAnalyticsManager::LogEvent(const std::string& eventName,
                                      const std::string& description) {
    const GoogleAnalyticsManager* s = Instance();
    if (!s) return;
    if (!*eventUrl) *eventUrl = Base(true, *s);
    Send(*s, **eventUrl + ScreenSize() + "&ec=" + Escape(eventName) + "&ea=" + Escape(description));
}

void GoogleAnalyticsManager::LogTransaction(const std::string& transactionId,
                                            const std::string& affiliation, double revenue,
                                            double tax, double shipping,
                                            const std::string& currency) {
    const GoogleAnalyticsManager* s = Instance();
    if (!s) return;
    // Built here rather than by Base, since a transaction has its own hit type and leaves out
    // several of Base's fields.
    if (!*transactionUrl)
        *transactionUrl = "v=1&ul=" + Escape(engine::SystemInfo::systemLanguage()) +
                          "&an=" + Escape(engine::SystemInfo::productName()) +
                          "&a=448166238&tid=" + s->_trackingId.android +
                          "&aid=" + engine::SystemInfo::identifier() +
                          "&cid=" + Escape(ClientId()) + "&av=" + engine::SystemInfo::version() +
                          "&t=transaction";
    Send(*s, **transactionUrl + ScreenSize() + "&ti=" + transactionId + "&ta=" + affiliation +
                 "&tr=" + Number(revenue) + "&tt=" + Number(tax) + "&ts=" + Number(shipping) +
                 "&cu=" + currency);
}

GoogleAnalyticsThread* GoogleAnalyticsManager::Component() {
    if (GoogleAnalyticsThread* c = component->get()) return c;
    engine::GameObject* go = engine::GameObject::Create("GoogleAnalyticsManagerThread");
    // The requests live in this component, so its object must outlast a scene change or hits in
    // flight would lose their holder.
    engine::DontDestroyOnLoad(go);
    *component = go->AddComponent<GoogleAnalyticsThread>();
    return component->get();
}

void GoogleAnalyticsManager::Run(const std::string& url) {
    Component()->Thread(url);
}

void GoogleAnalyticsThread::Thread(const std::string& url) {
    auto www = std::make_shared<HitExchange>(HitExchange{engine::HttpClient::Current().Get(url)});
    // A request that is missing or already finished needs no holder, so only a running one waits
    // for Update.
    if (!www->isDone()) requests_.push_back(std::move(www));
}

void GoogleAnalyticsThread::Update() {
    std::erase_if(requests_, [](const std::shared_ptr<HitExchange>& r) { return r->isDone(); });
}

GoogleAnalyticsEvent::GoogleAnalyticsEvent() {
    Message("OnClick", &GoogleAnalyticsEvent::OnClick);
}

}  // namespace VL::GoogleAnalytics

namespace Vell::Android::Analytics {

AnalyticsButton::AnalyticsButton() {
    Message("OnClick", &AnalyticsButton::OnClick);
}

}  // namespace Vell::Android::Analytics
