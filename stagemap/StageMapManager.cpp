/*
 * Lays out the stage map and keeps it in step with the camera. Start finds the highest page to
 * show, places the backgrounds, builds the first icon pages and only then sets the camera and
 * starts the unlock motion, because both need the icons. Update turns the camera height into a
 * page number and, when it changes, moves the backgrounds and creates, shows or hides icon pages.
 * A paged layout is used when stageIconParentList is not empty; otherwise every page is built at
 * once from one template.
 */
#include "stagemap/StageMapManager.h"

#include <engine/Check.h>
#include <engine/Resources.h>
#include <engine/Tween.h>

#include <algorithm>
#include <map>

#include "data/SaveData.h"
#include "lib/Vell/RunStatic.h"
#include "platform/android/Analytics.h"
#include "stageworld/StageData.h"
#include "stageworld/WorldManager.h"

using engine::GameObject;
using engine::Vector3;

namespace {
Vell::RunStatic<bool> theNextStageRequest;
Vell::RunStatic<StageMapManager::Mode> theMode;  // Normal (0) at the start of a run

// The stages of the current world and how many of them have been reached: every world's map
// is sized by its own table and its own star list.
int WorldTotal() {
    const int t = WorldManager::GetStageTotal();
    // A total of zero is kept; only a negative one falls back to StageData's own count.
    return t >= 0 ? t : StageData::stageTotal();
}

int WorldReached() {
    return std::max(WorldManager::GetStageStarsCount(), 0);
}
}  // namespace

// Handed out as a reference because others write it too: SetNextStageMotion raises it,
// InitNextStageMotion clears it, and StageSelectManager withdraws it while a star award is on
// screen.
bool& StageMapManager::autoNextStageOpen() {
    return *theNextStageRequest;
}
StageMapManager::Mode& StageMapManager::CurrentMode() {
    return *theMode;
}

const std::vector<StageMapManager::StageMap>& StageMapManager::StageMapList() {
    // The four numbers are mapMax, frameMax, stageMax and imageMax, in that order.
    static const std::vector<StageMap> list{{Mode::Normal, "map_", 1, 8, 1000, 1000},
                                            {Mode::Difficult, "bg_d_", 2, 8, 100, 100}};
    return list;
}

std::optional<StageMapManager::StageMap> StageMapManager::CurrentStageMap() {
    for (const StageMap& m : StageMapList())
        if (m.mode == CurrentMode()) return m;
    return std::nullopt;
}

StageMapManager::StageMapManager() {
    // The unlock tween calls back by this name, so it must match the text in InitNextStageMotion.
    Message("PlayStageParticle", &StageMapManager::PlayStageParticle);
}

void StageMapManager::Start() {
    const int stage = WorldManager::GetStageNumber();
    // Stages count from 1 and pages from 0, hence the minus one: stage 25 is still on page 0,
    // stage 26 is the first of page 1.
    const int q = (stage - 1) / NormalStageNum;
    const int S = static_cast<int>(stageSelectMapBgList.size());
    const int M = mapNum;
    const int T = WorldTotal();
    const int R = WorldReached();
    mapNo = WorldManager::GetWorldNumber() + 1;
    curBgIndex = curBgIndexOld =
        (stage - 1) / (WorldManager::worldMode == WorldManager::Mode::Normal ? NormalStageNum
                                                                             : DifficultStageNum);
    if (Paged()) {
        // The backgrounds start one page below the stage's page once that is past page 2, and are
        // shifted down near the top so that they end on the last page. With 10 pages and 3
        // backgrounds, page 5 gives 4 to 6 and page 9 gives 7 to 9.
        LayoutBackgrounds(S + q > M ? M - S : (q > 2 ? q - 1 : q));
    } else if (!stageSelectMapBgList.empty() && stageSelectMapBgList[0]) {
        GameObject* bg = stageSelectMapBgList[0]->gameObject();
        for (int i = 0; i < M; ++i) {
            GameObject* copy = GameObject::Instantiate(bg, bg->transform()->parent(), false);
            copy->transform()->SetLocalScale(bg->transform()->localScale());
            Vector3 p = bg->transform()->localPosition();
            p.y = static_cast<float>(i) * PageHeight;
            copy->transform()->SetLocalPosition(p);
        }
    }
    // The limit is one page above the one reached, held to the last page of the world. With 100
    // stages, 30 reached gives 2; 90 reached gives 4, which equals t and drops to 3, the last of
    // pages 0 to 3. With 110 stages t is 4 too, but the ten left over need page 4, so L stays at
    // t.
    int L = R / NormalStageNum + 1;
    const int t = (T + 1) / NormalStageNum;
    if (L >= t) L = T % NormalStageNum == 0 ? t - 1 : t;
    limitStageNo = L;
    if (cloudSprite)
        cloudSprite->transform()->SetLocalPosition(
            {0, static_cast<float>(L) * PageHeight + 400 + CloudOffsetY, 0});
    // A drag goes no higher than the camera is placed at most (below): into the cloud, not
    // past it, where a short world has no picture.
    if (MapDragCamera* drag = draggableCamera.get(); drag && cloudSprite && Paged())
        drag->maxY =
            std::min(drag->maxY, static_cast<float>(L) * PageHeight +
                                     static_cast<float>(cloudSprite->height) + CloudOffsetY);
    InitStageIcon();
    InitTouchMovePos();
    InitNextStageMotion();
}

void StageMapManager::LayoutBackgrounds(int first) {
    const auto map = CurrentStageMap();
    int i = 0;
    for (auto& ref : stageSelectMapBgList) {
        if (StageSelectMapBg* bg = ref.get()) {
            bg->bgNo = first + i;
            if (map) bg->bgName = map->bgName;
            Vector3 p = bg->transform()->localPosition();
            p.y = static_cast<float>(first + i) * PageHeight;
            bg->transform()->SetLocalPosition(p);
            bg->SetSprite();
        }
        // Counted for an empty slot too, so the other backgrounds keep their pages.
        ++i;
    }
}

void StageMapManager::InitStageIcon() {
    const int M = mapNum;
    const int S = static_cast<int>(stageSelectMapBgList.size());
    const int T = WorldTotal();
    const int q = (WorldManager::GetStageNumber() - 1) / NormalStageNum;
    if (Paged()) {
        // Sized to mapNum here because CreatePage later writes its page's slot without growing the
        // lists.
        stageIconCreatedArray.assign(static_cast<size_t>(std::max(M, 0)), false);
        if (stageIconTemplateList.size() < static_cast<size_t>(M))
            stageIconTemplateList.resize(static_cast<size_t>(M));
        if (stageIconParentList.size() < static_cast<size_t>(M))
            stageIconParentList.resize(static_cast<size_t>(M));
        // The icon pages begin at the stage's own page, unlike the backgrounds, which may begin
        // one lower.
        int start = S + q > M ? M - S : q;
        // A world of fewer stages than a page still has its first page.
        if (start >= T / NormalStageNum) start = std::max(T / NormalStageNum - 1, 0);
        for (int n = 0; n < S; ++n) {
            if (start < 0 || start >= M) continue;
            StageIconTemplateLoad(start + 1);
            StageIconPack* tmpl = stageIconTemplateList[static_cast<size_t>(start)].get();
            if (!tmpl || !stageIconManager) {
                ++start;
                continue;
            }
            GameObject* copy =
                GameObject::Instantiate(tmpl->gameObject(), stageIconManager->transform(), false);
            copy->transform()->SetLocalScale({1, 1, 1});
            copy->transform()->SetLocalPosition({0, static_cast<float>(start) * IconPageSpan, 0});
            auto* pack = copy->GetComponent<StageIconPack>();
            pack->stageMapManager = this;
            pack->Init();
            stageIconParentList[static_cast<size_t>(start)] = copy;
            copy->SetActive(true);
            stageIconCreatedArray[static_cast<size_t>(start)] = true;
            ++start;
        }
    } else if (!stageIconTemplateList.empty() && stageIconTemplateList[0] && stageIconManager) {
        StageIconPack* tmpl = stageIconTemplateList[0].get();
        int sum = 0;
        const float xs = stageIconManager->transform()->localScale().x;
        for (int i = 0; i < M; ++i) {
            GameObject* copy = GameObject::Instantiate(tmpl->gameObject(), nullptr, false);
            auto* pack = copy->GetComponent<StageIconPack>();
            // Only the first page gives up its first two icons, and only in the copy's list, so
            // the pages above start from the full template.
            if (sum == 0) {
                for (int k = 0; k < 2 && !pack->stageIconList.empty(); ++k) {
                    if (StageIcon* first = pack->stageIconList.front().get())
                        engine::Object::DestroyImmediate(first->gameObject());
                    pack->stageIconList.erase(pack->stageIconList.begin());
                }
            }
            copy->transform()->SetParent(stageIconManager->transform(), false);
            const float z = copy->transform()->localPosition().z;
            // The manager's scale multiplies the child's position, so the page height is divided
            // by it first; a scale of 0 is read as 1.
            copy->transform()->SetLocalPosition(
                {0, static_cast<float>(i) * PageHeight / (xs != 0 ? xs : 1), z});
            copy->transform()->SetLocalScale({1, 1, 1});
            // The number of icons on the pages below. If a template held 21 icons, page 0 would
            // keep 19, and pages 1 and 2 would start from 19 and 40.
            pack->startStageNo = sum;
            pack->stageMapManager = this;
            copy->SetActive(true);
            pack->Init();
            sum += static_cast<int>(pack->stageIconList.size());
        }
        tmpl->gameObject()->SetActive(false);
    }
    const int R = WorldReached();
    // Only the finger whose index equals the stages reached is shown; past the end of the list
    // there is none.
    for (size_t k = 0; k < fingerList.size(); ++k)
        if (engine::UISprite* f = fingerList[k].get())
            f->gameObject()->SetActive(static_cast<int>(k) == R);
}

// Fills the page's slot in stageIconTemplateList; stageNo is the page counted from 1, not a stage.
// A failed load leaves the slot as it was, so InitStageIcon tests it before copying.
void StageMapManager::StageIconTemplateLoad(int stageNo) {
    const size_t slot = static_cast<size_t>(stageNo - 1);
    if (slot < stageIconCreatedArray.size() && stageIconCreatedArray[slot]) return;
    // The patterns repeat: page 5 uses Stage1 again, and page 8 gives 0, which is turned into
    // Stage4.
    int k = stageNo % 4;
    if (k == 0) k = 4;
    const std::string name = "Stage" + std::to_string(k);
    // The four templates are loaded once per map and shared by the pages that use them.
    StageIconPack* pack = nullptr;
    for (auto& ref : stageIconTemplateList)
        if (ref && ref->gameObject()->name() == name) pack = ref.get();
    if (!pack) {
        auto res = engine::Resources::Load(name);
        GameObject* go = res ? res->Instantiate() : nullptr;
        if (!go) return;
        go->SetActive(false);
        go->transform()->SetParent(transform(), false);
        // The search above finds a loaded template by this name, so it must equal the resource
        // name.
        go->SetName(name);
        pack = go->GetComponent<StageIconPack>();
        if (!pack) return;
    }
    // Overwritten at each load, since every fourth page shares the template; page 3 gets 50.
    pack->startStageNo = (stageNo - 1) * NormalStageNum;
    if (stageIconTemplateList.size() <= slot) stageIconTemplateList.resize(slot + 1);
    stageIconTemplateList[slot] = pack;
}

void StageMapManager::CreatePage(int p, bool back) {
    if (p < 0 || p >= mapNum || !stageIconCreaterBase || !stageIconManager) return;
    // A page that has its holder is left alone, so Update may ask for it repeatedly.
    if (static_cast<size_t>(p) < stageIconParentList.size() &&
        stageIconParentList[static_cast<size_t>(p)])
        return;
    GameObject* go = GameObject::Instantiate(stageIconCreaterBase->gameObject(), nullptr, false);
    StageIconTemplateLoad(p + 1);
    auto* creator = go->GetComponent<StageIconCreater>();
    creator->stageIconPack = stageIconTemplateList[static_cast<size_t>(p)];
    creator->backFlag = back;
    go->transform()->SetParent(stageIconManager->transform(), false);
    go->transform()->SetLocalScale({1, 1, 1});
    go->transform()->SetLocalPosition({0, static_cast<float>(p) * IconPageSpan, 0});
    go->SetActive(true);
    stageIconParentList[static_cast<size_t>(p)] = go;
    stageIconCreatedArray[static_cast<size_t>(p)] = true;
}

void StageMapManager::SetHolderActive(int page, bool active) {
    DAIFUGO_CHECK(page >= 0 && static_cast<size_t>(page) < stageIconParentList.size(),
                  "every page of the map has its holder");
    if (page < 0 || static_cast<size_t>(page) >= stageIconParentList.size()) return;
    if (GameObject* h = stageIconParentList[static_cast<size_t>(page)].get()) h->SetActive(active);
}

void StageMapManager::InitTouchMovePos() {
    StageMapScreen* controller = stageSelectManager().get();
    if (controller) controller->targetStageIcon = nullptr;
    const int stage = WorldManager::GetStageNumber();
    const int total = WorldManager::GetStageTotal();
    int s = stage;
    const auto map = CurrentStageMap();
    // With all stages cleared the stage number can lie one past the last: 201 of 200 in world 0 is
    // brought back to 200.
    if (map && total == WorldManager::GetStageStarsCount() && total < stage &&
        WorldManager::GetWorldNumber() == (total - 1) / map->stageMax)
        s -= 1;
    StageIcon* target = nullptr;
    const auto& list =
        stageIconManager ? stageIconManager->stageIconList : std::vector<engine::Ref<StageIcon>>{};
    if (Paged()) {
        // Entry s - 1 only when the list has it: a stage before the first or past the built
        // pages falls back to the first entry.
        if (s >= 1 && static_cast<size_t>(s - 1) < list.size()) target = list[s - 1].get();
    } else {
        for (const auto& ref : list)
            if (ref && ref->stageIndex == s) {
                target = ref.get();
                break;
            }
    }
    if (!target)
        for (const auto& ref : list)
            if ((target = ref.get())) break;
    if (controller) controller->targetStageIcon = target;
    float low = 0;
    if (target) {
        Vector3 p = target->transform()->localPosition();
        // The icon's height counts from its page, so the page's height is added before the
        // manager's scale is applied: with a scale of 0.6, 300 on page 2 becomes (300 + 2667) *
        // 0.6, about 1780.
        if (engine::Transform* parent = target->transform()->parent())
            p.y += parent->localPosition().y;
        const float xs = stageIconManager->transform()->localScale().x;
        pos = Vector3{0, p.y, p.z} * xs;
    }
    if (Paged()) {
        // The lower bound is the height of the under sprite below zero; the upper one is the cloud
        // bound that Start also puts on the drag camera.
        low = underSprite ? -static_cast<float>(underSprite->height) : 0;
        pos.y = std::max(pos.y, low);
        if (cloudSprite)
            pos.y = std::min(pos.y, static_cast<float>(limitStageNo) * PageHeight +
                                        static_cast<float>(cloudSprite->height) + CloudOffsetY);
    } else {
        pos.y = std::clamp(pos.y, 0.0f, static_cast<float>(mapNum - 1) * PageHeight);
    }
    if (GameObject* cam = touchMoveCamera.get()) {
        cam->transform()->SetLocalPosition(pos);
        AnalyticsManager::SendScreenView("StageMap" + std::to_string(mapNo));
    }
    if (GameObject* panel = oldDraggablePanel.get()) {
        Vector3 p = pos;
        p.x = 0;
        p.y = low;
        panel->transform()->SetLocalPosition(p);
        // The clip centre takes the opposite sign, which cancels the panel's shift.
        if (auto* clip = panel->GetComponent<engine::UIPanel>()) clip->clipCenter.y = -p.y;
        AnalyticsManager::SendScreenView("EventMap");
    }
}

void StageMapManager::InitNextStageMotion() {
    if (!autoNextStageOpen()) return;
    // Taken before the checks, so the request is spent even when no motion can play.
    autoNextStageOpen() = false;
    const auto map = CurrentStageMap();
    if (!map || !stageIconManager) return;
    const int index = (WorldManager::GetStageNumber() - 1) % map->stageMax;
    const auto& list = stageIconManager->stageIconList;
    if (index < 0 || static_cast<size_t>(index) >= list.size() || !list[index]) return;
    StageIcon* icon = list[index].get();
    motionIcon_ = icon;
    if (icon->lockIcon) icon->lockIcon->gameObject()->SetActive(true);
    if (icon->sprite) icon->sprite->gameObject()->SetActive(false);
    if (!icon->lockIcon) return;
    GameObject* lock = icon->lockIcon->gameObject();
    // The turn ends 1.5 s from now and the shrinking at 2.0 s, so the particles and the new
    // picture set in half a second before the lock is gone.
    engine::Tween::RotateTo(lock, {{"z", 720},
                                   {"time", 1},
                                   {"delay", 0.5f},
                                   {"oncomplete", "PlayStageParticle"},
                                   {"oncompletetarget", gameObject()}});
    engine::Tween::ScaleTo(lock, {{"x", 0}, {"y", 0}, {"z", 0}, {"time", 1.5f}, {"delay", 0.5f}});
}

void StageMapManager::PlayStageParticle() {
    StageIcon* icon = motionIcon_.get();
    if (!icon) return;
    const Vector3 s =
        stageIconManager ? stageIconManager->transform()->localScale() : Vector3{1, 1, 1};
    const Vector3 p = icon->transform()->localPosition();
    if (engine::ParticleSystem* ps = stageParticle.get()) {
        ps->transform()->SetLocalPosition({p.x * s.x, p.y * s.y, -100});
        ps->Play();
    }
    if (!icon->sprite) return;
    GameObject* frame = icon->sprite->gameObject();
    frame->SetActive(true);
    // Read before it is set to zero, since the bounce must end at this size.
    const Vector3 scale = frame->transform()->localScale();
    frame->transform()->SetLocalScale({0, 0, 0});
    StageMapScreen* controller = stageSelectManager().get();
    // Set before the tween, because SetNextStageReadyWindow opens the window for this icon when
    // the bounce ends.
    if (controller) controller->stageIcon = icon;
    engine::Tween::ScaleTo(
        frame, {{"x", scale.x},
                {"y", scale.y},
                {"z", scale.z},
                {"time", 1.5f},
                {"easetype", "easeOutBounce"},
                {"oncomplete", "SetNextStageReadyWindow"},
                {"oncompletetarget",
                 controller ? controller->gameObject() : static_cast<GameObject*>(nullptr)}});
}

void StageMapManager::Update() {
    curBgIndexOld = curBgIndex;
    curBgIndex =
        bgCamera ? static_cast<int>(bgCamera->transform()->localPosition().y / PageHeight) : 0;
    if (!Paged()) return;
    const int L = limitStageNo;
    const int M = mapNum;
    curBgIndex = std::min(curBgIndex, L);
    const int cur = curBgIndex, old = curBgIndexOld;
    // Pages cur to cur + 2 make up the window, and this bound keeps them on the map.
    if (cur >= 0 && cur < M - 3 && old < M - 3) {
        // Going up from 3 to 4 creates pages 5 and 6, hides 3 and shows 6; going down from 4 to 3
        // creates 3 and 2, hides 6 and shows 3. At page 0 CreatePage refuses the -1 it is asked
        // for.
        if (cur > old) {
            LayoutBackgrounds(cur);
            CreatePage(cur + 1, false);
            CreatePage(cur + 2, false);
            SetHolderActive(old, false);
            if (cur + 2 < M) SetHolderActive(cur + 2, true);
        } else if (cur < old) {
            LayoutBackgrounds(cur);
            CreatePage(cur, true);
            CreatePage(cur - 1, true);
            if (old + 2 < M) SetHolderActive(old + 2, false);
            SetHolderActive(cur, true);
        }
    }
    // Done after the window, so a page above the limit that was just shown is hidden again.
    for (int p = L + 1; p < static_cast<int>(stageIconParentList.size()); ++p)
        SetHolderActive(p, false);
    for (auto& ref : stageSelectMapBgList)
        if (StageSelectMapBg* bg = ref.get()) bg->gameObject()->SetActive(bg->bgNo <= L);
}
