#pragma once
// The older ranking screen: one list at a time from three sources, "Local" (the scores kept
// on the device), "Star" (the server's star ranking) and "World" (the server's ranking by
// period: "Today", "Yesterday", "All"), with the player's own rank and points and a name
// field that saves the player name and resynchronises the status. Every tab change asks the
// server again and builds one row per entry with points; nothing is cached. Its rows are the
// online screen's `RankingIndex`.
//
// The status sync and the stage map sit above this layer; the scene fills `links()`.
#include <engine/Object.h>
#include <engine/Runtime.h>
#include <engine/Widgets.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/AnswerRecords.h"
#include "net/RankingManager.h"

namespace Vellora::Components::Web::Json {
class JsonOperation;
}

class RankingManagerOld : public engine::Component {
public:
    using RankList = answers::RankListOld;
    enum class Period { All = 0, Today = 1, Yesterday = 2 };

    struct Links {
        std::function<void()> initUserStatus;         // the status sync after a new name
        std::function<void()> openMapKlondikeWindow;  // asks the map for its klondike window
    };
    static Links& links();

    // ---- the screen ----
    bool starRankingFlag = false;
    bool localFlag = false;
    Period period = Period::Today;
    RankList rankList;
    int selfRank = -1;
    std::string selfPoint = "0";
    std::shared_ptr<Vellora::Components::Web::Json::JsonOperation> operation;
    engine::Ref<RankingIndex> indexOriginal;
    std::vector<engine::Ref<RankingIndex>> indexList;
    engine::Ref<engine::UIPanel> dragPanel;
    engine::Ref<engine::GameObject> worldFilter, starFilter, yesterdayFilter, todayFilter,
        allFillter, periodEntity;
    engine::Ref<engine::GameObject> localFilter;  // covers the Local tab while not chosen
    engine::Ref<engine::UILabel> emptyLabel;      // says that the list shown has no rows
    engine::Ref<engine::GameObject> selfRankEntity;
    engine::Ref<engine::UILabel> selfRankLabel;
    engine::Ref<engine::GameObject> messageWindow;
    engine::Ref<engine::UILabel> messageText;
    engine::Ref<engine::GameObject> touchFillter;
    engine::Ref<engine::UIInput> uiInput;
    // The frame the network error opened in: the tap that asked for the list does not close it.
    uint64_t errorFrame = 0;

    RankingManagerOld();

    void SwitchTab(const std::string& tabName);
    void SaveUserName();
    void TouchBackButton();
    void StartMessageWindow() { CloseMessageWindow(); }
    void StartIndexList() {}

    void LoadWebData();
    void LoadWebDataStar();
    void LoadWebDataSuccess(Vellora::Components::Web::Json::JsonOperation& answer);
    void LoadWebDataFailure();
    void CreateIndexList();
    void OpenMessageWindow(const std::string& message, bool filter);
    void CloseMessageWindow();
    // The own-rank line, by the device's country (not by the language).
    static std::string SelfRankText(int rank, const std::string& points, bool japan);

    void Start() override;
    void Update() override;

private:
    void StartTab();
    void StartUserName();
    void Request(const std::string& endpoint, std::vector<std::string> fields);
};
