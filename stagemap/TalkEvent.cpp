/*
 * Plays a stage's dialogue as a growing column of bubbles, then runs the queued finish actions.
 * Open picks the dialogue by stage and clear flag, Next adds a bubble per line until the talks run
 * out, and LateUpdate scrolls the column. Without a match Open goes straight to Finish, so actions
 * must be queued before it is called.
 */
#include "stagemap/TalkEvent.h"

#include <engine/Tween.h>

#include "stageworld/WorldManager.h"

using engine::GameObject;
using engine::Vector3;

// Indexed by the face number in the event data, so the order must not change. Number 0 also shifts
// the bubble in CreateIndex.
const std::array<const char*, 8> TalkEvent::faceSpriteNames = {
    "chara_user", "chara_normal_1", "chara_normal2_1", "chara_1",
    "chara_2",    "chara_3",        "chara_4",         "chara_5"};

TalkEvent::TalkEvent() {
    Message("Next", &TalkEvent::Next);
    Message("Open", &TalkEvent::OpenMessage);
}

void TalkEvent::OpenMessage(const std::string& flag) {
    // Any other text, "TRUE" and an empty one included, counts as false.
    Open(flag == "true" || flag == "True");
}

void TalkEvent::Open(bool clearEventFlag) {
    if (indexOriginal) indexOriginal->gameObject()->SetActive(false);
    if (WorldManager::worldMode == WorldManager::Mode::Normal) {
        const int stage = WorldManager::GetStageNumber();
        for (const auto& d : eventDatas()) {
            if (d->stageNumber != stage || d->clearEventFlag != clearEventFlag) continue;
            eventData = d;
            gameObject()->SetActive(true);
            CreateIndex(0);
            return;
        }
    }
    gameObject()->SetActive(false);
    Finish();
}

void TalkEvent::CreateIndex(int indexNumber) {
    if (!eventData || !indexOriginal) return;
    // Only the newest bubble keeps its OK button. An index of -1 means there is no earlier bubble
    // to change.
    if (currentIndex >= 0 && static_cast<size_t>(currentIndex) < indexList.size())
        if (TalkEventIndex* last = indexList[static_cast<size_t>(currentIndex)].get())
            if (last->okButton) last->okButton->gameObject()->SetActive(false);
    currentIndex = indexNumber;
    const size_t line = static_cast<size_t>(indexNumber);
    const int face = line < eventData->faces.size() ? eventData->faces[line] : 0;
    const engine::Transform* t = indexOriginal->transform();
    GameObject* copy = GameObject::Instantiate(indexOriginal->gameObject(), nullptr, false);
    copy->transform()->SetParent(t->parent(), false);
    copy->transform()->SetLocalScale(t->localScale());
    copy->transform()->SetLocalPosition(
        t->localPosition() +
        Vector3{face == 0 ? 80.0f : 0.0f, -indexSpanY * static_cast<float>(indexNumber), 0});
    auto* bubble = copy->GetComponent<TalkEventIndex>();
    if (bubble->faceSprite && face >= 0 && static_cast<size_t>(face) < faceSpriteNames.size())
        bubble->faceSprite->spriteName = faceSpriteNames[static_cast<size_t>(face)];
    if (bubble->talkLabel && line < eventData->talks.size())
        bubble->talkLabel->text = eventData->talks[line];
    copy->SetActive(true);
    indexList.push_back(bubble);
    // The slide ends where the copy stands, so its final position has to be set before this call.
    engine::Tween::MoveFrom(
        copy,
        {{"islocal", true}, {"position", copy->transform()->localPosition() + Vector3{480, 0, 0}}});
}

void TalkEvent::Next() {
    // With 3 talks, indexes 0 and 1 lead to another bubble and index 2 closes the dialogue.
    if (eventData && static_cast<size_t>(currentIndex + 1) < eventData->talks.size()) {
        CreateIndex(currentIndex + 1);
        return;
    }
    for (const auto& b : indexList)
        if (b) engine::Object::Destroy(b->gameObject());
    indexList.clear();
    currentIndex = -1;
    gameObject()->SetActive(false);
    // Comes last, so an action that opens a dialogue again finds an empty list and is not hidden
    // afterwards.
    Finish();
}

void TalkEvent::Finish() {
    // An action may append another; it runs in the same pass.
    for (size_t i = 0; i < finishCallMethods.size(); ++i) {
        // Copied, because an append may reallocate the vector while the action is still running.
        auto action = finishCallMethods[i];
        if (action) action();
    }
    finishCallMethods.clear();
}

void TalkEvent::LateUpdate() {
    const size_t n = indexList.size();
    if (n < 5) {
        transform()->SetLocalPosition({0, 0, 0});
        return;
    }
    // From the fifth bubble on, the column rises one span per bubble, which keeps the newest at
    // the height of the fourth. Each frame covers 30% of the remaining way: 100 units away, it
    // moves 30, then 21.
    const Vector3 target{0, static_cast<float>(n - 4) * indexSpanY, 0};
    const Vector3 p = transform()->localPosition();
    transform()->SetLocalPosition(p + (target - p) * 0.3f);
}
