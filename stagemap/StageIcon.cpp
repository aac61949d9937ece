/*
 * Turns a stage number into a working map button. BindStageIcon sets the number, the object name
 * and the links to the map, and Init then derives the digits, lock and stars from the current
 * world's star list, so binding must come first. StageIconPack does this for its icons in one pass
 * and StageIconCreater for copies spread over frames; both record the icons in StageIconManager. A
 * tap on an unlocked icon travels through TouchMessage to LoadStage and on to the ready window.
 */
#include "stagemap/StageIcon.h"

#include <engine/Time.h>

#include <string>

#include "data/SaveData.h"
#include "lib/Vell/RunStatic.h"
#include "shell/MainManager.h"
#include "stagemap/Dog.h"
#include "stageworld/WorldManager.h"
#include "ui/ShellLink.h"
#include "ui/TouchMessage.h"

namespace {

Vell::RunStatic<engine::Ref<StageMapScreen>> theController;

void SetActive(engine::UISprite* s, bool active) {
    if (s) s->gameObject()->SetActive(active);
}

// Changes x only; y and z come from `ref` when given, which puts the other digits on the line of
// the units digit.
void SetX(engine::UISprite* s, float x, const engine::UISprite* ref) {
    if (!s) return;
    engine::Vector3 p = ref ? ref->transform()->localPosition() : s->transform()->localPosition();
    p.x = x;
    s->transform()->SetLocalPosition(p);
}

std::string Digit(int d) {
    return "n_num_" + std::to_string(d);
}

}  // namespace

engine::Ref<StageMapScreen>& StageIconMap::stageSelectManager() {
    return *theController;
}

StageIcon::StageIcon() {
    Message("LoadStage", &StageIcon::LoadStage);
}

bool StageIcon::IsLockFrameStage(int n) {
    // The n > 60 test is needed because 45 - 60 = -15 also divides by 15; the first stages it
    // admits are 75 and 90.
    return n == 35 || n == 60 || (n > 60 && (n - 60) % 15 == 0);
}

void StageIcon::Init() {
    // The order matters: InitLock replaces the frame chosen by InitStageIndex and reads its cat
    // flags, and InitStar reads the unlockFlag set by InitLock.
    InitStageIndex();
    InitLock();
    InitStar();
}

void StageIcon::Num4SetActive(bool active) {
    SetActive(num4.get(), active);
}

void StageIcon::InitStageIndex() {
    const int n = stageIndex;
    // A page can hold more icons than the world has stages; the surplus ones are hidden.
    if (n > WorldManager::GetStageTotal()) {
        gameObject()->SetActive(false);
        return;
    }
    engine::UISprite* one = num1.get();
    if (n >= 1 && n <= 9) {
        Num4SetActive(false);
        SetActive(num3.get(), false);
        SetActive(num2.get(), false);
        SetX(one, 0, one);
    } else if (n >= 10 && n <= 99) {
        Num4SetActive(false);
        SetActive(num3.get(), false);
        // num1 is the units digit, and digits stand 24 apart around the centre: 47 shows 4 at -12
        // and 7 at 12, while 1234 runs from -36 to 36.
        SetX(num2.get(), -12, one);
        SetX(one, 12, one);
    } else if (n >= 1000) {
        Num4SetActive(true);
        SetX(num4.get(), -36, one);
        SetX(num3.get(), -12, one);
        SetX(num2.get(), 12, one);
        SetX(one, 36, one);
    }
    if (n >= 1 && one) one->spriteName = Digit(n % 10);
    if (n >= 10 && num2) num2->spriteName = Digit(n / 10 % 10);
    if (n >= 100 && num3) num3->spriteName = Digit(n / 100 % 10);
    if (n >= 1000 && num4) num4->spriteName = Digit(n / 1000 % 10);
    // Cats and the numbered frames belong to the normal world; elsewhere the frame keeps the
    // sprite it has.
    if (WorldManager::worldMode != WorldManager::Mode::Normal) return;

    MainManager* main = MainManager::instance();
    if (main && main->catFlag) {
        catNo = 1;
        if (SaveData* save = SaveData::instance.get()) {
            for (const auto& cat : save->mst_catList) {
                if (cat.stage_no != n) continue;
                catFlag = true;
                catNo = cat.image_id;
                descriptionText =
                    (main->GetLanguageIsJapanese(false) ? cat.description : cat.description_en)
                        .value_or("");
                // One matching entry is enough to open the cat, and nothing here sets openFlag
                // back.
                for (const auto& item : save->tbl_user_catList)
                    if (item.item_id == cat.image_id && (item.state04 == 0 || item.state04 >= 100))
                        openFlag = true;
                break;
            }
        }
    }
    if (sprite)
        sprite->spriteName =
            IsLockFrameStage(n) ? "frame_6_stage_lock" : "frame_6_" + std::to_string(imageIndex);
}

void StageIcon::InitLock() {
    const int n = stageIndex;
    const std::vector<int>* stars = WorldManager::GetStageStars();
    const int c = WorldManager::GetStageStarsCount();
    unlockFlag = unlockFlag || n == 1;
    // A stage opens when the one before it has stars: stage 5 reads index 3, the stars of stage 4.
    // If the list doesn't reach that far, the flag keeps its earlier value.
    if (stars && n - 2 >= 0 && n - 2 < c) unlockFlag = (*stars)[n - 2] > 0;
    clearFlag = false;
    if (stars && n - 1 >= 0 && n - 1 < c) clearFlag = (*stars)[n - 1] > 0;

    // The icon's button stays with it whether it is locked or not, so that an icon which
    // unlocks (and a copy of a locked one) takes taps again.
    auto* touch = GetComponent<TouchMessage>();
    // An existing component is reused, so running Init again adds no second one.
    if (!touch) touch = gameObject()->AddComponent<TouchMessage>();
    if (unlockFlag) {
        SetActive(lockIcon.get(), false);
        touch->onClickFlag = true;
        if (touch->sendObjects.empty()) touch->sendObjects.emplace_back();
        // Written on every pass, so a copied icon sends its taps to itself.
        touch->sendObjects[0].sendObject = gameObject();
        touch->sendObjects[0].methodName = "LoadStage";
    } else {
        SetActive(lockIcon.get(), true);
        if (sprite)
            sprite->spriteName = IsLockFrameStage(n) ? "frame_6_stage_lock_off" : "frame_6_off";
        SetActive(num1.get(), false);
        SetActive(num2.get(), false);
        SetActive(num3.get(), false);
        Num4SetActive(false);
        // A locked icon takes its taps and does nothing with them.
        touch->onClickFlag = false;
    }
    // A cat not yet opened is drawn as a black silhouette, except on stage 1.
    if (catFlag && !openFlag && n != 1 && sprite) sprite->color = engine::Color{0, 0, 0, 1};
}

void StageIcon::InitStar() {
    const std::vector<int>* stars = WorldManager::GetStageStars();
    const int c = WorldManager::GetStageStarsCount();
    if (stars && stageIndex - 1 < c && stageIndex - 1 >= 0) starTotal = (*stars)[stageIndex - 1];
    if (!unlockFlag) {
        SetActive(star1.get(), false);
        SetActive(star2.get(), false);
        SetActive(star3.get(), false);
        return;
    }
    // The tests add up: 2 stars light star1 and star2, and star3 keeps the sprite it came with.
    if (starTotal >= 1 && star1) star1->spriteName = "star_1";
    if (starTotal >= 2 && star2) star2->spriteName = "star_1";
    if (starTotal >= 3 && star3) star3->spriteName = "star_1";
}

void StageIcon::LoadStage() {
    // Raised before the window opens, so a second tap, on this or another icon, is dropped while
    // the flag stands.
    if (StageMapScreen::ReadyActive) return;
    StageMapScreen::ReadyActive = true;
    if (StageMapScreen* m = stageSelectManager.get()) m->OpenReadyWindow(this);
}

void StageIcon::SetStageData() {
    // Makes the stage current even when there is no controller; only the analytics label depends
    // on one.
    WorldManager::SetStageNumber(stageIndex);
    if (StageMapScreen* m = stageSelectManager.get())
        if (auto* b = m->playAnalyticsButton.get())
            b->label =
                "StageSelect_" + WorldManager::GetStageName() + "_" + std::to_string(stageIndex);
}

void BindStageIcon(StageIcon& icon, int stageIndex, int imageIndex, StageIconMap* map) {
    icon.stageIndex = stageIndex;
    icon.imageIndex = imageIndex;
    // The mascot finds the current stage's icon by this name.
    icon.gameObject()->SetName(Dog::IconName(stageIndex));
    icon.stageSelectManager = StageIconMap::stageSelectManager();
    icon.stageMapManager = map;
    // An icon without a DragForward is allowed and simply does not scroll the map.
    icon.dragCamera = icon.GetComponent<DragForward>();
    if (icon.dragCamera && map) icon.dragCamera->draggableCamera = map->draggableCamera;
}

void StageIconPack::Init() {
    StageIconMap* map = stageMapManager.get();
    StageIconManager* manager = map ? map->stageIconManager.get() : nullptr;
    const size_t count = stageIconList.size();
    for (size_t i = 0; i < count; ++i) {
        StageIcon* icon = stageIconList[i].get();
        if (!icon) continue;
        // Numbers follow the list position: with startStageNo 20 the first icon is stage 21. An
        // empty entry is skipped but still uses up its number.
        BindStageIcon(*icon, startStageNo + static_cast<int>(i) + 1, imageNo, map);
        if (map && map->stageIconParentList.empty() && manager)
            icon->transform()->SetParent(manager->transform(), true);
        if (manager) manager->Record(icon);
        icon->Init();
    }
}

void StageIconManager::Record(StageIcon* icon) {
    if (!icon || icon->stageIndex < 1) return;
    const size_t slot = static_cast<size_t>(icon->stageIndex - 1);
    // Recording stage 7 first grows the list to seven with six empty slots, so readers must check
    // each entry. A later icon of the same stage replaces the earlier one.
    if (stageIconList.size() <= slot) stageIconList.resize(slot + 1);
    stageIconList[slot] = icon;
}

void StageIconCreater::Update() {
    StageIconPack* pack = stageIconPack.get();
    if (!pack) return;
    const int m = static_cast<int>(pack->stageIconList.size());
    if (curIdx >= m) return;
    // Taken once, on the first update that has icons left to build; later changes to the
    // template's number don't reach this page.
    if (startStageNo < 0) startStageNo = pack->startStageNo;
    if (createCount >= createTime) {
        createCount = 0;
        // With 20 icons and backFlag set, the first one built is index 19. The stage number comes
        // from k, so the direction changes the order of building and not the numbering.
        const int k = backFlag ? m - 1 - curIdx : curIdx;
        if (StageIcon* source = pack->stageIconList[static_cast<size_t>(k)].get()) {
            engine::GameObject* copy =
                engine::GameObject::Instantiate(source->gameObject(), transform(), false);
            // Activated before Init, which may hide the copy again when its number lies beyond the
            // last stage.
            copy->SetActive(true);
            copy->transform()->SetLocalScale(source->transform()->localScale());
            copy->transform()->SetLocalPosition(source->transform()->localPosition());
            if (StageIcon* icon = copy->GetComponent<StageIcon>()) {
                BindStageIcon(*icon, k + startStageNo + 1, pack->imageNo, stageMapManager.get());
                icon->Init();
                if (StageIconManager* manager = stageIconManager.get()) manager->Record(icon);
            }
        }
        // Advances past an empty slot too, or building would stop there for good.
        ++curIdx;
    }
    // Added after the test, and reset to 0 rather than reduced, so a long frame still builds one
    // icon at most.
    createCount += engine::Time::deltaTime();
}

void StageItem::Update() {
    if (!update || itemType == BuyDiamondButton::ItemType::Max) return;
    if (engine::UILabel* l = numLabel.get()) {
        l->text = "x0";
        l->gameObject()->SetActive(false);
        // The label was switched off just above, so this shows the price.
        if (price) price->SetActive(!l->gameObject()->activeSelf());
    }
    if (priceLabel)
        priceLabel->text = "x" + std::to_string(BuyDiamondButton::GetPriceButton(itemType));
}
