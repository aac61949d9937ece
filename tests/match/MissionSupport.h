#pragma once
// The running daily mission of a test: the starting titles of the human and CPU1 to CPU3, the
// first game of its series.
#include "match/DM_GameManager.h"

namespace matchtest {

inline void StartMission(int rank, int cpu1, int cpu2, int cpu3) {
    Mst_Mission m;
    m.rank = rank;
    m.cpu_1_rank = cpu1;
    m.cpu_2_rank = cpu2;
    m.cpu_3_rank = cpu3;
    DM_GameManager::mission = m;
    DM_GameManager::gameCount = 1;
}

}  // namespace matchtest
