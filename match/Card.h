#pragma once
// One playing card on the table: its value, its face, its flags, and its own queues of local
// moves and rotations that the hand layout drives. The card holds no rules; seats decide what
// is playable and selected, the controller moves cards between deck, hands, table and pile.
#include <engine/Camera.h>
#include <engine/Object.h>
#include <engine/Value.h>
#include <engine/Widgets.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

class GamePlayer;
class GameManager;

class Card : public engine::Component {
public:
    enum class Suit { Spade = 0, Heart = 1, Diamond = 2, Club = 3 };

    // Where a blind card and every card of a cleared table go (world x, y).
    static constexpr float kDiscardPileX = 1.4120350f;
    static constexpr float kDiscardPileY = 1.2484390f;
    // Height to which a selected card's picture is lifted (local y of the sprite child).
    static constexpr float kLiftY = 40.0f;

    Card();

    // ---- fields, in the order the card declares them ----
    engine::Ref<GamePlayer> player;        // owner seat; unset until dealt
    engine::Ref<engine::UISprite> sprite;  // the face or back, on a child object
    engine::Ref<engine::BoxCollider> collider;
    int num = 0;  // 1..13: 3, 4, ..., K, A, 2; 14 and 15: the jokers
    Suit suit = Suit::Spade;
    engine::Ref<engine::Camera> camera;
    float stopTime = 0;
    bool openFlag = false;
    bool chachFlag = false;  // selected: the lift has finished
    bool openDeckFlag = false;
    bool animationFlag = false;
    bool activeFlag = false;    // may be selected and played now
    bool sequenceFlag = false;  // can take part in a run (set by the seat's marking)
    engine::Vector3 oldPosition{};
    bool lastDeal = false;
    std::array<std::string, 4> suitSpriteName{"s", "h", "d", "k"};
    bool move = false;
    bool clickFlag = false;

    std::vector<float> moveTargetPositionX, moveTargetPositionY, moveTargetPositionZ;
    std::vector<float> movetime;
    float movetimeTotal = 0;
    std::vector<float> movedelay;
    engine::Ref<engine::GameObject> onCompleteTargetMove;
    std::string onCompleteMove;
    bool moveToFlag = false;

    std::vector<float> rotateTargetPositionX, rotateTargetPositionY, rotateTargetPositionZ;
    std::vector<float> rotatetime;
    float rotatetimeTotal = 0;
    std::vector<float> rotatedelay;
    engine::Ref<engine::GameObject> onCompleteTargetRotate;
    std::string onCompleteRotate;
    bool rotateToFlag = false;

    // ---- operations ----
    // Shows the face or the back, runs the touch step and the move and turn queues. Between
    // its moves, and unless it is lifted in the human's hand (where the pointer may drag it),
    // a card sleeps: it has nothing to do until it is given work or what it shows changes.
    // Whatever does that wakes it: the two queues, the completion of its lift, the setters
    // below, or a call of WakeUp() after the number, suit or open-deck flag changed.
    void Update() override;
    void SetOpen(bool open) {
        openFlag = open;
        WakeUp();
    }
    void SetActive(bool active) {
        activeFlag = active;
        WakeUp();
    }
    void SetPlayer(GamePlayer* owner) {
        player = owner;
        WakeUp();
    }

    // Queues a move of the local position: "x", "y", "z", "time", "delay" (floats) and the
    // completion "oncompletetarget" / "oncomplete". A target equal to the last queued one is
    // not queued again. The completion given when the idle queue starts is delivered once,
    // when the whole queue is done; every entry's delay and time count on one clock.
    void MoveTo(const engine::Hashtable& args);
    // Queues a rotation of the local Euler angles (degrees) with the same keys; never dropped.
    void RotateTo(const engine::Hashtable& args);
    // The same two queues without a parameter table (the hand layout sends them every frame
    // a card is out of place): `method` on `target` is the completion, if both are set.
    void QueueMove(engine::Vector3 to, float time, float delay, engine::GameObject* target,
                   std::string_view method);
    void QueueRotate(engine::Vector3 to, float time, float delay, engine::GameObject* target,
                     std::string_view method);

    // Selects the card without touch: lifts its picture and adds it to the owner's selection.
    void AutoSelect();

    // Completions, delivered by name to the card's object.
    void UpTweenEnd();
    void DownTweenEnd();
    void MoveTweenEnd();
    void MoveBraindTweenEnd();

    // Touch notification of the card's collider: true on press, false on release.
    void OnPress(bool isDown);

    // Sprite name of a face: "s3".."s13", "s1" (A), "s2" (2), ..., "jk1", "jk2"; empty for a
    // value that has no face.
    static std::string FaceSpriteName(int num, Suit suit,
                                      const std::array<std::string, 4>& suitSpriteName);
    std::string FaceSpriteName() const { return FaceSpriteName(num, suit, suitSpriteName); }
    static constexpr const char* kBackSpriteName = "r1";

    // The controller of the owner's match, if any.
    GameManager* gameManager() const;

protected:
    // The touch and drag step of the per-frame update (runs while the owner has a selection).
    void TouchStep();

private:
    // ---- touch: what a press or release does to the owner's selection ----
    // Every selected card lowered, the selection emptied at once.
    void LowerSelection();
    // Every selected card back to where it was selected, lowered; the selection emptied.
    void SendBackSelection();

    void StepMoveQueue(float dt);
    void StepRotateQueue(float dt);
    void OnPressMessage(const engine::Value& isDown) { OnPress(isDown.AsBool()); }

    // The face's sprite name, built again only when the number, suit or suit letters change
    // (the card sets it every frame).
    void RefreshFaceName();
    // The per-frame setting of the picture: face or back, grey or white.
    void ShowPicture(engine::UISprite& s, const GamePlayer& owner);
    std::string faceName_, facePrefix_;
    int faceNum_ = -1;
    Suit faceSuit_{};
};

// The card of the daily-mission match: the same component, owned by a daily-mission seat;
// its completions reach the daily-mission controller through the owner.
class DM_Card : public Card {};
