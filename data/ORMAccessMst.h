#pragma once
#include <engine/RunStatic.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataAccess.h"
#include "data/Records.h"

// Data access of the read-only master database, and the one-time refresh of its working
// file from the shipped asset.
class ORMAccessMst : public DataAccess {
public:
    enum class SpecialStageNo {
        EventOnly = -1,
        Purchase = -2,
        Mix = -3,
        StageStart = -4,
        StageContinue = -5,
        Badge = -6,
        Love = -7,
        Diamond = -8
    };
    enum class ConditionType { Stage = 1 };
    enum class ItemType { Diamond = 1, Coin = 2 };
    enum class SkillType { Random = 1, Choose = 2, Score = 3 };
    enum class SkillBlock { One = 1, Plus = 2, LineY = 3, LineX = 4, Bomb = 5 };

    // The master version that the refresh stores in the preference "DBVer".
    static constexpr int DBver = 2;
    static constexpr const char* FileUnit = ".bytes";
    static constexpr const char* kVersionKey = "DBVer";

    static inline engine::RunStatic<bool> objCreated;

    // The shipped master database; set in the scene.
    orm::Asset database;

    void Awake() override;

    std::optional<Mst_Level> GetMstLevel(int level);
    std::vector<Mst_Level> GetMstLevelAll();
    std::vector<Mst_Skill> GetMstSkillAll();
    std::optional<Mst_Skill> GetMstSkill(int id);
    std::vector<Mst_Stage_Coin> GetMstStageCoinAll();
    Mst_Cat GetMstCat(int catid);
    std::vector<Mst_Cat> GetMstCatAll();
    std::vector<Mst_Cat> GetMstCatStageCondition();
    std::optional<Mst_Cat> GetMstCatStageCondition(int stageNo);
    std::vector<Mst_Cat> GetMstCatStageConditionAll(int stageNo);
    std::vector<Mst_Mix> GetMstMixAll();
    std::optional<Mst_Mix> GetMstMix(int id);

    // Replaces the file at `path` by `bytes` (directory created, written to a temporary file
    // and renamed over). A failure is logged; false then, and the old file stays whole.
    bool FileCopy(const std::filesystem::path& path, std::string_view bytes);

    // Writes the shipped master asset over the master working file once per master version:
    // nothing when "DBVer" is above 1; "DBVer" becomes DBver only after a successful write,
    // so a failed refresh is tried again at the next start. The master connection is closed
    // first and reopens on its next statement.
    void RefreshMaster();
};
