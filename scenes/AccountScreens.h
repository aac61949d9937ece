#pragma once
// The account screens of a screen's settings: the player-name dialog, the account transfer
// (its code entry, the issued codes and its error panel) and the support-mail form. Each is
// closed until a button opens it; each dialog lies over whatever is open beneath it and keeps
// the touches from reaching it.
#include <engine/Object.h>

class NameInputWindow;
class NameInputWindowOld;
class DeviceChangeCode;
class ContactManager;
class MessageWindow;

namespace scenes {

NameInputWindow* BuildNameInputWindow(engine::GameObject* root);
// The older name dialog, which opens by itself while no name was ever entered.
NameInputWindowOld* BuildNameInputWindowOld(engine::GameObject* root);
DeviceChangeCode* BuildDeviceChangeCode(engine::GameObject* root);
// The support-mail form's window; its panel holds the ContactManager, which fills the form in
// each time the panel opens.
MessageWindow* BuildContactForm(engine::GameObject* root);

}  // namespace scenes
