#include "match/MatchEvents.h"

#include <engine/Runtime.h>

namespace match {

namespace {

MatchObserver* g_observer = nullptr;

const bool kStaticsRegistered = [] {
    engine::RunStatics::Register([] { g_observer = nullptr; });
    return true;
}();

}  // namespace

MatchObserver* Observer() {
    return g_observer;
}

void SetObserver(MatchObserver* observer) {
    g_observer = observer;
}

}  // namespace match
