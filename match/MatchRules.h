#pragma once
// The rule switches and set-up inputs of one match, as the controller, the seats and the
// computer opponents read them. Two sources fill it: the saved house rules of the player
// record (free match) and the running daily mission (daily-mission match). The controller
// takes its copy when it wakes; nothing changes the switches while a match runs. The readings
// the game makes of the rules (who leads after a clearing play that goes out under the pass
// restriction, sets under several suit locks) are explained in docs/ARCHITECTURE.md, "Rule
// choices of the match".
#include <array>
#include <optional>

struct MatchRules {
    // House-rule switches, named as the player record names them. The initial values are
    // those of a fresh player record.
    int sequenceNum = 3;  // shortest run: 2 or 3
    bool sequenceOverlap = true;
    bool revolution = true;
    bool sequenceRevolution = true;
    int counterRevolution = 2;  // 0 off, 1 delay, 2 immediately, 3 whatever
    bool includeJoker = true;
    bool revolutionDeclaration = false;
    bool suitLockRule = true;
    bool numberLockRule = false;
    bool strongLockRule = false;
    int pluralityLockRule = 1;  // 0 off, 1 single, 2 plural
    int suitLockRuleNumberOfTimes = 1;
    bool eightEnders = true;
    bool stopOfFours = false;
    bool backOfJacks = true;
    bool strengBackOfJacks = false;
    int twoRestriction = 1;  // 0 off, 1 easy, 2 harsh
    bool eightRestriction = true;
    int jokerRestriction = 1;  // 0 off, 1 easy, 2 harsh
    int threeOfTheSpadeRestriction = 0;
    bool toExpel = false;
    bool reverseTitles = false;
    int jokerNumberOfSheets = 1;  // jokers in the deck: one above 0, two above 1
    bool threeOfTheSpadeRule = false;
    bool passOfSevens = false;
    bool sevensNumberOfSheets = true;
    bool discardForTens = false;
    bool tensNumberOfSheets = true;
    int start = 1;  // 0..3: the 3 of diamonds, hearts, spades, clubs leads; 4: extreme needy
    int switchingSeats = 0;
    bool blindCard = false;
    bool finishEnders = false;
    bool passRestriction = false;
    int CardExchange = 2;  // 0 off, 1 after getting, 2 at the same time

    // Set-up inputs.
    int cpuLevel = 1;  // of all three computer seats
    // Titles of the last game for the human, CPU1, CPU2, CPU3: 1..4, -1 (or 0) none.
    std::array<int, 4> previousTitles{-1, -1, -1, -1};
    // The mission's goal number (1..13); none in the free match.
    std::optional<int> mission;

    // Jokers the deck holds under these rules (0, 1 or 2).
    int JokerCount() const { return jokerNumberOfSheets > 1 ? 2 : jokerNumberOfSheets > 0 ? 1 : 0; }
    // Computer levels above 12 play with the search-based seats.
    bool UsesSearchSeats() const { return cpuLevel > 12; }

    // Free match: the house rules, computer level and previous titles of the player record.
    template <class Record>
    static MatchRules FromHouseRules(const Record& d);

    // Daily-mission match: nine switches from the mission (each on only when exactly 1, the
    // jokers as a count), the card exchange from the saved house rules (any exchange there is
    // the same-time exchange), fixed values for everything else, level 13, and the titles the
    // daily-mission controller carries from game to game.
    template <class Mission>
    static MatchRules FromMission(const Mission& m, int savedCardExchange,
                                  std::array<int, 4> titles);

    // The computer level of every daily-mission match.
    static constexpr int kMissionCpuLevel = 13;
};

template <class Record>
MatchRules MatchRules::FromHouseRules(const Record& d) {
    MatchRules r;
    r.sequenceNum = d.sequenceNum;
    r.sequenceOverlap = d.sequenceOverlap;
    r.revolution = d.revolution;
    r.sequenceRevolution = d.sequenceRevolution;
    r.counterRevolution = d.counterRevolution;
    r.includeJoker = d.includeJoker;
    r.revolutionDeclaration = d.revolutionDeclaration;
    r.suitLockRule = d.suitLockRule;
    r.numberLockRule = d.numberLockRule;
    r.strongLockRule = d.strongLockRule;
    r.pluralityLockRule = d.pluralityLockRule;
    r.suitLockRuleNumberOfTimes = d.suitLockRuleNumberOfTimes;
    r.eightEnders = d.eightEnders;
    r.stopOfFours = d.stopOfFours;
    r.backOfJacks = d.backOfJacks;
    r.strengBackOfJacks = d.strengBackOfJacks;
    r.twoRestriction = d.twoRestriction;
    r.eightRestriction = d.eightRestriction;
    r.jokerRestriction = d.jokerRestriction;
    r.threeOfTheSpadeRestriction = d.threeOfTheSpadeRestriction;
    r.toExpel = d.toExpel;
    r.reverseTitles = d.reverseTitles;
    r.jokerNumberOfSheets = d.jokerNumberOfSheets;
    r.threeOfTheSpadeRule = d.threeOfTheSpadeRule;
    r.passOfSevens = d.passOfSevens;
    r.sevensNumberOfSheets = d.sevensNumberOfSheets;
    r.discardForTens = d.discardForTens;
    r.tensNumberOfSheets = d.tensNumberOfSheets;
    r.start = d.start;
    r.switchingSeats = d.switchingSeats;
    r.blindCard = d.blindCard;
    r.finishEnders = d.finishEnders;
    r.passRestriction = d.passRestriction;
    r.CardExchange = d.CardExchange;
    r.cpuLevel = d.cpu1Level;
    r.previousTitles = {d.playerRank, d.cpu1Rank, d.cpu2Rank, d.cpu3Rank};
    return r;
}

template <class Mission>
MatchRules MatchRules::FromMission(const Mission& m, int savedCardExchange,
                                   std::array<int, 4> titles) {
    auto on = [](int v) { return v == 1; };
    MatchRules r;
    r.sequenceNum = 3;
    r.sequenceOverlap = false;
    r.revolution = true;
    r.sequenceRevolution = true;
    r.counterRevolution = 2;
    r.includeJoker = true;
    r.revolutionDeclaration = false;
    r.suitLockRule = true;
    r.numberLockRule = on(m.r_number_lock);
    r.strongLockRule = on(m.r_strong_lock);
    r.pluralityLockRule = 1;
    r.suitLockRuleNumberOfTimes = 1;
    r.eightEnders = on(m.r_eight_enders);
    r.stopOfFours = false;
    r.backOfJacks = on(m.r_back_of_jacks);
    r.strengBackOfJacks = false;
    r.twoRestriction = 1;
    r.eightRestriction = true;
    r.jokerRestriction = 2;
    r.threeOfTheSpadeRestriction = 0;
    r.toExpel = on(m.r_to_expel);
    r.reverseTitles = false;
    r.jokerNumberOfSheets = m.r_joker > 1 ? 2 : m.r_joker > 0 ? 1 : 0;
    r.threeOfTheSpadeRule = on(m.r_three_of_the_spade);
    r.passOfSevens = on(m.r_pass_of_sevens);
    r.sevensNumberOfSheets = true;
    r.discardForTens = on(m.r_discard_for_tens);
    r.tensNumberOfSheets = true;
    r.start = 1;
    r.switchingSeats = 0;
    r.blindCard = false;
    r.finishEnders = false;
    r.passRestriction = false;
    r.CardExchange = savedCardExchange > 0 ? 2 : savedCardExchange;
    r.cpuLevel = kMissionCpuLevel;
    r.previousTitles = titles;
    r.mission = m.mission;
    return r;
}
