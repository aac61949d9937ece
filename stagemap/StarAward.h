#pragma once
// The star award: a result of up to three stars shown one per second, each popping in with a
// bounce, after the frame group has popped in; the stars new in this result have a cyan
// flying copy that flies to a target, turns and shrinks away, the last one ending with a
// completion message. Driven from scene data alone.
#include <engine/Animation.h>
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <string>
#include <vector>

class StarManager;

class StarBase : public engine::Component {
public:
    static constexpr float defaultScale = 0.4f;
    static constexpr float defaultScaleCenter = 0.44f;

    engine::Ref<engine::UISprite> star;
    engine::Ref<StarManager> starManager;
    engine::Ref<engine::GameObject> scaleObject, rotateObject;
    engine::Ref<engine::GameObject> moveTarget;
    engine::Ref<engine::GameObject> onCompleteTarget;
    std::string onComplete;
    engine::Ref<engine::ParticleSystem> bonusParticle, heartParticle;
    bool last = false;
    bool newStar = false;

    StarBase();
    void SetParticle(bool center);
    void SetNewStartParticle();
    void FinishNewStarTween();

private:
    bool HasCompletion() const { return last && onCompleteTarget && !onComplete.empty(); }
};

class StarManager : public engine::Component {
public:
    engine::Ref<StarBase> starBase;
    engine::Ref<StarBase> newStarBase;
    engine::Ref<engine::GameObject> starFrame;
    engine::Ref<engine::UISprite> starFrameBase;
    int starTotal = 0;
    int prevStarTotal = 0;
    bool newStarFlag = false;

    StarManager();
    void InitStar(int starTotal, int prevStarTotal);
    void StartNewStarTween();
    void Update() override { UpdateStar(); }

    const std::vector<engine::Ref<StarBase>>& stars() const { return starList; }
    const std::vector<engine::Ref<StarBase>>& newStars() const { return newStarList; }
    const std::vector<engine::Ref<engine::UISprite>>& frames() const { return starLFrameist; }

private:
    void UpdateStar();
    void SetStarParticle();
    void SetStarWakuTween();

    std::vector<engine::Ref<StarBase>> starList;
    std::vector<engine::Ref<engine::UISprite>> starLFrameist;
    std::vector<engine::Ref<StarBase>> newStarList;
    engine::Vector3 pos{}, rot{};
    float starDiray = 0;
    float starTimer = 0;
    float wakuTimer = 0;
    int starCount = 0;
};
