#pragma once
// The local record screen: the Record tab lists play time, logins and cleared stages; the
// Trophy tab lists 45 trophies in three groups of 15 that light up when a counter reaches its
// threshold. Everything is read from the player record and the running play time; nothing is
// written. All texts are English.
#include <engine/DragPanel.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <string>
#include <vector>

class RecordIndex : public engine::Component {
public:
    engine::Ref<engine::UILabel> titleText, valueText;
};

class TrophyIndex : public engine::Component {
public:
    engine::Ref<engine::UILabel> titleText;
    engine::Ref<engine::UISprite> trophy;
};

class RecordManager : public engine::Component {
public:
    engine::Ref<RecordIndex> recordIndexOriginal;
    float recordIndexHeight = 80;
    std::vector<engine::Ref<RecordIndex>> recordIndexList;
    engine::Ref<TrophyIndex> trophyIndexOriginal;
    float trophyIndexHeight = 70;
    std::vector<engine::Ref<TrophyIndex>> trophyIndexList;
    engine::Ref<engine::GameObject> recordWindow, trophyWindow;
    engine::Ref<engine::GameObject> recordTabFilter, trophyTabFilter;
    bool recordWindowFlag = false;
    // The dragged views of the two lists (the lists scroll back to their top on a tab tap).
    engine::Ref<engine::UIDragPanel> cameraDragCollider_record, cameraDragCollider_trophy;

    // Thresholds of the three trophy groups.
    static const int kPlayHours[15];
    static const int kLogins[15];
    static const int kStages[15];

    RecordManager();
    // "01:02:05" for 3725 s; "1.01:01:01" with a whole day.
    static std::string Duration(double seconds);

    void SwitchTab(const std::string& tabName);
    void AddRecordIndex(const std::string& title, const std::string& value);
    void AddTrophyIndex(const std::string& title, bool trophyFlag);
    void UpdateCameraDragColliderHeight(engine::UIDragPanel* view, float rowHeight, int rows);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void InitRecord();
    void InitTrophy();
};
