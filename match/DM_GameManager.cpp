#include "match/DM_GameManager.h"

#include "data/SaveData.h"
#include "match/MatchSetup.h"

MatchRules DM_GameManager::LoadRules() {
    // The first game of a mission starts from the mission's titles; later games from the
    // titles the last game left.
    if (gameCount == 1) {
        playerRank = mission.rank;
        cpu_1Rank = mission.cpu_1_rank;
        cpu_2Rank = mission.cpu_2_rank;
        cpu_3Rank = mission.cpu_3_rank;
    }
    const SaveData* save = SaveData::instance.get();
    const int cardExchange = save ? save->data.CardExchange : SaveData::Data{}.CardExchange;
    return MatchRules::FromMission(mission, cardExchange,
                                   {playerRank, cpu_1Rank, cpu_2Rank, cpu_3Rank});
}

bool DM_GameManager::DeckAccepted() const {
    // The mission's deal condition, judged on the cards of seat number 1.
    std::vector<std::pair<int, int>> seatOne;
    for (size_t i = 0; i < cardDeck.size(); i += 4) {
        const Card* c = cardDeck[i].get();
        seatOne.emplace_back(c->num, static_cast<int>(c->suit));
    }
    return match_setup::MissionDealConditionMet(rules_.mission.value_or(0), seatOne);
}

engine::Vector3 DM_GameManager::TurnLightPosition(Turn t) const {
    if (t == Turn::Player) return {0, -195, 0};
    return GameManager::TurnLightPosition(t);
}
