// The card exchange by the last game's titles, between the deal and the start logo: the
// extreme needy gives its two strongest cards to the grand millionaire and the needy its
// strongest card to the millionaire; the richer seat of each pair gives back as many cards of
// its choice. A human grand millionaire or millionaire chooses on its prompt (before or after
// receiving, by the rule `CardExchange`); computer seats choose at once.
#include <engine/Check.h>

#include <algorithm>

#include "match/GameCPU.h"
#include "match/GameManager.h"
#include "match/MatchEvents.h"
#include "match/MatchServices.h"

namespace {

// The partner of each title (index 0 belongs to no title) and how many cards it exchanges.
constexpr int kPartner[] = {0, 4, 3, 2, 1};
constexpr int kCount[] = {0, 2, 1, 1, 2};

// The seat whose last-game title is `title`, searched human, CPU1, CPU2, CPU3.
GamePlayer* WithTitle(const std::vector<GamePlayer*>& seats, int title) {
    for (GamePlayer* s : seats)
        if (s && s->oldrank == title) return s;
    return nullptr;
}

// Takes the `n` strongest cards from the end of the seat's hand, strongest first.
GameManager::CardList TakeStrongest(GamePlayer* seat, int n) {
    GameManager::CardList out;
    for (int i = 0; i < n && !seat->hand.empty(); ++i) {
        out.push_back(seat->hand.back());
        seat->hand.pop_back();
    }
    return out;
}

// Takes the seat's selected cards out of its hand.
GameManager::CardList TakeSelected(GamePlayer* seat) {
    GameManager::CardList out = seat->selectCard;
    for (const auto& c : out) {
        auto it = std::find_if(seat->hand.begin(), seat->hand.end(),
                               [&](const auto& h) { return h.get() == c.get(); });
        if (it != seat->hand.end()) seat->hand.erase(it);
    }
    return out;
}

}  // namespace

void GameManager::CardChangeAnimation() {
    if (engine::UISprite* logo = SwitchingSwatsSprite.get())
        logo->spriteName = LogoSpriteName(SwitchingSwatsSpriteName::CardChange);
    MatchServices::PlaySound(MatchServices::SoundType::Effect);
    RunAnimation(static_cast<int>(AnimationName::LogoEffectAnimation),
                 &GameManager::CardChangeAnimationEnd);
}

void GameManager::CardChangeAnimationEnd() {
    SetPhase(GameMode::ChangeCard);
    const std::vector<GamePlayer*> seats = Seats();
    GamePlayer* human = player.get();
    const int P = human ? human->oldrank : 0;
    if ((P == 1 || P == 2) && !dynamic_cast<GameCPU*>(human)) {
        if (rules_.CardExchange != 2) {
            // After getting: the human first receives its partner's strongest cards.
            if (GamePlayer* partner = WithTitle(seats, kPartner[P]))
                CardChange(TakeStrongest(partner, kCount[kPartner[P]]), human);
            if (P == 1)
                AutoCardChange(WithTitle(seats, 3), WithTitle(seats, 2), 1);
            else
                AutoCardChange(WithTitle(seats, 4), WithTitle(seats, 1), 2);
        }
        human->ChangeCardSelect(kCount[P]);
        return;
    }
    AutoCardChange(WithTitle(seats, 4), WithTitle(seats, 1), 2);
    AutoCardChange(WithTitle(seats, 3), WithTitle(seats, 2), 1);
    HogehogeGameStart();
}

void GameManager::CardChange() {
    GamePlayer* human = player.get();
    if (!human) return;
    const int P = human->oldrank;
    DAIFUGO_CHECK(P >= 1 && P <= 4, "only a seat with a title gives cards in the exchange");
    if (P < 1 || P > 4) return;
    const std::vector<GamePlayer*> seats = Seats();
    GamePlayer* partner = WithTitle(seats, kPartner[P]);
    CardChange(human->selectCard, partner);
    if (rules_.CardExchange == 2) {
        // At the same time: the human receives after giving, and the other pair exchanges.
        if (partner) CardChange(TakeStrongest(partner, kCount[kPartner[P]]), human);
        if (P == 1)
            AutoCardChange(WithTitle(seats, 3), WithTitle(seats, 2), 1);
        else if (P == 2)
            AutoCardChange(WithTitle(seats, 4), WithTitle(seats, 1), 2);
    }
    HogehogeGameStart();
}

void GameManager::CardChange(const CardList& selectCard, GamePlayer* target) {
    if (!target) return;
    if (match::MatchObserver* o = match::Observer()) {
        // The cards still name the seat they come from.
        const Card* first = selectCard.empty() ? nullptr : selectCard.front().get();
        if (const GamePlayer* from = first ? first->player.get() : nullptr)
            o->OnExchange(*from, *target, field_rules::ValuesOf(selectCard));
    }
    GiveCards(selectCard, target);
}

void GameManager::AutoCardChange(GamePlayer* lowerPlayer, GamePlayer* higherPlayer,
                                 int selectCardNum) {
    if (!lowerPlayer || !higherPlayer) return;
    const CardList lower = TakeStrongest(lowerPlayer, selectCardNum);
    // The higher seat chooses among its own cards before it receives the lower seat's.
    higherPlayer->ChangeCardSelect(selectCardNum);
    const CardList higher = TakeSelected(higherPlayer);
    CardChange(higher, lowerPlayer);
    CardChange(lower, higherPlayer);
    higherPlayer->selectCard.clear();
}
