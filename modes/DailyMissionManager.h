#pragma once
// The process-wide daily-mission state that the screens around a match read: today's date as
// the server gave it and the selected day and mission. The title screen writes today's date
// when it arrives; every field is 0 until then (the selected mission starts at 1).
#include <engine/Object.h>

class DailyMissionManager : public engine::Component {
public:
    static int selectMonthNum, selectYearNum, selectDateNum;
    static int selectMissionNum;
    static int todayDateNum, todayMonthNum, todayYearNum;
    static bool dailyClearFlag;
};
