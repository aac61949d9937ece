#include "app/render/ArtMissions.h"

namespace render {

namespace {

constexpr uint32_t kGoldMedal = 0xE0B020;
constexpr uint32_t kSilverMedal = 0xB8C0C8;
constexpr uint32_t kBronzeMedal = 0xB87333;

}  // namespace

const std::vector<ArtRow>& MissionArtRows() {
    using K = ArtKind;
    static const std::vector<ArtRow> rows = {
        // Medals: "_2" the selected day's icon, "_3" a day's stamp; 1 gold, 2 silver, 3 bronze.
        {"medal_1_*", K::Icon, "", "", kGoldMedal},
        {"medal_2_*", K::Icon, "", "", kSilverMedal},
        {"medal_3_*", K::Icon, "", "", kBronzeMedal},
        {"medal_big", K::Icon, "", "", kGoldMedal},
        // The month's symbol by the medal of the selected day.
        {"symbol_1", K::Badge, "銅", "B", kBronzeMedal},
        {"symbol_2", K::Badge, "銀", "S", kSilverMedal},
        {"symbol_3", K::Badge, "金", "G", kGoldMedal},
        {"gauge_bronze", K::Solid, "", "", kBronzeMedal},
        {"gauge_silver", K::Solid, "", "", kSilverMedal},
        {"gauge_gold", K::Solid, "", "", kGoldMedal},
        {"gauge_base", K::Frame, "", "", 0x30343C},
        // The calendar's cells and panels.
        {"day_cell", K::Frame, "", "", 0x34465E},
        {"day_select", K::Frame, "", "", 0x4F8FE0},
        {"day_panel", K::Frame, "", "", 0x26364C},
        {"mission_panel", K::Frame, "", "", 0xF4F0E6},
        {"mission_bar", K::Frame, "", "", 0x1E2A3C},
        {"mission_logo_1", K::Badge, "1", "1", 0x2F6FD0},
        {"mission_logo_2", K::Badge, "2", "2", 0x2E9E4F},
        {"mission_logo_3", K::Badge, "3", "3", 0xC03020},
        {"stamp_clear", K::Badge, "クリア", "CLEAR", 0xD02030},
        {"tx_daily_bonus", K::Caption, "今日のボーナス", "Today's bonus", 0xFFE060},
        {"tx_mission_1", K::Logo, "ミッションクリア", "MISSION CLEAR", 0xC03020},
        {"tx_mission_2", K::Logo, "ミッション失敗", "MISSION FAILED", 0x404880},
        {"present_box", K::Badge, "プレゼント", "PRESENT", 0xD02060},
        {"bt_month_back", K::Button, "前の月", "PREV", 0x3F7FBF},
        {"bt_month_next", K::Button, "次の月", "NEXT", 0x3F7FBF},
        {"bt_start", K::Button, "スタート", "START", 0xE0531F},
        {"bt_rule", K::Button, "ルール", "RULES", 0x2E9E4F},
        // The briefing's rule plates and their icons.
        {"rule_plate", K::Frame, "", "", 0x2A3A5A},
        {"rule_icon_*", K::Icon, "", "", 0xE0A030},
        // The rule papers, page 1 and 2: a sheet with its heading and page. The Japanese pages
        // carry no language part in their names and take the screen's language.
        {"dialog_rule_1", K::Paper, "ルール説明", "Rules", 0x8A5A2A},
        {"dialog_rule_2", K::Paper, "ルール説明", "Rules", 0x8A5A2A},
        {"daily_bg", K::Background, "", "", 0x1E2C48},
        // The result window of both match screens.
        {"logo_result", K::Logo, "リザルト", "RESULT", 0xC03020},
        {"logo_game_over", K::Logo, "ゲームオーバー", "GAME OVER", 0x404880},
        {"logo_new_record", K::Badge, "新記録", "NEW", 0xE02040},
    };
    return rows;
}

std::vector<ArtRow> WithMissionArt(std::vector<ArtRow> rows) {
    std::vector<ArtRow> all = MissionArtRows();
    all.insert(all.end(), rows.begin(), rows.end());
    return all;
}

}  // namespace render
