/*
 * Starts the offer-video plugin once per run and carries its events back into the game. Initialise
 * sets up a receiver object that outlives scene changes, then starts the plugin with the user id,
 * the token and that object's name; the receiver's named messages go on to the static handlers of
 * OfferVideoManager and VideoAdsButton. StartOfferVideo does nothing while there is no plugin
 * object.
 */
#include "ads/OfferVideo.h"

#include <engine/Object.h>
#include <engine/Runtime.h>

#include <cstdlib>

#include "ads/VideoAds.h"
#include "data/SaveData.h"
#include "lib/Debug.h"

namespace {

constexpr const char* kDefaultToken = "5f1c0e7a9b2d4c68a3e0b7d1f4926c8e";

// The receiver of the network's events; it hands each one to the handler hooked to it.
class OfferVideoEvents : public engine::Component {
public:
    OfferVideoEvents() {
        Message("OnNativeExceptionReceivedFromSDK", &OfferVideoEvents::NativeException);
        Message("OnOfferVideoResponseReceived", &OfferVideoEvents::Response);
        Message("OnOfferVideoErrorReceived", &OfferVideoEvents::Error);
        Message("OnOfferVideoResultReceived", &OfferVideoEvents::Result);
    }

private:
    void NativeException(const std::string& m) {
        OfferVideoManager::OnNativeExceptionReceivedFromSDK(m);
    }
    // Offers count as available for the exact text "true"; other text closes the load window and
    // starts no video.
    void Response(const std::string& available) {
        VideoAdsButton::OnOfferVideoResponseReceived(available == "true");
    }
    void Error(const std::string& e) { VideoAdsButton::OnOfferVideoErrorReceived(e); }
    void Result(const std::string& m) { VideoAdsButton::OnOfferVideoResultReceived(m); }
};

}  // namespace

std::string OfferVideoManager::securityToken() {
    const char* t = std::getenv("DAIFUGO_OFFER_VIDEO_TOKEN");
    return t && *t ? t : kDefaultToken;
}

void OfferVideoManager::Initialise() {
    if (initialiseCount() != 0) return;
    const SaveData* save = SaveData::instance.get();
    const std::string userId = std::to_string(save ? save->data.user_id : 0);
    engine::GameObject* receiver = engine::GameObject::Find(ReceiverName);
    if (!receiver) {
        receiver = engine::GameObject::Create(ReceiverName);
        receiver->AddComponent<OfferVideoEvents>();
        engine::DontDestroyOnLoad(receiver);
    }
    *plugin_ = Vell::JavaBridge::Current().NewObject(SdkClass);
    if (Vell::JavaObject* p = plugin()) {
        p->Call("start", {std::string(appId), userId, securityToken(), std::string(ReceiverName)});
    } else {
        Debug::Log("オファー動画のプラグインが見つかりませんでした。");
    }
    // Counted even when the plugin was not found, so later calls in the run return at once instead
    // of trying again.
    initialiseCount() += 1;
}

void OfferVideoManager::StartOfferVideo() {
    if (Vell::JavaObject* p = plugin()) p->Call("startOfferVideo", {});
}
