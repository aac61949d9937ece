#pragma once
// The match controller: the referee of one game of Daifugo for four seats. It builds and
// shuffles the deck, deals, chooses the first player, plays the start logo and then referees
// the game, writing the phase of its match screen (which it never calls).
//
// The daily-mission controller is the same controller with the differences of that match as
// overrides of the hooks below. The operations are spread over several files by topic:
//   GameManager_Setup.cpp     wake, start, shuffle, deal, first turn, start logo
//   GameManager_Seats.cpp     seat switching before the deal
//   GameManager_Exchange.cpp  card exchange after the deal
//   GameManager_Field.cpp     legality of a play and its application to the table (the rules
//                             themselves are the pure ones of FieldRules.h)
//   GameManager_Turn.cpp      turns, passes, clearing the table, the next leader
//   GameManager_Logos.cpp     the effect queue, the rule logos, seven-pass and ten-discard
//   GameManager_Finish.cpp    finishing order, titles, the end of a game
//   GameManager_Effects.cpp   per-frame step: logo ends and the table-state display
// The daily-mission controller is in DM_GameManager.h (DM_GameManager.cpp: its rules, deal
// conditions and turn light; DM_GameManager_Referee.cpp: the mission conditions it writes).
#include <engine/Animation.h>
#include <engine/Object.h>
#include <engine/RunStatic.h>
#include <engine/Widgets.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "match/Card.h"
#include "match/FieldRules.h"
#include "match/GamePlayer.h"
#include "match/MatchRules.h"
#include "match/MatchScreen.h"
#include "match/Turn.h"

class GameManager : public engine::Component {
public:
    using Turn = match::Turn;
    using CardList = std::vector<engine::Ref<Card>>;
    // An entry of the effect queue, and the end action of a logo.
    using Action = void (GameManager::*)();

    // Index into animationList and, as text, the name of the clip played.
    enum class AnimationName {
        GrandMillionaireJpAnimation = 0,
        GrandMillionaireEnAnimation = 1,
        MillionaireJpAnimation = 2,
        MillionaireEnAnimation = 3,
        NeedyJpAnimation = 4,
        NeedyEnAnimation = 5,
        ExtremeNeedyJpAnimation = 6,
        ExtremeNeedyEnAnimation = 7,
        ToExpelJpAnimation = 8,
        ToExpelEnAnimation = 9,
        ReverseTitlesJpAnimation = 10,
        ReverseTitlesEnAnimation = 11,
        HigherLevelRestrictionJpAnimation = 12,
        HigherLevelRestrictionEnAnimation = 13,
        LogoEffectAnimation = 14,
        SwitchingSwatsAnimation = 15,
        RevolutionJPAnimation = 16,
        RevolutionEnAnimation = 17,
        CounterrevolutionJpAnimation = 18,
        CounterrevolutionEnAnimation = 19,
        MAX = 20,
    };
    static const char* AnimationClipName(int animationName);

    // Number N of the rule logos "logo_effect_jp_" N / "logo_effect_en_" N.
    enum class SwitchingSwatsSpriteName {
        ThreeSpeade = 1,
        StopOfFours = 2,
        PassOfSeven = 3,
        Eightenders = 4,
        DiscardForTens = 5,
        BackOfJacks = 6,
        BlindCard = 7,
        BattleStart = 8,
        BattleEnd = 9,
        SwithingSeats = 10,
        ChangeCpu = 11,
        SuitLockRule = 12,
        NumberLockRule = 13,
        StrongLockRule = 14,
        CardChange = 15,
        MAX = 16,
    };
    // "logo_effect_jp_" N or "logo_effect_en_" N by the text language.
    static std::string LogoSpriteName(SwitchingSwatsSpriteName n);

    GameManager();

    // ---- references set with the scene ----
    engine::Ref<Card> cardBase;
    engine::Ref<MatchScreen> stageModeManager;
    engine::Ref<GamePlayer> player;
    engine::Ref<GamePlayer> cpu1, cpu2, cpu3;
    engine::Ref<GamePlayer> cpu1high, cpu2high, cpu3high;
    engine::Ref<engine::GameObject> turnLight;
    engine::Ref<engine::GameObject> trumpLight;
    engine::Ref<engine::UISprite> backGround;
    engine::Ref<engine::GameObject> revolutionLogo, numberLockRuleLogo, backOfJacksLogo,
        suitLockRuleLogo, lockSpadeLogo, lockHeartLogo, lockCloverLogo, lockDiamondLogo;
    std::vector<engine::Ref<engine::Animation>> animationList;
    engine::Ref<engine::UISprite> SwitchingSwatsSprite;
    engine::Ref<engine::UISprite> switchingSeatsLogo;

    // ---- state of the game ----
    CardList cardDeck;
    CardList field;
    int count = 0;
    Turn turn = Turn::Player;
    int sequenceFlag = 0;
    int outNumber = 0;
    int standardNumber = 0;
    bool revolution = false;
    bool counterRevolution = false;
    int revolutionDeclaration = -1;
    int backOfJacksCount = 0;
    bool numberLock = false;
    int holdnumCombo = 0;
    bool eightEnders = false;
    bool threeOfTheSpade = false;
    bool spadeHold = false, heartHold = false, diamondHold = false, clubHold = false;
    int spadeCombo = 0, heartCombo = 0, diamondCombo = 0, clubCombo = 0;
    bool eightendersFlag = false;
    engine::Ref<GamePlayer> eightendersplayer;
    engine::Ref<GamePlayer> passOfSevensplayer;
    int passOfSevensNum = 0;
    engine::Ref<GamePlayer> discardForTensplayer;
    int discardForTensNum = 0;
    int passCount = 0;
    engine::Ref<GamePlayer> lastplayer;
    bool endPlayerPushCard = false;
    int rankUser = 1;
    int lastUser = 4;
    int oldRank = 0;
    bool grandMillionaire = false, millionaire = false, needy = false, extremeNeedy = false;
    bool finishEndersflg = false;
    std::vector<Action> playAnimationList;
    engine::Ref<engine::Animation> playAnimation;
    Action playAnimationEnd = nullptr;
    bool animationFlag = false;
    int countswitchingseats = 0;

    // ---- statics, kept for the whole run ----
    static inline engine::RunStatic<int> seed_;
    static inline engine::RunStatic<bool> random_{true};
    static inline int& seed = *seed_;       // the seed of the shuffle
    static inline bool& random = *random_;  // draw a new seed at the next start

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- opening of a game ----
    void Shulle();
    void dealCard();
    void DealCardAnimation(GamePlayer* target, Card* card, bool openFlag, bool lastFlag);
    void DealBlindCardAnimation(Card* card, bool lastFlag);
    void StartTurn();
    void PlayGameStartAnimation();
    void PlayGameStartAnimationEnd();
    void HogehogeGameStart();
    void GameStart();
    static int CompareByOldrank(const GamePlayer* a, const GamePlayer* b);

    // ---- card exchange ----
    void CardChangeAnimation();
    void CardChangeAnimationEnd();
    // The human's confirmation of the cards it gives: completes the exchange, starts the game.
    void CardChange();
    // Moves `selectCard` into the target's hand (sorted, re-indexed, laid out).
    void CardChange(const CardList& selectCard, GamePlayer* target);
    // One automatic exchange: the lower seat's strongest cards against the higher seat's
    // chosen ones.
    void AutoCardChange(GamePlayer* lowerPlayer, GamePlayer* higherPlayer, int selectCardNum);

    // ---- seat switching ----
    void SwitchingSeatsAnimation();
    // The logo's end: the name plates start to fly to their new places.
    void SwitchingSeats();
    // A name plate has arrived; the last one completes the switch, deals and picks the turn.
    void SwitchingSeatsEnd();
    bool RegisterSeatMessages();
    bool seatMessages_ = RegisterSeatMessages();

    // ---- reading the match ----
    const MatchRules& rules() const { return rules_; }
    // The seats in turn order (human, CPU1, CPU2, CPU3); absent ones read null.
    GamePlayer* Seat(Turn t) const;
    std::vector<GamePlayer*> Seats() const;
    std::array<GamePlayer*, 4> FourSeats() const;  // the same, for callers of every frame
    GameMode phase() const;
    void SetPhase(GameMode mode);
    virtual bool IsDailyMission() const { return false; }

    // ---- play legality and the field ----
    // Whether the seat may play `putCard` now (field_rules::Admit with the seat's hand).
    // Sets `threeOfTheSpade` for the spade 3 on a lone joker (free match).
    bool CheckField(GamePlayer* player, const CardList& putCard);
    // Applies the play: the cards to the table, the trick state (field_rules::Apply), every
    // rule effect. Answers false and changes nothing (table, counts, hands) when the seat may
    // not play it.
    bool GetField(GamePlayer* player, const CardList& putCard);
    // The effect of a play of four or more cards without counter-revolution: the trick ends.
    void NotCounterRevolution();
    // The trick state: the one place it is read from the controller's fields (the seats'
    // marking reads it too).
    field_rules::TrickState Trick() const;
    // Writes a trick state back to the controller's fields (what Apply changes).
    void SetTrick(const field_rules::TrickState& t);
    // The test of a whole selection against the trick, with the seat's hand.
    field_rules::Verdict AdmitPlay(const GamePlayer* seat, const CardList& putCard) const;
    // The seat that passed last.
    engine::Ref<GamePlayer> lastPass;
    // Cards that have left play: cleared tables, ten-discards, thrown-away hands (and the
    // blind cards once the first trick is cleared).
    CardList discarded;

    // ---- turns, passes and clears ----
    // The turn to the next seat that holds cards (at most once round the table).
    void MoveTurn();
    // A seat has passed (its pass flag is set): the next seat, or the end of the trick.
    void Pass();
    // Ends the trick: the table's cards fly to the pile; with `lastDash` the next leader is
    // chosen when they have gone (at once when the table is empty).
    void DashField(bool lastDash);
    void DashAnimationEnd();
    void Skip() {}
    // The turn light to the seat on turn (0.5 s); to `seat` while the game waits for its
    // answer to a prompt (the seven-pass and ten-discard choices).
    void MoveTurnLight();
    void MoveTurnLightTo(Turn seat);
    // Local position of the turn light at a seat.
    virtual engine::Vector3 TurnLightPosition(Turn t) const;

    // ---- rule effects, logos and transfers ----
    void StrongLockRuleAnimation();
    void SuitLockRuleAnimation();
    void NumberLockRuleAnimation();
    void PassOfSevenAnimation();
    void EightendersAnimation();
    void DiscardForTensAnimation();
    void BackOfJacksAnimation();
    void RevolutionAnimation();
    void CounterRevolutionAnimation();
    void StopOfFours();
    void ThreeOfTheSpadeRule();
    void HigherLevelRestrictionAnimation();
    // End handlers of the logos.
    void LogoAnimationEnd();
    void Eightenders();
    void PassSelect();
    void DiscardSelect();
    // The seven-pass and ten-discard transfers of the chosen cards (already out of the hand).
    void PassNextUser(const CardList& selectCard);
    void Discard(const CardList& selectCard);
    // Moves cards into a seat's hand (face up only for the human), then sorts, re-indexes and
    // lays the hand out: the seven-pass and the card exchange.
    void GiveCards(const CardList& cards, GamePlayer* target);
    // Nothing waits in the effect queue, no logo or title plays and no clear is under way.
    bool EffectsIdle() const;

    // ---- finishing order and titles ----
    // A seat has emptied its hand (ordinary finish): the best title still free.
    int GameOut(int getOldrank);
    // A finish on a forbidden last card: the worst title still free, after the foul logo.
    int GameOutFoul();
    // The expelled grand millionaire of the last game: the worst title still free.
    int GameOutExpel();
    void GameOutAnimation();
    void ExpelAnimation();
    void ExpelAnimationEnd();
    void ReverseTitlesAnimation();
    void ReverseTitlesAnimationEnd();
    void ExtreamNeed();
    void ExtreamNeedAnimation();
    void Finish();
    void EndGameAnimation();
    void EndGame();

protected:
    // ---- hooks of the referee for the daily-mission controller ----
    // The spade 3 on a lone joker is remembered for the foul-finish test.
    virtual bool TracksSpadeThree() const { return true; }
    // The first clear after a spade 3 forgets it.
    virtual bool ClearForgetsSpadeThree() const { return true; }
    // A revolution or counter-revolution has been played.
    virtual void OnRevolution() {}
    // A card the human finishes with has passed the foul test.
    virtual void OnFinishingCard(const Card&) {}
    friend class GamePlayer;

    // ---- state of the referee ----
    // A title reserved by a finish, carried to its animation.
    struct ReservedTitle {
        int title = 0;
        int oldRank = 0;
    };
    std::vector<ReservedTitle> reservedTitles_;
    // Finishes whose title chain has not yet handed the turn on (or ended the game).
    int titlesInProgress_ = 0;
    // A clear with a completion is under way.
    bool clearing_ = false;
    // A title's end waits for the clear under way to hand the turn on.
    bool finishDeferred_ = false;
    // Seats passed over at once under the pass restriction in one chain.
    int restrictedPasses_ = 0;
    // The clear under way was made by the passes (every seat in play had passed).
    bool trickPassedOut_ = false;
    // A clear while a title played has left the choice of the next leader to the title's end.
    bool leaderOwed_ = false;

    // Runs a logo of the effect family: LogoAnimation phase, clip, picture, sound, end.
    void PlayLogo(int jpClip, int enClip, int pictureNumber, int sound, Action end);
    // The generic logo with its picture.
    void GenericLogo(SwitchingSwatsSpriteName picture, int sound, Action end);
    // ---- the effect queue (playAnimationList), by its verbs ----
    // Queues an effect; answers whether the queue was empty before.
    bool Enqueue(Action a);
    // Queues effects in order and, when the queue was empty, runs the first at once.
    void EnqueueAndRun(std::span<const Action> actions);
    void EnqueueAndRun(std::initializer_list<Action> actions) {
        EnqueueAndRun(std::span<const Action>(actions.begin(), actions.size()));
    }
    // Runs the effect at the head (it stays there until it ends); answers whether there was one.
    bool RunQueueHead();
    // Removes the head, if any.
    void DropEffect();
    // Empties the queue (the end of a game).
    void ClearEffects();
    // Removes the head; runs the next entry, or returns the phase to Game when all is idle.
    void NextEffect();
    // The phase back to Game when nothing waits or runs.
    void ResumeIfIdle();
    // The leader of the next trick after a clear.
    void ChooseLeader();
    // The seat a play named to lead after the clear (eightendersplayer) leads, or the next seat
    // after it with cards when it has gone out; false when no seat was named.
    bool LeadNamedSeat();
    // Gives the turn to `seat` (and the turn light with it).
    void GiveTurn(GamePlayer* seat);
    // The part of a title's end that hands the turn on.
    void FinishTurn();
    void EightendersLogoEnd();
    // The trick a logo was shown for is still on the table (no clear has begun since).
    bool TrickStillOnTable() const;
    int FreeTitle(bool best) const;
    void ReserveTitle(int title);
    void ToDiscardPile(Card* card, int index, bool report);
    bool RegisterRefereeMessages();
    bool refereeMessages_ = RegisterRefereeMessages();

protected:
    // ---- hooks of the daily-mission controller ----
    // The rules of this match, read when the controller wakes.
    virtual MatchRules LoadRules();
    // Which seats play: the free match keeps the plain seats up to level 12.
    virtual bool UsesSearchSeats() const { return rules_.UsesSearchSeats(); }
    // Titles that are all 0 are renumbered in the free match, left at 0 in daily missions.
    virtual bool RenumbersUntitled() const { return true; }
    // A further condition the shuffled deck must meet (the daily-mission deal conditions).
    virtual bool DeckAccepted() const { return true; }
    // Seat switching before the deal (never in daily missions).
    virtual bool WantsSeatSwitching() const;

    // Shows the animation at `animationName` of animationList and plays its clip; the
    // per-frame step runs `end` when the clip has stopped.
    void RunAnimation(int animationName, Action end);
    // Shows the turn light at the seat on turn at once.
    void PlaceTurnLight();
    engine::Animation* AnimationAt(int index) const;

    MatchRules rules_;

private:
    void SetupSeats();
    void BuildDeck();
    Card* CloneCard(int index, const std::string& name);
};
