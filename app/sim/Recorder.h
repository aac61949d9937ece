#pragma once
// Watches the auto-play table game after game: writes the event log, counts the titles and the
// computer seats' thinking times, and checks what must hold of every game: no card is lost
// (the log's own account of every hand agrees with the table), every title is given once, the
// game ends within its frame cap, every play is one the human could make with that hand at that
// moment (some order of taps on the human's seat selects it with the play button lit), every
// give-away has the count the rules ask, and the turns, passes, clears and leaders follow the
// trick flow (TrickReferee, kept from the events alone).
#include <array>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "app/sim/TrickReferee.h"
#include "match/GameManager.h"
#include "match/MatchEvents.h"

namespace sim {

// A card as the log names it: suit letter and face ("H10", "SA", "C2"), "JK1" and "JK2".
std::string CardName(int num, int suit);

// Why the human could not make `play` with `hand` now ("" when it could): the reason the test
// of a whole selection (field_rules::Admit, which the simulator asks afresh) gives, or that no
// order of taps on the human's seat selects it with the play button lit (match::HumanCanPlay).
std::string PlayFault(const field_rules::Play& hand, const field_rules::Play& play,
                      const field_rules::TrickState& trick, const MatchRules& rules);
// What `play` is on the table `trick` (for the trick referee), by a seat that keeps
// `keepsCards` cards after it.
PlayFacts FactsOf(const field_rules::Play& play, const field_rules::TrickState& trick,
                  const MatchRules& rules, bool keepsCards);
// A position as one line of JSON: the hand and the trick state.
std::string PositionText(const field_rules::Play& hand, const field_rules::TrickState& trick);
// Why `given` cards are not the count a give-away asks ("" when they are): exactly `asked`
// under an exact count, at most `asked` otherwise.
std::string CountFault(int given, int asked, bool exact);

class Recorder : public match::MatchObserver {
public:
    // `log` receives one JSON object per line for each event (none when null).
    Recorder(std::ostream* log, uint64_t frameCap) : log_(log), frameCap_(frameCap) {}

    // ---- the match observer ----
    void OnDecision(const GamePlayer& seat, std::chrono::nanoseconds thinking) override;
    void BeforePlay(const GamePlayer& seat, const Cards& cards) override;
    void OnPlay(const GamePlayer& seat, const Cards& cards) override;
    void OnPass(const GamePlayer& seat) override;
    void OnTransfer(const GamePlayer& from, const GamePlayer* to, const Cards& cards,
                    bool sevens) override;
    void OnExchange(const GamePlayer& from, const GamePlayer& to, const Cards& cards) override;
    void OnFinish(const GamePlayer& seat, int title, match::FinishKind how) override;
    void OnGameEnd(const GameManager& game) override;
    void OnSound(int soundType) override;

    // Once after every frame: the deal, titles the seats did not report, and the checks.
    void AfterFrame();

    int games() const { return games_; }
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }
    // Titles 1..4 counted per seat (human's place, CPU1, CPU2, CPU3).
    const std::array<std::array<int, 4>, 4>& titles() const { return titles_; }
    // Thinking times in microseconds per computer level.
    const std::map<int, std::vector<double>>& thinking() const { return thinking_; }

private:
    // Cards by their codes (num * 4 + suit, jokers by number: 4 to 60), counted; a code out of
    // that range counts as one unknown card.
    class Hand {
    public:
        void insert(int code) { ++count_[Slot(code)]; }
        // Takes one card of `code` out; false when the hand has none.
        bool take(int code) {
            int& n = count_[Slot(code)];
            if (n == 0) return false;
            --n;
            return true;
        }
        void clear() { count_.fill(0); }
        bool operator==(const Hand& o) const { return count_ == o.count_; }

    private:
        static size_t Slot(int code) { return code >= 0 && code < 63 ? size_t(code) : 63; }
        std::array<int, 64> count_{};
    };
    using Seats = std::array<GamePlayer*, 4>;

    int SeatIndex(const GamePlayer& seat) const;
    static int Code(const Card& c);
    static int Code(field_rules::CardValue c);
    static std::vector<std::string> Names(const Cards& cards);
    void Write(const std::string& ev, const std::function<void(nlohmann::ordered_json&)>& fill);
    // Follows a new controller: a new game begins.
    void Follow(GameManager* gm);
    // Reports titles that changed without a report of their seat (a title reversal, the last
    // seat's title).
    void SyncTitles();
    void SyncTitles(const Seats& seats);
    void Finish(int seat, int title, const char* how, bool throwsHand);
    void Fail(const std::string& what);
    // The log's account of the cards leaving seat `from` (for seat `to`, or out of the hands
    // when -1); `what` names the step for a failure.
    void Move(int from, int to, const Cards& cards, const char* what);
    void CheckCards();
    // A break of the trick flow the referee found fails the run.
    void CheckFlow();

    std::ostream* log_;
    uint64_t frameCap_;
    engine::Ref<GameManager> gm_;
    engine::Ref<engine::GameObject> holder_;  // gm_'s object, as last found by name
    bool dealt_ = false;
    bool changed_ = false;  // an event since the last check
    uint64_t gameFrames_ = 0;
    int games_ = 0;
    std::array<int, 4> reported_{-1, -1, -1, -1};
    std::array<Hand, 4> hands_;  // each seat's hand as the log has told it
    Hand deck_;                  // the deck's values at the deal
    std::array<std::array<int, 4>, 4> titles_{};
    std::map<int, std::vector<double>> thinking_;
    std::string failure_;
    // The fault of the play about to be applied, and what it is, by seat ("" none).
    std::array<std::string, 4> pendingFault_;
    std::array<PlayFacts, 4> pendingFacts_{};
    TrickReferee referee_;
    // A play is being applied: a clear it sets off at once reaches the referee after the play.
    bool applying_ = false;
    bool clearedByPlay_ = false;
};

}  // namespace sim
