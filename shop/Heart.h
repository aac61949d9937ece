#pragma once
// The lives widget: up to five hearts drawn from the player's lives, and the three heart
// animations of the game. The spend-a-life animation is how every screen starts a match: the
// screen asks for it with its own object and a method name, and the end of the heart's spin
// calls that method, which spends the life and changes the scene. The widget itself never
// changes the player record.
#include <engine/Animation.h>
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <string>
#include <vector>

class Heart : public engine::Component {
public:
    static constexpr int kHearts = 5;

    // ---- scene values ----
    engine::Ref<engine::GameObject> animeFilter;
    engine::Ref<engine::UISprite> heartBase;
    engine::Ref<engine::UISprite> heartFrame;
    engine::Ref<engine::UISprite> heartFree;               // optional free marker
    std::vector<engine::Ref<engine::UISprite>> heartList;  // built at start
    engine::Ref<engine::GameObject> fallTarget;
    engine::Ref<engine::ParticleSystem> heartParticle;
    engine::Ref<engine::ParticleSystem> heartLoopParticle;
    engine::Vector3 pos{};
    engine::Ref<engine::UISprite> heartFrameTemp;
    engine::Ref<engine::UISprite> moveHeart;
    bool free = false;
    engine::Ref<engine::GameObject> targetObject;
    std::string targetFunc;
    std::vector<engine::Ref<engine::UISprite>> buyHeartList;  // drop hearts of a purchase
    engine::Ref<engine::ParticleSystem> buyHeartParticle;

    // Bought hearts still dropping into a widget; the lives counters subtract them.
    static int HeartAnimeNum();
    static void SetHeartAnimeNum(int n);
    // A request for the bought-lives drop, taken up by the next refresh of a widget. Set to
    // true it is kept only in the scenes that play the drop ("Cage", "StageSelect000").
    static bool BuyHeartAnimeFlag();
    static void SetBuyHeartAnimeFlag(bool value);

    Heart();

    // Spend-a-life: spins a copy of the last heart; 0.3 s later `targetFunc` is delivered to
    // `targetObject`.
    void PlayParticle(engine::GameObject* target, const std::string& func);
    // Flying heart of the stage map: the copy flies onto `fall` and then spins; 1.55 s later
    // `func` is delivered to `target`.
    void PlayAnimation(engine::GameObject* target, const std::string& func,
                       engine::GameObject* fall, bool freePlay);
    // Second half of the flying heart, run when the flight ends.
    void PlayParticle();
    void StartParticle(engine::GameObject* target);
    void Free() { free = true; }
    void InitBuyHeart();
    void UpdateBuyHeart();
    void BuyHeartAnime();
    // One drop heart has landed.
    void PlaySound();

    void Start() override;
    void Update() override;

    // The heart that a spend animation copies, for the given lives and number of hearts.
    static int AnimatedIndex(int chancePoint, int hearts);

private:
    engine::UISprite* CopyHeart(int index);
    void Spin(engine::GameObject* copy);
    void Refresh();
};
