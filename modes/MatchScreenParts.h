#pragma once
// The parts that both match screens (the free match and the daily mission) hold around the
// match table: the result window with its place labels and buttons, the clear effect, the
// in-match menu, the prize panel and window, the lives widget with its buy-lives buttons and
// the layered counters. One builder makes them for either screen (AddStageScreen).
#include <engine/Animation.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <vector>

#include "ui/CallMethod.h"
#include "ui/MessageWindow.h"

class Heart;
class MatchScreen;
class BuyDiamondButton;
class ResultWindow;

struct MatchScreenParts {
    engine::Ref<ResultWindow> resultWindow;
    std::vector<CallMethod> clearCallMethodList;
    engine::Ref<engine::GameObject> clearAnimation;
    engine::Ref<MessageWindow> menuWindow;
    engine::Ref<engine::UILabel> result1th, result2nd, result3rd, result4th;
    engine::Ref<engine::UILabel> resultbuttonLabel;
    engine::Ref<engine::GameObject> resultBackButton;
    engine::Ref<engine::GameObject> newRecoredLogo;
    engine::Ref<engine::UILabel> timeLabel;
    engine::Ref<engine::UISprite> gameOverLogo, resultLogo;
    engine::Ref<engine::GameObject> gachaPanel;
    engine::Ref<engine::Animator> gachaAnimation;
    engine::Ref<engine::UISprite> animationItemSprite, ItemSprite;
    engine::Ref<engine::GameObject> newLabel, newLabel2;
    engine::Ref<MessageWindow> getWindow;
    engine::Ref<Heart> heart, heart2;
    engine::Ref<BuyDiamondButton> lifePointBuyButton, lifePointBuyButton2;
    engine::Ref<engine::UILabel> timerLabel1, timerLabel2, timerLabel3, timerLabel4;
    engine::Ref<engine::UILabel> heartLabel1, heartLabel2, heartLabel3, heartLabel4;
    engine::Ref<engine::UILabel> diamondLabel1, diamondLabel2, diamondLabel3, diamondLabel4;
    engine::Ref<engine::GameObject> sakura;
};

namespace match_screen {

inline constexpr float kBackKeySpan = 1.0f;   // seconds between two menu openings
inline constexpr float kLogoFallback = 8.0f;  // a logo that runs longer ends here

// The poll both match screens run every frame: the logo fall-back in LogoAnimation, the play
// time counted in Game, and the back key opening the in-match menu (at most once a second).
// Answers whether the controller has reported the result (the screen then ends the game).
bool PollPhase(MatchScreen& screen, float& playTime, float& span, MessageWindow* menu);

}  // namespace match_screen
