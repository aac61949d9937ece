/*
 * Holds the listener as a bare pointer that nothing here deletes, so ownership stays with its
 * installer.
 */
#include "match/MatchEvents.h"

#include <engine/RunStatic.h>

namespace match {

namespace {

engine::RunStatic<MatchObserver*> theObserver;

}  // namespace

MatchObserver* Observer() {
    return *theObserver;
}

void SetObserver(MatchObserver* observer) {
    *theObserver = observer;
}

}  // namespace match
