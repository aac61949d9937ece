/*
 * Applies touch drags to the map camera, chooses page and decoration sprites, and answers the back
 * key. A drag that lands on an icon reaches DragForward, which passes it to its camera, so one
 * clamp in ScrollBy bounds both routes.
 */
#include "stagemap/MapParts.h"

#include <engine/Input.h>
#include <engine/Runtime.h>

#include <algorithm>

#include "stageworld/WorldManager.h"

MapDragCamera::MapDragCamera() {
    Message("OnDrag", &MapDragCamera::OnDrag);
}

void MapDragCamera::OnDrag(const engine::Value& delta) {
    // The sign is turned: a drag of +10 at dragScale 1 lowers the camera's local y by 10.
    ScrollBy(-delta.AsVector().y * dragScale);
}

void MapDragCamera::ScrollBy(float dy) {
    engine::Vector3 p = transform()->localPosition();
    // std::clamp needs its upper bound at or above its lower one; with maxY below minY the camera
    // is held at minY.
    p.y = std::clamp(p.y + dy, minY, std::max(minY, maxY));
    transform()->SetLocalPosition(p);
}

DragForward::DragForward() {
    Message("OnDrag", &DragForward::OnDrag);
}

void DragForward::OnDrag(const engine::Value& delta) {
    if (MapDragCamera* c = draggableCamera.get()) c->OnDrag(delta);
}

void StageSelectMapBg::SetSprite() {
    if (mapAtlasList.empty() || !sprite) return;
    // Pages 0 to 8 use the first atlas and later ones the second; page 9 takes image 9 % 4 + 1 =
    // 2.
    const size_t atlas = bgNo < SpriteChangeNum ? 0 : 1;
    if (atlas < mapAtlasList.size()) sprite->atlas = mapAtlasList[atlas];
    sprite->spriteName = bgName + std::to_string(bgNo % 4 + 1);
}

void StageSelectObjects::Start() {
    const char* a = "object_1_3";
    const char* b = "object_2_3";
    if (WorldManager::worldMode == WorldManager::Mode::Normal) {
        a = "object_1";
        b = "object_2";
    } else if (WorldManager::worldMode == WorldManager::Mode::Difficult) {
        a = "object_1_2";
        b = "object_2_2";
    }
    if (cloud1) cloud1->spriteName = a;
    if (cloud2) cloud2->spriteName = b;
}

void BackKey::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // One press closes one window; the return keeps it from also reaching the button.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        MessageWindow* w = it->get();
        if (w && w->openFlag()) {
            w->Close();
            return;
        }
    }
    if (engine::GameObject* b = backButton.get())
        if (b->activeInHierarchy()) b->SendMessage("OnClick");
}
