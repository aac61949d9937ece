// The permission step, the program's first scene: asks the phone for the permissions the game
// needs (its storage directory and the device's identity) and loads "Start" once they are
// granted. A refusal asks again after the explanation dialog.
#include <engine/Camera.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include "platform/android/RuntimePermissions.h"
#include "scenes/Registry.h"

namespace {

void BuildPermissionScene(engine::Scene&) {
    using engine::GameObject;
    GameObject* root = GameObject::Create("Permission");
    root->AddComponent<engine::UIRoot>();
    GameObject::Create("Camera", root->transform())->AddComponent<engine::Camera>();
    auto* controller = GameObject::Create("PermissionController")
                           ->AddComponent<VL::PermissionControllerExtentions>();
    controller->_permissions = {VL::Permission::WRITE_EXTERNAL_STORAGE,
                                VL::Permission::READ_PHONE_STATE};
}

}  // namespace

DAIFUGO_SCENE("Permission", BuildPermissionScene)
