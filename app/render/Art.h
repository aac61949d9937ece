#pragma once
// Pictures made from sprite names. The game names its images ("h3", "r1", "bt_pass_en",
// "logo_effect_jp_8", "bg_game_2", ...); since no image files exist, each name is drawn from
// what it says: card faces with number and suit, the card back, buttons, logos, badges and
// captions with their own text in their language, name plates, icons and backgrounds.
//
// One table (ArtTable) maps names to what is drawn, so that a new screen adds rows, not code.
// A row's key is the name without its language part ("_jp" / "_en", wherever it stands);
// a key ending in '*' matches every name that starts with the rest, one starting with '*'
// every name that ends with it. A name without a row is drawn as a labelled box showing the
// name itself.
#include <string>
#include <string_view>
#include <vector>

#include "app/render/Canvas.h"
#include "app/render/Fonts.h"

namespace render {

enum class ArtKind {
    CardFace,    // "h3" .. "h13", "h1" (ace), "h2"; suits s, h, d, k
    Joker,       // "jk1", "jk2"
    CardBack,    // "r1"
    Button,      // a pressable box with its caption
    Toggle,      // on / off switches, lit ("_1") or dim ("_2")
    Logo,        // a banner with big lettering (rule effects, start and end of a game)
    Plate,       // a seat's name plate, with the title of the last game
    Badge,       // a round badge with a short text (pass, skip, finishing place)
    Caption,     // lettering alone on a clear ground
    Number,      // big digits ("num_3")
    Icon,        // coin, life, extra life, jewel
    Frame,       // an empty box that other widgets write in
    Background,  // a full-screen ground
    Glow,        // a soft round light (the turn light, the light on the table)
    Cloud,       // a white cloud of the map's sky
    SuitBadge,   // a round badge with a card suit (the suit locks)
    Prize,       // a collection prize "c_N": its own emblem and its number
    Paper,       // a help page: a sheet with its heading and ruled lines
    Solid,       // a plain white area, coloured by the widget's tint (fades, masks)
    Unknown,     // a box showing the sprite name
};

struct ArtRow {
    const char* key;  // name without its language part; '*' at an end: any rest
    ArtKind kind;
    const char* jp;  // text in Japanese (empty: none, or taken from the name)
    const char* en;  // text in English
    uint32_t color;  // main colour, 0xRRGGBB
};

// The table, first match wins (exact keys before prefixes).
const std::vector<ArtRow>& ArtTable();
// The rows of the stage map's pictures (ArtMap.cpp), looked up beside ArtTable: exact keys in
// either table first (the main table's ahead), then the map's patterns before the main table's.
const std::vector<ArtRow>& MapArtTable();
// Rows of the settings, ranking, record and account screens (exact keys, consulted first).
const std::vector<ArtRow>& ArtAccountTable();
// The rows of the advert pictures (ArtAds.cpp), ahead of the others in the table.
const std::vector<ArtRow>& AdvertArtRows();
// The rows of the daily rewards' screens (ArtRewards.cpp), consulted before ArtTable.
const std::vector<ArtRow>& RewardArtTable();

// What a name stands for, as drawn.
struct SpriteArt {
    ArtKind kind = ArtKind::Unknown;
    std::string name;  // the sprite name as given
    std::string key;   // the name without its language part
    char lang = 0;     // 'j', 'e' or 0 when the name carries none
    std::string text;  // the lettering (in the name's language)
    Rgba color;
    char suit = 0;    // cards: 's', 'h', 'd', 'k'
    int rank = 0;     // cards: 1 (ace) .. 13 (king); jokers: 1 or 2
    bool lit = true;  // toggles and frames: the lit state
};

// Splits "logo_effect_en_8" into the key "logo_effect_8" and the language 'e'.
std::string StripLanguage(std::string_view name, char* lang);

// `language` ('j' or 'e') picks the lettering of a name that carries no language part; 0
// takes the English.
SpriteArt DescribeSprite(std::string_view name, char language = 0);

// Draws the picture at w x h pixels. Null only when the surface cannot be made.
SurfacePtr PaintSprite(const SpriteArt& art, int w, int h, FontSet& fonts);

}  // namespace render
