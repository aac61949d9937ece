/*
 * Copies the built-in stage texts into the tables of the normal, difficult and weekday worlds, and
 * turns the tutorial records into vectors, all during static initialisation. The two switches
 * share NotUpdateFlag, so the later call decides its value. A tutorial is looked up in two steps:
 * InitTutorialStageData turns a stage into an index, and GetTutorialStageData turns that index
 * into cards.
 */
#include "stageworld/StageData.h"

#include "stageworld/WorldManager.h"

const stagetable::Table StageData::data = stagetable::Texts(stagetables::kNormal);
// The round brackets matter: they give 25 characters of '0', where braces would make a string of
// two characters.
const stagetable::Table StageData::endlessEventStageData{"20", "1", "60", std::string(25, '0')};
const std::vector<std::vector<std::string>> StageData::line{{"240,1,2,4"}, {"320,5,7,8"}};

namespace {

std::vector<StageData::TutorialStageData> Tutorials() {
    std::vector<StageData::TutorialStageData> out;
    for (std::size_t i = 0; i < stagetables::kTutorialCount; ++i) {
        const stagetables::TutorialRecord& r = stagetables::kTutorials[i];
        StageData::TutorialStageData t;
        t.stageNo = r.stageNo;
        t.FirstColor.assign(r.firstColor, r.firstColor + stagetables::kTutorialFirstColorSize);
        // A record without next cards has a null pointer here and keeps an empty NextColor; the
        // first colours have a fixed size and must be present.
        if (r.nextColor) t.NextColor.assign(r.nextColor, r.nextColor + r.nextColorSize);
        out.push_back(std::move(t));
    }
    return out;
}

}  // namespace

const std::vector<StageData::TutorialStageData> StageData::tutorialStageData = Tutorials();

const stagetable::Table DifficultStageData::data = stagetable::Texts(stagetables::kDifficult);
const stagetable::Table SundayEventStageData::data =
    stagetable::Texts(stagetables::kSaturdaySunday);
const stagetable::Table TuesdayEventStageData::data = stagetable::Texts(stagetables::kTuesday);
const stagetable::Table WednesdayEventStageData::data = stagetable::Texts(stagetables::kWednesday);
const stagetable::Table ThursdayEventStageData::data = stagetable::Texts(stagetables::kThursday);
const stagetable::Table FridayEventStageData::data = stagetable::Texts(stagetables::kFriday);

namespace {

bool InDifficultWorld() {
    return WorldManager::worldMode == WorldManager::Mode::Difficult;
}

}  // namespace

void StageData::EndlessEventFlag(bool value) {
    endlessEventFlag = value;
    NotUpdateFlag = value;
    if (InDifficultWorld()) NotUpdateFlag = true;
}

void StageData::OldMapEventFlag(bool value) {
    oldMapEventFlag = value;
    NotUpdateFlag = value;
    OldMapFlag = value;
    if (InDifficultWorld()) NotUpdateFlag = true;
}

std::string StageData::Get(int record, DataOffset offset) {
    return stagetable::Get(data, recordLength, record, static_cast<int>(offset), "StageData");
}

int StageData::InitTutorialStageData(int stageNo) {
    if (WorldManager::worldMode != WorldManager::Mode::Normal) return -1;
    if (NotUpdateFlag) return -1;
    for (std::size_t i = 0; i < tutorialStageData.size(); ++i) {
        // The answer is the position in the list, not the stage number, and the first match wins.
        if (tutorialStageData[i].stageNo == stageNo) return static_cast<int>(i);
    }
    return -1;
}

std::optional<std::vector<int>> StageData::GetTutorialStageData(int index) {
    // Takes the -1 of a failed lookup as it is. The test must come before the cast, which would
    // turn -1 into a huge index. No value means no such tutorial, while an empty vector means a
    // tutorial without next cards.
    if (index < 0 || index >= static_cast<int>(tutorialStageData.size())) return std::nullopt;
    return tutorialStageData[static_cast<std::size_t>(index)].NextColor;
}
