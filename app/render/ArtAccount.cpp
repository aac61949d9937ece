// Pictures of the settings, ranking, record and account screens.
#include "app/render/Art.h"

namespace render {

// Hands out rows whose keys are all written in full, with no '*' patterns, so each one answers to
// a single name once the language part is gone. The key icon_check also has a row in the map's
// table, red here and green there, so the order in which the tables are consulted decides which
// tick is drawn. The on and off keys of ranking_daily and ranking_overall share their captions and
// differ only in colour, so a caption changed in one has to be changed in its partner too.
const std::vector<ArtRow>& ArtAccountTable() {
    using K = ArtKind;
    // Built once, on the first call, and kept until the program ends; the language guarantees a
    // single initialisation even when several threads arrive together. Rows hold bare pointers to
    // string literals, so text from a temporary string must not be put here.
    static const std::vector<ArtRow> rows = {
        {"bt_setting", K::Button, "設定", "SETTINGS", 0x607080},
        {"bt_language", K::Button, "日本語", "English", 0x3F7FBF},
        {"bt_privacy_policy", K::Button, "プライバシーポリシー", "PRIVACY POLICY", 0x707880},
        {"bt_frame", K::Frame, "", "", 0x3F7FBF},
        {"check_box", K::Frame, "", "", 0x506070},
        {"icon_check", K::Badge, "✓", "✓", 0xE02040},
        {"icon_gear", K::Badge, "▼", "▼", 0x607080},
        {"frame_level_list", K::Frame, "", "", 0x304050},
        // The account screens.
        {"bt_issue_code", K::Button, "コード発行", "ISSUE CODE", 0x2E9E4F},
        {"bt_input_code", K::Button, "コード入力", "ENTER CODE", 0x3F7FBF},
        {"bt_contact", K::Button, "お問い合わせ", "CONTACT", 0x707880},
        {"bt_send", K::Button, "送信", "SEND", 0x2E9E4F},
        {"popup_box", K::Frame, "", "", 0x3F7FBF},
        {"popup_row", K::Frame, "", "", 0xF4F0E6},
        // The ranking screen.
        {"bt_star_ranking", K::Button, "スター", "STARS", 0xD4A017},
        {"bt_coin_ranking", K::Button, "コイン", "COINS", 0xE08020},
        {"bt_stroke_ranking", K::Button, "なでなで", "STROKES", 0xD05080},
        {"bt_tab_star", K::Button, "スター", "STAR", 0x3F7FBF},
        {"bt_tab_world", K::Button, "ワールド", "WORLD", 0x3F7FBF},
        {"input_frame", K::Frame, "", "", 0xFFFFFF},
        {"bt_tab_local", K::Button, "ローカル", "LOCAL", 0x3F7FBF},
        {"bt_old_ranking", K::Button, "旧版", "CLASSIC", 0x607080},
        {"ranking_today", K::Button, "今日", "TODAY", 0x2E9E4F},
        {"ranking_yesterday", K::Button, "昨日", "YESTERDAY", 0x2E9E4F},
        {"ranking_all", K::Button, "総合", "ALL", 0x2E9E4F},
        {"ranking_daily_on", K::Button, "デイリー", "DAILY", 0xE08020},
        {"ranking_daily_off", K::Button, "デイリー", "DAILY", 0x707880},
        {"ranking_overall_on", K::Button, "総合", "OVERALL", 0xE08020},
        {"ranking_overall_off", K::Button, "総合", "OVERALL", 0x707880},
        {"tx_ranking", K::Caption, "ランキング", "RANKING", 0xFFD040},
        // The record screen.
        {"bt_tab_record", K::Button, "戦績", "RECORD", 0x3F7FBF},
        {"bt_tab_trophy", K::Button, "トロフィー", "TROPHY", 0x3F7FBF},
        {"tx_record", K::Caption, "戦績", "RECORD", 0xFFD040},
        {"icon_trophy", K::Icon, "", "", 0xE0B020},
        // Country flags, by the upper-case country code.
        {"JP", K::Badge, "JP", "JP", 0xC02030},
        {"US", K::Badge, "US", "US", 0x2040A0},
        {"GB", K::Badge, "GB", "GB", 0x203080},
        {"KR", K::Badge, "KR", "KR", 0x3050B0},
        {"CN", K::Badge, "CN", "CN", 0xD02020},
        {"TW", K::Badge, "TW", "TW", 0x2030A0},
        {"FR", K::Badge, "FR", "FR", 0x3050C0},
        {"DE", K::Badge, "DE", "DE", 0x303030},
        {"", K::Badge, "?", "?", 0x607080},
    };
    // The vector is static and const, so its rows never move and a caller may keep a pointer to
    // one.
    return rows;
}

}  // namespace render
