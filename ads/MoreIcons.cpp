#include "ads/MoreIcons.h"

#include <engine/Random.h>

#include "ads/AdController.h"
#include "lib/Debug.h"
#include "net/Transport.h"

namespace Vellora::Components::More {

std::string IconManager::BaseAddress() {
    std::string root = net::ServerHosts::SecondRoot();
    const std::string tail = "/BrimwaterCustomWeb/rest";
    if (root.size() >= tail.size() &&
        root.compare(root.size() - tail.size(), tail.size(), tail) == 0)
        root.erase(root.size() - tail.size());
    return root + "/Icon/Icon_";
}

IconManager::IconManager() {
    Message("OnClick", &IconManager::OnClick);
}

void IconManager::Awake() {
    InitUrl();
}
void IconManager::OnEnable() {
    Init();
}
void IconManager::Start() {
    Init();
}

void IconManager::InitUrl() {
    const int n = engine::Random::Range(1, 11);
    Url = BaseAddress() + std::to_string(n) + "/url.txt";
    Icon = BaseAddress() + std::to_string(n) + "/icon.png";
}

void IconManager::SetPicture(const std::string& name) {
    if (engine::UISprite* s = sprite.get()) s->spriteName = name;
}

void IconManager::Init() {
    if (isInit) {
        GetMore(Url, nullptr, Icon, nullptr);
        mode = Mode::Connect;
    }
    SetPicture(defaultSprite);
}

void IconManager::Start(const std::string& address, const char* missing,
                        std::function<void(const engine::HttpRequest&)> done) {
    if (address.empty()) {
        mode = Mode::Failure;
        Debug::Log(missing);
        return;
    }
    engine::HttpOptions options;
    options.maxAnswerBytes = kMaxDownloadBytes;
    downloads_.push_back({engine::HttpClient::Current().Get(address, options), std::move(done)});
}

void IconManager::GetMore(const std::string& urlAddress,
                          std::function<void(const std::string&)> setUrl,
                          const std::string& iconAddress,
                          std::function<void(Vell::TexturePtr)> setIcon) {
    Start(urlAddress, "urlが設定されていません。", [this, setUrl](const engine::HttpRequest& r) {
        if (!r.error().empty()) {
            mode = Mode::Failure;
            Debug::Log("URLの取得に失敗しました。");
            return;
        }
        url = r.text();
        SetSuccess();
        if (setUrl) setUrl(r.text());
    });
    Start(iconAddress, "iconが設定されていません。", [this, setIcon](const engine::HttpRequest& r) {
        auto texture = std::make_shared<Vell::Texture2D>(2, 2);
        // An answer that is no image counts as a failed download.
        if (!r.error().empty() ||
            !texture->LoadImage(Vell::Bytes(r.text().begin(), r.text().end()))) {
            mode = Mode::Failure;
            Debug::Log("アイコンの取得に失敗しました。");
            return;
        }
        icon = texture;
        SetSuccess();
        if (setIcon) setIcon(texture);
    });
}

void IconManager::SetSuccess() {
    if (icon && !url.empty()) mode = Mode::Success;
}

void IconManager::Update() {
    for (size_t i = 0; i < downloads_.size();) {
        if (!downloads_[i].request || !downloads_[i].request->isDone()) {
            ++i;
            continue;
        }
        Download d = std::move(downloads_[i]);
        downloads_.erase(downloads_.begin() + static_cast<std::ptrdiff_t>(i));
        d.done(*d.request);
    }
    if (isInit && mode == Mode::Success) {
        SetPicture(downloadedSprite);
        mode = Mode::Complete;
    }
}

void IconManager::OpenMore(const std::string& fallback) {
    if (fallback.empty()) {
        Debug::Log("urlが設定されていません。");
        return;
    }
    // A downloaded link opens only with a web or store scheme.
    Vell::Android::Ad::OpenAdvertLink(!url.empty() && icon ? url : fallback);
}

void IconManager::OpenUrl(const std::string& address) {
    if (address.empty()) {
        Debug::Log("urlが設定されていません。");
        return;
    }
    Vell::Android::Ad::OpenAdvertLink(address);
}

}  // namespace Vellora::Components::More
