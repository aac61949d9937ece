#pragma once
// The offer-video network (a phone class, "com.vellora.video.OfferVideo"): started once per
// run with the player's server user id; its events reach the video button's handlers through
// a receiver object that lives for the whole run. Nothing asks the network for offers, so its
// offer events come only when the network sends them by itself.
#include <memory>
#include <string>

#include "lib/Vell/JavaBridge.h"
#include "lib/Vell/RunStatic.h"

class OfferVideoManager {
public:
    static constexpr const char* SdkClass = "com.vellora.video.OfferVideo";
    // The scene object the network's events are sent to.
    static constexpr const char* ReceiverName = "OfferVideoManager";
    // The network's application id (configuration).
    static constexpr const char* appId = "48213";
    // The network's security token: $DAIFUGO_OFFER_VIDEO_TOKEN, else the built-in default.
    static std::string securityToken();

    static int& initialiseCount() { return *initialiseCount_; }
    // The network's plugin object, taken at the first initialisation (none without the class).
    static Vell::JavaObject* plugin() { return plugin_->get(); }

    // Starts the network once per run and hooks its events.
    static void Initialise();
    // Asks the network to play its offer video.
    static void StartOfferVideo();
    static void OnNativeExceptionReceivedFromSDK(const std::string&) {}

private:
    static inline Vell::RunStatic<int> initialiseCount_;
    static inline Vell::RunStatic<std::shared_ptr<Vell::JavaObject>> plugin_;
};
