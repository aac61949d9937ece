#pragma once
// The panel that greets the first start of a day: it asks the main server whether this is the
// player's first login of the day, counts the consecutive and total login days, lays out the
// grid of daily reward cells with today's marked, grants today's reward, resets the day's
// rewarded-video count, hands the day's prizes to the roulette and fades its logo in. The
// server alone decides what counts as a new day and whether the run of days goes on.
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <string>
#include <vector>

#include "lib/Vell/RunStatic.h"
#include "net/AnswerRecords.h"
#include "net/JsonManager.h"
#include "ui/MessageWindow.h"

// One cell of the grid, cloned from the template.
class LoginBonusBase : public engine::Component {
public:
    engine::Ref<engine::UISprite> icon, frame, check, filter;
    engine::Ref<engine::UILabel> desLabel;  // may be absent
};

class LoginBonus : public engine::Component {
public:
    enum class Items {
        None = 0,
        Heart = 1,
        Continue = 2,
        Diamond1 = 3,
        Diamond2 = 4,
        Coin1 = 5,
        Coin2 = 6
    };
    using LoginBonusFlag = answers::LoginBonusFlag;

    static constexpr const char* totalText1Jp = "通算ログイン";
    static constexpr const char* totalText2Jp = "日目";
    static constexpr const char* totalText1En = "Day ";
    static constexpr const char* totalText2En = " total login.";
    static constexpr const char* continueText1Jp = "連続ログイン";
    static constexpr const char* continueText2Jp = "日目";
    static constexpr const char* continueText1En = "Day ";
    static constexpr const char* continueText2En = " consecutive login.";

    // ---- scene values ----
    engine::Ref<engine::GameObject> loginBonusPanel, dispFilter, bonusParticle;
    engine::Ref<engine::UISprite> loginBonusLogo;
    engine::Ref<MessageWindow> messageWindow;
    bool catBonusFlag = false;  // the variant panel: no request of its own
    engine::Ref<engine::UILabel> totalLabel, continueLabel, itemLabel;
    engine::Ref<LoginBonusBase> bonusBase;
    engine::Vector3 offsetPos{96, 110, 0};
    int bonusTotalY = 1;
    std::vector<Items> items;
    std::vector<std::string> desList, desEnList;
    std::vector<std::string> spriteItemNames{"",          "life", "continue", "diamond_1",
                                             "diamond_1", "coin", "coin"};
    std::vector<engine::Vector2> spriteScls{{0, 0},   {64, 58}, {64, 64}, {60, 60},
                                            {60, 60}, {60, 60}, {60, 60}};

    // ---- run state ----
    bool loginBonusLogoFade = false;
    std::optional<LoginBonusFlag> loginBonusFlag;  // the last answer
    std::vector<engine::Ref<LoginBonusBase>> bonusList;
    int continueDay = 0, totalDay = 0;
    bool particleFlag = false;
    int todayIndex = -1;                                  // the cell marked today, -1 for none
    Vellora::Components::Web::Json::Operation operation;  // the login check

    // A first-login bonus was shown in this run and not yet repeated by a variant panel.
    static Vell::RunStatic<bool> isBonus;
    static Vell::RunStatic<int> continueFlag;  // is_renzoku of the last answer

    LoginBonus();
    void Start() override { InitOpenAnimation(); }
    void Update() override;

    void InitOpenAnimation();
    void LoginBonusFlagSuccess(Vellora::Components::Web::Json::JsonOperation& op);
    void LoginBonusFlaggFailure(Vellora::Components::Web::Json::JsonOperation&) {}
    // The answer step: `answer` is none for the variant panel (or an unreadable answer, which
    // the request's callback filters out before).
    void OnAnswer(const LoginBonusFlag* answer);
    // Counts the days (`countDays`; the variant panel shows the day already counted), fills
    // the labels, builds the grid and grants today's reward.
    void InitLoginBonus(bool countDays = true);
    void Open();
    void presentBonus(Items item);
    void close();
    void FinishClose();

    static std::string GetDiamondText(int itemNum);
    static std::string GetCoinText(int itemNum);
};
