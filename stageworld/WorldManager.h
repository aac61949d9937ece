#pragma once
// The world state of the stage mode: which of the nine stage worlds is current and which was
// before it, and every answer about the current world (its stage, map page, star list and
// their sums, stage count, name, server stage id and table). The per-world stage and page
// numbers live in the stage-table classes; the star lists belong to the player record. All
// state is static, lives for the whole run and is never saved.
#include <engine/Object.h>
#include <engine/RunStatic.h>

#include <string>
#include <vector>

#include "stageworld/StageData.h"

class WorldManager : public engine::Component {
public:
    enum class Mode : int {
        Normal = 0,
        Difficult = 1,
        Event1 = 2,
        Saturday_Sunday = 3,
        Monday = 4,
        Tuesday = 5,
        Wednesday = 6,
        Thursday = 7,
        Friday = 8
    };

    struct Run {
        Mode prevWorldMode = Mode::Normal;
        Mode worldMode = Mode::Normal;
        // Device ids of developer devices; nothing adds to it.
        std::vector<std::string> debugDeviceIdList;
        // The device id was found in debugDeviceIdList.
        bool DebugUser = false;
    };
    static inline engine::RunStatic<Run> run;
    static inline Mode &prevWorldMode = run->prevWorldMode, &worldMode = run->worldMode;
    static inline std::vector<std::string>& debugDeviceIdList = run->debugDeviceIdList;
    static inline bool& DebugUser = run->DebugUser;

    // Switches to `mode` (the previous world is remembered) and reloads the map scene.
    static void SetWorld(Mode mode);
    static void SetPrevWorld();

    // The current world's stage (from 1): 1 during a time attack, -1 outside the nine worlds.
    static int GetStageNumber();
    static void SetStageNumber(int stageNumber);
    // The current world's map page (from 0; -1 none chosen, also outside the nine worlds).
    static int GetWorldNumber();
    static void SetWorldNumber(int worldNumber);
    // The current stage as the game server numbers it (stage number plus the world's base).
    static int GetStageNumberAsServer();

    // The current world's star list itself; none outside the nine worlds or without a
    // player record.
    static std::vector<int>* GetStageStars();
    static int GetStageStarsCount();
    static int GetStageStarsCount(Mode mode);
    // Sum of a star list; -1 outside the nine worlds.
    static int getStageStarsNum();
    static int getStageStarsNum(Mode mode);
    // The player's star total: the sum of the normal world's list.
    static int getStageStarsNumAll();

    static int GetStageTotal();
    // The number of stages of a world's table; -1 outside the nine worlds.
    static int GetStageTotal(Mode mode);
    static std::string GetStageName();
    static std::string GetBackgroundSpriteName();
    // The current world's table (the time-attack record while that flag is set); none
    // outside the nine worlds.
    static const stagetable::Table* GetStageData();
    // Text `offset` of record `stageNumber` (from 0) of that table; empty, with a debug
    // line, outside the table.
    static std::string GetStageData(int stageNumber, StageData::DataOffset offset);

    // Makes a copy of `starDataTemp` the current world's star list and stores one stage
    // result in the stage table. Stores nothing during a time attack (true) or outside the
    // nine worlds (false).
    static bool SaveStarData(const std::vector<int>& starDataTemp, int stageNumber, int starTotal);
    // Fills every empty star list from the stage table, each row at its stage.
    static void LoadStageData();
    // Sets the normal, difficult and event worlds' stage to their star-list length - 1.
    static void SetStageSelect();
    // On a developer device: every normal stage at one star, no play lock, 1000 lives.
    static void InitDebugDevice();

    // The time attack runs: NotUpdateFlag set, oldMapEventFlag clear, not the difficult world.
    static bool TimeAttack();
    // Lets the player record load the stars, run the developer-device test and count the
    // star total through the world state.
    static void InstallRecordHooks();
};
