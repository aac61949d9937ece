// The copy layout of the map: the icons already in the icon manager's list are the templates
// of one row of stages; the row is copied upwards, CopyOffsetY apart, until every stage of the
// current world has an icon, and the copies take the templates' place in the list.
#include <algorithm>
#include <string>

#include "stagemap/StageIcon.h"
#include "stagemap/StageMapManager.h"
#include "stageworld/WorldManager.h"

void StageMapManager::OldInitStageIcon() {
    oldStageIconList.clear();
    const std::optional<StageMap> map = CurrentStageMap();
    StageIconManager* manager = stageIconManager.get();
    if (!map || !manager) return;
    const int world = WorldManager::GetWorldNumber();
    const int total = WorldManager::GetStageTotal();
    const int n = static_cast<int>(manager->stageIconList.size());
    // No world, no stages or no template: nothing to copy (and no row to divide by).
    if (world < 0 || total < 1 || n == 0 || map->imageMax < 1 || map->frameMax < 1) return;
    const int copies = (std::min(total, map->stageMax) - 1) / n + 1;
    const int image = ((world * map->stageMax) / map->imageMax) % map->frameMax + 1;
    const std::vector<engine::Ref<StageIcon>> templates = manager->stageIconList;
    for (int c = 0; c < copies; ++c) {
        for (int i = 0; i < n; ++i) {
            StageIcon* source = templates[static_cast<size_t>(i)].get();
            if (!source) continue;
            const int s = world * map->stageMax + 1 + i + c * n;
            if (s > total) continue;
            engine::Transform* from = source->transform();
            engine::GameObject* copy =
                engine::GameObject::Instantiate(source->gameObject(), from->parent(), false);
            copy->transform()->SetLocalScale(from->localScale());
            engine::Vector3 at = from->localPosition();
            at.y += static_cast<float>(c) * CopyOffsetY;
            copy->transform()->SetLocalPosition(at);
            StageIcon* icon = copy->GetComponent<StageIcon>();
            if (!icon) continue;
            icon->stageIndex = s;
            copy->SetName(std::to_string(s));
            icon->imageIndex = image;
            icon->stageSelectManager = stageSelectManager();
            icon->Init();
            oldStageIconList.push_back(icon);
        }
    }
    if (engine::GameObject* upper = oldDragUpper.get(); upper && !oldStageIconList.empty())
        upper->transform()->SetLocalPosition(
            {0, oldStageIconList.back()->transform()->localPosition().y + UpperOffsetY, 0});
    for (const auto& t : templates)
        if (StageIcon* icon = t.get()) icon->gameObject()->SetActive(false);
    manager->stageIconList = oldStageIconList;
}
