// The opening of a game: which seats play with which titles (wake), the deck and its shuffle
// (start), the deal with its animations, the first turn and the start logo.
#include <engine/Check.h>
#include <engine/Random.h>
#include <engine/Runtime.h>
#include <engine/Tween.h>

#include <algorithm>

#include "data/SaveData.h"
#include "match/GameManager.h"
#include "match/MatchServices.h"
#include "match/MatchSetup.h"

// Takes a match from its saved rules to the first turn. Awake settles the rules, the three
// computer seats and the titles; Start then builds and shuffles the deck and either deals at once
// or starts the seat switch, whose end handler deals instead. Dealing walks the deck by index and
// hands each card to a seat's hand or to the field, with a shared counter spacing out the flights.
// StartTurn reads the dealt hands or the titles, so it has to follow both the deal and any switch.
// The phase, seat and animation helpers here also serve the effect queue and the turn code.
GameManager::GameManager() = default;

const char* GameManager::AnimationClipName(int animationName) {
    // The position in this table is the integer value of AnimationName, and RunAnimation uses the
    // same number as an index into animationList. The enum, this table and that list must
    // therefore keep one order.
    static const char* const kNames[] = {
        "GrandMillionaireJpAnimation",
        "GrandMillionaireEnAnimation",
        "MillionaireJpAnimation",
        "MillionaireEnAnimation",
        "NeedyJpAnimation",
        "NeedyEnAnimation",
        "ExtremeNeedyJpAnimation",
        "ExtremeNeedyEnAnimation",
        "ToExpelJpAnimation",
        "ToExpelEnAnimation",
        "ReverseTitlesJpAnimation",
        "ReverseTitlesEnAnimation",
        "HigherLevelRestrictionJpAnimation",
        "HigherLevelRestrictionEnAnimation",
        "LogoEffectAnimation",
        "SwitchingSwatsAnimation",
        "RevolutionJPAnimation",
        "RevolutionEnAnimation",
        "CounterrevolutionJpAnimation",
        "CounterrevolutionEnAnimation",
        "StartEffectAnimation",
        "backOfJacks",
        "EightEnders",
    };
    if (animationName < 0 || animationName >= static_cast<int>(std::size(kNames))) return "";
    return kNames[animationName];
}

std::string GameManager::LogoSpriteName(SwitchingSwatsSpriteName n) {
    // The enum's number becomes part of the sprite name, for example 3 gives "logo_effect_jp_3" in
    // Japanese, so renumbering the enum changes which picture is shown.
    return (MatchServices::Japanese() ? "logo_effect_jp_" : "logo_effect_en_") +
           std::to_string(static_cast<int>(n));
}

// ---- reading the match ----

GamePlayer* GameManager::Seat(Turn t) const {
    // MAX is only a bound, not a seat. Even a valid turn can yield null when that seat's reference
    // is empty, so callers test the result.
    DAIFUGO_CHECK(t >= Turn::Player && t < Turn::MAX, "a turn names one of the four seats");
    switch (t) {
        case Turn::Player:
            return player.get();
        case Turn::CPU1:
            return cpu1.get();
        case Turn::CPU2:
            return cpu2.get();
        case Turn::CPU3:
            return cpu3.get();
        default:
            return nullptr;
    }
}

std::vector<GamePlayer*> GameManager::Seats() const {
    const std::array<GamePlayer*, 4> seats = FourSeats();
    return {seats.begin(), seats.end()};
}

std::array<GamePlayer*, 4> GameManager::FourSeats() const {
    // The order is that of Turn: StartTurn casts an index in this list straight to a Turn, and
    // SetupSeats pairs the titles by the same index. Empty seats stay in as null so that the
    // positions hold.
    return {player.get(), cpu1.get(), cpu2.get(), cpu3.get()};
}

GameMode GameManager::phase() const {
    const MatchScreen* screen = stageModeManager.get();
    // Without a screen the phase reads as Game, and SetPhase stores nothing.
    return screen ? screen->gameMode : GameMode::Game;
}

void GameManager::SetPhase(GameMode mode) {
    if (MatchScreen* screen = stageModeManager.get()) screen->gameMode = mode;
}

engine::Animation* GameManager::AnimationAt(int index) const {
    if (index < 0 || index >= static_cast<int>(animationList.size())) return nullptr;
    return animationList[static_cast<size_t>(index)].get();
}

// ---- wake ----

MatchRules GameManager::LoadRules() {
    if (SaveData* save = SaveData::instance.get()) return MatchRules::FromHouseRules(save->data);
    // Without a player record the match plays with a fresh record's rules.
    return MatchRules::FromHouseRules(SaveData::Data{});
}

bool GameManager::WantsSeatSwitching() const {
    const GamePlayer* human = player.get();
    // A human title of zero or less means there is no earlier result to arrange the seats by.
    if (rules_.switchingSeats <= 0 || !human || human->oldrank <= 0) return false;
    // One computer seat whose title differs from its seat number is enough to ask for the switch.
    for (const GamePlayer* cpu : {cpu1.get(), cpu2.get(), cpu3.get()})
        if (cpu && cpu->oldrank != cpu->seat) return true;
    return false;
}

void GameManager::Awake() {
    // SetupSeats reads the computer level and the previous titles from the rules, so they must be
    // loaded first.
    rules_ = LoadRules();
    SetupSeats();
}

void GameManager::SetupSeats() {
    // Which computer seats play: the search-based ones above level 12, the plain ones below.
    engine::Ref<GamePlayer>* plain[] = {&cpu1, &cpu2, &cpu3};
    engine::Ref<GamePlayer>* high[] = {&cpu1high, &cpu2high, &cpu3high};
    const bool search = UsesSearchSeats();
    for (int i = 0; i < 3; ++i) {
        engine::Ref<GamePlayer>& leaving = search ? *plain[i] : *high[i];
        if (GamePlayer* seatLeaving = leaving.get()) {
            // Inactive at once, gone at the end of the frame.
            seatLeaving->gameObject()->SetActive(false);
            engine::Object::Destroy(seatLeaving->gameObject());
        }
        // From here cpu1 to cpu3 name the seats that really play, whichever kind was chosen. This
        // has to follow the destroy: `leaving` refers to the same slot, and overwriting it earlier
        // would remove the search seat instead of the plain one.
        if (search) {
            *plain[i] = *high[i];
            // SwitchingSeatsEnd later copies the object's name as the player name, so the
            // replacement takes the usual CPU1 to CPU3.
            if (GamePlayer* s = plain[i]->get())
                s->gameObject()->SetName("CPU" + std::to_string(i + 1));
        }
    }
    for (GamePlayer* cpu : {cpu1.get(), cpu2.get(), cpu3.get()})
        if (cpu) cpu->cpuLevel = rules_.cpuLevel;

    // The last game's titles, completed and renumbered.
    std::vector<GamePlayer*> seats = Seats();
    std::array<int, 4> titles = match_setup::CompleteTitles(rules_.previousTitles);
    const bool untitled = std::all_of(titles.begin(), titles.end(), [](int t) { return t == 0; });
    // When all four titles are zero they stay zero unless RenumbersUntitled() asks for numbers; a
    // human left at zero also rules out seat switching.
    if (!untitled || RenumbersUntitled()) titles = match_setup::RenumberTitles(titles);
    for (size_t i = 0; i < seats.size(); ++i)
        if (seats[i]) seats[i]->oldrank = titles[i];
}

int GameManager::CompareByOldrank(const GamePlayer* a, const GamePlayer* b) {
    return a->oldrank - b->oldrank;
}

// ---- start ----

void GameManager::Start() {
    // A preset seed is kept only while `random` is false, and the flag is raised again right
    // after, so it serves a single Start.
    if (random)
        seed =
            static_cast<int>(engine::Random::Range(int64_t{-2147483648LL}, int64_t{2147483647LL}));
    random = true;
    BuildDeck();
    Shulle();
    // The switch changes each computer seat's title, which StartTurn may read, so the deal and the
    // first turn wait for SwitchingSeatsEnd.
    if (WantsSeatSwitching()) {
        SwitchingSeatsAnimation();
    } else {
        dealCard();
        StartTurn();
    }
}

Card* GameManager::CloneCard(int index, const std::string& name) {
    // The template is used without a test, so callers make sure that it exists, as BuildDeck does.
    // A negative index leaves the name without a number.
    Card* base = cardBase.get();
    engine::Transform* parent = base->transform()->parent();
    engine::GameObject* go = engine::GameObject::Instantiate(base->gameObject(), parent, false);
    go->SetName(index >= 0 ? name + std::to_string(index) : name);
    go->transform()->SetLocalScale(base->transform()->localScale());
    go->transform()->SetLocalPosition(base->transform()->localPosition());
    go->transform()->SetLocalEulerAngles({0, 0, 0});
    return go->GetComponent<Card>();
}

void GameManager::BuildDeck() {
    if (!cardBase) return;
    for (int i = 0; i < 52; ++i) {
        Card* c = CloneCard(i, "Card_");
        // Thirteen cards per suit: i = 27 gives num 27 % 13 + 1 = 2 and suit 27 / 13 = 2.
        c->num = i % 13 + 1;
        c->suit = static_cast<Card::Suit>(i / 13);
        cardDeck.emplace_back(c);
    }
    // A joker keeps the template's suit value.
    for (int j = 0; j < rules_.JokerCount(); ++j) {
        Card* c = CloneCard(-1, "Card_Joker");
        // Jokers are numbered on from the thirteen ranks: the first is 14, the second 15.
        c->num = 14 + j;
        cardDeck.emplace_back(c);
    }
    // The template never joins the deck. It is hidden, not destroyed, because
    // DealBlindCardAnimation still needs its parent.
    cardBase->gameObject()->SetActive(false);
}

void GameManager::Shulle() {
    // With no template the deck is empty, and back() below needs at least one card.
    if (cardDeck.empty()) return;
    // One generator runs through all the passes, and each retry shuffles the order the last one
    // left. Seeding inside the loop would replay the same numbers on every pass. There is no limit
    // on tries, so DeckAccepted must be able to accept some order.
    ShuffleRandom gen(static_cast<uint32_t>(seed));
    do {
        match_setup::ShufflePass(cardDeck, gen);
    } while (match_setup::IsBadLastCard(cardDeck.back()->num) || !DeckAccepted());
}

// ---- deal ----

void GameManager::dealCard() {
    // Counts the cards sent off in this deal; both deal animations derive their delays from it.
    count = 0;
    std::vector<GamePlayer*> seats = Seats();
    // Deal steps name a seat by its `seat` number, which is not its index in the list.
    auto seatWithNumber = [&](int number) -> GamePlayer* {
        for (GamePlayer* s : seats)
            if (s && s->seat == number) return s;
        return nullptr;
    };
    // Indexed by seat number 1 to 4; entry 0 stays false, since 0 marks a blind card in the deal
    // steps.
    std::array<bool, 5> present{};
    for (int number = 1; number <= 4; ++number)
        present[static_cast<size_t>(number)] = seatWithNumber(number) != nullptr;
    for (const auto& step : match_setup::DealOrder(cardDeck.size(), present, rules_.blindCard)) {
        Card* card = cardDeck[step.deckIndex].get();
        if (step.seatNumber == 0) {
            DealBlindCardAnimation(card, step.last);
        } else {
            GamePlayer* target = seatWithNumber(step.seatNumber);
            DealCardAnimation(target, card, target == player.get(), step.last);
        }
    }
    MatchServices::PlaySound(MatchServices::SoundType::DealCard);
    // Hands are filled in deal order, so sorting waits until every card has been given out.
    for (GamePlayer* s : seats) {
        if (!s) continue;
        s->Sort();
        s->FirstRollInit();
    }
}

void GameManager::DealCardAnimation(GamePlayer* target, Card* card, bool openFlag, bool lastFlag) {
    // Read before the card joins the hand, so the first card gets depth 0, the next 1, and so on.
    if (engine::UISprite* s = card->sprite.get()) s->depth = static_cast<int>(target->hand.size());
    card->SetOpen(openFlag);
    card->lastDeal = lastFlag;
    engine::Transform* tr = card->transform();
    if (engine::GameObject* handObject = target->handobj.get())
        tr->SetParent(handObject->transform(), true);
    tr->SetLocalScale({1, 1, 1});
    tr->SetLocalEulerAngles({0, 0, 0});
    card->SetPlayer(target);
    target->hand.emplace_back(card);
    ++count;
    // The n-th card of the deal starts for its slot after n x 0.025 s.
    target->UpdateHandPosition(static_cast<float>(count) * 0.025f);
}

void GameManager::DealBlindCardAnimation(Card* card, bool lastFlag) {
    if (engine::UISprite* s = card->sprite.get()) s->depth = 10;
    engine::Transform* tr = card->transform();
    if (Card* base = cardBase.get()) tr->SetParent(base->transform()->parent(), true);
    tr->SetLocalEulerAngles({0, 0, 0});
    card->lastDeal = lastFlag;
    // Owned by the human seat so that it is drawn; it stays face down.
    card->SetPlayer(player);
    // The blind card lies in the field like played cards, so the next DashField sends it to the
    // discard pile.
    field.emplace_back(card);
    ++count;
    // The delay per card is twice that of a hand card: a blind card dealt as number 53 starts
    // after 53 x 0.05 = 2.65 s.
    engine::Tween::MoveTo(card->gameObject(), {{"x", 0.0f},
                                               {"y", 80.0f},
                                               {"z", 0.0f},
                                               {"islocal", true},
                                               {"time", 0.1f},
                                               {"delay", static_cast<float>(count) * 0.05f},
                                               {"easeType", "linear"},
                                               {"oncomplete", "MoveBraindTweenEnd"},
                                               {"oncompletetarget", card->gameObject()}});
}

// ---- first turn and start logo ----

void GameManager::StartTurn() {
    // Runs after the deal and again when the start logo ends. If no seat qualifies, for instance
    // because the wanted three is a blind card, the turn stays as it was.
    std::vector<GamePlayer*> seats = Seats();
    auto leads = [&](const GamePlayer* s) -> bool {
        // Setting 4 gives the lead to the seat with title 4; settings 0 to 3 give it to the holder
        // of the three of the suit listed below, so 2 means the three of spades.
        if (rules_.start == 4) return s->oldrank == 4;
        if (rules_.start < 0 || rules_.start > 3) return false;
        static const Card::Suit kStartSuit[] = {Card::Suit::Diamond, Card::Suit::Heart,
                                                Card::Suit::Spade, Card::Suit::Club};
        const Card::Suit suit = kStartSuit[rules_.start];
        return std::any_of(s->hand.begin(), s->hand.end(), [&](const auto& c) {
            return c && c->num == field_rules::kThree && c->suit == suit;
        });
    };
    for (size_t i = 0; i < seats.size(); ++i) {
        GamePlayer* s = seats[i];
        if (!s || !leads(s)) continue;
        turn = static_cast<Turn>(i);
        if (s == player.get()) s->MovecardReset();
        return;
    }
}

engine::Vector3 GameManager::TurnLightPosition(Turn t) const {
    switch (t) {
        case Turn::CPU1:
            return {-309, 93, 0};
        case Turn::CPU2:
            return {0, 447, 0};
        case Turn::CPU3:
            return {275, 81, 0};
        default:
            return {0, -296, 0};
    }
}

void GameManager::PlaceTurnLight() {
    // Sets the light down at once, where MoveTurnLight lets it glide for half a second.
    if (engine::GameObject* light = turnLight.get())
        light->transform()->SetLocalPosition(TurnLightPosition(turn));
}

void GameManager::PlayGameStartAnimation() {
    if (engine::UISprite* logo = SwitchingSwatsSprite.get())
        logo->spriteName = LogoSpriteName(SwitchingSwatsSpriteName::BattleStart);
    MatchServices::PlaySound(MatchServices::SoundType::BattleStart);
    RunAnimation(static_cast<int>(AnimationName::LogoEffectAnimation),
                 &GameManager::PlayGameStartAnimationEnd);
}

void GameManager::PlayGameStartAnimationEnd() {
    if (engine::Animation* anim = playAnimation.get()) anim->gameObject()->SetActive(false);
    if (engine::GameObject* light = turnLight.get()) light->SetActive(true);
    // The turn must be settled before PlaceTurnLight reads it, and the phase becomes Game only
    // when both are done.
    StartTurn();
    PlaceTurnLight();
    SetPhase(GameMode::Game);
}

void GameManager::HogehogeGameStart() {
    MatchServices::PlaySound(MatchServices::SoundType::ChangeCard);
    PlayGameStartAnimation();
}

void GameManager::GameStart() {
    SetPhase(GameMode::Game);
}

void GameManager::RunAnimation(int animationName, Action end) {
    // There is one slot for the running clip and one for its end handler, so a second call
    // replaces both. While animationFlag is up, EffectsIdle is false and ResumeIfIdle cannot
    // return the phase to Game.
    playAnimation = AnimationAt(animationName);
    playAnimationEnd = end;
    animationFlag = true;
    if (engine::Animation* anim = playAnimation.get()) {
        anim->gameObject()->SetActive(true);
        anim->Play(AnimationClipName(animationName));
    }
}
