// The permission step that may come before the start scene: asks for the permissions the
// build needs (none on the desktop) and loads "Start" once they are granted.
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
    GameObject::Create("PermissionController")->AddComponent<VL::PermissionControllerExtentions>();
}

}  // namespace

DAIFUGO_SCENE("Permission", BuildPermissionScene)
