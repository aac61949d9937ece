// The human player's touch on a card: press, lift, release, hold and drag of a selection.
//
// Selecting and playing by touch come with the playable-card marking; until then a card
// ignores touches and the per-frame touch step does nothing.
#include "match/Card.h"

void Card::OnPress(bool) {}

void Card::TouchStep() {}
