#pragma once
// A star ranking of six players kept for the run, so the ranking screen shows it without asking
// a server: `names` from first to sixth, of Japan, Japan, Japan, the US, Britain and Korea; the
// player's own rank is 4th.
#include <engine/Time.h>

#include <array>
#include <string>

#include "net/RankingManager.h"

namespace rendertest {

inline void KeepStarRanking(const std::array<const char*, 6>& names) {
    RankingManager::RankList list;
    list.rankList.emplace();
    const char* codes[] = {"jp", "jp", "jp", "us", "gb", "kr"};
    for (int i = 0; i < 6; ++i) {
        RankingManager::RankList::Rank r;
        r.rankNo = i + 1;
        r.point = 120 - 7 * i;
        r.point2 = 40 - i;
        r.userName = names[i];
        r.countryCode = codes[i];
        r.insertTime = "2026-12-27 10:0" + std::to_string(i);
        list.rankList->push_back(r);
    }
    list.selfRank = 4;
    RankingManager::normalRankList = list;
    RankingManager::successTime = engine::Clock::Now();
}

}  // namespace rendertest
