#include "stagemap/PyramidStage.h"

#include <engine/Input.h>
#include <engine/Time.h>

#include "lib/Vell/RunStatic.h"
#include "stageworld/StageData.h"
#include "ui/ShellLink.h"

namespace {
Vell::RunStatic<std::vector<PyramidStage::Launch>> theLaunches;
}

std::vector<PyramidStage::Launch>& PyramidStage::launches() {
    return *theLaunches;
}

PyramidStage::PyramidStage() {
    Message("BackToMap", &PyramidStage::BackToMap);
}

void PyramidStage::Start() {
    theLaunches->push_back(
        {WorldManager::worldMode, WorldManager::GetStageNumber(), StageData::endlessEventFlag});
}

void PyramidStage::Update() {
    timer_ += engine::Time::deltaTime();
    if (timer_ >= returnTime || engine::Input::GetKeyDown(engine::KeyCode::Escape)) BackToMap();
}

void PyramidStage::BackToMap() {
    if (leaving_) return;
    leaving_ = true;
    ShellLink::LoadScene("StageSelect000");
}
