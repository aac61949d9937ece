#pragma once
// The once-a-day prize roulette that the login bonus unlocks: a disc of segments (prize icon
// and count each) under a fixed pointer. A tap draws the prize by the segments' weights and
// grants it at once through the shop's grant routine (stored and reported before the board
// moves); the board then turns at a fixed speed per frame, slows over a fixed number of frames
// and comes to rest with the pointer on the drawn position, and the prize is shown.
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <optional>
#include <vector>

#include "lib/Vell/RunStatic.h"
#include "net/AnswerRecords.h"
#include "shop/ShopTypes.h"
#include "ui/MessageWindow.h"

// One segment's scene object: keeps its icon and count upright while the board turns.
class RouletteTarget : public engine::Component {
public:
    engine::Ref<engine::GameObject> itemObject;
    engine::Ref<engine::UISprite> itemSprite;
    engine::Ref<engine::UILabel> itemNum;
    engine::Ref<engine::UISprite> frameSprite;  // the segment, filled radially
    void Update() override;
};

class RouletteManager : public engine::Component {
public:
    using RouletteList = answers::RouletteList;
    struct Category {
        int id = 1, r_id = 1;
        shop::Category category = shop::Category::Diamond;
        int itemId = 1, itemNum = 1;
        float percentage = 0;
    };

    // ---- whole-run state, written by the login bonus ----
    static Vell::RunStatic<bool> RouletteBonusFlag;
    static Vell::RunStatic<std::vector<RouletteList>> roulette_list;
    static Vell::RunStatic<bool> DispPercentageEqualFlag;
    static Vell::RunStatic<bool> board3DFlag;

    // ---- tuning ----
    float rotSpeed = 20;       // degrees per frame
    float minusSpeed = -0.1f;  // replaced at each spin by -20 / rotFrame
    int rotFrame = 300;
    float fingerTime = 0.2f, fingerMove = 25, timeMin = 0.05f, moveMin = 10;
    float distance = 65;
    static constexpr float FallTime = 2.0f;
    static constexpr float FallTop = 400.0f;
    static constexpr float FallDelay = 0.1f;
    engine::Vector3 board3DRot{66, 0, 0};
    engine::Vector3 finger3DPos{-6, 60, 0}, finger2DPos{-6, 220, 0};
    engine::Vector3 baloon3DPos{0, -155, 0}, baloon2DPos{0, -250, 0};

    // ---- scene references ----
    engine::Ref<engine::GameObject> board, finger, baloon, startButtonCollider;
    engine::Ref<RouletteTarget> targetBase;
    engine::Ref<engine::UILabel> baloonLabel, rouletteButtonLabel, getItemNumLabel;
    engine::Ref<engine::GameObject> rouletteButtonObject, activeFalseObject, fillterPanelObject;
    engine::Ref<MessageWindow> getItemWindow, loginWindow;
    engine::Ref<engine::UISprite> getItemSprite;

    // ---- run state ----
    std::vector<Category> categoryList;
    std::vector<engine::Ref<RouletteTarget>> targetList;
    int targetNo = 0;
    float randomPercentage = 0;
    float rotPrizeZ = 0, rotTotal = 0;
    bool minusStart = false;
    bool RouletteFlag = false;
    bool rouletteOkFlag = false;
    bool createFlag = false;
    int fallCount = 0;
    float fingerRotZ = 0;
    float boardAngle = 0;  // the board's local z angle, [0, 360)
    // The segment a spin drew, to grant as it begins; none once granted.
    std::optional<int> pendingPrize;
    int drawnIndex = -1;         // the segment the last draw picked (-1: none)
    bool reloadOnClose = false;  // a stage unlock was granted: the scene reloads on close

    RouletteManager();
    void Update() override;

    void TouchStart();
    void CreateTarget(int rouletteNum);
    void CatStart();
    // Draws the prize by the segments' weights and where the board is to come to rest.
    void Draw();
    void EndAnime();
    void EndFinish();
    void EnterItem();
    void GetItem(bool sceneLoadFlag);
    void FallTween(engine::GameObject* target, float delay, const char* ease);
    void FallTweenEnd();
    void ReturnFinger();
    void Change3D();
    float GetEqualPercentage(float defaultValue) const;
    static double ToRoundDown(double dValue, int iDigits);

    bool rouletteFlag() const { return RouletteFlag; }
    void SetRouletteFlag(bool v) {
        RouletteFlag = v;
        if (v) minusSpeed = -rotSpeed / static_cast<float>(rotFrame);
    }

private:
    void SpinStep();
    void SetBoardAngle(float a);
    void Flick();
};
