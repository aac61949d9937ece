#pragma once
// The more-apps icon: one of ten icon folders of the maker's image host ("Icon_1" to
// "Icon_10", each with "url.txt" and "icon.png"), drawn at random when the component wakes;
// the built-in icon is shown until both files have arrived, then the downloaded one. A tap
// opens the downloaded link, else the maker's web address.
#include <engine/Http.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <functional>
#include <memory>
#include <string>

#include "lib/Vell/DownloadedPictures.h"
#include "lib/Vell/Texture2D.h"

namespace Vellora::Components::More {

class IconManager : public engine::Component {
public:
    enum class Mode { Init = 0, Connect = 1, Success = 2, Failure = 3, Complete = 4 };
    static constexpr const char* Default = "https://example.com/";
    // Downloads longer than this fail.
    static constexpr size_t kMaxDownloadBytes = 512u << 10;
    // The folder base: the second server's host and "/Icon/Icon_".
    static std::string BaseAddress();

    std::string Url, Icon;
    // The icon's picture: `defaultSprite` until the download completes, then `downloadedSprite`,
    // the name the downloaded picture is drawn by (the decoded image is also kept in `icon`).
    // While the icon is hidden nothing is downloaded.
    engine::Ref<engine::UISprite> sprite;
    std::string defaultSprite = "icon_more", downloadedSprite = "icon_more_app";
    std::string url;
    // Kept for the scenes that set them; a tap falls back to Default, and the icon is a sprite
    // (the engine has no materials), so neither is read.
    std::string defaultUrl = Default;
    std::string material;
    Vell::TexturePtr icon;
    Mode mode = Mode::Init;
    bool isInit = false;

    IconManager();
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

    void InitUrl();
    void Init();
    void OnClick() { OpenMore(); }
    void OpenMore() { OpenMore(Default); }
    void OpenMore(const std::string& fallback);
    void OpenUrl(const std::string& address);
    // The downloads of the link text and the icon, side by side; a missing callback is left
    // out. The short forms take `Url` and `Icon` where no address is given.
    void GetMore(const std::string& urlAddress, std::function<void(const std::string&)> setUrl,
                 const std::string& iconAddress, std::function<void(Vell::TexturePtr)> setIcon);
    void GetMore() { GetMore(Url, nullptr, Icon, nullptr); }
    void GetMore(std::function<void(const std::string&)> setUrl,
                 std::function<void(Vell::TexturePtr)> setIcon) {
        GetMore(Url, std::move(setUrl), Icon, std::move(setIcon));
    }
    void GetMore(const std::string& urlAddress, const std::string& iconAddress) {
        GetMore(urlAddress, nullptr, iconAddress, nullptr);
    }
    // One download alone.
    void GetUrl(const std::string& urlAddress, std::function<void(const std::string&)> setUrl);
    void GetIcon(const std::string& iconAddress, std::function<void(Vell::TexturePtr)> setIcon);
    void SetSuccess();

private:
    struct Download {
        std::shared_ptr<engine::HttpRequest> request;
        std::function<void(const engine::HttpRequest&)> done;
    };
    void Start(const std::string& address, const char* missing,
               std::function<void(const engine::HttpRequest&)> done);
    void SetPicture(const std::string& name);
    void IconDecoded(Vell::TexturePtr texture, const std::string& iconAddress,
                     const std::function<void(Vell::TexturePtr)>& setIcon);
    std::vector<Download> downloads_;
    std::shared_ptr<const Vell::DownloadedPictures::Decoding> decoding_;  // the icon's picture
    std::function<void(Vell::TexturePtr)> decoded_;  // what takes it when decoded
};

}  // namespace Vellora::Components::More
