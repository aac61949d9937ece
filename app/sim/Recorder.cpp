/*
 * Follows one GameManager at a time, writes its events as JSON lines and checks the game against
 * an account of its own. AfterFrame finds the controller and copies the dealt hands into hands_;
 * the observer calls then move card codes between those hands and tell the referee what happened.
 * After a frame with an event, CheckCards compares the account with the real table. BeforePlay has
 * to come before the OnPlay of the same play, because it judges the play while the hand and the
 * trick are still untouched. Fail keeps the first mismatch found.
 */
#include "app/sim/Recorder.h"

#include <engine/Object.h>

#include <algorithm>

#include "match/HumanTaps.h"
#include "match/MatchServices.h"

namespace sim {

namespace {

using json = nlohmann::ordered_json;

const char* FinishName(match::FinishKind how) {
    switch (how) {
        case match::FinishKind::Normal:
            return "normal";
        case match::FinishKind::Foul:
            return "foul";
        case match::FinishKind::Expelled:
            return "expelled";
        case match::FinishKind::Reversed:
            return "reversed";
        case match::FinishKind::Last:
            return "last";
    }
    return "normal";
}

}  // namespace

// Number 1 is a 3 and number 13 a 2, so (1, 0) gives "S3", (11, 1) gives "HK" and (13, 3) gives
// "C2". Jokers are answered before the suit is looked at, so their suit may hold anything; other
// values outside the tables give "?".
std::string CardName(int num, int suit) {
    if (num >= 14) return num == 14 ? "JK1" : "JK2";
    static const char* const kFaces[] = {"3",  "4", "5", "6", "7", "8", "9",
                                         "10", "J", "Q", "K", "A", "2"};
    static const char kSuits[] = {'S', 'H', 'D', 'C'};
    if (num < 1 || num > 13 || suit < 0 || suit > 3) return "?";
    return std::string(1, kSuits[suit]) + kFaces[num - 1];
}

// Gives each card one integer: number 1 covers 4 to 7, number 2 starts at 8, and number 13 ends at
// 55. Jokers drop their suit and become 56 and 60, so a differing suit on a joker cannot make two
// hands look unequal.
int Recorder::Code(const Card& c) {
    return c.num >= 14 ? c.num * 4 : c.num * 4 + static_cast<int>(c.suit);
}

std::vector<std::string> Recorder::Names(const Cards& cards) {
    std::vector<std::string> out;
    for (const field_rules::CardValue& c : cards) out.push_back(CardName(c.num, c.suit));
    return out;
}

// Has to give the same codes as the overload for Card: Move takes cards out by this one, while the
// dealt and the compared hands are coded by the other.
int Recorder::Code(field_rules::CardValue c) {
    return c.num >= 14 ? c.num * 4 : c.num * 4 + c.suit;
}

// Finds the seat by address, not by content. The answer is -1 when no game is followed or the seat
// belongs to another one, and the observer calls then ignore the event.
int Recorder::SeatIndex(const GamePlayer& seat) const {
    const GameManager* gm = gm_.get();
    if (!gm) return -1;
    const Seats seats = gm->FourSeats();
    for (size_t i = 0; i < seats.size(); ++i)
        if (seats[i] == &seat) return static_cast<int>(i);
    return -1;
}

void Recorder::Write(const std::string& ev, const std::function<void(json&)>& fill) {
    // The table is checked against the log after every frame with an event.
    changed_ = true;
    // The flag above is set before this return, so the table is checked even when no log is
    // written.
    if (!log_) return;
    json line;
    // The ordered JSON type keeps fields in the order they are added, so each line starts with the
    // game and the event.
    line["game"] = games_;
    line["ev"] = ev;
    if (fill) fill(line);
    *log_ << line.dump() << '\n';
}

void Recorder::Fail(const std::string& what) {
    // Only the first failure is kept, since one wrong card usually makes later checks fail too.
    if (failure_.empty()) failure_ = "game " + std::to_string(games_) + ": " + what;
}

// Moves cards in the account only, never on the table. A `to` of -1 means that they leave all
// hands. A card the giver did not hold is reported and not handed on, so the receiver's account
// does not gain it.
void Recorder::Move(int from, int to, const Cards& cards, const char* what) {
    Hand& source = hands_[static_cast<size_t>(from)];
    for (const field_rules::CardValue& c : cards) {
        if (!source.take(Code(c))) {
            Fail("seat " + std::to_string(from) + " " + what + " a card it did not hold");
            continue;
        }
        if (to >= 0) hands_[static_cast<size_t>(to)].insert(Code(c));
    }
}

// ---- the match observer ----

void Recorder::OnDecision(const GamePlayer& seat, std::chrono::nanoseconds thinking) {
    // Nanoseconds become microseconds with their fraction, grouped by the seat's level: 2500 ns is
    // stored as 2.5.
    thinking_[seat.cpuLevel].push_back(static_cast<double>(thinking.count()) / 1000.0);
}

// Answers an empty text for a play without fault. The rules are asked first; only a play they
// admit is then tried against what a human could select by taps, so a computer's play has to be
// open to a human as well.
std::string PlayFault(const field_rules::Play& hand, const field_rules::Play& play,
                      const field_rules::TrickState& trick, const MatchRules& rules) {
    const field_rules::Verdict v = field_rules::Admit(hand, play, trick, rules);
    if (!v.fits()) return field_rules::MisfitName(v.misfit);
    if (!match::HumanCanPlay(hand, play, trick, rules))
        return "no order of the human's taps selects it with the play button lit";
    return "";
}

// Collects what the referee needs to know of a play, from the trick as it stood before it.
// eightWaits depends on the trick alone and is set even for a play that does not fit; the other
// facts then keep their defaults. `keepsCards` tells whether the player has cards left afterwards.
PlayFacts FactsOf(const field_rules::Play& play, const field_rules::TrickState& trick,
                  const MatchRules& rules, bool keepsCards) {
    PlayFacts f;
    f.eightWaits = rules.stopOfFours && trick.eightEnders;
    const field_rules::Verdict v = field_rules::Judge(play, trick, rules);
    if (!v.fits()) return f;
    f.stop = v.kind == field_rules::PlayKind::StopOfFours;
    f.spadeThree = v.kind == field_rules::PlayKind::SpadeThree;
    const field_rules::Outcome o = field_rules::Apply(trick, play, v, rules, keepsCards);
    f.eightStop = o.Has(field_rules::Effect::EightStop);
    f.endsTrick = o.Has(field_rules::Effect::NotCounterRevolution);
    return f;
}

// Writes the hand and the trick as one line of JSON, so that a failure message carries the
// position in which the play was made.
std::string PositionText(const field_rules::Play& hand, const field_rules::TrickState& t) {
    json trick;
    trick["outNumber"] = t.outNumber;
    trick["standardNumber"] = t.standardNumber;
    trick["sequenceFlag"] = t.sequenceFlag;
    trick["revolution"] = t.revolution;
    trick["backOfJacksCount"] = t.backOfJacksCount;
    trick["counterRevolution"] = t.counterRevolution;
    trick["eightEnders"] = t.eightEnders;
    trick["eightsOnField"] = t.eightsOnField;
    trick["holds"] = {t.spadeHold, t.heartHold, t.diamondHold, t.clubHold};
    trick["numberLock"] = t.numberLock;
    json j;
    j["hand"] = json::array();
    for (field_rules::CardValue c : hand) j["hand"].push_back(CardName(c.num, c.suit));
    j["trick"] = trick;
    return j.dump();
}

// Empty when the count is right. One card given where two are asked is "1 cards of exactly 2"
// under `exact` and no fault otherwise; three are "3 cards of at most 2".
std::string CountFault(int given, int asked, bool exact) {
    if (exact ? given == asked : given <= asked) return "";
    return std::to_string(given) + " cards of " + (exact ? "exactly " : "at most ") +
           std::to_string(asked);
}

void Recorder::BeforePlay(const GamePlayer& seat, const Cards& cards) {
    const int i = SeatIndex(seat);
    if (i < 0) return;
    const GameManager* gm = gm_.get();
    if (!gm) return;
    // From here until OnPlay or OnPass, a clearing of the table counts as part of this play, and
    // OnSound only notes it in clearedByPlay_.
    applying_ = true;
    clearedByPlay_ = false;
    const std::string fault =
        PlayFault(field_rules::ValuesOf(seat.hand), cards, gm->Trick(), gm->rules());
    std::string names;
    for (const std::string& n : Names(cards)) names += " " + n;
    // Playing three cards from a hand of three passes false as the last argument, because nothing
    // is left.
    pendingFacts_[static_cast<size_t>(i)] =
        FactsOf(cards, gm->Trick(), gm->rules(), seat.hand.size() > cards.size());
    // The message is built now, while the position can still be read, but reported only by OnPlay.
    // A play that never gets there leaves no failure, as the next BeforePlay of the seat
    // overwrites the text.
    pendingFault_[static_cast<size_t>(i)] =
        fault.empty() ? ""
                      : "played" + names + ": " + fault + " (position " +
                            PositionText(field_rules::ValuesOf(seat.hand), gm->Trick()) + ")";
}

void Recorder::OnPlay(const GamePlayer& seat, const Cards& cards) {
    const int i = SeatIndex(seat);
    if (i < 0) return;
    std::string& fault = pendingFault_[static_cast<size_t>(i)];
    if (!fault.empty()) Fail("seat " + std::to_string(i) + " " + fault);
    fault.clear();
    Move(i, -1, cards, "played");
    Write("play", [&](json& j) {
        j["seat"] = i;
        j["cards"] = Names(cards);
    });
    // The referee hears of the play first and of the clearing it caused second, although the sound
    // for the clearing arrived before this call.
    referee_.Play(i, static_cast<int>(cards.size()), pendingFacts_[static_cast<size_t>(i)]);
    if (clearedByPlay_) referee_.Clear();
    applying_ = clearedByPlay_ = false;
    CheckFlow();
}

void Recorder::OnPass(const GamePlayer& seat) {
    const int i = SeatIndex(seat);
    if (i < 0) return;
    // A pass ends any play still marked as being applied, so a later clearing goes straight to the
    // referee.
    applying_ = clearedByPlay_ = false;
    Write("pass", [&](json& j) { j["seat"] = i; });
    const GameManager* gm = gm_.get();
    referee_.Pass(i, gm && gm->rules().stopOfFours && gm->eightEnders);
    CheckFlow();
}

void Recorder::OnTransfer(const GamePlayer& from, const GamePlayer* to, const Cards& cards,
                          bool sevens) {
    const int i = SeatIndex(from);
    // Without a receiver k is -1: the cards leave play in the account, and the log line says null
    // for "to".
    const int k = to ? SeatIndex(*to) : -1;
    if (i < 0) return;
    // The count the rules ask: exactly the count asked (lowered to the hand's size before the
    // choice) under the exact-count setting, at most that many otherwise.
    if (const GameManager* gm = gm_.get()) {
        const MatchRules& r = gm->rules();
        // The settings read the other way round: when the flag is false, the exact count is
        // required. A daily mission never requires it, whatever the flag says.
        const bool exact =
            !gm->IsDailyMission() && !(sevens ? r.sevensNumberOfSheets : r.tensNumberOfSheets);
        const std::string fault =
            CountFault(static_cast<int>(cards.size()), from.selectCardNum, exact);
        if (!fault.empty())
            Fail("seat " + std::to_string(i) + " gave away " + fault + " after " +
                 (sevens ? "sevens" : "tens"));
    }
    Move(i, k, cards, "gave away");
    referee_.Give(i, k, static_cast<int>(cards.size()));
    CheckFlow();
    Write("transfer", [&](json& j) {
        j["kind"] = sevens ? "seven" : "ten";
        j["from"] = i;
        j["to"] = k >= 0 ? json(k) : json(nullptr);
        j["cards"] = Names(cards);
    });
}

void Recorder::OnExchange(const GamePlayer& from, const GamePlayer& to, const Cards& cards) {
    const int i = SeatIndex(from);
    const int k = SeatIndex(to);
    if (i < 0 || k < 0) return;
    // Two cards between the grand millionaire and the extreme needy, one between the others.
    static constexpr int kCount[] = {0, 2, 1, 1, 2};
    // The giver's title from the game before picks the count, so title 3 giving two cards is
    // reported as "2 cards of exactly 1". A title outside 1 to 4 skips the check, which also keeps
    // the index within the array.
    const int title = from.oldrank;
    if (title >= 1 && title <= 4) {
        const std::string fault = CountFault(static_cast<int>(cards.size()), kCount[title], true);
        if (!fault.empty()) Fail("seat " + std::to_string(i) + " exchanged " + fault);
    }
    Move(i, k, cards, "exchanged");
    referee_.Give(i, k, static_cast<int>(cards.size()));
    Write("exchange", [&](json& j) {
        j["from"] = i;
        j["to"] = k;
        j["cards"] = Names(cards);
    });
}

void Recorder::OnFinish(const GamePlayer& seat, int title, match::FinishKind how) {
    const int i = SeatIndex(seat);
    // SyncTitles may have reported this title already, from a sound or a frame; comparing with
    // reported_ keeps the same finish from being written twice.
    if (i < 0 || reported_[static_cast<size_t>(i)] == title) return;
    const bool throwsHand = how == match::FinishKind::Expelled;
    Finish(i, title, FinishName(how), throwsHand);
    if (how == match::FinishKind::Foul) referee_.Foul(i);
}

void Recorder::Finish(int seat, int title, const char* how, bool throwsHand) {
    reported_[static_cast<size_t>(seat)] = title;
    // An expelled seat's cards and the cards of a seat whose title is reversed leave play.
    if (throwsHand) {
        hands_[static_cast<size_t>(seat)].clear();
        referee_.Leave(seat);
    }
    Write("finish", [&](json& j) {
        j["seat"] = seat;
        j["title"] = title;
        j["how"] = how;
    });
}

void Recorder::SyncTitles() {
    if (const GameManager* gm = gm_.get()) SyncTitles(gm->FourSeats());
}

// Catches title changes that came without an OnFinish call, by comparing each seat's rank with the
// last one reported. Ranks below 1 are no title yet and are passed over.
void Recorder::SyncTitles(const Seats& seats) {
    for (size_t i = 0; i < seats.size(); ++i) {
        const GamePlayer* s = seats[i];
        if (!s || s->rank == reported_[i] || s->rank < 1) continue;
        // The seat laid open last takes the last title; any other change is a reversal.
        if (s->nochangePosition)
            Finish(static_cast<int>(i), s->rank, "last", false);
        else
            Finish(static_cast<int>(i), s->rank, "reversed", true);
    }
}

void Recorder::OnSound(int soundType) {
    // Titles are brought up to date on any sound, before the filter below, so a finish is written
    // ahead of the clearing that follows it.
    SyncTitles();
    if (soundType != static_cast<int>(MatchServices::SoundType::DashCard)) return;
    Write("clear", {});
    // In the middle of a play the log line is already written, but the referee must not see the
    // clearing before the play itself; OnPlay passes it on afterwards.
    if (applying_) {
        clearedByPlay_ = true;
        return;
    }
    referee_.Clear();
    CheckFlow();
}

// Hands the referee's fault on to Fail. Calling it again with an old fault changes nothing, since
// the first failure stays.
void Recorder::CheckFlow() {
    if (!referee_.fault().empty()) Fail(referee_.fault());
}

void Recorder::OnGameEnd(const GameManager& game) {
    // Picks up titles given since the last sound or frame, so their finish lines come before the
    // end line.
    SyncTitles();
    const Seats seats = game.FourSeats();
    std::array<int, 4> ranks{};
    for (size_t i = 0; i < seats.size(); ++i) ranks[i] = seats[i] ? seats[i]->rank : -1;
    std::array<int, 4> sorted = ranks;
    std::sort(sorted.begin(), sorted.end());
    // Each title has to occur once: ranks 1, 2, 2, 4 fail, and so does a missing seat, which
    // counts as -1.
    if (sorted != std::array<int, 4>{1, 2, 3, 4}) Fail("the titles are not 1 to 4");
    // Counts per seat how often each title was reached, with title 1 at index 0.
    for (size_t i = 0; i < ranks.size(); ++i)
        if (ranks[i] >= 1 && ranks[i] <= 4) ++titles_[i][static_cast<size_t>(ranks[i] - 1)];
    // Every card is where the log says: the hands agree, and the deck is whole.
    CheckCards();
    // Unlike CheckCards, this compares empty hands too, so cards the account still holds for a
    // seat that has none are found here.
    for (size_t i = 0; i < seats.size(); ++i) {
        Hand actual;
        if (seats[i])
            for (const auto& c : seats[i]->hand)
                if (c) actual.insert(Code(*c));
        if (actual != hands_[i]) Fail("seat " + std::to_string(i) + "'s hand differs from the log");
    }
    Hand deck;
    for (const auto& c : game.cardDeck)
        if (c) deck.insert(Code(*c));
    if (deck != deck_) Fail("the deck's cards changed");
    // The end line is written before games_ goes up, so it carries the number of its own game.
    Write("end", [&](json& j) { j["titles"] = ranks; });
    ++games_;
    gm_ = nullptr;
}

// ---- after every frame ----

void Recorder::Follow(GameManager* gm) {
    // Starts a fresh account. With dealt_ false, AfterFrame waits for the first cards and
    // CheckCards does nothing.
    gm_ = gm;
    dealt_ = false;
    gameFrames_ = 0;
    // -1 equals no title, so the first one each seat gets is always seen as a change.
    reported_ = {-1, -1, -1, -1};
    for (std::string& f : pendingFault_) f.clear();
    for (Hand& h : hands_) h.clear();
    deck_.clear();
}

void Recorder::AfterFrame() {
    // The controller is looked up by name only when the one followed has gone: while its object
    // lives, is active and keeps its name, the lookup would find it first.
    GameManager* current = nullptr;
    engine::GameObject* go = holder_.get();
    GameManager* followed = gm_.get();
    if (go && followed && !followed->IsDestroyPending() && followed->gameObject() == go &&
        !go->IsDestroyPending() && go->activeInHierarchy() && go->name() == "GameManager") {
        current = followed;
    } else {
        go = engine::GameObject::Find("GameManager");
        holder_ = go;
        if (go) current = go->GetComponent<GameManager>();
    }
    if (!current) return;
    if (current != gm_.get()) Follow(current);
    // Frames before the deal count as well, so a game that never deals also runs into the cap.
    if (++gameFrames_ > frameCap_) Fail("no end within " + std::to_string(frameCap_) + " frames");
    const Seats seats = current->FourSeats();
    if (!dealt_) {
        size_t cards = 0;
        for (const GamePlayer* s : seats) cards += s ? s->hand.size() : 0;
        // No hand holds a card yet, so the deal is looked for again in the next frame. The first
        // frame with cards is taken as the whole deal.
        if (cards == 0) return;
        dealt_ = true;
        for (size_t i = 0; i < seats.size(); ++i)
            if (seats[i])
                for (const auto& c : seats[i]->hand)
                    if (c) hands_[i].insert(Code(*c));
        for (const auto& c : current->cardDeck)
            if (c) deck_.insert(Code(*c));
        std::array<int, 4> counts{};
        for (size_t i = 0; i < seats.size(); ++i)
            counts[i] = seats[i] ? static_cast<int>(seats[i]->hand.size()) : 0;
        // Each deal gets a new referee under the rules of this game, so nothing carries over from
        // the last one. Its second argument to Deal tells whether cards already lie on the field.
        referee_ = TrickReferee(current->rules());
        referee_.Deal(counts, !current->field.empty());
        Write("deal", [&](json& j) {
            json hands = json::array();
            for (const GamePlayer* s : seats)
                hands.push_back(s ? json(Names(field_rules::ValuesOf(s->hand))) : json::array());
            j["hands"] = hands;
            j["blind"] = Names(field_rules::ValuesOf(current->field));
        });
    }
    // Titles come before the card check: a reversal empties the seat's hand in the account and
    // sets changed_, so the check in this same frame covers it.
    SyncTitles(seats);
    if (changed_) CheckCards();
}

void Recorder::CheckCards() {
    // Reset first, so frames without a new event skip the comparison.
    changed_ = false;
    const GameManager* gm = gm_.get();
    if (!gm || !dealt_) return;
    const Seats seats = gm->FourSeats();
    // The log's account of each hand that still holds cards agrees with the table.
    for (size_t i = 0; i < seats.size(); ++i) {
        const GamePlayer* s = seats[i];
        // A seat with an empty hand is passed over here; OnGameEnd compares those.
        if (!s || s->hand.empty()) continue;
        Hand actual;
        for (const auto& c : s->hand)
            if (c) actual.insert(Code(*c));
        if (actual != hands_[i]) Fail("seat " + std::to_string(i) + "'s hand differs from the log");
    }
    // Every card of the deck is in a hand, on the table or out of play, and in one hand at most.
    std::vector<const Card*> held, placed;
    // These lists hold addresses, not codes, so the check follows the card objects themselves.
    // Sorting puts an object held twice side by side and allows the binary searches below.
    for (const GamePlayer* s : seats)
        if (s)
            for (const auto& h : s->hand) held.push_back(h.get());
    for (const auto* list : {&gm->field, &gm->discarded})
        for (const auto& h : *list) placed.push_back(h.get());
    std::sort(held.begin(), held.end());
    std::sort(placed.begin(), placed.end());
    if (std::adjacent_find(held.begin(), held.end()) != held.end()) Fail("a card is in two hands");
    for (const auto& ref : gm->cardDeck) {
        const Card* c = ref.get();
        if (!c) {
            Fail("a card of the deck is gone");
            continue;
        }
        // A card has to be in a hand, on the field or among the discarded; one in none of them has
        // been dropped by some move.
        if (!std::binary_search(held.begin(), held.end(), c) &&
            !std::binary_search(placed.begin(), placed.end(), c))
            Fail("card " + CardName(c->num, static_cast<int>(c->suit)) + " is lost");
    }
}

}  // namespace sim
