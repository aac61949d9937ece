/*
 * Builds a match scene whose seats a test plays by hand, sets hands and tricks by value, and steps
 * frames until a seat must act. Open and OpenMission load the scene and run the deal; SetHands
 * then parks the whole deck in outOfPlay_ and Trick draws its cards from there, so Trick comes
 * after SetHands. Next reports the seat to act, PlayScripted answers with the plays of
 * ScriptedChoices, and attempt_ remembers what has been tried. Settle runs effects and lists their
 * logos, while LostCards compares hands, field, pile and outOfPlay_ with the deck.
 */
#include "tests/match/support/Table.h"

#include <engine/Prefs.h>
#include <engine/Tween.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "scenes/MatchTable.h"
#include "scenes/Registry.h"

namespace matchtest {

namespace {

// GamePlayer sits in the human's place and DrivenSeat in the computers', so no seat plays by
// itself.
void BuildTable(engine::Scene&) {
    scenes::BuildMatchTable<GameManager, TableScreen, GamePlayer, DrivenSeat, DrivenSeat, Card>(
        "TableScreen", static_cast<int>(GameManager::AnimationName::MAX));
}

void BuildMissionTable(engine::Scene&) {
    scenes::BuildMatchTable<DM_GameManager, MissionTableScreen, DM_GamePlayer, MissionDrivenSeat,
                            MissionDrivenSeat, DM_Card>(
        "MissionTableScreen", static_cast<int>(DM_GameManager::AnimationName::MAX));
}

// The house rules of the player record from a rule set.
void WriteRules(const MatchRules& r, SaveData::Data& d) {
    // Each rule is copied by name, so a new member of MatchRules needs its line here; without one,
    // a test that sets it would still play with the record's value.
    d.sequenceNum = r.sequenceNum;
    d.sequenceOverlap = r.sequenceOverlap;
    d.revolution = r.revolution;
    d.sequenceRevolution = r.sequenceRevolution;
    d.counterRevolution = r.counterRevolution;
    d.includeJoker = r.includeJoker;
    d.revolutionDeclaration = r.revolutionDeclaration;
    d.suitLockRule = r.suitLockRule;
    d.numberLockRule = r.numberLockRule;
    d.strongLockRule = r.strongLockRule;
    d.pluralityLockRule = r.pluralityLockRule;
    d.suitLockRuleNumberOfTimes = r.suitLockRuleNumberOfTimes;
    d.eightEnders = r.eightEnders;
    d.stopOfFours = r.stopOfFours;
    d.backOfJacks = r.backOfJacks;
    d.strengBackOfJacks = r.strengBackOfJacks;
    d.twoRestriction = r.twoRestriction;
    d.eightRestriction = r.eightRestriction;
    d.jokerRestriction = r.jokerRestriction;
    d.threeOfTheSpadeRestriction = r.threeOfTheSpadeRestriction;
    d.toExpel = r.toExpel;
    d.reverseTitles = r.reverseTitles;
    d.jokerNumberOfSheets = r.jokerNumberOfSheets;
    d.threeOfTheSpadeRule = r.threeOfTheSpadeRule;
    d.passOfSevens = r.passOfSevens;
    d.sevensNumberOfSheets = r.sevensNumberOfSheets;
    d.discardForTens = r.discardForTens;
    d.tensNumberOfSheets = r.tensNumberOfSheets;
    d.start = r.start;
    d.switchingSeats = r.switchingSeats;
    d.blindCard = r.blindCard;
    d.finishEnders = r.finishEnders;
    d.passRestriction = r.passRestriction;
    d.CardExchange = r.CardExchange;
    d.cpu1Level = r.cpuLevel;
    d.playerRank = r.previousTitles[0];
    d.cpu1Rank = r.previousTitles[1];
    d.cpu2Rank = r.previousTitles[2];
    d.cpu3Rank = r.previousTitles[3];
}

bool SameFace(const Card* c, Face f) {
    // From 14 up the suit is ignored, so a joker is found whatever suit the test gave it.
    if (f.num >= 14) return c->num == f.num;
    return c->num == f.num && c->suit == f.suit;
}

std::string Name(const Card* c) {
    std::ostringstream os;
    os << c->gameObject()->name() << "(" << c->num << "/" << static_cast<int>(c->suit) << ")";
    return os.str();
}

template <class Seat>
void ChooseFirst(Seat& seat, int num) {
    seat.selectCard.clear();
    // Stops at the end of a short hand: asked for 2 with one card left, it selects one; zero or
    // less selects none.
    for (int i = 0; i < num && i < static_cast<int>(seat.hand.size()); ++i)
        seat.selectCard.push_back(seat.hand[static_cast<size_t>(i)]);
}

}  // namespace

void DrivenSeat::ChangeCardSelect(int num) {
    ChooseFirst(*this, num);
}
void DrivenSeat::Update() {
    if (!IsOnTurn()) MovecardReset();
    GamePlayer::Update();
}
void MissionDrivenSeat::ChangeCardSelect(int num) {
    ChooseFirst(*this, num);
}
void MissionDrivenSeat::Update() {
    if (!IsOnTurn()) MovecardReset();
    DM_GamePlayer::Update();
}

DAIFUGO_SCENE(kTableScene, BuildTable)
DAIFUGO_SCENE(kMissionTableScene, BuildMissionTable)

MatchRules TableRules(const std::function<void(MatchRules&)>& change) {
    MatchRules r;
    // Set before change runs, so a test can turn the exchange on again.
    r.CardExchange = 0;
    if (change) change(r);
    return r;
}

MatchRules QuietRules(const std::function<void(MatchRules&)>& change) {
    // Handed on as one change, so the order is TableRules, then the two settings here, then the
    // caller's, which has the last word.
    return TableRules([&](MatchRules& r) {
        r.backOfJacks = false;
        r.suitLockRule = false;
        if (change) change(r);
    });
}

std::string LogoName(int n) {
    // Must match the text Watch builds: clip name, colon, sprite name. LogoName(3) is
    // "LogoEffectAnimation:logo_effect_jp_3"; the jp pictures rest on the language that Open sets.
    return "LogoEffectAnimation:logo_effect_jp_" + std::to_string(n);
}

// ---- opening ----

void TableTest::Open(const MatchRules& rules, int seed) {
    // Texts and pictures in Japanese, whatever an earlier run left in the preferences.
    engine::Prefs::SetInt(MatchServices::kTextLanguageKey, 0);
    WriteRules(rules, Record());
    LoadMatch(kTableScene, seed);
    RunOpening();
}

void TableTest::OpenMission(const Mst_Mission& mission, int seed) {
    engine::Prefs::SetInt(MatchServices::kTextLanguageKey, 0);
    Record();
    // Static members, so they can be, and are, in place before LoadMatch builds the table.
    DM_GameManager::mission = mission;
    DM_GameManager::gameCount = 1;
    LoadMatch(kMissionTableScene, seed);
    RunOpening();
}

void TableTest::RunOpening() {
    // The human's exchange prompt (when it comes) takes the first cards of the hand.
    const bool opened = RunUntil(
        [&] {
            GamePlayer* human = gm->player.get();
            // The condition also acts: the exchange waits for the human's cards, so the prompt is
            // answered from inside it while the frames go on.
            if (gm->phase() == GameMode::ChangeCard &&
                human->messageMode == GamePlayer::MessageMode::CardChange)
                PlayScripted({Decision::Kind::CardChange, human});
            // The Game phase alone is too early, as an animation may still be running; the light
            // of the turn must be on as well.
            return gm->phase() == GameMode::Game && !gm->animationFlag && gm->turnLight &&
                   gm->turnLight->activeSelf();
        },
        4000);
    // A failed ASSERT leaves only RunOpening; the test that called Open goes on.
    ASSERT_TRUE(opened) << "no play after the opening (phase " << static_cast<int>(gm->phase())
                        << ")";
}

// ---- setting the table ----

void TableTest::SetHands(const std::vector<std::vector<Face>>& hands, Turn turn,
                         const std::vector<Face>& keepOut) {
    // Every card leaves its place; the wanted ones go to their seats.
    outOfPlay_ = gm->cardDeck;
    // outOfPlay_ now lists the whole deck while cardDeck stays complete, so LostCards can still
    // compare against it. From here each card is taken out of the list as it is dealt.
    gm->field.clear();
    gm->discarded.clear();
    for (int i = 0; i < 4; ++i) {
        GamePlayer* s = seat(static_cast<Turn>(i));
        s->hand.clear();
        s->selectCard.clear();
    }
    for (auto& ref : outOfPlay_) {
        // Cards that stay out of play or go to the field must not keep the owner of the old deal.
        ref->SetPlayer(nullptr);
        ref->SetOpen(false);
    }
    for (int i = 0; i < 4; ++i) {
        GamePlayer* s = seat(static_cast<Turn>(i));
        if (static_cast<size_t>(i) >= hands.size()) continue;
        for (Face f : hands[static_cast<size_t>(i)]) {
            Card* c = TakeOutOfPlay(f);
            EXPECT_NE(c, nullptr) << "no card " << f.num << "/" << static_cast<int>(f.suit);
            // A suited face named twice is already gone the second time; the failure is noted and
            // the rest is still dealt.
            if (!c) continue;
            c->transform()->SetParent(s->handobj->transform(), false);
            c->SetPlayer(s);
            c->SetOpen(s == gm->player.get());
            c->activeFlag = true;
            s->hand.emplace_back(c);
        }
    }
    // Seats without cards of their own get quiet ones.
    for (int i = 0; i < 4; ++i) {
        // Runs after all the named hands are dealt, so a filler can never take a card that another
        // seat was promised.
        GamePlayer* s = seat(static_cast<Turn>(i));
        // An empty list counts as not given: with cards for seats 0 and 2 and an empty list for 1,
        // seats 1 and 3 are filled.
        const bool given =
            static_cast<size_t>(i) < hands.size() && !hands[static_cast<size_t>(i)].empty();
        for (auto it = outOfPlay_.begin();
             !given && s->hand.size() < 3 && it != outOfPlay_.end();) {
            Card* c = it->get();
            const bool quiet = c->num == 4 || c->num == 7 || c->num == 10 || c->num == 11;
            const bool kept =
                std::any_of(keepOut.begin(), keepOut.end(), [&](Face f) { return SameFace(c, f); });
            // A kept card stays in outOfPlay_, where Trick can still find it, so the coming field
            // cards belong in keepOut.
            if (!quiet || kept) {
                ++it;
                continue;
            }
            c->transform()->SetParent(s->handobj->transform(), false);
            c->SetPlayer(s);
            c->SetOpen(s == gm->player.get());
            s->hand.emplace_back(c);
            // erase answers the next position, so this branch must not step on; an increment here
            // would skip a card.
            it = outOfPlay_.erase(it);
        }
    }
    for (int i = 0; i < 4; ++i) {
        GamePlayer* s = seat(static_cast<Turn>(i));
        s->Sort();
        s->FirstRollInit();
        s->UpdateHandPosition(0);
        s->MovecardReset();
    }
    gm->turn = turn;
}

Card* TableTest::TakeOutOfPlay(Face f) {
    for (auto it = outOfPlay_.begin(); it != outOfPlay_.end(); ++it) {
        if (SameFace(it->get(), f)) {
            Card* c = it->get();
            outOfPlay_.erase(it);
            return c;
        }
    }
    return nullptr;
}

void TableTest::Trick(const field_rules::TrickState& t, const std::vector<Face>& fieldCards) {
    gm->SetTrick(t);
    gm->eightEnders = t.eightEnders;
    gm->revolutionDeclaration = t.revolutionDeclaration;
    // The cards are added to what already lies on the table; a second call without SetHands in
    // between piles more on.
    for (Face f : fieldCards) {
        Card* c = TakeOutOfPlay(f);
        EXPECT_NE(c, nullptr);
        if (c) gm->field.emplace_back(c);
    }
}

// ---- driving ----

GamePlayer::CardList TableTest::Cards(Turn t, const std::vector<Face>& faces) const {
    GamePlayer::CardList out;
    for (Face f : faces) {
        for (const auto& c : seat(t)->hand) {
            // The second test lets two equal faces pick two different cards, as with two jokers of
            // one number; otherwise the first would be taken twice.
            if (SameFace(c.get(), f) && std::find(out.begin(), out.end(), c) == out.end()) {
                out.push_back(c);
                break;
            }
        }
    }
    EXPECT_EQ(out.size(), faces.size()) << "the seat lacks some of the cards";
    return out;
}

void TableTest::Select(Turn t, const std::vector<Face>& faces) {
    for (const auto& c : Cards(t, faces)) c->AutoSelect();
}

bool TableTest::Apply(Turn t, const std::vector<Face>& faces) {
    GamePlayer* s = seat(t);
    // The controller frees the human's play latch when it gives it the turn; the table does
    // the same for the other seats.
    if (s != gm->player.get()) s->MovecardReset();
    s->selectCard = Cards(t, faces);
    s->SortSelect();
    const bool applied = s->PutsField();
    // Next counts a seat with selected cards as busy, so a refused selection left standing would
    // keep it from being asked again.
    if (!applied) s->selectCard.clear();
    return applied;
}

void TableTest::Watch(std::vector<std::string>& seen) {
    const engine::Animation* anim = gm->animationFlag ? gm->playAnimation.get() : nullptr;
    if (!anim || !anim->isPlaying()) {
        // Forgotten as soon as nothing plays, so that the same clip shown again later counts as
        // new.
        lastClip_ = nullptr;
        return;
    }
    // A clip time that went backwards means a restart on the same Animation: after 0.9 a reading
    // of 0.1 gives a second entry, a reading of 1.0 does not.
    if (anim != lastClip_ || anim->clipTime() < lastClipTime_) {
        std::string name = anim->currentClip();
        if (name == "LogoEffectAnimation" && gm->SwitchingSwatsSprite)
            name += ":" + gm->SwitchingSwatsSprite->spriteName;
        seen.push_back(name);
    }
    lastClip_ = anim;
    lastClipTime_ = anim->clipTime();
}

std::vector<std::string> TableTest::Settle(int maxFrames) {
    std::vector<std::string> seen;
    lastClip_ = nullptr;
    for (int i = 0; i < maxFrames; ++i) {
        // Comes before the exit test, so a logo seen in the final frame is still noted. If the
        // match is already settled, the function returns without running a frame.
        Watch(seen);
        const GameMode mode = gm->phase();
        const bool prompt = mode == GameMode::PassOfSeven || mode == GameMode::DiscardForTens;
        if ((gm->EffectsIdle() && mode == GameMode::Game) || prompt || mode == GameMode::Result)
            return seen;
        MatchTest::Frames(1);
    }
    ADD_FAILURE() << "the table did not settle";
    return seen;
}

Decision TableTest::Next(int maxFrames) {
    // A seat is asked to play only once it has been ready for a whole frame, so that its own
    // per-frame step has marked its cards for the table as it is.
    GamePlayer* ready = nullptr;
    for (int i = 0; i < maxFrames; ++i) {
        const GameMode mode = gm->phase();
        if (mode == GameMode::Result) return {Decision::Kind::Over, nullptr};
        // Prompts are returned at once, without the extra frame a play needs, and both the phase
        // and the seat's own message must agree.
        for (GamePlayer* s : gm->Seats()) {
            if (!s) continue;
            using MM = GamePlayer::MessageMode;
            if (mode == GameMode::PassOfSeven && s->messageMode == MM::PassOfSevens)
                return {Decision::Kind::PassOfSevens, s};
            if (mode == GameMode::DiscardForTens && s->messageMode == MM::Discardfortens)
                return {Decision::Kind::DiscardForTens, s};
            if (mode == GameMode::ChangeCard && s->messageMode == MM::CardChange)
                return {Decision::Kind::CardChange, s};
            if (mode == GameMode::Game && s->messageMode == MM::Evolution && s->IsOnTurn())
                return {Decision::Kind::Evolution, s};
        }
        GamePlayer* s = gm->Seat(gm->turn);
        const bool busy = !s || s->passAnimationFlag || !s->selectCard.empty() || s->hand.empty() ||
                          std::any_of(s->hand.begin(), s->hand.end(), [](const auto& c) {
                              return engine::Tween::IsRunning(c->gameObject());
                          });
        const bool canPlay = mode == GameMode::Game && gm->EffectsIdle() && !busy;
        // ready holds the seat that could play one pass ago. Pass 0 finds CPU1 free and stores it,
        // a frame runs, pass 1 returns it; a busy pass or a change of turn starts the wait again.
        if (canPlay && ready == s) return {Decision::Kind::Play, s};
        ready = canPlay ? s : nullptr;
        MatchTest::Frames(1);
        if (watchCards && firstLoss.empty()) firstLoss = LostCards();
    }
    return {};
}

// ---- the whole deck ----

std::string TableTest::LostCards() const {
    std::ostringstream problems;
    std::set<const Card*> inHand, elsewhere;
    for (GamePlayer* s : gm->Seats()) {
        if (!s) continue;
        for (const auto& c : s->hand) {
            if (!inHand.insert(c.get()).second) problems << Name(c.get()) << " in two hands; ";
            if (c->player.get() != s) problems << Name(c.get()) << " owned elsewhere; ";
        }
    }
    auto place = [&](const GamePlayer::CardList& list, const char* where) {
        for (const auto& c : list) {
            if (!c) continue;
            // A card whose player has nochangePosition set may be in the hand and on the table or
            // pile at once, so that is no error here.
            const bool laidOpen = c->player && c->player->nochangePosition;
            if (inHand.count(c.get()) && !laidOpen)
                problems << Name(c.get()) << " in a hand and " << where << "; ";
            if (!elsewhere.insert(c.get()).second) problems << Name(c.get()) << " twice off hand; ";
        }
    };
    place(gm->field, "on the table");
    place(gm->discarded, "on the pile");
    place(outOfPlay_, "out of play");
    int missing = 0;
    for (const auto& c : gm->cardDeck)
        if (!inHand.count(c.get()) && !elsewhere.count(c.get())) {
            problems << Name(c.get()) << " lost; ";
            ++missing;
        }
    const size_t deck = gm->cardDeck.size();
    // 52 suited cards and up to two jokers.
    if (deck < 52 || deck > 54) problems << "deck of " << deck << " cards; ";
    return problems.str();
}

// ---- scripted seats ----

namespace {

using field_rules::CardValue;
using field_rules::Play;

}  // namespace

std::vector<field_rules::Play> ScriptedChoices(const GamePlayer& seat, const GameManager& gm) {
    const field_rules::TrickState trick = gm.Trick();
    const MatchRules& rules = gm.rules();
    std::vector<CardValue> marked, jokers;
    for (const auto& c : seat.hand) {
        if (!c->activeFlag) continue;
        const CardValue v{c->num, static_cast<int>(c->suit)};
        (field_rules::IsJoker(v) ? jokers : marked).push_back(v);
    }
    std::vector<Play> out;
    // Holds the unmarked cards too: Admit gets the full hand, while the plays themselves are built
    // from marked cards only.
    const Play hand = field_rules::ValuesOf(seat.hand);
    // Every candidate passes through here, so the result holds only plays that fit, each once. A
    // lone 5 is offered as a whole set and again as a single, and gives one entry.
    auto offer = [&](const Play& p) {
        if (!p.empty() && field_rules::Admit(hand, p, trick, rules).fits() &&
            std::find(out.begin(), out.end(), p) == out.end())
            out.push_back(p);
    };
    // Numbers from the weakest in the order in force.
    std::vector<int> numbers;
    for (CardValue v : marked)
        if (std::find(numbers.begin(), numbers.end(), v.num) == numbers.end())
            numbers.push_back(v.num);
    std::sort(numbers.begin(), numbers.end());
    if (field_rules::Reversed(trick)) std::reverse(numbers.begin(), numbers.end());
    auto ofNumber = [&](int num) {
        Play p;
        for (CardValue v : marked)
            if (v.num == num) p.push_back(v);
        return p;
    };

    const int n = trick.outNumber;
    if (n <= 0) {
        // Lead the weakest number with all its cards; single cards and a joker last.
        for (int num : numbers) offer(ofNumber(num));
        for (int num : numbers) offer({ofNumber(num).front()});
        if (!jokers.empty()) offer({jokers.front()});
        return out;
    }
    if (trick.sequenceFlag == 1) {
        // A run of n cards of one suit, the jokers filling in.
        for (int suit = 0; suit < 4; ++suit) {
            // For n = 3 the start goes from 1 to 11, so the last run is 11, 12, 13 and none wraps
            // round.
            for (int low = 1; low + n - 1 <= 13; ++low) {
                Play p;
                size_t jokersUsed = 0;
                for (int num = low; num < low + n; ++num) {
                    auto it = std::find(marked.begin(), marked.end(), CardValue{num, suit});
                    if (it != marked.end())
                        p.push_back(*it);
                    else if (jokersUsed < jokers.size())
                        p.push_back(jokers[jokersUsed++]);
                }
                // Short when a gap found no joker. With 4 and 6 of a suit and one joker, n = 3 and
                // low = 4 give 4, joker, 6; without the joker there are only two cards and nothing
                // is offered.
                if (static_cast<int>(p.size()) == n) offer(p);
            }
        }
        return out;
    }
    // A set of n cards: natural cards of one number (every choice of them), jokers making up
    // the count.
    for (int num : numbers) {
        const Play all = ofNumber(num);
        const int k = static_cast<int>(all.size());
        // Each bit of mask stands for one card of the number. Three cards and n = 2 give the masks
        // 3, 5 and 6, the three possible pairs, so that one with the right suits can be found.
        for (int mask = 0; mask < (1 << k); ++mask) {
            Play p;
            for (int i = 0; i < k; ++i)
                if (mask & (1 << i)) p.push_back(all[static_cast<size_t>(i)]);
            const int naturals = static_cast<int>(p.size());
            if (naturals == 0 || naturals > n) continue;
            for (size_t j = 0; j < jokers.size() && static_cast<int>(p.size()) < n; ++j)
                p.push_back(jokers[j]);
            // Jokers only fill what natural cards cannot: with k = 1 and n = 2 one card and one
            // joker are offered, while with k = 3 and n = 2 a single natural with a joker is left
            // out.
            if (static_cast<int>(p.size()) == n && naturals == std::min(k, n)) offer(p);
        }
    }
    // Jokers alone come last; the loop skips choices without a natural card, so it never builds
    // this play.
    if (static_cast<int>(jokers.size()) >= n) offer(Play(jokers.begin(), jokers.begin() + n));
    return out;
}

field_rules::Play ScriptedChoice(const GamePlayer& seat, const GameManager& gm) {
    const std::vector<Play> all = ScriptedChoices(seat, gm);
    return all.empty() ? Play{} : all.front();
}

bool TableTest::PlayScripted(const Decision& d) {
    GamePlayer* s = d.seat;
    using K = Decision::Kind;
    switch (d.kind) {
        case K::Play: {
            // Asked again with nothing changed: the last attempt came to nothing.
            const bool again = attempt_.seat == s && attempt_.hand == s->hand.size() &&
                               attempt_.field == gm->field.size() &&
                               attempt_.outNumber == gm->outNumber;
            // Any difference in seat, hand size, field size or outNumber starts a new list. With
            // only plays A and B, a refused A leads to B at the next call, and a refused B to an
            // empty choice.
            if (!again) attempt_ = {s, s->hand.size(), gm->field.size(), gm->outNumber, {}};
            field_rules::Play choice;
            for (const Play& p : ScriptedChoices(*s, *gm)) {
                if (std::find(attempt_.tried.begin(), attempt_.tried.end(), p) !=
                    attempt_.tried.end())
                    continue;
                choice = p;
                break;
            }
            attempt_.tried.push_back(choice);
            if (choice.empty()) {
                // The seat that leads cannot pass with the button; it plays any single card.
                if (gm->outNumber <= 0) {
                    // Goes past the marks and Admit. Next reports Play only for a seat that still
                    // has cards, so front() exists.
                    s->selectCard = {s->hand.front()};
                    s->RigntButton();
                } else {
                    s->LeftButton();
                }
                return true;
            }
            std::vector<Face> faces;
            for (auto v : choice) faces.push_back({v.num, static_cast<Suit>(v.suit)});
            Select(s->myTurn, faces);
            s->RigntButton();
            return true;
        }
        case K::PassOfSevens:
        case K::DiscardForTens:
        case K::CardChange: {
            // The max comes before the cast: -1 as size_t would be huge, and the min would then
            // take the whole hand. Asked for 2 with one card left, the seat gives one.
            const size_t want =
                std::min(static_cast<size_t>(std::max(s->selectCardNum, 0)), s->hand.size());
            s->selectCard.assign(s->hand.begin(), s->hand.begin() + static_cast<long>(want));
            s->RigntButton();
            return true;
        }
        case K::Evolution:
            s->RigntButton();
            return true;
        default:
            return false;
    }
}

}  // namespace matchtest
