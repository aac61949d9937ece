#pragma once
// The online ranking screen, as far as the screens that lead to it need it: where its back
// button returns ("StageSelect000" while the flag is set, "ModeSelect" otherwise). The flag
// lives for the whole run.
#include <engine/Object.h>
#include <engine/Runtime.h>

class RankingManager : public engine::Component {
public:
    static inline bool stageSelectToRankingFlag = false;

private:
    static inline const bool resetRegistered_ =
        (engine::RunStatics::Register([] { stageSelectToRankingFlag = false; }), true);
};
