/*
 * Answers lookups in the master tables and puts the shipped master file in place of the working
 * one when the stored version calls for it. Awake triggers that refresh, so it comes before the
 * queries of a scene that wakes this component first. Each query runs its statement inside Access
 * and hands back copies of the rows as records.
 */
#include "data/ORMAccessMst.h"

#include <engine/Paths.h>
#include <engine/Prefs.h>
#include <engine/Runtime.h>

using orm::Connection;

void ORMAccessMst::Awake() {
    KeepFirstCopy(*this, *objCreated);
    // Also in a later copy: a master refresh that failed before is tried again.
    RefreshMaster();
}

void ORMAccessMst::RefreshMaster() {
    // With no stored version GetInt answers 1 and the refresh goes on. Once DBver, 2, is stored,
    // later calls return here.
    if (engine::Prefs::GetInt(kVersionKey, 1) > 1) return;
    std::string bytes;
    // Returning before the connection is closed and the version stored leaves the present working
    // file in use.
    if (!database.Read(bytes)) {
        orm::Log("master refresh: no master database asset");
        return;
    }
    const auto path = orm::WorkingFilePath(orm::DatabaseDirectory(), database);
    // The close must come before the file is replaced: an open handle could keep reading the old
    // file or, on Windows, block the rename. Without a manager there is no connection to close,
    // and the file is still written.
    if (orm::DatabaseManager* manager = dbManager.get()) manager->db().Close();
    if (FileCopy(path, bytes)) engine::Prefs::SetInt(kVersionKey, DBver);
}

bool ORMAccessMst::FileCopy(const std::filesystem::path& path, std::string_view bytes) {
    std::string error;
    // Without this test an asset that reads as empty would replace a good working file with an
    // empty one.
    if (bytes.empty()) {
        error = path.string() + ": no bytes to write";
    } else if (engine::WriteFileAtomically(path, bytes, &error)) {
        return true;
    }
    orm::Log(error);
    orm::Log("データベース読み込み失敗");
    return false;
}

std::optional<Mst_Level> ORMAccessMst::GetMstLevel(int level) {
    return Access("GetMstLevel", [&](Connection& c) {
        return c.QueryFirst<Mst_Level>(" SELECT * FROM mst_level where id = ?", {level});
    });
}

std::vector<Mst_Level> ORMAccessMst::GetMstLevelAll() {
    return Access("GetMstLevelAll", [](Connection& c) {
        return c.Query<Mst_Level>(" SELECT * FROM mst_level order by id asc");
    });
}

std::vector<Mst_Skill> ORMAccessMst::GetMstSkillAll() {
    return Access("GetMstSkillAll", [](Connection& c) {
        return c.Query<Mst_Skill>(" SELECT * FROM mst_skill order by id asc");
    });
}

std::optional<Mst_Skill> ORMAccessMst::GetMstSkill(int id) {
    return Access("GetMstSkill", [&](Connection& c) {
        return c.QueryFirst<Mst_Skill>(" SELECT * FROM mst_skill where id = ?", {id});
    });
}

std::vector<Mst_Stage_Coin> ORMAccessMst::GetMstStageCoinAll() {
    return Access("GetMstStageCoinAll", [](Connection& c) {
        return c.Query<Mst_Stage_Coin>(" SELECT * FROM mst_stage_coin order by id asc");
    });
}

// An id without a row gives a fresh record, whose id is 0, where GetMstLevel and GetMstSkill
// answer nullopt.
Mst_Cat ORMAccessMst::GetMstCat(int catid) {
    return Access("GetMstCat", [&](Connection& c) {
        return c.QueryFirst<Mst_Cat>(" SELECT * FROM mst_cat where id = ?", {catid})
            .value_or(Mst_Cat{});
    });
}

// The statement has no ORDER BY, so callers can't count on id order as they can with
// GetMstLevelAll.
std::vector<Mst_Cat> ORMAccessMst::GetMstCatAll() {
    return Access("GetMstCatAll", std::vector<Mst_Cat>{},
                  [](Connection& c) { return c.Query<Mst_Cat>(" SELECT * FROM mst_cat"); });
}

std::vector<Mst_Cat> ORMAccessMst::GetMstCatStageCondition() {
    return Access("GetMstCatStageCondition", [](Connection& c) {
        // The bound keeps stage 0 and up and drops the negative SpecialStageNo values, such as Mix
        // at -3.
        return c.Query<Mst_Cat>(std::string(" SELECT * FROM mst_cat WHERE stage_no >= ") + "0");
    });
}

// When several cats share a stage this answers the first row the database returns, and the
// statement sets no order among them.
std::optional<Mst_Cat> ORMAccessMst::GetMstCatStageCondition(int stageNo) {
    auto rows = GetMstCatStageConditionAll(stageNo);
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

std::vector<Mst_Cat> ORMAccessMst::GetMstCatStageConditionAll(int stageNo) {
    return Access("GetMstCatStageConditionAll", [&](Connection& c) {
        // stageNo is an int, so the joined text can only be a number. A negative one works too: -3
        // finds the cats marked Mix.
        return c.Query<Mst_Cat>(" SELECT * FROM mst_cat WHERE stage_no = " +
                                std::to_string(stageNo));
    });
}

std::vector<Mst_Mix> ORMAccessMst::GetMstMixAll() {
    return Access("GetMstMixAll", [](Connection& c) {
        return c.Query<Mst_Mix>(" SELECT * FROM mst_mix order by id asc");
    });
}

std::optional<Mst_Mix> ORMAccessMst::GetMstMix(int id) {
    return Access("GetMstMix", [&](Connection& c) {
        return c.QueryFirst<Mst_Mix>(" SELECT * FROM mst_mix where id = ?", {id});
    });
}
