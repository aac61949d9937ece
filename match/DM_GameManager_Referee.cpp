// What the referee of the daily-mission match writes to its screen: the mission conditions
// met during a game.
#include "match/DM_GameManager.h"

MissionMatchScreen* DM_GameManager::missionScreen() const {
    return dynamic_cast<MissionMatchScreen*>(stageModeManager.get());
}

void DM_GameManager::OnRevolution() {
    if (MissionMatchScreen* screen = missionScreen()) screen->mission_revolution_condition = true;
}

void DM_GameManager::OnFinishingCard(const Card& card) {
    // Goals 9 to 12: a card of one suit; 13: a card above the 5 (faces 6 to 2).
    bool met = false;
    switch (rules_.mission.value_or(0)) {
        case 9:
            met = card.suit == Card::Suit::Heart;
            break;
        case 10:
            met = card.suit == Card::Suit::Diamond;
            break;
        case 11:
            met = card.suit == Card::Suit::Spade;
            break;
        case 12:
            met = card.suit == Card::Suit::Club;
            break;
        case 13:
            met = card.num > 3;
            break;
        default:
            break;
    }
    if (!met) return;
    if (MissionMatchScreen* screen = missionScreen()) screen->mission_card_condition = true;
}
