// Playable-card marking of the seat on turn.
//
// Until the marking rules are in place, the seat on turn keeps the marks it had while it was
// waiting (every card playable).
#include "match/GamePlayer.h"

void GamePlayer::UpdateBlackOut() {}
