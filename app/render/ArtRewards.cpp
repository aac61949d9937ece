// Pictures of the daily rewards: the login bonus, the roulette, the present box, the scratch
// card and the install rewards. Consulted before the main table (Art.cpp).
#include "app/render/Art.h"

namespace render {

const std::vector<ArtRow>& RewardArtTable() {
    using K = ArtKind;
    static const std::vector<ArtRow> rows = {
        // Login bonus.
        {"cat_bonus_tx", K::Caption, "ボーナス", "BONUS", 0xE8B923},
        {"login_bonus_frame_1", K::Frame, "", "", 0x8A6A40},
        {"login_bonus_frame_2", K::Frame, "", "", 0xE08020},
        {"login_bonus_check", K::Badge, "済", "OK", 0x2E9E4F},
        {"login_bonus_filter", K::Solid, "", "", 0x000000},
        {"diamond_1", K::Icon, "", "", 0x40C0F0},
        {"continue", K::Icon, "", "", 0xE0A030},
        // Roulette.
        {"roulette_board", K::Badge, "", "", 0x3A4A5A},
        {"roulette_segment", K::Badge, "", "", 0xFFFFFF},
        {"roulette_finger", K::Badge, "▼", "▼", 0xC8102E},
        {"roulette_baloon", K::Frame, "", "", 0xE02040},
        {"roulette_bg", K::Background, "", "", 0x203050},
        {"bt_roulette", K::Button, "ルーレット", "ROULETTE", 0xE08020},
        // Present box.
        {"bt_present", K::Button, "プレゼント", "GIFTS", 0x2E9E4F},
        {"bt_get", K::Button, "受け取る", "GET", 0x2E9E4F},
        {"present_tab", K::Frame, "", "", 0x3F7FBF},
        {"present_row", K::Frame, "", "", 0xF4F0E6},
        {"block_24_1", K::Icon, "", "", 0x707880},
        // Scratch card: the cover scratched away frame by frame, the prizes under it.
        {"s_seal_*", K::Frame, "", "", 0xB8C0C8},
        {"collection_*", K::Prize, "", "", 0xE0A030},
        // Install rewards; a downloaded icon shows this badge until its picture has come (or
        // when it does not decode).
        {"bt_reward", K::Button, "アプリ", "APPS", 0x8A4FBF},
        {"reward_row", K::Frame, "", "", 0xF4F0E6},
        {"reward_button", K::Frame, "", "", 0xE0C8F0},
        {"download:*", K::Icon, "", "", 0x8A4FBF},
    };
    return rows;
}

}  // namespace render
