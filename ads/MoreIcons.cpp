/*
 * Shows a promotion icon whose link and picture are downloaded, and opens the link on request.
 * Awake picks the addresses, Init starts the fetch and shows the default picture, and Update hands
 * finished answers to their callbacks. The link and the decoded picture arrive independently; once
 * both are there the mode becomes Success, and Update then swaps the sprite and sets Complete.
 * OnDisable drops whatever is still under way.
 */
#include "ads/MoreIcons.h"

#include <engine/Random.h>

#include "ads/AdController.h"
#include "lib/Debug.h"
#include "lib/Vell/DownloadedPictures.h"
#include "net/Transport.h"

namespace Vellora::Components::More {

// Icons lie beside the web application, not below its rest path, so that ending is cut off: a root
// of R/BrimwaterCustomWeb/rest gives R/Icon/Icon_. A root without the ending is used whole.
std::string IconManager::BaseAddress() {
    std::string root = net::ServerHosts::SecondRoot();
    const std::string tail = "/BrimwaterCustomWeb/rest";
    // The length is tested first because the subtraction is unsigned and would wrap around for a
    // root shorter than the ending.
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
void IconManager::OnDisable() {
    // A hidden icon fetches nothing: the downloads in flight stop and free their connections.
    for (Download& d : downloads_)
        if (d.request) d.request->Abort();
    // Removing the entries also drops their callbacks, so an aborted request cannot set the mode
    // to Failure from Update.
    downloads_.clear();
    decoding_.reset();
    decoded_ = nullptr;
    // Only an unfinished fetch goes back to Init; Success, Failure and Complete are kept while the
    // icon is hidden.
    if (mode == Mode::Connect) mode = Mode::Init;
}

void IconManager::InitUrl() {
    // One number serves both addresses, so the link and the picture belong to the same promotion.
    const int n = engine::Random::Range(1, 11);
    Url = BaseAddress() + std::to_string(n) + "/url.txt";
    Icon = BaseAddress() + std::to_string(n) + "/icon.png";
}

void IconManager::SetPicture(const std::string& name) {
    if (engine::UISprite* s = sprite.get()) s->spriteName = name;
}

void IconManager::Init() {
    if (isInit) {
        GetMore();
        mode = Mode::Connect;
    }
    SetPicture(defaultSprite);
}

// Queues a download; done runs later, from Update, and must check the request's error itself. An
// empty address sends nothing, logs the text in missing and sets Failure.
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
    GetUrl(urlAddress, std::move(setUrl));
    GetIcon(iconAddress, std::move(setIcon));
}

void IconManager::GetUrl(const std::string& urlAddress,
                         std::function<void(const std::string&)> setUrl) {
    Start(urlAddress, "urlが設定されていません。", [this, setUrl](const engine::HttpRequest& r) {
        if (!r.error().empty()) {
            mode = Mode::Failure;
            Debug::Log("URLの取得に失敗しました。");
            return;
        }
        // Stored before SetSuccess, which looks at this field to see whether the link has come.
        url = r.text();
        SetSuccess();
        if (setUrl) setUrl(r.text());
    });
}

void IconManager::GetIcon(const std::string& iconAddress,
                          std::function<void(Vell::TexturePtr)> setIcon) {
    Start(iconAddress, "iconが設定されていません。",
          [this, setIcon, iconAddress](const engine::HttpRequest& r) {
              // A failed download passes a null picture on, so it ends in the same Failure branch
              // as an answer that is no image.
              if (!r.error().empty()) return IconDecoded(nullptr, iconAddress, setIcon);
              // Decoded away from the frame; Update takes the picture when it is ready.
              decoding_ = Vell::DownloadedPictures::DecodeInBackground(r.text());
              // Kept until Update finds the decoding done; the address is captured because the
              // picture is registered under it.
              decoded_ = [this, setIcon, iconAddress](Vell::TexturePtr texture) {
                  IconDecoded(std::move(texture), iconAddress, setIcon);
              };
          });
}

void IconManager::IconDecoded(Vell::TexturePtr texture, const std::string& iconAddress,
                              const std::function<void(Vell::TexturePtr)>& setIcon) {
    // An answer that is no image counts as a failed download.
    if (!texture) {
        mode = Mode::Failure;
        Debug::Log("アイコンの取得に失敗しました。");
        return;
    }
    icon = texture;
    // The renderer draws the picture by this name.
    Vell::DownloadedPictures::Put(iconAddress, texture);
    // Must be set before SetSuccess, since Update draws by this name once the mode is Success.
    downloadedSprite = Vell::DownloadedPictures::NameOf(iconAddress);
    SetSuccess();
    if (setIcon) setIcon(texture);
}

// Called after each half arrives, in either order: the first call finds the other half missing and
// leaves the mode alone, the second sets Success. An empty link answer counts as missing.
void IconManager::SetSuccess() {
    if (icon && !url.empty()) mode = Mode::Success;
}

void IconManager::Update() {
    for (size_t i = 0; i < downloads_.size();) {
        if (!downloads_[i].request || !downloads_[i].request->isDone()) {
            ++i;
            continue;
        }
        // Moved out and erased before its callback runs, because a callback that starts another
        // download would grow the list and invalidate references into it. The index stays, as the
        // next entry has slid into this place.
        Download d = std::move(downloads_[i]);
        downloads_.erase(downloads_.begin() + static_cast<std::ptrdiff_t>(i));
        d.done(*d.request);
    }
    if (decoding_ && decoding_->done()) {
        // Callback and picture are taken out and the decoding cleared before the call, so a decode
        // started from inside the callback is not wiped afterwards.
        auto decoded = std::move(decoded_);
        Vell::TexturePtr texture = decoding_->picture();
        decoding_.reset();
        decoded(std::move(texture));
    }
    // Comes after the two steps above, so a picture finished in this frame is also shown in it;
    // Complete keeps the sprite from being set again every frame.
    if (isInit && mode == Mode::Success) {
        SetPicture(downloadedSprite);
        mode = Mode::Complete;
    }
}

// The downloaded link is used only when its picture has arrived too; with a link but a failed
// picture, the fallback opens.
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
