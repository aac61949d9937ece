/*
 * Fills one shared dialog with an icon, a name line and a text, then opens it. CheckUnlockItem
 * takes its content from a table keyed by stage, while UnlockCat and UnlockAchieve put theirs
 * together in code; all three end in OpenUnlockWindow, which writes the widgets before it starts
 * the window. The constructor registers three methods under message names, so a scene can reach
 * them by name.
 */
#include "stagemap/UnlockManager.h"

#include <engine/Tween.h>

#include "data/SaveData.h"
#include "shell/MainManager.h"
#include "stagemap/MapParts.h"
#include "stageworld/WorldManager.h"
#include "ui/ShellLink.h"

namespace {

struct Row {
    int stage;
    const char* sprite;
    const char* nameJp;
    const char* nameEn;
    const char* textJp;
    const char* textEn;
    int defaultUse;  // -1: leaves StageMapScreen::ItemDefaultUseNo alone
};

// The search stops at the first row whose stage matches, so a second row with the same stage would
// never be shown.
const Row kRows[] = {
    {StageMapScreen::UNLOCK_KLONDIKE, "klondike", "クロンダイク", "Klondike",
     "新しいゲームが解放されました。", "A new game has been released", -1},
    {StageMapScreen::UNLOCK_HAMMER, "item_2", "フラワー", "Flower",
     "好きな場所のカードを一つ取得できます。", "You can one get a favorite location of card", -1},
    {StageMapScreen::UNLOCK_NEXT, "skill_1", "透視", "X-ray", "次のカードを見れるようにします。",
     "You want to watch the next card", 1},
    {StageMapScreen::UNLOCK_ADDJOKER, "item_1", "ボーナスジョーカー", "BonusJoker",
     "ジョーカーを1枚増やします。", "It will increase one Joker", -1},
    {StageMapScreen::UNLOCK_SHUFFLE, "item_3", "シャッフル", "Shuffle",
     "場のカードをシャッフルします。", "You will shuffle the field of card", -1},
    {StageMapScreen::UNLOCK_WIND, "skill_2", "オールオープン", "AllOpen",
     "すべてのカードが表の状態でスタート", "Start all of the cards in the state of table", 0},
};

// Without a MainManager instance the answer comes straight from Language, so a text can be chosen
// either way.
bool Japanese() {
    MainManager* m = MainManager::instance();
    return m ? m->GetLanguageIsJapanese(false) : Language::IsJapanese(false);
}

}  // namespace

UnlockManager::UnlockManager() {
    Message("CheckUnlockItem", &UnlockManager::CheckUnlockItem);
    Message("CheckUnlockCat", &UnlockManager::CheckUnlockCat);
    Message("GoCage", &UnlockManager::GoCage);
}

// An empty sprite name leaves the present icon in place, while name and text are written even when
// empty. Each widget is tested on its own, so an unset one only drops its own part.
void UnlockManager::OpenUnlockWindow(const std::string& spriteName, const std::string& name,
                                     const std::string& text, int maxLine) {
    if (!spriteName.empty() && unlockItemSprite) unlockItemSprite->spriteName = spriteName;
    if (unlockItemName) unlockItemName->text = name;
    if (unlockPowerText) {
        unlockPowerText->text = text;
        unlockPowerText->maxLineCount = maxLine;
        unlockPowerText->width = 395;
    }
    if (MessageWindow* w = unlockWindow.get()) {
        // Already open: start again from the closed state so that the opening plays anew.
        if (w->openFlag()) {
            if (engine::GameObject* panel = w->window.get()) {
                // The tween is stopped before the panel is hidden, so a motion still under way
                // cannot carry on into the new opening.
                engine::Tween::Stop(panel);
                panel->SetActive(false);
            }
        }
        w->Open();
    }
}

void UnlockManager::CheckUnlockItem() {
    // The row stages are normal-world numbers. Other worlds count their own stages, so without
    // this test an equal number there would raise a false announcement.
    if (WorldManager::worldMode != WorldManager::Mode::Normal) return;
    const int stage = WorldManager::GetStageNumber();
    for (const Row& r : kRows) {
        if (r.stage != stage) continue;
        const bool jp = Japanese();
        // The X-ray row stores 1 and the AllOpen row 0. The test is >= 0 because 0 is a real
        // choice here, not "none".
        if (r.defaultUse >= 0) StageMapScreen::ItemDefaultUseNo = r.defaultUse;
        OpenUnlockWindow(r.sprite, jp ? r.nameJp : r.nameEn, jp ? r.textJp : r.textEn, jp ? 0 : 2);
        // The save runs for each matching row, also for those that leave the default item alone.
        if (SaveData* save = SaveData::instance.get()) save->Save();
        return;
    }
}

void UnlockManager::UnlockCat(int catNo) {
    if (strokeButton) strokeButton->SetActive(true);
    if (okButton) {
        engine::Vector3 p = okButton->transform()->localPosition();
        p.x -= 100;
        okButton->transform()->SetLocalPosition(p);
    }
    ChangeUnlockItemSpriteAtlas(catNo);
    const bool jp = Japanese();
    // The empty sprite name keeps whatever icon the widget already shows.
    OpenUnlockWindow("", jp ? "新種類解放！" : "Get new Dog!",
                     jp ? "新しいわんこを\nなでなでしよう！" : "Let's pat a new dog!", 2);
}

void UnlockManager::ChangeUnlockItemSpriteAtlas(int) {
    if (!unlockItemSprite) return;
    engine::Vector3 p = unlockItemSprite->transform()->localPosition();
    // Only the depth changes; x and y are read first and written back as they were.
    p.z = -500;
    unlockItemSprite->transform()->SetLocalPosition(p);
    vecTemp = p;
}

void UnlockManager::UnlockAchieve(BuyDiamondWindow::Category category, int itemId, int) {
    // The helper is given the icon widget and also returns a name, which OpenUnlockWindow then
    // writes to that same widget unless it is empty.
    const std::string sprite =
        BuyDiamondWindow::SetSpriteName(unlockItemSprite.get(), category, itemId);
    const bool jp = Japanese();
    if (unlockTitleSprite) unlockTitleSprite->spriteName = jp ? "tx_achieve_jp" : "tx_achieve";
    OpenUnlockWindow(sprite, jp ? "達成！" : "Clear!", jp ? "報酬を受け取ろう！" : "Get the item!",
                     1);
}

void UnlockManager::GoCage() {
    ShellLink::LoadScene("Cage");
}
