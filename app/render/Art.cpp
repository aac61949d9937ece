/*
 * Draws the game's pictures from their sprite names instead of loading image files. DescribeSprite
 * turns a name into a SpriteArt: it takes out the language part, tries the playing cards, then
 * looks for a table row, first by exact key and then by pattern. PaintSprite takes that
 * description and a size, makes a surface and paints it according to the kind. Shapes are mostly
 * fractions of the surface's size, so one description serves many sizes. A name without a row
 * still gets a box with the name written on it.
 */
#include "app/render/Art.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "app/render/ArtMissions.h"
#include "app/render/Text.h"

namespace render {

namespace {

// Hearts, diamonds and joker 1 are red; spades, clovers and joker 2 are black. The "lock_" rows of
// the table write the same two values out as numbers, so a change here has to be made there too.
constexpr uint32_t kRed = 0xC8102E;
constexpr uint32_t kBlack = 0x1A1A1A;
constexpr uint32_t kGold = 0xE8B923;

}  // namespace

// Each row gives a key, a kind, the Japanese and English words and a colour. Exact keys win
// wherever they stand, but among patterns the first that fits is taken, so a narrow one must come
// before a wide one: "name_frame_*" stands above "name_*", else a plate such as "name_frame_2"
// would be drawn as a plain frame. Rows may leave both words empty; DescribeSprite then makes
// words from the name for some kinds. The table is built on the first call and the reference stays
// valid for the run.
const std::vector<ArtRow>& ArtTable() {
    using K = ArtKind;
    static const std::vector<ArtRow> base = WithMissionArt({
        // Buttons of the match and the dialogs.
        {"bt_pass", K::Button, "パス", "PASS", 0x2F6FD0},
        {"bt_put_out", K::Button, "出す", "PUT OUT", 0xE0531F},
        {"bt_yes", K::Button, "はい", "YES", 0x2E9E4F},
        {"bt_no", K::Button, "いいえ", "NO", 0xB03A3A},
        {"bt_decision", K::Button, "決定", "OK", 0x2E9E4F},
        {"bt_cancel", K::Button, "キャンセル", "CANCEL", 0x707880},
        {"bt_rule_setting", K::Button, "ルール設定", "RULE SETTINGS", 0x3F7FBF},
        {"bt_help", K::Button, "ヘルプ", "HELP", 0x3F7FBF},
        {"bt_ranking", K::Button, "ランキング", "RANKING", 0x3F7FBF},
        {"bt_back", K::Button, "もどる", "BACK", 0x3F7FBF},
        {"bt_close", K::Button, "とじる", "CLOSE", 0x3F7FBF},
        {"bt_collection", K::Button, "コレクション", "COLLECTION", 0x3F7FBF},
        {"bt_daily_mission", K::Button, "デイリーミッション", "DAILY MISSION", 0x3F7FBF},
        {"bt_free_match", K::Button, "フリー対戦", "FREE MATCH", 0x3F7FBF},
        {"bt_mode_select", K::Button, "モード選択", "MODES", 0x3F7FBF},
        {"bt_stage_map", K::Button, "ステージ", "STAGE MAP", 0xE8A020},
        {"bt_menu", K::Button, "メニュー", "MENU", 0x3F7FBF},
        {"bt_more", K::Button, "その他", "MORE", 0x3F7FBF},
        {"bt_plus", K::Button, "+", "+", 0x2E9E4F},  // more lives for jewels
        {"bt_next", K::Button, "つぎへ", "NEXT", 0x3F7FBF},
        {"bt_prev", K::Button, "まえへ", "PREV", 0x3F7FBF},
        {"bt_play", K::Button, "プレイ", "PLAY", 0x3F7FBF},
        {"bt_record", K::Button, "戦績", "RECORD", 0x3F7FBF},
        {"bt_title", K::Button, "タイトル", "TITLE", 0x3F7FBF},
        {"bt_basic_rule", K::Button, "基本ルール", "BASIC RULES", 0x3F7FBF},
        {"bt_method_of_operation", K::Button, "操作方法", "HOW TO PLAY", 0x3F7FBF},
        // Switches of the settings and the rule screen: "_1" lit, "_2" dim.
        {"bt_on_1", K::Toggle, "オン", "ON", 0x2E9E4F},
        {"bt_on_2", K::Toggle, "オン", "ON", 0x2E9E4F},
        {"bt_off_1", K::Toggle, "オフ", "OFF", 0xB03A3A},
        {"bt_off_2", K::Toggle, "オフ", "OFF", 0xB03A3A},
        {"bt_*", K::Button, "", "", 0x3F7FBF},
        // Rule-effect logos and the start and end of a game.
        {"logo_effect_1", K::Logo, "スペ3返し", "SPADE 3", 0x3050A0},
        {"logo_effect_2", K::Logo, "4止め", "STOP OF FOURS", 0x3050A0},
        {"logo_effect_3", K::Logo, "7渡し", "PASS OF SEVEN", 0x3050A0},
        {"logo_effect_4", K::Logo, "8切り", "EIGHT ENDERS", 0xA03030},
        {"logo_effect_5", K::Logo, "10捨て", "DISCARD FOR TENS", 0x3050A0},
        {"logo_effect_6", K::Logo, "11バック", "BACK OF JACKS", 0x6A3090},
        {"logo_effect_7", K::Logo, "ブラインドカード", "BLIND CARD", 0x3050A0},
        {"logo_effect_8", K::Logo, "対戦スタート", "BATTLE START", 0xC03020},
        {"logo_effect_9", K::Logo, "対戦終了", "BATTLE END", 0x404880},
        {"logo_effect_10", K::Logo, "席替え", "SWITCHING SEATS", 0x2F7F5F},
        {"logo_effect_11", K::Logo, "CPU交代", "CHANGE CPU", 0x2F7F5F},
        {"logo_effect_12", K::Logo, "スート縛り", "SUIT LOCK", 0x805020},
        {"logo_effect_13", K::Logo, "数字縛り", "NUMBER LOCK", 0x805020},
        {"logo_effect_14", K::Logo, "激縛り", "STRONG LOCK", 0x805020},
        {"logo_effect_15", K::Logo, "カード交換", "CARD CHANGE", 0x2F7F5F},
        {"logo_effect_*", K::Logo, "", "", 0x3050A0},
        // Title and event logos played as clips (the clip's name is the picture's name).
        {"GrandMillionaireJpAnimation", K::Logo, "大富豪", "大富豪", 0xB08810},
        {"GrandMillionaireEnAnimation", K::Logo, "GRAND MILLIONAIRE", "GRAND MILLIONAIRE",
         0xB08810},
        {"MillionaireJpAnimation", K::Logo, "富豪", "富豪", 0x8090A0},
        {"MillionaireEnAnimation", K::Logo, "MILLIONAIRE", "MILLIONAIRE", 0x8090A0},
        {"NeedyJpAnimation", K::Logo, "貧民", "貧民", 0x8A5A30},
        {"NeedyEnAnimation", K::Logo, "NEEDY", "NEEDY", 0x8A5A30},
        {"ExtremeNeedyJpAnimation", K::Logo, "大貧民", "大貧民", 0x4A4A5A},
        {"ExtremeNeedyEnAnimation", K::Logo, "EXTREME NEEDY", "EXTREME NEEDY", 0x4A4A5A},
        {"ToExpelJpAnimation", K::Logo, "都落ち", "都落ち", 0x603070},
        {"ToExpelEnAnimation", K::Logo, "EXPELLED", "EXPELLED", 0x603070},
        {"ReverseTitlesJpAnimation", K::Logo, "下剋上", "下剋上", 0x2F7F5F},
        {"ReverseTitlesEnAnimation", K::Logo, "REVERSE TITLES", "REVERSE TITLES", 0x2F7F5F},
        {"HigherLevelRestrictionJpAnimation", K::Logo, "反則あがり", "反則あがり", 0xA03030},
        {"HigherLevelRestrictionEnAnimation", K::Logo, "FOUL FINISH", "FOUL FINISH", 0xA03030},
        {"RevolutionJPAnimation", K::Logo, "革命", "革命", 0xA01830},
        {"RevolutionEnAnimation", K::Logo, "REVOLUTION", "REVOLUTION", 0xA01830},
        {"CounterrevolutionJpAnimation", K::Logo, "革命返し", "革命返し", 0x3050A0},
        {"CounterrevolutionEnAnimation", K::Logo, "COUNTER REVOLUTION", "COUNTER REVOLUTION",
         0x3050A0},
        {"StartEffectAnimation", K::Logo, "対戦スタート", "BATTLE START", 0xC03020},
        {"LogoEffectAnimation", K::Logo, "対戦スタート", "BATTLE START", 0xC03020},
        {"SwitchingSwatsAnimation", K::Logo, "席替え", "SWITCHING SEATS", 0x2F7F5F},
        {"backOfJacks", K::Logo, "11バック", "BACK OF JACKS", 0x6A3090},
        {"EightEnders", K::Logo, "8切り", "EIGHT ENDERS", 0xA03030},
        {"logo_result", K::Logo, "結果", "RESULT", 0xB08810},
        {"logo_game_over", K::Logo, "ゲームオーバー", "GAME OVER", 0x505060},
        {"logo_new_record", K::Logo, "新記録", "NEW RECORD", 0xC03020},
        // Badges of the table's state, in the top row of the table.
        {"logo_revolution", K::Badge, "革命", "REV", 0xA01830},
        {"logo_number_lock", K::Badge, "数字", "NUM", 0x805020},
        {"logo_back_of_jacks", K::Badge, "11", "J", 0x6A3090},
        {"logo_suit_lock", K::Badge, "縛り", "LOCK", 0x805020},
        {"lock_spade", K::SuitBadge, "", "", 0x1A1A1A},
        {"lock_heart", K::SuitBadge, "", "", 0xC8102E},
        {"lock_clover", K::SuitBadge, "", "", 0x1A1A1A},
        {"lock_diamond", K::SuitBadge, "", "", 0xC8102E},
        // Prizes of the collection and the help pages.
        {"c_*", K::Prize, "", "", 0xE0A030},
        {"rule_basic_*", K::Paper, "基本ルール", "Basic rules", 0x2F6FD0},
        {"rule_operation_*", K::Paper, "操作方法", "How to play", 0x2E9E4F},
        {"rule_local_*", K::Paper, "ローカルルール", "Local rules", 0xB06020},
        {"help_*", K::Paper, "ヘルプ", "Help", 0x2F6FD0},
        {"logo_30", K::Caption, "30", "30", kGold},
        {"title_logo", K::Caption, "大富豪", "DAIFUGŌ", kGold},
        {"login_bonus_tx", K::Caption, "ログインボーナス", "LOGIN BONUS", kGold},
        {"loading", K::Caption, "読み込み中…", "Loading…", 0xFFFFFF},
        // Name plates: the title of the last game; "name_frame_2" has none.
        {"name_frame_g", K::Plate, "大富豪", "Grand Millionaire", 0xD4A017},
        {"name_frame_m", K::Plate, "富豪", "Millionaire", 0xA8B0B8},
        {"name_frame_n", K::Plate, "貧民", "Needy", 0x9C6B3E},
        {"name_frame_e", K::Plate, "大貧民", "Extreme Needy", 0x5A5A6A},
        {"name_frame_*", K::Plate, "", "", 0x3A4A5A},
        // Titles as headings.
        {"h_grandmillionaire", K::Caption, "大富豪", "Grand Millionaire", 0xD4A017},
        {"h_millionaire", K::Caption, "富豪", "Millionaire", 0xC0C8D0},
        {"h_needy", K::Caption, "貧民", "Needy", 0xC08850},
        {"h_extremeneedy", K::Caption, "大貧民", "Extreme Needy", 0x9090A8},
        // Badges over a seat.
        {"tx_pass", K::Badge, "パス", "PASS", 0x2F6FD0},
        {"tx_skip", K::Badge, "スキップ", "SKIP", 0x8A4FBF},
        {"result_num_1", K::Badge, "1", "1", 0xD4A017},
        {"result_num_2", K::Badge, "2", "2", 0xA8B0B8},
        {"result_num_3", K::Badge, "3", "3", 0xB07040},
        {"result_num_4", K::Badge, "4", "4", 0x606878},
        // Lettering of the menus.
        {"tx_help", K::Caption, "ヘルプ", "Help", 0xFFFFFF},
        {"tx_rule_setting", K::Caption, "ルール設定", "Rule Settings", 0xFFFFFF},
        {"tx_setting", K::Caption, "設定", "Settings", 0xFFFFFF},
        {"tx_life_point", K::Caption, "ライフ", "Life", 0xFFFFFF},
        {"tx_jewel", K::Caption, "ジュエル", "Jewel", 0xFFFFFF},
        {"tx_collection", K::Caption, "コレクション", "Collection", 0xFFFFFF},
        {"tx_ranking", K::Caption, "ランキング", "Ranking", 0xFFFFFF},
        {"tx_achieve", K::Caption, "達成", "Achieved", 0xFFE060},
        {"tx_*", K::Caption, "", "", 0xFFFFFF},
        {"num_*", K::Number, "", "", 0xFFFFFF},
        // Icons of the shop and the rewards; the picture follows the words of the name
        // (coin, jewel or diamond, life or heart, add or plus).
        {"coin", K::Icon, "", "", kGold},
        // The server's coin packs name their icon so.
        {"coin_pack", K::Icon, "", "", kGold},
        {"life", K::Icon, "", "", 0xE03050},
        {"add_life", K::Icon, "", "", 0xE03050},
        {"diamond", K::Icon, "", "", 0x40C0F0},
        {"icon_heart", K::Icon, "", "", 0xE03050},
        {"icon_jewel", K::Icon, "", "", 0x40C0F0},
        {"icon_coin", K::Icon, "", "", kGold},
        {"icon_sale", K::Badge, "セール", "SALE", 0xE02040},
        {"icon_new", K::Badge, "NEW", "NEW", 0xE02040},
        {"icon_*", K::Icon, "", "", 0xE0A030},
        // Frames that other widgets write in.
        {"frame_1", K::Frame, "", "", 0x506070},
        {"frame_1_on", K::Frame, "", "", 0xE08020},
        {"frame_*", K::Frame, "", "", 0x506070},
        {"name_*", K::Frame, "", "", 0x3A4A5A},
        // Window frames are light (their text is written in dark ink); a seat's message
        // window is dark under white text.
        {"dialog*", K::Frame, "", "", 0xF4F0E6},
        {"window*", K::Frame, "", "", 0xF4F0E6},
        {"*_window", K::Frame, "", "", 0x1E2A3C},
        // Grounds: the table (green; deep red in a revolution) and the other screens.
        {"bg_game_1", K::Background, "", "", 0x1E6B3A},
        {"bg_game_2", K::Background, "", "", 0x7A1A2A},
        {"bg_*", K::Background, "", "", 0x2A3A5A},
        {"title_bg", K::Background, "", "", 0x7A3A2A},
        {"*_bg", K::Background, "", "", 0x2A3A5A},
        {"*_frame", K::Frame, "", "", 0x506070},
        // Lights on the table.
        {"turn_light", K::Glow, "", "", 0xFFE070},
        {"trump_light", K::Glow, "", "", 0xFFF4D0},
        {"*_light", K::Glow, "", "", 0xFFF4D0},
        // Plain areas, coloured by the widget (fades, masks, touch blockers).
        {"white", K::Solid, "", "", 0xFFFFFF},
        {"black", K::Solid, "", "", 0x000000},
        {"fade*", K::Solid, "", "", 0xFFFFFF},
        {"mask*", K::Solid, "", "", 0xFFFFFF},
        {"filter*", K::Solid, "", "", 0xFFFFFF},
        {"fillter*", K::Solid, "", "", 0xFFFFFF},
    });
    // The advert pictures first (ArtAds.cpp).
    static const std::vector<ArtRow> rows = [] {
        std::vector<ArtRow> all = AdvertArtRows();
        // A lookup takes the first row that fits, so an advert row wins over a base row with the
        // same key.
        all.insert(all.end(), base.begin(), base.end());
        return all;
    }();
    return rows;
}

// Splits the name at each '_' and leaves out the first "jp" or "en" that is not the leading part:
// "bt_jp_pass" gives "bt_pass" with 'j', and "logo_en" gives "logo" with 'e'. A later language
// part stays in the key, and so does a leading one. `lang` may be null; without a language part it
// is set to 0, which lets the caller put in its own language.
std::string StripLanguage(std::string_view name, char* lang) {
    if (lang) *lang = 0;
    std::string out;
    size_t start = 0;
    bool found = false;
    // The test includes start == size so that a name ending in '_' still yields its empty last
    // part and keeps that '_'.
    while (start <= name.size()) {
        size_t end = name.find('_', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (!found && start > 0 && (part == "jp" || part == "en")) {
            found = true;
            if (lang) *lang = part == "jp" ? 'j' : 'e';
        } else {
            if (!out.empty() || start > 0) out += '_';
            out += part;
        }
        start = end + 1;
    }
    // A leading '_' appears only when the first part was dropped, which never happens.
    return out;
}

namespace {

// Recognises the card names: "r1" is the back, "jk1" and "jk2" are the jokers, and the rest are a
// suit letter (s, h, d, or k for clovers) with a rank from 1 to 13. "h12" becomes suit 'h', rank
// 12, text "Q", in red. The fields are written only after the name has passed its checks, so on
// false the caller's SpriteArt is unchanged and can go on to the table lookup.
bool ParseCard(std::string_view n, SpriteArt* a) {
    if (n == "r1") {
        a->kind = ArtKind::CardBack;
        return true;
    }
    if (n == "jk1" || n == "jk2") {
        a->kind = ArtKind::Joker;
        a->rank = n[2] - '0';
        a->text = "JOKER";
        a->color = Rgba::Hex(a->rank == 1 ? kRed : kBlack);
        return true;
    }
    if (n.size() < 2 || n.size() > 3 ||
        std::string_view("shdk").find(n[0]) == std::string_view::npos)
        return false;
    int v = 0;
    // At most two digits get here, so v cannot overflow. A non-digit ends the attempt, which
    // leaves names such as "s_x" to the tables.
    for (char c : n.substr(1)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        v = v * 10 + (c - '0');
    }
    // Refuses ranks outside the suit and a leading zero, so "s1" is an ace while "s01" and "d14"
    // are not cards.
    if (v < 1 || v > 13 || n[1] == '0') return false;
    static const char* const kRanks[] = {"",  "A", "2", "3",  "4", "5", "6",
                                         "7", "8", "9", "10", "J", "Q", "K"};
    a->kind = ArtKind::CardFace;
    a->suit = n[0];
    a->rank = v;
    a->text = kRanks[v];
    a->color = Rgba::Hex(a->suit == 'h' || a->suit == 'd' ? kRed : kBlack);
    return true;
}

// The words of a name after its first part, for names without their own row:
// "bt_start_game" reads "START GAME".
std::string WordsOf(const std::string& key, bool upper) {
    // A key without '_' is used whole. With `upper` off the letters keep their case: "tx_new_item"
    // reads "new item".
    const size_t us = key.find('_');
    std::string s = us == std::string::npos ? key : key.substr(us + 1);
    for (char& c : s) {
        if (c == '_')
            c = ' ';
        else if (upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return s;
}

// The 32-bit FNV-1a hash. Unlike std::hash it gives the same value with every library, so a name
// keeps its colour; the cast to unsigned char keeps bytes above 127 from depending on whether char
// is signed.
uint32_t HashName(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

}  // namespace

// Builds the full description that PaintSprite needs. A language part in the name goes before the
// `language` argument, which only fills the gap. Cards are settled first and return early; for the
// others the row gives kind, colour and words, and the steps after it derive suit, number, page or
// lit state from the key. Those steps read a.key, where the language part is already gone, so "_1"
// or "_on" is found at the end even if the name had one after it.
SpriteArt DescribeSprite(std::string_view name, char language) {
    SpriteArt a;
    a.name = std::string(name);
    a.key = StripLanguage(name, &a.lang);
    if (a.lang == 0) a.lang = language;
    if (ParseCard(name, &a)) return a;
    const ArtRow* row = nullptr;
    // Exact keys: the account screens' and daily rewards' tables, the main table, then the
    // map's; prefixes and suffixes: the rewards' and the map's first (they are the narrower ones).
    const std::vector<ArtRow>* exact[] = {&ArtAccountTable(), &RewardArtTable(), &ArtTable(),
                                          &MapArtTable()};
    const std::vector<ArtRow>* patterns[] = {&RewardArtTable(), &MapArtTable(), &ArtTable()};
    for (const auto* table : exact)
        for (const ArtRow& r : *table) {
            const std::string_view k = r.key;
            // Keeps the first hit: the loops run on, but once `row` is set later tables cannot
            // replace it. The order of `exact` therefore decides between tables that share a key.
            if (!row && k == a.key) row = &r;
        }
    if (!row) {
        const std::string_view key = a.key;
        for (const auto* table : patterns)
            for (const ArtRow& r : *table) {
                if (row) break;
                const std::string_view k = r.key;
                // Skips empty keys, which have no front or back to read, and a lone "*", which
                // would fit every name.
                if (k.size() < 2) continue;
                // Compares everything before the '*'. substr stops at the end of a short key, so
                // "bt" against "bt_*" is simply unequal.
                const bool prefix =
                    k.back() == '*' && key.substr(0, k.size() - 1) == k.substr(0, k.size() - 1);
                // Compares the end of the key with what follows the '*': for "table_light" and
                // "*_light" the last 6 characters are "_light". The length test must come first,
                // because with a shorter key the unsigned subtraction would wrap and substr would
                // throw.
                const bool suffix = k.front() == '*' && key.size() >= k.size() - 1 &&
                                    key.substr(key.size() - (k.size() - 1)) == k.substr(1);
                if (prefix || suffix) {
                    row = &r;
                    break;
                }
            }
    }
    if (!row) {
        // No row fits: the box shows the whole name, language part included, so the missing row
        // can be found. The colour comes from three parts of the hash, each channel between 80 and
        // 199 (80 + 119), neither near black nor near white, and the same name gets the same
        // colour each time.
        a.kind = ArtKind::Unknown;
        a.text = a.name;
        const uint32_t h = HashName(a.name);
        a.color =
            Rgba(static_cast<uint8_t>(80 + h % 120), static_cast<uint8_t>(80 + (h >> 8) % 120),
                 static_cast<uint8_t>(80 + (h >> 16) % 120));
        return a;
    }
    a.kind = row->kind;
    a.color = Rgba::Hex(row->color);
    const std::string_view jp = row->jp, en = row->en;
    a.text = std::string(a.lang == 'j' ? jp : en);
    // Japanese falls back to the English words, but not the other way round. Only if these are
    // empty too are words made from the key, and kinds without a case below, such as frames, stay
    // without text.
    if (a.text.empty() && a.lang == 'j') a.text = std::string(en);
    if (a.text.empty()) {
        switch (a.kind) {
            case ArtKind::Button:
                a.text = WordsOf(a.key, true);
                break;
            case ArtKind::Caption:
            case ArtKind::Logo:
                // Logos are put in capitals; captions keep the letters of the key.
                a.text = WordsOf(a.key, a.kind == ArtKind::Logo);
                break;
            case ArtKind::Number:
                // "num_12" gives "12". Without a '_' find returns npos, npos + 1 wraps to 0, and
                // the whole key is used.
                a.text = a.key.substr(a.key.find('_') + 1);
                break;
            default:
                break;
        }
    }
    if (a.kind == ArtKind::SuitBadge) {
        const std::string_view k = a.key;
        // The suit letters are those of the card names, with 'k' for clover; an ending that is
        // none of the three counts as a diamond.
        a.suit = k.ends_with("spade")    ? 's'
                 : k.ends_with("heart")  ? 'h'
                 : k.ends_with("clover") ? 'k'
                                         : 'd';
    }
    // Skips the two characters of "c_": "c_12" gives 12, and a name without digits there gives 0.
    // PaintPrize picks emblem and colour by this number.
    if (a.kind == ArtKind::Prize) a.rank = std::atoi(a.key.c_str() + 2);
    if (a.kind == ArtKind::Paper) {
        // "rule_basic_2": the heading and the page; "rule_local_SuitLockRule": the rule.
        const std::string rest = a.key.substr(a.key.rfind('_') + 1);
        if (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest[0])))
            a.text += " " + rest;
    }
    if (a.kind == ArtKind::Toggle)
        a.lit = a.key.size() > 2 && a.key.compare(a.key.size() - 2, 2, "_1") == 0;
    // "frame_1_on" is lit, and PaintSprite then gives it a light border in place of the dark one.
    if (a.kind == ArtKind::Frame)
        a.lit = a.key.size() > 3 && a.key.compare(a.key.size() - 3, 3, "_on") == 0;
    return a;
}

// ---- painting ----

namespace {

// Writes `text` centred in the box, as large as `px` allows and shrunk to fit.
void DrawCaption(Canvas& c, FontSet& fonts, const std::string& text, float x, float y, float w,
                 float h, int px, Rgba color, Rgba outline, int outlinePx) {
    // Boxes below 2 pixels are left empty, so callers can pass fractions of a very small picture
    // without checking them.
    if (text.empty() || w < 2 || h < 2) return;
    TextStyle st;
    st.text = text;
    st.colorTags = false;
    st.fontPx = std::max(px, 4);
    st.color = color;
    st.effect = outlinePx > 0 ? TextStyle::Effect::Outline : TextStyle::Effect::None;
    st.effectColor = outline;
    st.effectPx = outlinePx;
    st.overflow = TextStyle::Overflow::Shrink;
    // Words may go on two lines; lettering without spaces (Japanese) stays on one.
    st.maxLines = text.find(' ') == std::string::npos ? 1 : 2;
    // The outline grows outwards from the letters, so its width is taken off on both sides: a box
    // 88 wide with an outline of 3 leaves 82 for the text.
    st.boxW = static_cast<int>(w) - 2 * outlinePx;
    st.boxH = static_cast<int>(h) - 2 * outlinePx;
    st.align = TextStyle::Align::Center;
    TextImage img = RenderText(fonts, st);
    if (!img.surface) return;
    // Centred by the size of the rendered image, which may be smaller than the box once the text
    // has been shrunk.
    c.Blit(img.surface.get(), static_cast<int>(x + (w - img.surface->w) * 0.5f),
           static_cast<int>(y + (h - img.surface->h) * 0.5f));
}

// Paints the faces and the jokers: a white rounded sheet, an index in two corners, then the
// middle. The parts are fractions of the sides, while the border never gets thinner than one
// pixel, so it does not vanish on small cards.
void PaintCardFace(Canvas& c, const SpriteArt& a, FontSet& fonts) {
    const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
    const float r = std::min(W, H) * 0.08f;
    const float line = std::max(1.0f, std::min(W, H) / 60);
    c.FillRoundRect(0, 0, W, H, r, Rgba::Hex(0xFFFFFF));
    c.StrokeRoundRect(0, 0, W, H, r, line, Rgba::Hex(0x9A9A9A));
    const Rgba ink = a.color;

    // Corner index: the rank and a small suit, repeated upside down in the opposite corner.
    const int idxW = static_cast<int>(W * 0.3f), idxH = static_cast<int>(H * 0.36f);
    // On a tiny card the corners would hold nothing readable, so they are left out and only the
    // middle is drawn.
    if (idxW > 2 && idxH > 2) {
        // The index is drawn once on its own surface and copied twice, so the turned corner is the
        // same picture as the upright one.
        SurfacePtr idx = NewSurface(idxW, idxH);
        Canvas ic(idx.get());
        if (a.kind == ArtKind::Joker) {
            DrawCaption(ic, fonts, "J", 0, 0, static_cast<float>(idxW), idxH * 0.55f,
                        static_cast<int>(idxH * 0.5f), ink, ink, 0);
            // A jack's corner shows the letter "J" too; the star in place of a suit tells the
            // joker from it.
            ic.FillStar(idxW * 0.5f, idxH * 0.75f, idxH * 0.18f, idxH * 0.08f, ink);
        } else {
            DrawCaption(ic, fonts, a.text, 0, 0, static_cast<float>(idxW), idxH * 0.6f,
                        static_cast<int>(idxH * 0.55f), ink, ink, 0);
            ic.FillSuit(a.suit, idxW * 0.5f, idxH * 0.78f, idxH * 0.36f, ink);
        }
        const int mx = static_cast<int>(W * 0.04f), my = static_cast<int>(H * 0.03f);
        c.Blit(idx.get(), mx, my);
        // The same margins measured from the far corner: on a card 100 wide the index is 30 wide
        // with a margin of 4, so the copy starts at 100 - 30 - 4 = 66.
        c.BlitRotated180(idx.get(), c.width() - idxW - mx, c.height() - idxH - my);
    }

    // The middle: a large suit; a framed letter for the court cards; a star for a joker.
    const float cx = W * 0.5f, cy = H * 0.5f;
    if (a.kind == ArtKind::Joker) {
        // Set a little above the centre to leave room for the word below it.
        c.FillStar(cx, cy - H * 0.05f, std::min(W, H) * 0.3f, std::min(W, H) * 0.13f, ink);
        DrawCaption(c, fonts, "JOKER", W * 0.15f, cy + H * 0.12f, W * 0.7f, H * 0.16f,
                    static_cast<int>(H * 0.14f), ink, ink, 0);
    } else if (a.rank >= 11) {
        const float fx = W * 0.24f, fy = H * 0.2f, fw = W * 0.52f, fh = H * 0.6f;
        c.FillRoundRect(fx, fy, fw, fh, r * 0.5f, ink.Shade(1.85f));
        c.StrokeRoundRect(fx, fy, fw, fh, r * 0.5f, line, ink);
        DrawCaption(c, fonts, a.text, fx, fy, fw, fh * 0.6f, static_cast<int>(fh * 0.5f), ink, ink,
                    0);
        c.FillSuit(a.suit, cx, fy + fh * 0.75f, fh * 0.3f, ink);
    } else {
        // Ranks 2 to 10 show one large suit, not one for each point; the corner index tells the
        // rank. On a card of 100 x 150 the size is the smaller of 55 and 63, and the ace takes
        // 1.25 times that, 68.75.
        const float size = std::min(W * 0.55f, H * 0.42f) * (a.rank == 1 ? 1.25f : 1.0f);
        c.FillSuit(a.suit, cx, cy, size, ink);
    }
}

void PaintCardBack(Canvas& c) {
    const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
    const float r = std::min(W, H) * 0.08f;
    const Rgba deep = Rgba::Hex(0xA3162B), light = Rgba::Hex(0xD94A5A);
    c.FillRoundRect(0, 0, W, H, r, Rgba::Hex(0xFFFFFF));
    const float m = std::max(2.0f, std::min(W, H) * 0.07f);
    const float iw = W - 2 * m, ih = H - 2 * m;
    const float cell = std::max(4.0f, std::min(W, H) / 7);
    // A lattice of diamonds inside a white border.
    c.FillWith(
        m, m, m + iw, m + ih,
        [&](float px, float py) { return px >= m && py >= m && px < m + iw && py < m + ih; },
        [&](float px, float py) {
            // u runs along one diagonal and v along the other, each repeating every `cell` pixels;
            // the first 14 % of either is a line, and crossing lines make the diamonds. px - py is
            // negative in part of the card, and fmod keeps the sign, so without the added 1000
            // cells those values would all pass v < cell * 0.14 and be painted as one solid area.
            const float u = std::fmod(px - m + py - m, cell),
                        v = std::fmod(px - m - py + m + 1000 * cell, cell);
            const bool lineHit = u < cell * 0.14f || v < cell * 0.14f;
            return lineHit ? light : deep;
        });
    c.StrokeRoundRect(m, m, iw, ih, r * 0.5f, std::max(1.0f, m * 0.25f), Rgba::Hex(0xF0D070));
}

// The body shared by buttons, switches and unknown sprites. `radiusFrac` is a share of the shorter
// side, so 0.45 nearly gives a pill. The border goes on last, over the edge of the filling, in a
// darker shade of the same colour.
void PaintBox(Canvas& c, Rgba base, float radiusFrac, bool gradient) {
    const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
    const float r = std::min(W, H) * radiusFrac;
    const float line = std::max(1.0f, std::min(W, H) / 24);
    if (gradient)
        c.FillRoundRectGradient(0, 0, W, H, r, base.Shade(1.35f), base.Shade(0.7f));
    else
        c.FillRoundRect(0, 0, W, H, r, base);
    c.StrokeRoundRect(0, 0, W, H, r, line, base.Shade(0.45f));
}

void PaintIcon(Canvas& c, const SpriteArt& a) {
    const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
    const float cx = W * 0.5f, cy = H * 0.5f, s = std::min(W, H);
    // Looks for words anywhere in the key, and the order of the tests decides when several occur:
    // a key with both "coin" and "life" is a coin. The plus is drawn on the heart only, as for
    // "add_life"; keys with none of the words get a star.
    auto has = [&](const char* w) { return a.key.find(w) != std::string::npos; };
    if (has("coin")) {
        c.FillCircle(cx, cy, s * 0.46f, a.color.Shade(0.7f));
        c.FillCircle(cx, cy, s * 0.38f, a.color);
        c.FillStar(cx, cy, s * 0.22f, s * 0.1f, a.color.Shade(1.4f));
    } else if (has("diamond") || has("jewel")) {
        c.FillPolygon({{cx, cy - s * 0.45f},
                       {cx + s * 0.4f, cy - s * 0.1f},
                       {cx, cy + s * 0.45f},
                       {cx - s * 0.4f, cy - s * 0.1f}},
                      a.color);
        // The upper right facet is painted again in a lighter shade so that the stone looks cut.
        c.FillPolygon({{cx, cy - s * 0.45f}, {cx + s * 0.4f, cy - s * 0.1f}, {cx, cy - s * 0.1f}},
                      a.color.Shade(1.5f));
    } else if (has("life") || has("heart")) {
        c.FillSuit('h', cx, cy, s * 0.9f, a.color);
        if (has("add") || has("plus")) {
            const Rgba w = Rgba::Hex(0xFFFFFF);
            // Two white bars, each 0.4 by 0.1 of the shorter side, crossed at the centre of the
            // heart.
            c.FillRoundRect(cx - s * 0.2f, cy - s * 0.05f, s * 0.4f, s * 0.1f, 1, w);
            c.FillRoundRect(cx - s * 0.05f, cy - s * 0.2f, s * 0.1f, s * 0.4f, 1, w);
        }
    } else {
        c.FillStar(cx, cy, s * 0.46f, s * 0.2f, a.color);
    }
}

void PaintBackground(Canvas& c, const SpriteArt& a, FontSet& fonts) {
    const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
    c.FillRoundRectGradient(0, 0, W, H, 0, a.color.Shade(1.2f), a.color.Shade(0.65f));
    if (a.key.rfind("bg_game", 0) == 0) {
        // The table: a lighter oval of felt with a thin ring.
        const float rx = W * 0.46f, ry = H * 0.3f, cx = W * 0.5f, cy = H * 0.45f;
        // The first function decides which pixels belong to the shape: offsets are divided by the
        // two radii, so the oval is where the squares add up to at most 1.
        c.FillWith(
            cx - rx, cy - ry, cx + rx, cy + ry,
            [&](float px, float py) {
                const float dx = (px - cx) / rx, dy = (py - cy) / ry;
                return dx * dx + dy * dy <= 1;
            },
            [&](float, float) { return a.color.Shade(1.18f); });
        c.FillWith(
            cx - rx, cy - ry, cx + rx, cy + ry,
            [&](float px, float py) {
                // d is the squared distance, so the limit 0.96 lies at about 0.98 of the radius
                // and the ring is the outer 2 % of the oval.
                const float dx = (px - cx) / rx, dy = (py - cy) / ry, d = dx * dx + dy * dy;
                return d <= 1 && d >= 0.96f;
            },
            [&](float, float) { return a.color.Shade(1.5f); });
    } else {
        // Other grounds: a faint lattice of the four suits over the gradient.
        (void)fonts;
        const float cell = std::max(24.0f, W / 6);
        static const char kSuits[] = {'s', 'h', 'd', 'k'};
        int k = 0;
        // Each second row starts half a cell further in, and the suit moves on by one with each
        // row and column. At a width of 480 the cell is 80: the first row begins at x = 40 with a
        // spade, the second at x = 80 with a diamond. Alpha 14 of 255 keeps the pattern faint.
        for (float y = cell * 0.5f; y < H; y += cell, ++k)
            for (float x = cell * (0.5f + 0.5f * static_cast<float>(k % 2)); x < W; x += cell)
                c.FillSuit(kSuits[(k + static_cast<int>(x / cell)) % 4], x, y, cell * 0.3f,
                           Rgba(255, 255, 255, 14));
    }
}

// A soft light fading from the middle of the box to its edge; the turn light also has a bright
// ring so that a player sees at once which seat it shines on.
void PaintGlow(Canvas& c, const SpriteArt& a) {
    const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
    const float cx = W * 0.5f, cy = H * 0.5f, rx = W * 0.5f, ry = H * 0.5f;
    const bool ring = a.key == "turn_light";
    // Distance from the middle as a share of the half sides: 0 at the centre and 1 on the oval
    // that touches the edges, so a box that is not square gets an oval light.
    auto dist = [&](float px, float py) {
        const float dx = (px - cx) / rx, dy = (py - cy) / ry;
        return std::sqrt(dx * dx + dy * dy);
    };
    c.FillWith(
        0, 0, W, H, [&](float px, float py) { return dist(px, py) < 1; },
        [&](float px, float py) {
            const float d = dist(px, py);
            // Squaring makes the light fall off quickly: halfway out it is a quarter of its peak,
            // 50 of 200 for the turn light.
            float alpha = (1 - d) * (1 - d) * (ring ? 200.0f : 150.0f);
            Rgba col = a.color;
            if (ring) {
                // The ring lies around 0.82 of the way out, from 0.75 to 0.89, and is strongest in
                // its middle: alpha 235 there, where the fading light alone would give about 6.
                // Taking the larger of the two lets the ring's edges run into the light without a
                // dark seam.
                const float band = std::fabs(d - 0.82f);
                if (band < 0.07f) {
                    alpha = std::max(alpha, 235.0f * (1 - band / 0.07f));
                    col = a.color.Shade(1.25f);
                }
            }
            col.a = static_cast<uint8_t>(std::clamp(alpha, 0.0f, 255.0f));
            return col;
        });
}

// A prize of the collection: its own emblem (one of a dozen shapes) on a ground of its own
// colour, both chosen by its number, with the number written below.
void PaintPrize(Canvas& c, const SpriteArt& a, FontSet& fonts) {
    const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
    const int n = a.rank;
    // Steps of 47 degrees put neighbouring prizes far apart in colour, and since 47 and 360 share
    // no factor the hues repeat only after 360 prizes.
    const float hue = static_cast<float>((n * 47) % 360);
    auto channel = [&](float shift) {
        // One curve serves the three channels, read at different shifts: it rises from 0 to 1,
        // stays full until 3, falls until 4 and is 0 up to 6. For prize 1 the hue is 47, or 0.78:
        // red reads 2.78 and is full (220), green reads 0.78 (187), blue reads 4.78 and is at the
        // floor (70).
        const float x = std::fmod(hue / 60.0f + shift, 6.0f);
        const float v = x < 1 ? x : x < 3 ? 1 : x < 4 ? 4 - x : 0;
        return static_cast<uint8_t>(70 + 150 * v);
    };
    const Rgba ground(channel(2), channel(0), channel(4));
    const float s = std::min(W, H);
    c.FillRoundRectGradient(0, 0, W, H, s * 0.18f, ground.Shade(1.3f), ground.Shade(0.7f));
    c.StrokeRoundRect(0, 0, W, H, s * 0.18f, std::max(1.0f, s / 24), Rgba::Hex(kGold));
    const float cx = W * 0.5f, cy = H * 0.4f, r = s * 0.28f;
    const Rgba ink = Rgba::Hex(0xFFFFFF);
    const Rgba dark = ground.Shade(0.35f);
    // A dark disc behind the emblem keeps the white and gold shapes clear of the ground, whatever
    // its hue.
    c.FillCircle(cx, cy, r * 1.15f, dark);
    // The emblem comes round again after 12 numbers, but the hue does not: prizes 1 and 13 are
    // both hearts, on hues 47 and 251. The default case draws the twelfth shape, a triangle.
    switch (n % 12) {
        case 0:
            c.FillSuit('s', cx, cy, r * 1.5f, ink);
            break;
        case 1:
            c.FillSuit('h', cx, cy, r * 1.5f, Rgba::Hex(0xF05060));
            break;
        case 2:
            c.FillSuit('d', cx, cy, r * 1.5f, Rgba::Hex(0xF05060));
            break;
        case 3:
            c.FillSuit('k', cx, cy, r * 1.5f, ink);
            break;
        case 4:
            c.FillStar(cx, cy, r, r * 0.42f, Rgba::Hex(kGold));
            break;
        case 5:
            c.FillCircle(cx, cy, r * 0.8f, Rgba::Hex(kGold));
            break;
        case 6:
            c.FillPolygon({{cx, cy - r},
                           {cx + r * 0.8f, cy - r * 0.2f},
                           {cx, cy + r},
                           {cx - r * 0.8f, cy - r * 0.2f}},
                          Rgba::Hex(0x60D0F0));
            break;
        case 7:  // a crown
            c.FillPolygon({{cx - r, cy + r * 0.6f},
                           {cx - r, cy - r * 0.5f},
                           {cx - r * 0.5f, cy},
                           {cx, cy - r * 0.8f},
                           {cx + r * 0.5f, cy},
                           {cx + r, cy - r * 0.5f},
                           {cx + r, cy + r * 0.6f}},
                          Rgba::Hex(kGold));
            break;
        case 8:
            c.FillStar(cx, cy, r, r * 0.7f, ink);
            break;
        case 9:
            // A small white card with a dark spade on it.
            c.FillRoundRect(cx - r * 0.7f, cy - r * 0.9f, r * 1.4f, r * 1.8f, r * 0.2f, ink);
            c.FillSuit('s', cx, cy, r * 0.8f, Rgba::Hex(0x202020));
            break;
        case 10:
            c.StrokeCircle(cx, cy, r * 0.85f, r * 0.3f, Rgba::Hex(kGold));
            break;
        default:
            c.FillPolygon(
                {{cx, cy - r}, {cx + r * 0.87f, cy + r * 0.5f}, {cx - r * 0.87f, cy + r * 0.5f}},
                ink);
            break;
    }
    DrawCaption(c, fonts, "No." + std::to_string(n), W * 0.08f, H * 0.74f, W * 0.84f, H * 0.22f,
                static_cast<int>(H * 0.18f), ink, dark, std::max(1, static_cast<int>(s / 40)));
}

// A help page: a light sheet with its heading (and page number); the page's text is written on
// it by the labels of its screen.
void PaintPaper(Canvas& c, const SpriteArt& a, FontSet& fonts) {
    const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
    const float s = std::min(W, H);
    c.FillRoundRect(0, 0, W, H, s * 0.04f, Rgba::Hex(0xF8F4EA));
    c.StrokeRoundRect(0, 0, W, H, s * 0.04f, std::max(1.0f, s / 120), a.color);
    // The heading takes the top 12 % of the sheet and is filled with the row's colour; the area
    // below stays bare for the labels.
    c.FillRoundRect(0, 0, W, H * 0.12f, s * 0.04f, a.color);
    DrawCaption(c, fonts, a.text, W * 0.05f, H * 0.01f, W * 0.9f, H * 0.1f,
                static_cast<int>(H * 0.07f), Rgba::Hex(0xFFFFFF), a.color.Shade(0.4f), 1);
}

}  // namespace

// Gives the caller a new surface of w by h with the sprite painted on it, or an empty pointer when
// none could be made, so the result must be tested. The Canvas only draws on the surface; `s` owns
// it. `a` is expected to come from DescribeSprite, whose derived fields (suit, rank, lit, text)
// the cases rely on.
SurfacePtr PaintSprite(const SpriteArt& a, int w, int h, FontSet& fonts) {
    SurfacePtr s = NewSurface(w, h);
    if (!s) return s;
    Canvas c(s.get());
    const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
    const Rgba white = Rgba::Hex(0xFFFFFF), dark = Rgba::Hex(0x202020);
    // A shared outline width for the lettering: one 18th of the shorter side, 3 pixels for a side
    // of 60, and never less than 1.
    const int outline = std::max(1, static_cast<int>(std::min(W, H) / 18));
    switch (a.kind) {
        case ArtKind::CardFace:
        case ArtKind::Joker:
            PaintCardFace(c, a, fonts);
            break;
        case ArtKind::CardBack:
            PaintCardBack(c);
            break;
        case ArtKind::Button:
            PaintBox(c, a.color, 0.3f, true);
            DrawCaption(c, fonts, a.text, W * 0.06f, H * 0.1f, W * 0.88f, H * 0.8f,
                        static_cast<int>(H * 0.5f), white, a.color.Shade(0.35f), outline);
            break;
        case ArtKind::Toggle: {
            // A dim switch loses its own colour, so "on" and "off" are the same grey when dim and
            // differ only in their word.
            const Rgba base = a.lit ? a.color : Rgba::Hex(0x8A8F96);
            PaintBox(c, base, 0.45f, true);
            DrawCaption(c, fonts, a.text, W * 0.1f, H * 0.1f, W * 0.8f, H * 0.8f,
                        static_cast<int>(H * 0.55f), a.lit ? white : Rgba::Hex(0xDADADA),
                        base.Shade(0.4f), outline);
            break;
        }
        case ArtKind::Logo: {
            // The logo is a pill across the middle 70 % of the height: at a height of 100 it runs
            // from 15 to 85 with a corner radius of 35.
            const float bh = H * 0.7f, by = (H - bh) * 0.5f;
            c.FillRoundRectGradient(0, by, W, bh, bh * 0.5f, a.color.Shade(1.3f),
                                    a.color.Shade(0.6f));
            c.StrokeRoundRect(0, by, W, bh, bh * 0.5f, std::max(2.0f, bh / 16), Rgba::Hex(kGold));
            DrawCaption(c, fonts, a.text, W * 0.06f, by, W * 0.88f, bh, static_cast<int>(bh * 0.6f),
                        Rgba::Hex(0xFFF4C0), Rgba::Hex(0x301000), std::max(2, outline));
            break;
        }
        case ArtKind::Plate:
            c.FillRoundRectGradient(0, 0, W, H, std::min(W, H) * 0.25f, Rgba::Hex(0x2A3440),
                                    Rgba::Hex(0x141A22));
            c.StrokeRoundRect(0, 0, W, H, std::min(W, H) * 0.25f, std::max(2.0f, H / 14), a.color);
            // The title on a band of its colour in the upper part, in ink that stands out from
            // the band; the seat's name label is written over the rest.
            if (!a.text.empty()) {
                const float band = H * 0.4f, r = std::min(W, H) * 0.25f;
                c.FillRoundRect(W * 0.12f, H * 0.06f, W * 0.76f, band, r * 0.5f, a.color);
                // Perceived brightness with the usual weights for red, green and blue. The gold
                // 0xD4A017 comes to about 160 and gets dark ink; the grey 0x5A5A6A comes to about
                // 92 and gets white.
                const float light = 0.299f * a.color.r + 0.587f * a.color.g + 0.114f * a.color.b;
                const bool darkInk = light > 120;
                DrawCaption(c, fonts, a.text, W * 0.14f, H * 0.06f, W * 0.72f, band,
                            static_cast<int>(band * 0.8f), darkInk ? Rgba::Hex(0x141414) : white,
                            darkInk ? a.color : dark, 0);
            }
            break;
        case ArtKind::Badge: {
            // The disc follows the shorter side and is centred, so a wide box leaves its sides
            // bare instead of stretching the badge.
            const float r = std::min(W, H) * 0.48f;
            c.FillCircle(W * 0.5f, H * 0.5f, r, a.color.Shade(0.6f));
            c.FillCircle(W * 0.5f, H * 0.5f, r * 0.86f, a.color);
            DrawCaption(c, fonts, a.text, W * 0.5f - r * 0.8f, H * 0.5f - r * 0.6f, r * 1.6f,
                        r * 1.2f, static_cast<int>(r), white, a.color.Shade(0.3f), outline);
            break;
        }
        case ArtKind::Caption:
        case ArtKind::Number:
            // Bare lettering in the row's colour with a dark outline; no ground is painted behind
            // it.
            DrawCaption(c, fonts, a.text, 0, 0, W, H, static_cast<int>(H * 0.8f), a.color,
                        a.color.Shade(0.25f), outline);
            break;
        case ArtKind::Icon:
            PaintIcon(c, a);
            break;
        case ArtKind::Frame: {
            // Big windows round their corners less, so that the rows inside keep clear of
            // them.
            const float m = std::min(W, H);
            // Both formulas give 21.6 at 120 pixels, so the radius does not jump there. Beyond it
            // grows slowly: a side of 400 gets 21.6 + 14 = 35.6 instead of 72.
            const float r = m <= 120 ? m * 0.18f : 120 * 0.18f + (m - 120) * 0.05f;
            c.FillRoundRect(0, 0, W, H, r, a.color);
            c.StrokeRoundRect(0, 0, W, H, r, std::max(1.0f, std::min(W, H) / 30),
                              a.color.Shade(a.lit ? 1.6f : 0.5f));
            break;
        }
        case ArtKind::Background:
            PaintBackground(c, a, fonts);
            break;
        case ArtKind::Solid:
            c.Clear(a.color);
            break;
        case ArtKind::Glow:
            PaintGlow(c, a);
            break;
        case ArtKind::Cloud: {
            if (a.key == "map_cloud") {
                // The bank over the last page: solid above, puffs hanging from it.
                const float y = H * 0.6f, r = H * 0.2f;
                c.FillRoundRect(0, 0, W, y, 0, a.color);
                // The step of 1.4 radii is less than a puff's width of 2, so the puffs overlap
                // without gaps; running on to W + r covers the right edge. They reach down to 0.8
                // of the height.
                for (float x = r * 0.5f; x < W + r; x += r * 1.4f) c.FillCircle(x, y, r, a.color);
                break;
            }
            // Puffs along a flat foot, lighter on top.
            const Rgba foot = a.color.Shade(0.9f);
            // The limits keep the puffs inside the picture: the middle one rises to 2.25 radii
            // above the bottom, at most 0.945 of the height, and the outer ones, centred at a
            // quarter and three quarters, reach to 0.03 of the width from the sides.
            const float r = std::min(W * 0.22f, H * 0.42f);
            c.FillRoundRect(W * 0.1f, H - 2 * r * 0.9f, W * 0.8f, r * 1.6f, r * 0.8f, foot);
            for (float f : {0.25f, 0.5f, 0.75f})
                c.FillCircle(W * f, H - r * (f == 0.5f ? 1.25f : 1.0f), r, a.color);
            break;
        }
        case ArtKind::SuitBadge: {
            const float r = std::min(W, H) * 0.48f;
            // The same brown as the table's lock badges, here as a ring round a white disc so that
            // both red and black suits stand out.
            c.FillCircle(W * 0.5f, H * 0.5f, r, Rgba::Hex(0x805020));
            c.FillCircle(W * 0.5f, H * 0.5f, r * 0.84f, Rgba::Hex(0xFFFFFF));
            c.FillSuit(a.suit, W * 0.5f, H * 0.5f, r * 1.1f, a.color);
            break;
        }
        case ArtKind::Prize:
            PaintPrize(c, a, fonts);
            break;
        case ArtKind::Paper:
            PaintPaper(c, a, fonts);
            break;
        case ArtKind::Unknown:
            PaintBox(c, a.color, 0.15f, false);
            // The letters start at 28 pixels at most, even in a large box, and DrawCaption shrinks
            // long names further to fit.
            DrawCaption(c, fonts, a.text, W * 0.05f, H * 0.05f, W * 0.9f, H * 0.9f,
                        static_cast<int>(std::min(H * 0.4f, 28.0f)), white, dark, 1);
            break;
    }
    return s;
}

}  // namespace render
