#pragma once
// A match table driven from outside: the match scene's table (scenes/MatchTable.h) with all
// four seats plain seats (no computer drivers), so that a test selects cards, presses play or
// pass and answers the prompts for every seat. Also what a rule test needs around it: hands
// and a trick state set by value, the logos an effect chain shows, and the check that no card
// is ever lost.
//
//   class FieldTest : public TableTest {};
//   Open(rules);                                   // deal and start logo, phase Game
//   SetHands({{{S(3), H(3)}, {...}, {...}, {...}}});
//   Trick({.outNumber = 1, .standardNumber = 5, .sequenceFlag = -1}, {D(5)});
//   bool ok = Apply(Turn::Player, {S(7)});         // PutsField's answer
//   std::vector<std::string> logos = Settle();
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "match/FieldRules.h"
#include "match/FieldView.h"
#include "match/MatchScreen.h"
#include "tests/match/MatchTestSupport.h"

namespace matchtest {

// The screens of the driven tables: nothing but the phase the match writes.
class TableScreen : public MatchScreen {
public:
    engine::Ref<GameManager> gameManager;
};
class MissionTableScreen : public MissionMatchScreen {
public:
    engine::Ref<DM_GameManager> gameManager;
};

// The seats in the computer seats' places: plain seats, except that the card exchange, which
// asks a computer seat for its cards and goes on at once, gets the first cards of the hand.
// The controller frees the play latch of the human seat only, so these seats free their own
// whenever the turn is elsewhere.
class DrivenSeat : public GamePlayer {
public:
    void ChangeCardSelect(int num) override;
    void Update() override;
};
class MissionDrivenSeat : public DM_GamePlayer {
public:
    void ChangeCardSelect(int num) override;
    void Update() override;
};

// Scene names of the two driven tables.
inline constexpr const char* kTableScene = "RefereeTable";
inline constexpr const char* kMissionTableScene = "RefereeMissionTable";

// What the table waits for next.
struct Decision {
    enum class Kind { None, Play, PassOfSevens, DiscardForTens, CardChange, Evolution, Over };
    Kind kind = Kind::None;
    GamePlayer* seat = nullptr;
};

class TableTest : public MatchTest {
protected:
    using Turn = match::Turn;

    // Builds the table under `rules` (the player record's house rules), deals with `seed`
    // and runs until the start logo has ended. The daily-mission table plays `mission`.
    void Open(const MatchRules& rules = {}, int seed = 1234);
    void OpenMission(const Mst_Mission& mission, int seed = 1234);
    // Runs the deal, the exchange (answering the human's prompt) and the start logo.
    void RunOpening();

    GamePlayer* seat(Turn t) const { return gm->Seat(t); }
    // The cards stay where their flights end: the table's view, which gathers the trick in
    // the middle, is switched off for tests of the flights themselves.
    void FlightsOnly() {
        if (auto* v = gm->GetComponent<FieldView>()) v->SetEnabled(false);
    }

    // New hands by value for the four seats (human, CPU1, CPU2, CPU3); every other card of
    // the deck is out of play. A seat given no cards gets three that set off no rule (a 6, a
    // 9, a Q or a K), none of `keepOut`. The seat on turn becomes `turn`.
    void SetHands(const std::vector<std::vector<Face>>& hands, Turn turn = Turn::Player,
                  const std::vector<Face>& keepOut = {});
    // A trick on the table: the state (but for the 8s on it, which are those of the cards) and
    // the cards (taken from the cards out of play).
    void Trick(const field_rules::TrickState& t, const std::vector<Face>& fieldCards = {});

    // The seat's hand cards of these values (the first unused match of each).
    GamePlayer::CardList Cards(Turn t, const std::vector<Face>& faces) const;
    // Selects the cards as the run completion does (no touch).
    void Select(Turn t, const std::vector<Face>& faces);
    // Selects and applies at once, as when the flight to the table has ended: PutsField.
    bool Apply(Turn t, const std::vector<Face>& faces);
    // The buttons.
    void PressPlay(Turn t) { seat(t)->RigntButton(); }
    void PressPass(Turn t) { seat(t)->LeftButton(); }

    // Runs frames until the match waits for a seat (or the game is over), at most `maxFrames`.
    Decision Next(int maxFrames = 4000);
    // Runs frames until `condition` holds, at most `maxFrames`, checking the cards after each
    // frame as Next does with `watchCards`; a failure says what it waited for:
    //   ASSERT_TRUE(Until("CPU2's pass to end", [&] { return !seat(Turn::CPU2)->passFlag; }));
    template <class P>
    ::testing::AssertionResult Until(const char* what, P condition, int maxFrames = 4000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return ::testing::AssertionSuccess();
            MatchTest::Frames(1);
            if (watchCards && firstLoss.empty()) firstLoss = LostCards();
        }
        if (condition()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "waited " << maxFrames << " frames for " << what << ", in vain";
    }
    // Runs frames until no effect, title or clear is under way; the logos shown on the way as
    // "clip" or "clip:picture" (the picture of the generic logo).
    std::vector<std::string> Settle(int maxFrames = 4000);
    // Plays one decision with a scripted seat; false when there was nothing to do.
    bool PlayScripted(const Decision& d);

    // Every card of the deck is in a hand, on the table, on the pile or out of play, and no
    // card is in two hands; empty when so, otherwise what is wrong.
    std::string LostCards() const;
    // With `watchCards`, Next checks the cards after every frame it runs; the first problem
    // found is kept in `firstLoss`.
    bool watchCards = false;
    std::string firstLoss;
    const GamePlayer::CardList& outOfPlay() const { return outOfPlay_; }

    // Notes a logo that has just started.
    void Watch(std::vector<std::string>& seen);
    Card* TakeOutOfPlay(Face f);

    GamePlayer::CardList outOfPlay_;
    // The scripted seats' last attempt, to try another play when nothing came of it (the
    // marks may refuse a combination the field rules allow, such as one against a lock).
    struct Attempt {
        const GamePlayer* seat = nullptr;
        size_t hand = 0, field = 0;
        int outNumber = 0;
        std::vector<field_rules::Play> tried;
    };
    Attempt attempt_;
    const engine::Animation* lastClip_ = nullptr;
    float lastClipTime_ = 0;
};

// Rules for a table: a fresh record's with the card exchange off, changed by `change`.
MatchRules TableRules(const std::function<void(MatchRules&)>& change = {});
// The same without the eleven-back and the suit lock, whose logos most cases do not want.
MatchRules QuietRules(const std::function<void(MatchRules&)>& change = {});
// The name Settle gives the generic logo with picture number `n`.
std::string LogoName(int n);

// A simple scripted seat's plays: every play that fits (by the field rules) made of cards
// the seat's marks allow, the weakest first; leading, a single card comes last of all.
std::vector<field_rules::Play> ScriptedChoices(const GamePlayer& seat, const GameManager& gm);
// The first of them, or nothing (a pass).
field_rules::Play ScriptedChoice(const GamePlayer& seat, const GameManager& gm);

}  // namespace matchtest
