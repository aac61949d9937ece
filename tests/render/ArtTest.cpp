// What each sprite name is drawn as, and that the pictures show it.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "app/render/Art.h"

namespace {

using render::ArtKind;
using render::DescribeSprite;
using rendertest::IsDarkInk;
using rendertest::IsRedInk;
using rendertest::IsWhitish;

// One card name and what must be read from it. The rank runs from 1 to 13, and index is the
// lettering for that rank, so rank 1 pairs with "A" and rank 13 with "K".
struct CardCase {
    const char* name;
    char suit;
    int rank;
    const char* index;
};

// The first letter of the name gives the suit and the number after it the rank: "s13" must come
// back as suit 's', rank 13 and text "K". Ranks 2 to 10 keep their digits as text, while 1, 11, 12
// and 13 turn into A, J, Q and K.
TEST(ArtTest, CardNamesGiveSuitAndRank) {
    const CardCase cases[] = {
        {"h3", 'h', 3, "3"},   {"s13", 's', 13, "K"}, {"d1", 'd', 1, "A"},    {"k2", 'k', 2, "2"},
        {"h12", 'h', 12, "Q"}, {"d11", 'd', 11, "J"}, {"s10", 's', 10, "10"},
    };
    for (const CardCase& c : cases) {
        // Puts the sprite name into each failure message, since the checks below are the same for
        // every row.
        SCOPED_TRACE(c.name);
        const render::SpriteArt a = DescribeSprite(c.name);
        EXPECT_EQ(a.kind, ArtKind::CardFace);
        EXPECT_EQ(a.suit, c.suit);
        EXPECT_EQ(a.rank, c.rank);
        EXPECT_EQ(a.text, c.index);
    }
    // Jokers and the back have fixed names outside the suit-and-number pattern. A joker's number
    // still lands in rank, so "jk2" has rank 2.
    EXPECT_EQ(DescribeSprite("jk1").kind, ArtKind::Joker);
    EXPECT_EQ(DescribeSprite("jk2").rank, 2);
    EXPECT_EQ(DescribeSprite("r1").kind, ArtKind::CardBack);
    // Near misses are not cards.
    for (const char* n : {"h0", "h14", "x3", "h03", "h", "jk3", "r2", "hh"}) {
        SCOPED_TRACE(n);
        // h0 and h14 lie just outside ranks 1 to 13, h03 has a leading zero, x3 an unknown suit,
        // and h and hh no number. What kind they get instead is left open; they only must not be a
        // face, a back or a joker.
        const ArtKind k = DescribeSprite(n).kind;
        EXPECT_NE(k, ArtKind::CardFace);
        EXPECT_NE(k, ArtKind::CardBack);
        EXPECT_NE(k, ArtKind::Joker);
    }
}

// The colour in the description is the suit's ink: h and d red, s and k dark. The painted cards
// are checked against the same split further down.
TEST(ArtTest, RedSuitsAreRedAndBlackSuitsDark) {
    EXPECT_TRUE(IsRedInk(DescribeSprite("h5").color));
    EXPECT_TRUE(IsRedInk(DescribeSprite("d5").color));
    EXPECT_TRUE(IsDarkInk(DescribeSprite("s5").color));
    EXPECT_TRUE(IsDarkInk(DescribeSprite("k5").color));
}

// A sprite name with the kind and the exact lettering expected for it, compared as a whole, so
// letter case and spaces count.
struct NameCase {
    const char* name;
    ArtKind kind;
    const char* text;
};

// The language mark picks the wording and a number can pick the row: "logo_effect_en_8" and
// "logo_effect_jp_8" are one caption in two languages, while "logo_effect_en_4" is another caption
// altogether.
TEST(ArtTest, NamesCarryTheirTextInTheirLanguage) {
    const NameCase cases[] = {
        {"bt_pass_jp", ArtKind::Button, "パス"},
        {"bt_pass_en", ArtKind::Button, "PASS"},
        {"bt_put_out_jp", ArtKind::Button, "出す"},
        {"bt_put_out_en", ArtKind::Button, "PUT OUT"},
        {"bt_yes_jp", ArtKind::Button, "はい"},
        {"bt_no_en", ArtKind::Button, "NO"},
        {"logo_effect_en_8", ArtKind::Logo, "BATTLE START"},
        {"logo_effect_jp_8", ArtKind::Logo, "対戦スタート"},
        {"logo_effect_en_4", ArtKind::Logo, "EIGHT ENDERS"},
        {"logo_effect_jp_10", ArtKind::Logo, "席替え"},
        {"name_frame_g_jp", ArtKind::Plate, "大富豪"},
        {"name_frame_e_en", ArtKind::Plate, "Extreme Needy"},
        {"name_frame_2", ArtKind::Plate, ""},
        {"tx_skip_en", ArtKind::Badge, "SKIP"},
        {"tx_pass_jp", ArtKind::Badge, "パス"},
        {"h_needy_jp", ArtKind::Caption, "貧民"},
        {"logo_30", ArtKind::Caption, "30"},
        {"title_logo_en", ArtKind::Caption, "DAIFUGŌ"},
        {"bg_game_1", ArtKind::Background, ""},
        {"bg_game_2", ArtKind::Background, ""},
        {"title_bg", ArtKind::Background, ""},
        {"window_frame", ArtKind::Frame, ""},
        {"message_window", ArtKind::Frame, ""},
        {"fade_black", ArtKind::Solid, ""},
        {"turn_light", ArtKind::Glow, ""},
        {"icon_new", ArtKind::Badge, "NEW"},
        {"num_3", ArtKind::Number, "3"},
        // Names without a row of their own read from their words.
        {"bt_start_game_en", ArtKind::Button, "START GAME"},
        {"tx_something_jp", ArtKind::Caption, "something"},
        {"no_such_picture", ArtKind::Unknown, "no_such_picture"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The last rows take the fallback path. "bt_start_game_en" loses its prefix and language
        // and becomes the button text "START GAME", "tx_something_jp" keeps its lower case as a
        // caption, and a name that nothing matches is Unknown with the whole name as its text.
        const render::SpriteArt a = DescribeSprite(c.name);
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_EQ(a.text, c.text);
    }
    // Whether a picture is lit comes from the name too, in two forms: after "bt_on_" the 1 is lit
    // and the 2 is not, and a frame is lit when its name ends in "_on".
    EXPECT_TRUE(DescribeSprite("bt_on_1").lit);
    EXPECT_FALSE(DescribeSprite("bt_on_2").lit);
    EXPECT_TRUE(DescribeSprite("frame_1_on").lit);
    EXPECT_FALSE(DescribeSprite("frame_1").lit);
}

// StripLanguage returns the name without its language mark and reports the language through the
// pointer. The mark may stand at the end or in the middle ("help_jp_3" becomes "help_3"), but
// "en_title" stays whole because a leading "en" is not a mark.
TEST(ArtTest, LanguageIsFoundWhereverItStands) {
    struct Case {
        const char* name;
        const char* key;
        char lang;
    };
    const Case cases[] = {
        {"logo_effect_en_8", "logo_effect_8", 'e'},
        {"bt_pass_jp", "bt_pass", 'j'},
        {"name_frame_g_en", "name_frame_g", 'e'},
        {"logo_30", "logo_30", 0},
        {"en_title", "en_title", 0},
        {"help_jp_3", "help_3", 'j'},
    };
    for (const Case& c : cases) {
        // Starts as a value no row expects, so the rows without a language pass only if the call
        // really writes 0.
        char lang = 'x';
        EXPECT_EQ(render::StripLanguage(c.name, &lang), c.key) << c.name;
        EXPECT_EQ(lang, c.lang) << c.name;
    }
}

TEST(ArtTest, EveryRowWithLetteringHasItInBothLanguages) {
    for (const render::ArtRow& r : render::ArtTable()) {
        const std::string key = r.key;
        // Rows whose key holds a '*' are passed over, so their lettering is not checked here.
        if (key.find('*') != std::string::npos) continue;
        // Only these four kinds must have words in both languages. A new kind that carries
        // lettering has to be added here to be covered.
        if (r.kind != ArtKind::Button && r.kind != ArtKind::Logo && r.kind != ArtKind::Badge &&
            r.kind != ArtKind::Toggle)
            continue;
        EXPECT_STRNE(r.jp, "") << key;
        EXPECT_STRNE(r.en, "") << key;
    }
}

// Fraction of the picture's pixels that pass `pred`.
template <class P>
double Share(const SDL_Surface* s, int x0, int y0, int x1, int y1, P pred) {
    // The upper bounds x1 and y1 are exclusive, and the rectangle is not clipped to the surface,
    // so callers must pass one that lies inside the picture.
    int n = 0, all = 0;
    // The inner loop's step advances `all`, so it counts each pixel visited, whether or not it
    // passes.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all)
            if (pred(render::PixelAt(s, x, y))) ++n;
    // An empty rectangle gives 0 instead of a division by zero, and the cast keeps the fraction
    // from being cut to a whole number.
    return all ? static_cast<double>(n) / all : 0;
}

// The rectangles below are measured for a 90 x 126 card and must change with that size.
TEST(ArtTest, CardFacePicturesShowTheSuitInItsColourOnWhite) {
    render::FontSet& fonts = rendertest::SharedFonts();
    for (const char* name : {"h7", "d9", "s7", "k9"}) {
        SCOPED_TRACE(name);
        const render::SpriteArt a = DescribeSprite(name);
        render::SurfacePtr p = render::PaintSprite(a, 90, 126, fonts);
        ASSERT_TRUE(p);
        const bool red = a.suit == 'h' || a.suit == 'd';
        auto ink = [&](render::Rgba c) { return red ? IsRedInk(c) : IsDarkInk(c); };
        // The big suit in the middle, the card white around it, the corner index in ink.
        EXPECT_GT(Share(p.get(), 35, 53, 55, 73, ink), 0.8);
        // The strip at the left edge between the two corners, clear of both index and suit.
        EXPECT_GT(Share(p.get(), 5, 52, 18, 80, IsWhitish), 0.9);
        // The corner is 24 x 42, or 1008 pixels, so 51 inked ones are enough: thin letters cover
        // little of it.
        EXPECT_GT(Share(p.get(), 3, 3, 27, 45, ink), 0.05);
        // The same rectangle turned half round, 90 - 27 = 63 and 126 - 45 = 81, so the index must
        // also stand in the opposite corner.
        EXPECT_GT(Share(p.get(), 63, 81, 87, 123, ink), 0.05);
    }
}

TEST(ArtTest, TheBackIsRedAndHasNoFace) {
    render::SurfacePtr p =
        render::PaintSprite(DescribeSprite("r1"), 90, 126, rendertest::SharedFonts());
    ASSERT_TRUE(p);
    // The green limit shuts out white, so at most 5% of the inner area may be anything but red.
    EXPECT_GT(
        Share(p.get(), 20, 20, 70, 106, [](render::Rgba c) { return c.r > 140 && c.g < 110; }),
        0.95);
}

TEST(ArtTest, ButtonsWriteTheirCaption) {
    render::FontSet& fonts = rendertest::SharedFonts();
    render::SurfacePtr jp = render::PaintSprite(DescribeSprite("bt_pass_jp"), 160, 60, fonts);
    render::SurfacePtr en = render::PaintSprite(DescribeSprite("bt_pass_en"), 160, 60, fonts);
    // Full opacity is asked for as well, so see-through pixels do not count as lettering.
    auto white = [](render::Rgba c) { return IsWhitish(c) && c.a == 255; };
    // White letters in the middle of a blue box; the two languages write differently.
    EXPECT_GT(Share(jp.get(), 30, 12, 130, 48, white), 0.03);
    EXPECT_GT(Share(en.get(), 30, 12, 130, 48, white), 0.03);
    // A strip beside the caption must be blue, which a box painted white all over would fail.
    EXPECT_GT(Share(jp.get(), 4, 20, 14, 40, [](render::Rgba c) { return c.b > c.r + 40; }), 0.9);
    int differ = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 160; ++x)
            if (!rendertest::Near(render::PixelAt(jp.get(), x, y), render::PixelAt(en.get(), x, y),
                                  30))
                ++differ;
    // Out of 160 x 60 = 9600 pixels, more than 200 must differ beyond the tolerance of 30, so
    // slight differences of shade do not pass for different writing.
    EXPECT_GT(differ, 200);
}

// A screen's ground shows no writing: two grounds of one colour are the same picture whatever
// their names (the ranking's and the record's).
TEST(ArtTest, GroundsDoNotWriteTheirName) {
    render::FontSet& fonts = rendertest::SharedFonts();
    const render::SpriteArt ranking = DescribeSprite("ranking_bg");
    const render::SpriteArt record = DescribeSprite("record_bg");
    ASSERT_EQ(ranking.kind, ArtKind::Background);
    ASSERT_EQ(record.kind, ArtKind::Background);
    // The comparison below only means something when both grounds share a colour, so the test
    // stops here if their red values differ.
    ASSERT_EQ(ranking.color.r, record.color.r);
    render::SurfacePtr a = render::PaintSprite(ranking, 240, 400, fonts);
    render::SurfacePtr b = render::PaintSprite(record, 240, 400, fonts);
    int differ = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 240; ++x)
            if (!rendertest::Near(render::PixelAt(a.get(), x, y), render::PixelAt(b.get(), x, y),
                                  0))
                ++differ;
    // With a tolerance of 0, a single differing pixel fails the test.
    EXPECT_EQ(differ, 0);
}

}  // namespace

// Every picture name the game's screens use has art of its own, not a box with its name.
TEST(ArtTest, TheGamesPictureNamesAllHaveArt) {
    // The animation names carry their language inside the word and in mixed case (En, Jp, JP),
    // unlike the "_en" and "_jp" endings of the buttons.
    std::vector<std::string> names = {"logo_suit_lock",
                                      "logo_number_lock",
                                      "logo_back_of_jacks",
                                      "logo_revolution",
                                      "lock_spade",
                                      "lock_heart",
                                      "lock_clover",
                                      "lock_diamond",
                                      "logo_result",
                                      "logo_game_over",
                                      "logo_new_record",
                                      "GrandMillionaireEnAnimation",
                                      "ExtremeNeedyJpAnimation",
                                      "ToExpelEnAnimation",
                                      "HigherLevelRestrictionJpAnimation",
                                      "RevolutionJPAnimation",
                                      "CounterrevolutionEnAnimation",
                                      "rule_basic_1",
                                      "rule_operation_5",
                                      "rule_local_SuitLockRule",
                                      "title_bg",
                                      "rule_bg",
                                      "mode_select_bg",
                                      "bt_rule_setting_en",
                                      "bt_help_jp",
                                      "bt_ranking_en",
                                      "turn_light"};
    // Adds the prizes c_1 to c_120, both ends included.
    for (int i = 1; i <= 120; ++i) names.push_back("c_" + std::to_string(i));
    for (const std::string& n : names)
        EXPECT_NE(render::DescribeSprite(n).kind, ArtKind::Unknown) << n;
    // Prizes carry their own number.
    EXPECT_EQ(render::DescribeSprite("c_37").rank, 37);
}
