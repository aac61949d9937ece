// Pictures of the stage-select world map: stage icons with their frames, digits, stars and
// locks, the ready window and unlock window, the page backgrounds and decorations, the item
// slots, the top bar's shop panels, the world switches and the time attack's clock. Consulted by
// DescribeSprite beside the main table.
#include "app/render/Art.h"

namespace render {

const std::vector<ArtRow>& MapArtTable() {
    using K = ArtKind;
    static const std::vector<ArtRow> rows = {
        // Stage icons: the frame (lit when playable, dim when locked; the lock stages gold).
        {"frame_6_stage_lock", K::Frame, "", "", 0xE8B923},
        {"frame_6_stage_lock_off", K::Frame, "", "", 0x6A5A30},
        {"frame_6_off", K::Frame, "", "", 0x4A4F58},
        {"frame_6_*", K::Frame, "", "", 0x3A8FD8},
        // Digits of the stage numbers.
        {"n_num_0", K::Number, "0", "0", 0xFFFFFF},
        {"n_num_1", K::Number, "1", "1", 0xFFFFFF},
        {"n_num_2", K::Number, "2", "2", 0xFFFFFF},
        {"n_num_3", K::Number, "3", "3", 0xFFFFFF},
        {"n_num_4", K::Number, "4", "4", 0xFFFFFF},
        {"n_num_5", K::Number, "5", "5", 0xFFFFFF},
        {"n_num_6", K::Number, "6", "6", 0xFFFFFF},
        {"n_num_7", K::Number, "7", "7", 0xFFFFFF},
        {"n_num_8", K::Number, "8", "8", 0xFFFFFF},
        {"n_num_9", K::Number, "9", "9", 0xFFFFFF},
        // Stars: earned gold, not earned grey.
        {"star_1", K::Icon, "", "", 0xF2C230},
        {"star_0", K::Icon, "", "", 0x7A7F88},
        {"result_star_1", K::Icon, "", "", 0xF2C230},
        {"result_star_2", K::Icon, "", "", 0x9AA0A8},
        // Locks and marks.
        {"icon_stage_lock", K::Badge, "鍵", "LOCK", 0x8A6A3A},
        {"icon_klondike_lock", K::Badge, "鍵", "LOCK", 0x8A6A3A},
        {"icon_check", K::Badge, "✓", "✓", 0x30A050},
        {"icon_plus", K::Badge, "+", "+", 0x2F6FD0},
        {"finger", K::Badge, "▼", "▼", 0xF08030},
        {"icon_wind", K::Badge, "風", "WIND", 0x40A0C0},
        {"icon_next", K::Badge, "次", "NEXT", 0x9050C0},
        // Buttons of the map and its windows.
        {"bt_unlock", K::Button, "アンロック", "UNLOCK", 0xE8A020},
        {"bt_unlock_jewel", K::Button, "ジュエル", "JEWEL", 0x40A0E0},
        {"bt_unlock_star", K::Button, "★", "STAR", 0xE8A020},
        {"bt_unlock_time", K::Button, "時間", "TIME", 0x6A7A8A},
        {"bt_difficult", K::Button, "むずかしい", "DIFFICULT", 0x8A3AA0},
        {"bt_time_attack", K::Button, "タイムアタック", "TIME ATTACK", 0x3A8F5A},
        // The world switches.
        {"bt_worlds", K::Button, "ワールド", "WORLDS", 0x2F6FD0},
        {"bt_map", K::Button, "マップ", "MAP", 0x3A8FD8},
        {"bt_world_normal", K::Button, "ノーマル", "NORMAL", 0x3A8FD8},
        {"bt_world_event", K::Button, "イベント", "EVENT", 0x30A050},
        {"bt_world_sunday", K::Button, "土日", "SAT-SUN", 0xD04A4A},
        {"bt_world_monday", K::Button, "月曜", "MONDAY", 0xC08A2A},
        {"bt_world_tuesday", K::Button, "火曜", "TUESDAY", 0xD06A2A},
        {"bt_world_wednesday", K::Button, "水曜", "WEDNESDAY", 0x2A8AB0},
        {"bt_world_thursday", K::Button, "木曜", "THURSDAY", 0x4A8A5A},
        {"bt_world_friday", K::Button, "金曜", "FRIDAY", 0x9A7A3A},
        // The time attack's countdown and clock.
        {"frame_countdown", K::Glow, "", "", 0xF2C230},
        {"frame_time_gauge", K::Frame, "", "", 0x2A3440},
        {"time_gauge", K::Solid, "", "", 0x40C070},
        {"icon_time", K::Badge, "時", "TIME", 0xE8A020},
        // The top bar: the stage map / room switch, the hide switch, the touch point.
        {"go_home", K::Button, "おうち", "HOME", 0xD08A3A},
        {"go_out", K::Button, "マップ", "MAP", 0x3A8FD8},
        {"bt_header_hide", K::Button, "▲", "▲", 0x5A6470},
        {"touch_point", K::Icon, "", "", 0xFFF4C0},
        // The shop panels of the top bar and their buttons.
        {"bt_shop", K::Button, "ショップ", "SHOP", 0xE05080},
        {"bt_coin_shop", K::Button, "コイン", "COINS", 0xE0A020},
        {"bt_furniture_shop", K::Button, "家具", "FURNITURE", 0x3A8F5A},
        {"bt_offer_wall", K::Button, "無料でもらう", "GET FREE", 0x2F6FD0},
        {"bt_buy", K::Button, "買う", "BUY", 0xE8A020},
        // Frames of the windows and bars.
        {"frame_header", K::Frame, "", "", 0x2A3440},
        {"frame_footer", K::Frame, "", "", 0x2A3440},
        {"frame_item", K::Frame, "", "", 0xD8D0C0},
        {"frame_treasure", K::Frame, "", "", 0xE8DCC0},
        {"frame_option", K::Frame, "", "", 0xE8DCC0},
        {"frame_play_lock", K::Frame, "", "", 0x5A4A3A},
        {"filter", K::Solid, "", "", 0x000000},
        // Page backgrounds of the normal and difficult maps, the ground under the first page
        // and the cloud over the last.
        {"map_under", K::Background, "", "", 0x3A6A2A},
        {"map_cloud", K::Cloud, "", "", 0xF4F8FF},
        {"map_sky", K::Solid, "", "", 0xFFFFFF},
        {"map_*", K::Background, "", "", 0x4A9A5A},
        {"bg_d_under", K::Background, "", "", 0x3A2A4A},
        {"bg_d_*", K::Background, "", "", 0x5A3A7A},
        {"bg_cage", K::Background, "", "", 0x8A6A4A},
        // The story dialogues: the bubble and the captains' faces.
        {"frame_talk", K::Frame, "", "", 0xFFFDF4},
        {"chara_user", K::Badge, "兎", "RABBIT", 0x3A7AD0},
        {"chara_normal_1", K::Badge, "手下", "CREW", 0x8A8F96},
        {"chara_normal2_1", K::Badge, "子分", "MATE", 0x6A9A4A},
        {"chara_1", K::Badge, "猫", "CAT", 0xD06A2A},
        {"chara_2", K::Badge, "犬", "DOG", 0x9A6A3A},
        {"chara_3", K::Badge, "鳥", "BIRD", 0xD04A8A},
        {"chara_4", K::Badge, "魚", "FISH", 0x2A8AB0},
        {"chara_5", K::Badge, "亀", "TURTLE", 0x4A8A5A},
        // The mascot's poses.
        {"frame_6_9", K::Badge, "犬", "DOG", 0xC08040},
        {"dog_*", K::Badge, "犬", "DOG", 0xC08040},
        // Unlock announcements: the features' icons and the dialog's titles.
        {"klondike", K::Badge, "K", "K", 0x30A050},
        {"item_1", K::Badge, "JOKER", "JOKER", 0x9050C0},
        {"item_2", K::Badge, "花", "FLOWER", 0xE05080},
        {"item_3", K::Badge, "混", "MIX", 0x2F8FD0},
        {"skill_1", K::Badge, "透", "X-RAY", 0x40A0C0},
        {"skill_2", K::Badge, "開", "OPEN", 0xE8A020},
        {"tx_unlock", K::Caption, "アンロック！", "UNLOCK!", 0xE8A020},
        {"bt_stroke", K::Button, "なでる", "PAT", 0xE05080},
        // Decorations of the map per world.
        {"object_1", K::Cloud, "", "", 0xF4F8FF},
        {"object_2", K::Cloud, "", "", 0xF4F8FF},
        {"object_1_2", K::Cloud, "", "", 0xD0A0F0},
        {"object_2_2", K::Cloud, "", "", 0xD0A0F0},
        {"object_1_3", K::Cloud, "", "", 0xFFE0A0},
        {"object_2_3", K::Cloud, "", "", 0xFFE0A0},
    };
    return rows;
}

}  // namespace render
