// Seat switching by the last game's titles, before the deal.
//
// The computer seats change places once their name plates can fly over the table; until
// then the seats stay where they are and the deal follows at once.
#include "match/GameManager.h"

void GameManager::SwitchingSeatsAnimation() {
    dealCard();
    StartTurn();
}
