// The friend pictures of a stage icon: the first picture given is shown, and with two or more
// the icon turns through them, one every StageIcon::TextureChangeTime seconds.
#include <engine/Time.h>

#include "stagemap/StageIcon.h"

void StageIcon::SetFriendIcon(const std::string& texture) {
    engine::UITexture* picture = friendIcon.get();
    if (texture.empty() || !picture) return;
    if (picture->textureName.empty()) picture->textureName = texture;
    textureList.push_back(texture);
    picture->gameObject()->SetActive(true);
}

void StageIcon::UpdateFacebookTexture() {
    if (textureList.size() < 2) return;
    textureChangeTimer += engine::Time::deltaTime();
    if (textureChangeTimer < TextureChangeTime) return;
    textureChangeTimer = 0;
    textureIndex = (textureIndex + 1) % static_cast<int>(textureList.size());
    const std::string& next = textureList[static_cast<size_t>(textureIndex)];
    // A missing picture is passed over; the next turn tries the one after it.
    if (engine::UITexture* picture = friendIcon.get(); picture && !next.empty())
        picture->textureName = next;
}
