/*
 * Builds two lists by copying a hidden template row once per entry and shows one list at a time.
 * Start opens the record tab first and then fills both lists from the save data; after that only
 * the play time row changes, refreshed by Update from the running total. The length of each row
 * list doubles as the index of the next row, so it decides how far down a copy is placed. The
 * windows and tab filters follow one shared flag, which SwitchTab alone changes.
 */
#include "modes/RecordManager.h"

#include <cmath>
#include <cstdio>

#include "data/SaveData.h"
#include "shell/MainManager.h"

using engine::GameObject;
using engine::Vector3;

// Whole hours, turned into seconds when compared, so 3 needs 10800 s. The rows appear in the order
// of the values. With fewer than 15 values the rest would be filled with 0, a threshold that is
// met from the start.
const int RecordManager::kPlayHours[15] = {1,  3,  5,  7,  10,  15,  20, 30,
                                           40, 50, 60, 75, 100, 150, 300};
// Compared with the login total of the save data; reaching the number exactly is enough.
const int RecordManager::kLogins[15] = {3,   5,   10,  20,  30,  50,  100, 150,
                                        200, 300, 400, 500, 600, 750, 1000};
// Compared with the number of entries in stageStars, not with a sum of stars.
const int RecordManager::kStages[15] = {3,  5,  10, 15,  20,  30,  40, 50,
                                        60, 70, 80, 100, 110, 120, 150};

namespace {

// Accepts null, so scene references that were left empty need no check at the call. SetActive is
// called only when the state really changes.
void Show(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

// Copies a template row under its parent at its place moved down by `step` × index.
GameObject* CopyRow(GameObject* tmpl, float step, size_t index) {
    // The copy gets the same parent as the template, so the local position and scale set below
    // mean the same for both.
    GameObject* copy = GameObject::Instantiate(tmpl, tmpl->transform()->parent());
    copy->SetName(tmpl->name() + "_" + std::to_string(index));
    copy->transform()->SetLocalScale(tmpl->transform()->localScale());
    Vector3 p = tmpl->transform()->localPosition();
    // Each place is worked out from the template, not from the row before. With a step of 80,
    // index 0 lies exactly on the template and index 2 lies 160 below it.
    p.y -= step * static_cast<float>(index);
    copy->transform()->SetLocalPosition(p);
    return copy;
}

}  // namespace

RecordManager::RecordManager() {
    // The message name is a string of its own: renaming the C++ method does not change it.
    Message("SwitchTab", &RecordManager::SwitchTab);
}

// Drops fractions of a second and shows negative times as zero. 200000 s gives 2 days, 55 % 24 = 7
// hours, 3333 % 60 = 33 minutes and 20 seconds: "2.07:33:20".
std::string RecordManager::Duration(double seconds) {
    long long t = static_cast<long long>(std::trunc(seconds));
    if (t < 0) t = 0;
    // Division and remainder run from left to right: t / 3600 % 24 takes the total hours first and
    // then removes the whole days.
    long long days = t / 86400, h = t / 3600 % 24, m = t / 60 % 60, s = t % 60;
    char buf[48];
    // Without a whole day the day part is left out, not written as "0.".
    if (days > 0)
        std::snprintf(buf, sizeof buf, "%lld.%02lld:%02lld:%02lld", days, h, m, s);
    else
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", h, m, s);
    return buf;
}

void RecordManager::Awake() {
    if (MainManager* m = MainManager::instance()) m->AllSpriteTranslationInit();
}

void RecordManager::Start() {
    // recordWindowFlag starts out false, so this call passes the early return in SwitchTab and
    // really sets the windows and filters.
    SwitchTab("Record");
    InitRecord();
    InitTrophy();
}

// Adds the three rows once. Play time has to stay the first, because Update writes to row 0
// without looking at its title.
void RecordManager::InitRecord() {
    RecordIndex* tmpl = recordIndexOriginal.get();
    if (!tmpl) return;
    SaveData* save = SaveData::instance.get();
    // Without save data the counters are 0 and the rows are still made, the first one reading
    // "00:00:00".
    double playTime = save ? save->data.playTime : 0;
    int logins = save ? save->data.loginTotal : 0;
    size_t stages = save ? save->data.stageStars.size() : 0;
    // The template is on while it is copied and is hidden again below; otherwise it would lie
    // under row 0, which has the same place.
    Show(tmpl->gameObject(), true);
    const bool jp = MainManager::Japanese(false);
    AddRecordIndex(jp ? "プレイ時間" : "Play time", Duration(playTime));
    AddRecordIndex(jp ? "ログイン回数" : "Logins", std::to_string(logins));
    AddRecordIndex(jp ? "クリアステージ" : "Clear stage", std::to_string(stages));
    Show(tmpl->gameObject(), false);
    // The 3 is the number of AddRecordIndex calls above and has to change with them. At the
    // default row height the content is 3 × 80 = 240 high.
    UpdateCameraDragColliderHeight(cameraDragCollider_record.get(), recordIndexHeight, 3);
}

// Decides every trophy once, from the save data. Update does not come back to them, so a threshold
// passed while the screen is open does not light its trophy.
void RecordManager::InitTrophy() {
    TrophyIndex* tmpl = trophyIndexOriginal.get();
    if (!tmpl) return;
    SaveData* save = SaveData::instance.get();
    double playTime = save ? save->data.playTime : 0;
    int logins = save ? save->data.loginTotal : 0;
    // Cast to int because the thresholds are int, which keeps the comparison below signed.
    int stages = save ? static_cast<int>(save->data.stageStars.size()) : 0;
    Show(tmpl->gameObject(), true);
    const bool jp = MainManager::Japanese(false);
    for (int h : kPlayHours)
        AddTrophyIndex(std::to_string(h) + (jp ? "時間プレイ" : " hour play"),
                       playTime >= h * 3600.0);
    for (int n : kLogins)
        AddTrophyIndex(std::to_string(n) + (jp ? "回ログイン" : " logins"), logins >= n);
    for (int n : kStages)
        AddTrophyIndex(std::to_string(n) + (jp ? "ステージクリア" : " stage clear"), stages >= n);
    Show(tmpl->gameObject(), false);
    // 45 is the three groups of 15 together: 45 × 70 = 3150 at the default row height. A longer
    // list with the old number would not be covered by the content height.
    UpdateCameraDragColliderHeight(cameraDragCollider_trophy.get(), trophyIndexHeight, 45);
}

// Needs the template to be set, which InitRecord checks before it calls. The current list size is
// the index of the new row, so the row must be appended only after it has been placed.
void RecordManager::AddRecordIndex(const std::string& title, const std::string& value) {
    GameObject* copy =
        CopyRow(recordIndexOriginal->gameObject(), recordIndexHeight, recordIndexList.size());
    auto* row = copy->GetComponent<RecordIndex>();
    if (!row) return;
    if (row->titleText) row->titleText->text = title;
    if (row->valueText) row->valueText->text = value;
    recordIndexList.emplace_back(row);
}

// Works like AddRecordIndex with its own template and list. The three groups share this list, so
// the logins continue right below the play hours: the first login row has index 15.
void RecordManager::AddTrophyIndex(const std::string& title, bool trophyFlag) {
    GameObject* copy =
        CopyRow(trophyIndexOriginal->gameObject(), trophyIndexHeight, trophyIndexList.size());
    auto* row = copy->GetComponent<TrophyIndex>();
    if (!row) return;
    if (row->titleText) row->titleText->text = title;
    // White with full opacity for a reached trophy, and with an opacity of 0.3 for one still open.
    if (row->trophy) row->trophy->color = engine::Color{1, 1, 1, trophyFlag ? 1.0f : 0.3f};
    trophyIndexList.emplace_back(row);
}

void RecordManager::UpdateCameraDragColliderHeight(engine::UIDragPanel* view, float rowHeight,
                                                   int rows) {
    if (view) view->contentHeight = rowHeight * static_cast<float>(rows);
}

// Replaces the saved play time in row 0 with the running total on every update. The checks cover a
// list that stayed empty for want of a template and a row without a value label.
void RecordManager::Update() {
    if (recordIndexList.empty() || !recordIndexList[0] || !recordIndexList[0]->valueText) return;
    MainManager* m = MainManager::instance();
    if (m) recordIndexList[0]->valueText->text = Duration(m->playTimeTotal());
}

// Switches to "Record" or "Trophy". Another name changes no flag and only applies the current
// state again.
void RecordManager::SwitchTab(const std::string& tabName) {
    // Comes before the early returns, so tapping the tab that is already open still scrolls both
    // lists back.
    for (engine::UIDragPanel* v :
         {cameraDragCollider_record.get(), cameraDragCollider_trophy.get()})
        if (v) v->ResetView();
    if (tabName == "Record") {
        if (recordWindowFlag) return;
        recordWindowFlag = true;
    } else if (tabName == "Trophy") {
        if (!recordWindowFlag) return;
        recordWindowFlag = false;
    }
    Show(recordWindow.get(), recordWindowFlag);
    Show(trophyWindow.get(), !recordWindowFlag);
    // A filter is shown on the tab that is not open, so each one is the opposite of its own
    // window.
    Show(recordTabFilter.get(), !recordWindowFlag);
    Show(trophyTabFilter.get(), recordWindowFlag);
}
