#include "modes/DailyMissionManager.h"

#include <engine/Runtime.h>

int DailyMissionManager::selectMonthNum = 0;
int DailyMissionManager::selectYearNum = 0;
int DailyMissionManager::selectDateNum = 0;
int DailyMissionManager::selectMissionNum = 1;
int DailyMissionManager::todayDateNum = 0;
int DailyMissionManager::todayMonthNum = 0;
int DailyMissionManager::todayYearNum = 0;
bool DailyMissionManager::dailyClearFlag = false;

namespace {
[[maybe_unused]] const bool kResetRegistered = (engine::RunStatics::Register([] {
                                                    DailyMissionManager::selectMonthNum = 0;
                                                    DailyMissionManager::selectYearNum = 0;
                                                    DailyMissionManager::selectDateNum = 0;
                                                    DailyMissionManager::selectMissionNum = 1;
                                                    DailyMissionManager::todayDateNum = 0;
                                                    DailyMissionManager::todayMonthNum = 0;
                                                    DailyMissionManager::todayYearNum = 0;
                                                    DailyMissionManager::dailyClearFlag = false;
                                                }),
                                                true);
}  // namespace
