// Hand-fan layout: resting place and turn of card K (1 = leftmost) in a hand of N cards,
// N = 1 to 20, in the local space of the seat's hand object. Every value is a decimal constant
// held as its nearest single-precision float. Generated once from the layout rows; edit the
// literals, not a formula: stepping in floats gives other low bits.
#pragma once
#include <engine/Math.h>

#include <array>
#include <optional>

// Resting places, one row per hand size. In every row x grows with K, y rises towards the middle
// and falls again, and z is -10 * (K - 1), so overlapping cards never share a depth: card 20 of 20
// lies at -190. Up to ten cards the row is centred on x 30 with a step of 40; from eleven on the
// left end stays at -150 and the step shrinks. The named constants feed entries, which Find reads,
// so changing a literal here is enough to move a card.
struct HandPosition {
    // A single card lies at x 30, the centre that the rows up to ten cards are built around. For
    // those rows x is 30 - 20 * (N - 1) + 40 * (K - 1), which gives 30 here.
    static constexpr engine::Vector3 Position1_1{30.0f, 12.0f, 0.0f};
    // Two cards sit 20 to either side of the centre, at x 10 and 50, and share one height. Only z
    // tells them apart in depth, the right one being at -10.
    static constexpr engine::Vector3 Position2_1{10.0f, 14.0f, 0.0f};
    static constexpr engine::Vector3 Position2_2{50.0f, 14.0f, -10.0f};
    // With an odd count the middle card takes the centre x of 30. It stands 7 higher than its
    // neighbours, 20 against 13, which starts the arch seen in the larger rows.
    static constexpr engine::Vector3 Position3_1{-10.0f, 13.0f, 0.0f};
    static constexpr engine::Vector3 Position3_2{30.0f, 20.0f, -10.0f};
    static constexpr engine::Vector3 Position3_3{70.0f, 13.0f, -20.0f};
    // The arch is not mirrored here: the heights run 15, 23, 18, 13, so the second card is the
    // highest. Deriving the right half from the left would move cards 3 and 4.
    static constexpr engine::Vector3 Position4_1{-30.0f, 15.0f, 0.0f};
    static constexpr engine::Vector3 Position4_2{10.0f, 23.0f, -10.0f};
    static constexpr engine::Vector3 Position4_3{50.0f, 18.0f, -20.0f};
    static constexpr engine::Vector3 Position4_4{90.0f, 13.0f, -30.0f};
    // The ends go down to y 10 and the middle card stands at 23. Card 2 is at 20 but its mirror,
    // card 4, is at 18, so each height has to be read from its own literal.
    static constexpr engine::Vector3 Position5_1{-50.0f, 10.0f, 0.0f};
    static constexpr engine::Vector3 Position5_2{-10.0f, 20.0f, -10.0f};
    static constexpr engine::Vector3 Position5_3{30.0f, 23.0f, -20.0f};
    static constexpr engine::Vector3 Position5_4{70.0f, 18.0f, -30.0f};
    static constexpr engine::Vector3 Position5_5{110.0f, 10.0f, -40.0f};
    // The x values are symmetric about 30, from -70 to 130, but the heights are not: cards 3 and 4
    // stand at 23 and 22, cards 2 and 5 at 19 and 15.
    static constexpr engine::Vector3 Position6_1{-70.0f, 9.0f, 0.0f};
    static constexpr engine::Vector3 Position6_2{-30.0f, 19.0f, -10.0f};
    static constexpr engine::Vector3 Position6_3{10.0f, 23.0f, -20.0f};
    static constexpr engine::Vector3 Position6_4{50.0f, 22.0f, -30.0f};
    static constexpr engine::Vector3 Position6_5{90.0f, 15.0f, -40.0f};
    static constexpr engine::Vector3 Position6_6{130.0f, 9.0f, -50.0f};
    // The ends drop to y 5 while the middle stays at 23. On the right the fall is slow at first,
    // 20 then 17, and then 12 in one step to the last card.
    static constexpr engine::Vector3 Position7_1{-90.0f, 5.0f, 0.0f};
    static constexpr engine::Vector3 Position7_2{-50.0f, 13.0f, -10.0f};
    static constexpr engine::Vector3 Position7_3{-10.0f, 19.0f, -20.0f};
    static constexpr engine::Vector3 Position7_4{30.0f, 23.0f, -30.0f};
    static constexpr engine::Vector3 Position7_5{70.0f, 20.0f, -40.0f};
    static constexpr engine::Vector3 Position7_6{110.0f, 17.0f, -50.0f};
    static constexpr engine::Vector3 Position7_7{150.0f, 5.0f, -60.0f};
    // Card 4 is the peak at y 22, left of the centre, since an even count has no middle card. Both
    // ends lie at 4, the last row whose ends are above zero.
    static constexpr engine::Vector3 Position8_1{-110.0f, 4.0f, 0.0f};
    static constexpr engine::Vector3 Position8_2{-70.0f, 12.0f, -10.0f};
    static constexpr engine::Vector3 Position8_3{-30.0f, 18.0f, -20.0f};
    static constexpr engine::Vector3 Position8_4{10.0f, 22.0f, -30.0f};
    static constexpr engine::Vector3 Position8_5{50.0f, 20.0f, -40.0f};
    static constexpr engine::Vector3 Position8_6{90.0f, 16.0f, -50.0f};
    static constexpr engine::Vector3 Position8_7{130.0f, 12.0f, -60.0f};
    static constexpr engine::Vector3 Position8_8{170.0f, 4.0f, -70.0f};
    // From this row on both end cards rest at y 0, whatever the count. Here the peak is the middle
    // card, 5, at 21, and the row spans x -130 to 190.
    static constexpr engine::Vector3 Position9_1{-130.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 Position9_2{-90.0f, 8.0f, -10.0f};
    static constexpr engine::Vector3 Position9_3{-50.0f, 14.0f, -20.0f};
    static constexpr engine::Vector3 Position9_4{-10.0f, 18.0f, -30.0f};
    static constexpr engine::Vector3 Position9_5{30.0f, 21.0f, -40.0f};
    static constexpr engine::Vector3 Position9_6{70.0f, 20.0f, -50.0f};
    static constexpr engine::Vector3 Position9_7{110.0f, 18.0f, -60.0f};
    static constexpr engine::Vector3 Position9_8{150.0f, 10.0f, -70.0f};
    static constexpr engine::Vector3 Position9_9{190.0f, 0.0f, -80.0f};
    // The widest row with the full step of 40: x runs from -150 to 210. An eleventh card at that
    // step would need 40 more, so the following rows keep the left end and narrow the gaps
    // instead. Cards 5, 6 and 7 stand at 21, 20 and 21, a nearly flat top.
    static constexpr engine::Vector3 Position10_1{-150.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 Position10_2{-110.0f, 8.0f, -10.0f};
    static constexpr engine::Vector3 Position10_3{-70.0f, 14.0f, -20.0f};
    static constexpr engine::Vector3 Position10_4{-30.0f, 18.0f, -30.0f};
    static constexpr engine::Vector3 Position10_5{10.0f, 21.0f, -40.0f};
    static constexpr engine::Vector3 Position10_6{50.0f, 20.0f, -50.0f};
    static constexpr engine::Vector3 Position10_7{90.0f, 21.0f, -60.0f};
    static constexpr engine::Vector3 Position10_8{130.0f, 18.0f, -70.0f};
    static constexpr engine::Vector3 Position10_9{170.0f, 10.0f, -80.0f};
    static constexpr engine::Vector3 Position10_10{210.0f, 0.0f, -90.0f};
    // First row with a reduced step. The ends are the same as for ten cards, -150 and 210, and the
    // 360 between them is split into ten gaps of 36. Card 6 therefore still falls on the centre, x
    // 30.
    static constexpr engine::Vector3 Position11_1{-150.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 Position11_2{-114.0f, 8.0f, -10.0f};
    static constexpr engine::Vector3 Position11_3{-78.0f, 14.0f, -20.0f};
    static constexpr engine::Vector3 Position11_4{-42.0f, 18.0f, -30.0f};
    static constexpr engine::Vector3 Position11_5{-6.0f, 21.0f, -40.0f};
    static constexpr engine::Vector3 Position11_6{30.0f, 23.0f, -50.0f};
    static constexpr engine::Vector3 Position11_7{66.0f, 23.0f, -60.0f};
    static constexpr engine::Vector3 Position11_8{102.0f, 20.0f, -70.0f};
    static constexpr engine::Vector3 Position11_9{138.0f, 15.0f, -80.0f};
    static constexpr engine::Vector3 Position11_10{174.0f, 8.0f, -90.0f};
    static constexpr engine::Vector3 Position11_11{210.0f, 0.0f, -100.0f};
    // The step is 33, and eleven gaps of it carry the last card to x 213, slightly past the
    // previous row. Because only the left end is fixed, the centre of the row moves from 30 to
    // 31.5. The highest card is 8, at y 25, right of the middle.
    static constexpr engine::Vector3 Position12_1{-150.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 Position12_2{-117.0f, 8.0f, -10.0f};
    static constexpr engine::Vector3 Position12_3{-84.0f, 14.0f, -20.0f};
    static constexpr engine::Vector3 Position12_4{-51.0f, 18.0f, -30.0f};
    static constexpr engine::Vector3 Position12_5{-18.0f, 21.0f, -40.0f};
    static constexpr engine::Vector3 Position12_6{15.0f, 23.0f, -50.0f};
    static constexpr engine::Vector3 Position12_7{48.0f, 24.0f, -60.0f};
    static constexpr engine::Vector3 Position12_8{81.0f, 25.0f, -70.0f};
    static constexpr engine::Vector3 Position12_9{114.0f, 23.0f, -80.0f};
    static constexpr engine::Vector3 Position12_10{147.0f, 16.0f, -90.0f};
    static constexpr engine::Vector3 Position12_11{180.0f, 8.0f, -100.0f};
    static constexpr engine::Vector3 Position12_12{213.0f, 0.0f, -110.0f};
    // The gaps are not equal in this row. The first is 26, the others are 30 except the one
    // between cards 5 and 6, so x cannot be worked out from the ends and the count. Cards 7 and 8
    // share the top height of 25, the highest value in the table.
    static constexpr engine::Vector3 Position13_1{-150.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 Position13_2{-124.0f, 8.0f, -10.0f};
    static constexpr engine::Vector3 Position13_3{-94.0f, 14.0f, -20.0f};
    static constexpr engine::Vector3 Position13_4{-64.0f, 18.0f, -30.0f};
    static constexpr engine::Vector3 Position13_5{-34.0f, 21.0f, -40.0f};
    // The gap before this card is 38, from x -34 to 4. It and the opening gap of 26 together take
    // the space of two ordinary gaps plus 4.
    static constexpr engine::Vector3 Position13_6{4.0f, 23.0f, -50.0f};
    static constexpr engine::Vector3 Position13_7{34.0f, 25.0f, -60.0f};
    static constexpr engine::Vector3 Position13_8{64.0f, 25.0f, -70.0f};
    static constexpr engine::Vector3 Position13_9{94.0f, 23.0f, -80.0f};
    static constexpr engine::Vector3 Position13_10{124.0f, 18.0f, -90.0f};
    static constexpr engine::Vector3 Position13_11{154.0f, 13.0f, -100.0f};
    static constexpr engine::Vector3 Position13_12{184.0f, 8.0f, -110.0f};
    static constexpr engine::Vector3 Position13_13{214.0f, 0.0f, -120.0f};
    // Back to an even step, 28, thirteen times from -150 to 214. The first nine heights equal
    // those of the thirteen-card row, but the right side comes down more gradually, through 18,
    // 14, 10 and 4 to 0.
    static constexpr engine::Vector3 Position14_1{-150.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 Position14_2{-122.0f, 8.0f, -10.0f};
    static constexpr engine::Vector3 Position14_3{-94.0f, 14.0f, -20.0f};
    static constexpr engine::Vector3 Position14_4{-66.0f, 18.0f, -30.0f};
    static constexpr engine::Vector3 Position14_5{-38.0f, 21.0f, -40.0f};
    static constexpr engine::Vector3 Position14_6{-10.0f, 23.0f, -50.0f};
    static constexpr engine::Vector3 Position14_7{18.0f, 25.0f, -60.0f};
    static constexpr engine::Vector3 Position14_8{46.0f, 25.0f, -70.0f};
    static constexpr engine::Vector3 Position14_9{74.0f, 23.0f, -80.0f};
    static constexpr engine::Vector3 Position14_10{102.0f, 18.0f, -90.0f};
    static constexpr engine::Vector3 Position14_11{130.0f, 14.0f, -100.0f};
    static constexpr engine::Vector3 Position14_12{158.0f, 10.0f, -110.0f};
    static constexpr engine::Vector3 Position14_13{186.0f, 4.0f, -120.0f};
    static constexpr engine::Vector3 Position14_14{214.0f, 0.0f, -130.0f};
    // From fifteen cards on the heights mirror exactly about the middle. Here card 8 is the peak
    // at 25, and most neighbours differ by 3.7; the outermost steps are smaller, 3 and then 3.5,
    // so the sides are almost straight slopes instead of a curve.
    static constexpr engine::Vector3 Position15_1{-150.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 Position15_2{-124.0f, 3.0f, -10.0f};
    static constexpr engine::Vector3 Position15_3{-98.0f, 6.5f, -20.0f};
    static constexpr engine::Vector3 Position15_4{-72.0f, 10.2f, -30.0f};
    static constexpr engine::Vector3 Position15_5{-46.0f, 13.9f, -40.0f};
    static constexpr engine::Vector3 Position15_6{-20.0f, 17.6f, -50.0f};
    static constexpr engine::Vector3 Position15_7{6.0f, 21.3f, -60.0f};
    static constexpr engine::Vector3 Position15_8{32.0f, 25.0f, -70.0f};
    static constexpr engine::Vector3 Position15_9{58.0f, 21.3f, -80.0f};
    static constexpr engine::Vector3 Position15_10{84.0f, 17.6f, -90.0f};
    static constexpr engine::Vector3 Position15_11{110.0f, 13.9f, -100.0f};
    static constexpr engine::Vector3 Position15_12{136.0f, 10.2f, -110.0f};
    static constexpr engine::Vector3 Position15_13{162.0f, 6.5f, -120.0f};
    static constexpr engine::Vector3 Position15_14{188.0f, 3.0f, -130.0f};
    // The x step is 26 up to card 14, which would put this card at 214. The literal is 214.2, so
    // the final gap is 26.2.
    static constexpr engine::Vector3 Position15_15{214.2f, 0.0f, -140.0f};
    // Heights climb by 3.4 per card to 23.8, which cards 8 and 9 share: seven steps of 3.4. With
    // an even count nobody holds the very top, so this row stays below 25. The x step is 24.5.
    static constexpr engine::Vector3 Position16_1{-150.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 Position16_2{-125.5f, 3.4f, -10.0f};
    static constexpr engine::Vector3 Position16_3{-101.0f, 6.8f, -20.0f};
    static constexpr engine::Vector3 Position16_4{-76.5f, 10.2f, -30.0f};
    static constexpr engine::Vector3 Position16_5{-52.0f, 13.6f, -40.0f};
    static constexpr engine::Vector3 Position16_6{-27.5f, 17.0f, -50.0f};
    static constexpr engine::Vector3 Position16_7{-3.0f, 20.4f, -60.0f};
    static constexpr engine::Vector3 Position16_8{21.5f, 23.8f, -70.0f};
    static constexpr engine::Vector3 Position16_9{46.0f, 23.8f, -80.0f};
    static constexpr engine::Vector3 Position16_10{70.5f, 20.4f, -90.0f};
    static constexpr engine::Vector3 Position16_11{95.0f, 17.0f, -100.0f};
    static constexpr engine::Vector3 Position16_12{119.5f, 13.6f, -110.0f};
    static constexpr engine::Vector3 Position16_13{144.0f, 10.2f, -120.0f};
    static constexpr engine::Vector3 Position16_14{168.5f, 6.8f, -130.0f};
    static constexpr engine::Vector3 Position16_15{193.0f, 3.4f, -140.0f};
    // Fifteen steps of 24.5 from -150 would end at 217.5. This card is held at 217.36, so its gap
    // is 24.36 and the pitch of the row does not reproduce it.
    static constexpr engine::Vector3 Position16_16{217.36f, 0.0f, -150.0f};
    // Heights climb by 3.1 up to card 8 at 21.7, then by 3.3 to reach exactly 25 at the middle
    // card, 9, and come down the same way.
    static constexpr engine::Vector3 Position17_1{-150.0f, 0.0f, 0.0f};
    // The first gap is 24.02, while all later ones are 23.1. Computing x from card 1 with the
    // common step would shift the rest of the row, so card 2 is the place to count from: card 17
    // is -125.98 + 15 * 23.1 = 220.52.
    static constexpr engine::Vector3 Position17_2{-125.98f, 3.1f, -10.0f};
    static constexpr engine::Vector3 Position17_3{-102.88f, 6.2f, -20.0f};
    static constexpr engine::Vector3 Position17_4{-79.78f, 9.3f, -30.0f};
    static constexpr engine::Vector3 Position17_5{-56.68f, 12.4f, -40.0f};
    static constexpr engine::Vector3 Position17_6{-33.58f, 15.5f, -50.0f};
    static constexpr engine::Vector3 Position17_7{-10.48f, 18.6f, -60.0f};
    static constexpr engine::Vector3 Position17_8{12.62f, 21.7f, -70.0f};
    static constexpr engine::Vector3 Position17_9{35.72f, 25.0f, -80.0f};
    static constexpr engine::Vector3 Position17_10{58.82f, 21.7f, -90.0f};
    static constexpr engine::Vector3 Position17_11{81.92f, 18.6f, -100.0f};
    static constexpr engine::Vector3 Position17_12{105.02f, 15.5f, -110.0f};
    static constexpr engine::Vector3 Position17_13{128.12f, 12.4f, -120.0f};
    static constexpr engine::Vector3 Position17_14{151.22f, 9.3f, -130.0f};
    static constexpr engine::Vector3 Position17_15{174.32f, 6.2f, -140.0f};
    static constexpr engine::Vector3 Position17_16{197.42f, 3.1f, -150.0f};
    static constexpr engine::Vector3 Position17_17{220.52f, 0.0f, -160.0f};
    // Cards 9 and 10 share the top at 24.8, eight steps of 3.1 above the ends. The x step is 22,
    // so card 17 lies at -150 + 16 * 22 = 202.
    static constexpr engine::Vector3 Position18_1{-150.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 Position18_2{-128.0f, 3.1f, -10.0f};
    static constexpr engine::Vector3 Position18_3{-106.0f, 6.2f, -20.0f};
    static constexpr engine::Vector3 Position18_4{-84.0f, 9.3f, -30.0f};
    static constexpr engine::Vector3 Position18_5{-62.0f, 12.4f, -40.0f};
    static constexpr engine::Vector3 Position18_6{-40.0f, 15.5f, -50.0f};
    static constexpr engine::Vector3 Position18_7{-18.0f, 18.6f, -60.0f};
    static constexpr engine::Vector3 Position18_8{4.0f, 21.7f, -70.0f};
    static constexpr engine::Vector3 Position18_9{26.0f, 24.8f, -80.0f};
    static constexpr engine::Vector3 Position18_10{48.0f, 24.8f, -90.0f};
    static constexpr engine::Vector3 Position18_11{70.0f, 21.7f, -100.0f};
    static constexpr engine::Vector3 Position18_12{92.0f, 18.6f, -110.0f};
    static constexpr engine::Vector3 Position18_13{114.0f, 15.5f, -120.0f};
    static constexpr engine::Vector3 Position18_14{136.0f, 12.4f, -130.0f};
    static constexpr engine::Vector3 Position18_15{158.0f, 9.3f, -140.0f};
    static constexpr engine::Vector3 Position18_16{180.0f, 6.2f, -150.0f};
    static constexpr engine::Vector3 Position18_17{202.0f, 3.1f, -160.0f};
    // The last gap is 21.68 instead of 22, which leaves the right end at 223.68 and not 224.
    static constexpr engine::Vector3 Position18_18{223.68f, 0.0f, -170.0f};
    // The step of 20.93 holds up to card 18: -150 + 17 * 20.93 = 205.81. Heights rise by 2.8 to
    // 22.4 at card 9, then by 2.6 to 25 at the middle card.
    static constexpr engine::Vector3 Position19_1{-150.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 Position19_2{-129.07f, 2.8f, -10.0f};
    static constexpr engine::Vector3 Position19_3{-108.14f, 5.6f, -20.0f};
    static constexpr engine::Vector3 Position19_4{-87.21f, 8.4f, -30.0f};
    static constexpr engine::Vector3 Position19_5{-66.28f, 11.2f, -40.0f};
    static constexpr engine::Vector3 Position19_6{-45.35f, 14.0f, -50.0f};
    static constexpr engine::Vector3 Position19_7{-24.42f, 16.8f, -60.0f};
    static constexpr engine::Vector3 Position19_8{-3.49f, 19.6f, -70.0f};
    static constexpr engine::Vector3 Position19_9{17.44f, 22.4f, -80.0f};
    static constexpr engine::Vector3 Position19_10{38.37f, 25.0f, -90.0f};
    static constexpr engine::Vector3 Position19_11{59.3f, 22.4f, -100.0f};
    static constexpr engine::Vector3 Position19_12{80.23f, 19.6f, -110.0f};
    static constexpr engine::Vector3 Position19_13{101.16f, 16.8f, -120.0f};
    static constexpr engine::Vector3 Position19_14{122.09f, 14.0f, -130.0f};
    static constexpr engine::Vector3 Position19_15{143.02f, 11.2f, -140.0f};
    static constexpr engine::Vector3 Position19_16{163.95f, 8.4f, -150.0f};
    static constexpr engine::Vector3 Position19_17{184.88f, 5.6f, -160.0f};
    static constexpr engine::Vector3 Position19_18{205.81f, 2.8f, -170.0f};
    // One more step of 20.93 would give 226.74; the literal is 226.84, a closing gap of 21.03.
    static constexpr engine::Vector3 Position19_19{226.84f, 0.0f, -180.0f};
    // The largest hand, with the smallest step: 20, half of what ten cards get, from -150 to 230.
    // Cards 10 and 11 share the top of 25, and each side falls by 2.6 and then by 2.8 per card. A
    // larger hand needs a new row, a longer entries array and a higher limit in Find, in both
    // structs.
    static constexpr engine::Vector3 Position20_1{-150.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 Position20_2{-130.0f, 2.8f, -10.0f};
    static constexpr engine::Vector3 Position20_3{-110.0f, 5.6f, -20.0f};
    static constexpr engine::Vector3 Position20_4{-90.0f, 8.4f, -30.0f};
    static constexpr engine::Vector3 Position20_5{-70.0f, 11.2f, -40.0f};
    static constexpr engine::Vector3 Position20_6{-50.0f, 14.0f, -50.0f};
    static constexpr engine::Vector3 Position20_7{-30.0f, 16.8f, -60.0f};
    static constexpr engine::Vector3 Position20_8{-10.0f, 19.6f, -70.0f};
    static constexpr engine::Vector3 Position20_9{10.0f, 22.4f, -80.0f};
    static constexpr engine::Vector3 Position20_10{30.0f, 25.0f, -90.0f};
    static constexpr engine::Vector3 Position20_11{50.0f, 25.0f, -100.0f};
    static constexpr engine::Vector3 Position20_12{70.0f, 22.4f, -110.0f};
    static constexpr engine::Vector3 Position20_13{90.0f, 19.6f, -120.0f};
    static constexpr engine::Vector3 Position20_14{110.0f, 16.8f, -130.0f};
    static constexpr engine::Vector3 Position20_15{130.0f, 14.0f, -140.0f};
    static constexpr engine::Vector3 Position20_16{150.0f, 11.2f, -150.0f};
    static constexpr engine::Vector3 Position20_17{170.0f, 8.4f, -160.0f};
    static constexpr engine::Vector3 Position20_18{190.0f, 5.6f, -170.0f};
    static constexpr engine::Vector3 Position20_19{210.0f, 2.8f, -180.0f};
    static constexpr engine::Vector3 Position20_20{230.0f, 0.0f, -190.0f};

    // Every entry in declaration order: (N, K) is at N * (N - 1) / 2 + K - 1.
    static constexpr std::array<engine::Vector3, 210> entries{
        Position1_1,   Position2_1,   Position2_2,   Position3_1,   Position3_2,   Position3_3,
        Position4_1,   Position4_2,   Position4_3,   Position4_4,   Position5_1,   Position5_2,
        Position5_3,   Position5_4,   Position5_5,   Position6_1,   Position6_2,   Position6_3,
        Position6_4,   Position6_5,   Position6_6,   Position7_1,   Position7_2,   Position7_3,
        Position7_4,   Position7_5,   Position7_6,   Position7_7,   Position8_1,   Position8_2,
        Position8_3,   Position8_4,   Position8_5,   Position8_6,   Position8_7,   Position8_8,
        Position9_1,   Position9_2,   Position9_3,   Position9_4,   Position9_5,   Position9_6,
        Position9_7,   Position9_8,   Position9_9,   Position10_1,  Position10_2,  Position10_3,
        Position10_4,  Position10_5,  Position10_6,  Position10_7,  Position10_8,  Position10_9,
        Position10_10, Position11_1,  Position11_2,  Position11_3,  Position11_4,  Position11_5,
        Position11_6,  Position11_7,  Position11_8,  Position11_9,  Position11_10, Position11_11,
        Position12_1,  Position12_2,  Position12_3,  Position12_4,  Position12_5,  Position12_6,
        Position12_7,  Position12_8,  Position12_9,  Position12_10, Position12_11, Position12_12,
        Position13_1,  Position13_2,  Position13_3,  Position13_4,  Position13_5,  Position13_6,
        Position13_7,  Position13_8,  Position13_9,  Position13_10, Position13_11, Position13_12,
        Position13_13, Position14_1,  Position14_2,  Position14_3,  Position14_4,  Position14_5,
        Position14_6,  Position14_7,  Position14_8,  Position14_9,  Position14_10, Position14_11,
        Position14_12, Position14_13, Position14_14, Position15_1,  Position15_2,  Position15_3,
        Position15_4,  Position15_5,  Position15_6,  Position15_7,  Position15_8,  Position15_9,
        Position15_10, Position15_11, Position15_12, Position15_13, Position15_14, Position15_15,
        Position16_1,  Position16_2,  Position16_3,  Position16_4,  Position16_5,  Position16_6,
        Position16_7,  Position16_8,  Position16_9,  Position16_10, Position16_11, Position16_12,
        Position16_13, Position16_14, Position16_15, Position16_16, Position17_1,  Position17_2,
        Position17_3,  Position17_4,  Position17_5,  Position17_6,  Position17_7,  Position17_8,
        Position17_9,  Position17_10, Position17_11, Position17_12, Position17_13, Position17_14,
        Position17_15, Position17_16, Position17_17, Position18_1,  Position18_2,  Position18_3,
        Position18_4,  Position18_5,  Position18_6,  Position18_7,  Position18_8,  Position18_9,
        Position18_10, Position18_11, Position18_12, Position18_13, Position18_14, Position18_15,
        Position18_16, Position18_17, Position18_18, Position19_1,  Position19_2,  Position19_3,
        Position19_4,  Position19_5,  Position19_6,  Position19_7,  Position19_8,  Position19_9,
        Position19_10, Position19_11, Position19_12, Position19_13, Position19_14, Position19_15,
        Position19_16, Position19_17, Position19_18, Position19_19, Position20_1,  Position20_2,
        Position20_3,  Position20_4,  Position20_5,  Position20_6,  Position20_7,  Position20_8,
        Position20_9,  Position20_10, Position20_11, Position20_12, Position20_13, Position20_14,
        Position20_15, Position20_16, Position20_17, Position20_18, Position20_19, Position20_20,
    };

    // Entry of card `index` (1..handSize) in a hand of `handSize` cards (1..20); none outside.
    static constexpr std::optional<engine::Vector3> Find(int handSize, int index) {
        // The range test comes before the index is formed, because a wrong pair could still land
        // inside the array: card 6 of a 5-card hand would give 15, the first card of the 6-card
        // row. Such a pair, and any count below 1 or above 20, yields an empty optional, which the
        // caller must check before use.
        if (handSize < 1 || handSize > 20 || index < 1 || index > handSize) return std::nullopt;
        // The rows before N hold 1 + 2 + ... + (N - 1) entries. Card 3 of 5 is at 5 * 4 / 2 + 3 -
        // 1 = 12, which is Position5_3, and card 20 of 20 is at 209, the last slot. N * (N - 1) is
        // even for every N, so the division loses nothing.
        return entries[handSize * (handSize - 1) / 2 + index - 1];
    }
};

// Turns that go with the places in HandPosition, laid out by the same N and K so that one pair of
// numbers finds both. Only z is ever non-zero. Every row is mirrored with opposite signs: card K
// and card N + 1 - K turn by the same amount in opposite directions, positive on the left. An odd
// row therefore has 0 in the middle. The turn of the outer cards grows with the count: 10 for two
// or three, 20 for four to ten, 25 for eleven and twelve, 30 from thirteen on.
struct HandRotation {
    // A lone card is the middle card of its own row, so it stands straight.
    static constexpr engine::Vector3 Rotate1_1{0.0f, 0.0f, 0.0f};
    // No card stands straight in an even row. The two cards lean 20 apart, at 10 and -10, although
    // their places have equal height.
    static constexpr engine::Vector3 Rotate2_1{0.0f, 0.0f, 10.0f};
    static constexpr engine::Vector3 Rotate2_2{0.0f, 0.0f, -10.0f};
    // Same outer turn as for two cards; the added middle card takes 0 and splits the difference
    // into two steps of 10.
    static constexpr engine::Vector3 Rotate3_1{0.0f, 0.0f, 10.0f};
    static constexpr engine::Vector3 Rotate3_2{0.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 Rotate3_3{0.0f, 0.0f, -10.0f};
    // The outer turn doubles to 20. The two inner cards differ by 20 while each differs by 10 from
    // its outer neighbour, because the 0 that would lie between them is left out.
    static constexpr engine::Vector3 Rotate4_1{0.0f, 0.0f, 20.0f};
    static constexpr engine::Vector3 Rotate4_2{0.0f, 0.0f, 10.0f};
    static constexpr engine::Vector3 Rotate4_3{0.0f, 0.0f, -10.0f};
    static constexpr engine::Vector3 Rotate4_4{0.0f, 0.0f, -20.0f};
    // The four-card row with the 0 put back in the middle, so all four steps are 10.
    static constexpr engine::Vector3 Rotate5_1{0.0f, 0.0f, 20.0f};
    static constexpr engine::Vector3 Rotate5_2{0.0f, 0.0f, 10.0f};
    static constexpr engine::Vector3 Rotate5_3{0.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 Rotate5_4{0.0f, 0.0f, -10.0f};
    static constexpr engine::Vector3 Rotate5_5{0.0f, 0.0f, -20.0f};
    // The outer turn stays at 20 and the extra cards make the steps finer: 6, then 7. The jump
    // across the middle is 14, from 7 to -7.
    static constexpr engine::Vector3 Rotate6_1{0.0f, 0.0f, 20.0f};
    static constexpr engine::Vector3 Rotate6_2{0.0f, 0.0f, 14.0f};
    static constexpr engine::Vector3 Rotate6_3{0.0f, 0.0f, 7.0f};
    static constexpr engine::Vector3 Rotate6_4{0.0f, 0.0f, -7.0f};
    static constexpr engine::Vector3 Rotate6_5{0.0f, 0.0f, -14.0f};
    static constexpr engine::Vector3 Rotate6_6{0.0f, 0.0f, -20.0f};
    // The six-card values around an upright card 4, just as the five-card row extends the
    // four-card one.
    static constexpr engine::Vector3 Rotate7_1{0.0f, 0.0f, 20.0f};
    static constexpr engine::Vector3 Rotate7_2{0.0f, 0.0f, 14.0f};
    static constexpr engine::Vector3 Rotate7_3{0.0f, 0.0f, 7.0f};
    static constexpr engine::Vector3 Rotate7_4{0.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 Rotate7_5{0.0f, 0.0f, -7.0f};
    static constexpr engine::Vector3 Rotate7_6{0.0f, 0.0f, -14.0f};
    static constexpr engine::Vector3 Rotate7_7{0.0f, 0.0f, -20.0f};
    // Steps of 5 from 20 down to 5, then 10 across the middle to -5.
    static constexpr engine::Vector3 Rotate8_1{0.0f, 0.0f, 20.0f};
    static constexpr engine::Vector3 Rotate8_2{0.0f, 0.0f, 15.0f};
    static constexpr engine::Vector3 Rotate8_3{0.0f, 0.0f, 10.0f};
    static constexpr engine::Vector3 Rotate8_4{0.0f, 0.0f, 5.0f};
    static constexpr engine::Vector3 Rotate8_5{0.0f, 0.0f, -5.0f};
    static constexpr engine::Vector3 Rotate8_6{0.0f, 0.0f, -10.0f};
    static constexpr engine::Vector3 Rotate8_7{0.0f, 0.0f, -15.0f};
    static constexpr engine::Vector3 Rotate8_8{0.0f, 0.0f, -20.0f};
    // With 0 in the middle all eight steps are 5, from 20 to -20, so this row is evenly spaced.
    static constexpr engine::Vector3 Rotate9_1{0.0f, 0.0f, 20.0f};
    static constexpr engine::Vector3 Rotate9_2{0.0f, 0.0f, 15.0f};
    static constexpr engine::Vector3 Rotate9_3{0.0f, 0.0f, 10.0f};
    static constexpr engine::Vector3 Rotate9_4{0.0f, 0.0f, 5.0f};
    static constexpr engine::Vector3 Rotate9_5{0.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 Rotate9_6{0.0f, 0.0f, -5.0f};
    static constexpr engine::Vector3 Rotate9_7{0.0f, 0.0f, -10.0f};
    static constexpr engine::Vector3 Rotate9_8{0.0f, 0.0f, -15.0f};
    static constexpr engine::Vector3 Rotate9_9{0.0f, 0.0f, -20.0f};
    // The outer turn is still 20, so the tenth card is fitted in at the centre: cards 5 and 6 take
    // 3 and -3 in place of one upright card. The steps there are 2, 6 and 2 against 5 elsewhere.
    static constexpr engine::Vector3 Rotate10_1{0.0f, 0.0f, 20.0f};
    static constexpr engine::Vector3 Rotate10_2{0.0f, 0.0f, 15.0f};
    static constexpr engine::Vector3 Rotate10_3{0.0f, 0.0f, 10.0f};
    static constexpr engine::Vector3 Rotate10_4{0.0f, 0.0f, 5.0f};
    static constexpr engine::Vector3 Rotate10_5{0.0f, 0.0f, 3.0f};
    static constexpr engine::Vector3 Rotate10_6{0.0f, 0.0f, -3.0f};
    static constexpr engine::Vector3 Rotate10_7{0.0f, 0.0f, -5.0f};
    static constexpr engine::Vector3 Rotate10_8{0.0f, 0.0f, -10.0f};
    static constexpr engine::Vector3 Rotate10_9{0.0f, 0.0f, -15.0f};
    static constexpr engine::Vector3 Rotate10_10{0.0f, 0.0f, -20.0f};
    // Here the outer turn goes up to 25, which makes room for even steps of 5 again: ten of them
    // from 25 to -25. In the positions this is also the row where the cards start to close up.
    static constexpr engine::Vector3 Rotate11_1{0.0f, 0.0f, 25.0f};
    static constexpr engine::Vector3 Rotate11_2{0.0f, 0.0f, 20.0f};
    static constexpr engine::Vector3 Rotate11_3{0.0f, 0.0f, 15.0f};
    static constexpr engine::Vector3 Rotate11_4{0.0f, 0.0f, 10.0f};
    static constexpr engine::Vector3 Rotate11_5{0.0f, 0.0f, 5.0f};
    static constexpr engine::Vector3 Rotate11_6{0.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 Rotate11_7{0.0f, 0.0f, -5.0f};
    static constexpr engine::Vector3 Rotate11_8{0.0f, 0.0f, -10.0f};
    static constexpr engine::Vector3 Rotate11_9{0.0f, 0.0f, -15.0f};
    static constexpr engine::Vector3 Rotate11_10{0.0f, 0.0f, -20.0f};
    static constexpr engine::Vector3 Rotate11_11{0.0f, 0.0f, -25.0f};
    // Built from the eleven-card row as ten is from nine: the upright card is replaced by a pair
    // at 3 and -3, and the outer turn does not change.
    static constexpr engine::Vector3 Rotate12_1{0.0f, 0.0f, 25.0f};
    static constexpr engine::Vector3 Rotate12_2{0.0f, 0.0f, 20.0f};
    static constexpr engine::Vector3 Rotate12_3{0.0f, 0.0f, 15.0f};
    static constexpr engine::Vector3 Rotate12_4{0.0f, 0.0f, 10.0f};
    static constexpr engine::Vector3 Rotate12_5{0.0f, 0.0f, 5.0f};
    static constexpr engine::Vector3 Rotate12_6{0.0f, 0.0f, 3.0f};
    static constexpr engine::Vector3 Rotate12_7{0.0f, 0.0f, -3.0f};
    static constexpr engine::Vector3 Rotate12_8{0.0f, 0.0f, -5.0f};
    static constexpr engine::Vector3 Rotate12_9{0.0f, 0.0f, -10.0f};
    static constexpr engine::Vector3 Rotate12_10{0.0f, 0.0f, -15.0f};
    static constexpr engine::Vector3 Rotate12_11{0.0f, 0.0f, -20.0f};
    static constexpr engine::Vector3 Rotate12_12{0.0f, 0.0f, -25.0f};
    // The outer turn reaches 30, its largest value, and keeps it in all later rows. Twelve steps
    // of 5 fill the range from 30 to -30.
    static constexpr engine::Vector3 Rotate13_1{0.0f, 0.0f, 30.0f};
    static constexpr engine::Vector3 Rotate13_2{0.0f, 0.0f, 25.0f};
    static constexpr engine::Vector3 Rotate13_3{0.0f, 0.0f, 20.0f};
    static constexpr engine::Vector3 Rotate13_4{0.0f, 0.0f, 15.0f};
    static constexpr engine::Vector3 Rotate13_5{0.0f, 0.0f, 10.0f};
    static constexpr engine::Vector3 Rotate13_6{0.0f, 0.0f, 5.0f};
    static constexpr engine::Vector3 Rotate13_7{0.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 Rotate13_8{0.0f, 0.0f, -5.0f};
    static constexpr engine::Vector3 Rotate13_9{0.0f, 0.0f, -10.0f};
    static constexpr engine::Vector3 Rotate13_10{0.0f, 0.0f, -15.0f};
    static constexpr engine::Vector3 Rotate13_11{0.0f, 0.0f, -20.0f};
    static constexpr engine::Vector3 Rotate13_12{0.0f, 0.0f, -25.0f};
    static constexpr engine::Vector3 Rotate13_13{0.0f, 0.0f, -30.0f};
    // The pair at 3 and -3 again stands in for the upright card. This is the last row that uses
    // it; the larger rows have their own steps.
    static constexpr engine::Vector3 Rotate14_1{0.0f, 0.0f, 30.0f};
    static constexpr engine::Vector3 Rotate14_2{0.0f, 0.0f, 25.0f};
    static constexpr engine::Vector3 Rotate14_3{0.0f, 0.0f, 20.0f};
    static constexpr engine::Vector3 Rotate14_4{0.0f, 0.0f, 15.0f};
    static constexpr engine::Vector3 Rotate14_5{0.0f, 0.0f, 10.0f};
    static constexpr engine::Vector3 Rotate14_6{0.0f, 0.0f, 5.0f};
    static constexpr engine::Vector3 Rotate14_7{0.0f, 0.0f, 3.0f};
    static constexpr engine::Vector3 Rotate14_8{0.0f, 0.0f, -3.0f};
    static constexpr engine::Vector3 Rotate14_9{0.0f, 0.0f, -5.0f};
    static constexpr engine::Vector3 Rotate14_10{0.0f, 0.0f, -10.0f};
    static constexpr engine::Vector3 Rotate14_11{0.0f, 0.0f, -15.0f};
    static constexpr engine::Vector3 Rotate14_12{0.0f, 0.0f, -20.0f};
    static constexpr engine::Vector3 Rotate14_13{0.0f, 0.0f, -25.0f};
    static constexpr engine::Vector3 Rotate14_14{0.0f, 0.0f, -30.0f};
    // Steps of 4.2 lead from 30 down to 4.8 at card 7, and the last step to the upright card 8 is
    // 4.8. Six steps of 4.2 and one of 4.8 make up the 30, so a single step for the row would miss
    // the inner cards.
    static constexpr engine::Vector3 Rotate15_1{0.0f, 0.0f, 30.0f};
    static constexpr engine::Vector3 Rotate15_2{0.0f, 0.0f, 25.8f};
    static constexpr engine::Vector3 Rotate15_3{0.0f, 0.0f, 21.6f};
    static constexpr engine::Vector3 Rotate15_4{0.0f, 0.0f, 17.4f};
    static constexpr engine::Vector3 Rotate15_5{0.0f, 0.0f, 13.2f};
    static constexpr engine::Vector3 Rotate15_6{0.0f, 0.0f, 9.0f};
    static constexpr engine::Vector3 Rotate15_7{0.0f, 0.0f, 4.8f};
    static constexpr engine::Vector3 Rotate15_8{0.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 Rotate15_9{0.0f, 0.0f, -4.8f};
    static constexpr engine::Vector3 Rotate15_10{0.0f, 0.0f, -9.0f};
    static constexpr engine::Vector3 Rotate15_11{0.0f, 0.0f, -13.2f};
    static constexpr engine::Vector3 Rotate15_12{0.0f, 0.0f, -17.4f};
    static constexpr engine::Vector3 Rotate15_13{0.0f, 0.0f, -21.6f};
    static constexpr engine::Vector3 Rotate15_14{0.0f, 0.0f, -25.8f};
    static constexpr engine::Vector3 Rotate15_15{0.0f, 0.0f, -30.0f};
    // An even row with even steps: fifteen of 4 cover the 60 from 30 to -30. The middle pair falls
    // on 2 and -2 by itself, with no special step at the centre.
    static constexpr engine::Vector3 Rotate16_1{0.0f, 0.0f, 30.0f};
    static constexpr engine::Vector3 Rotate16_2{0.0f, 0.0f, 26.0f};
    static constexpr engine::Vector3 Rotate16_3{0.0f, 0.0f, 22.0f};
    static constexpr engine::Vector3 Rotate16_4{0.0f, 0.0f, 18.0f};
    static constexpr engine::Vector3 Rotate16_5{0.0f, 0.0f, 14.0f};
    static constexpr engine::Vector3 Rotate16_6{0.0f, 0.0f, 10.0f};
    static constexpr engine::Vector3 Rotate16_7{0.0f, 0.0f, 6.0f};
    static constexpr engine::Vector3 Rotate16_8{0.0f, 0.0f, 2.0f};
    static constexpr engine::Vector3 Rotate16_9{0.0f, 0.0f, -2.0f};
    static constexpr engine::Vector3 Rotate16_10{0.0f, 0.0f, -6.0f};
    static constexpr engine::Vector3 Rotate16_11{0.0f, 0.0f, -10.0f};
    static constexpr engine::Vector3 Rotate16_12{0.0f, 0.0f, -14.0f};
    static constexpr engine::Vector3 Rotate16_13{0.0f, 0.0f, -18.0f};
    static constexpr engine::Vector3 Rotate16_14{0.0f, 0.0f, -22.0f};
    static constexpr engine::Vector3 Rotate16_15{0.0f, 0.0f, -26.0f};
    static constexpr engine::Vector3 Rotate16_16{0.0f, 0.0f, -30.0f};
    // Sixteen steps of 3.75 cover the 60 exactly, with card 9 upright. These values are exact in
    // binary floating point, since they are all multiples of a quarter.
    static constexpr engine::Vector3 Rotate17_1{0.0f, 0.0f, 30.0f};
    static constexpr engine::Vector3 Rotate17_2{0.0f, 0.0f, 26.25f};
    static constexpr engine::Vector3 Rotate17_3{0.0f, 0.0f, 22.5f};
    static constexpr engine::Vector3 Rotate17_4{0.0f, 0.0f, 18.75f};
    static constexpr engine::Vector3 Rotate17_5{0.0f, 0.0f, 15.0f};
    static constexpr engine::Vector3 Rotate17_6{0.0f, 0.0f, 11.25f};
    static constexpr engine::Vector3 Rotate17_7{0.0f, 0.0f, 7.5f};
    static constexpr engine::Vector3 Rotate17_8{0.0f, 0.0f, 3.75f};
    static constexpr engine::Vector3 Rotate17_9{0.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 Rotate17_10{0.0f, 0.0f, -3.75f};
    static constexpr engine::Vector3 Rotate17_11{0.0f, 0.0f, -7.5f};
    static constexpr engine::Vector3 Rotate17_12{0.0f, 0.0f, -11.25f};
    static constexpr engine::Vector3 Rotate17_13{0.0f, 0.0f, -15.0f};
    static constexpr engine::Vector3 Rotate17_14{0.0f, 0.0f, -18.75f};
    static constexpr engine::Vector3 Rotate17_15{0.0f, 0.0f, -22.5f};
    static constexpr engine::Vector3 Rotate17_16{0.0f, 0.0f, -26.25f};
    static constexpr engine::Vector3 Rotate17_17{0.0f, 0.0f, -30.0f};
    // The outer eight cards on each side repeat the seventeen-card turns. Only the centre differs:
    // two cards share the place of the upright one.
    static constexpr engine::Vector3 Rotate18_1{0.0f, 0.0f, 30.0f};
    static constexpr engine::Vector3 Rotate18_2{0.0f, 0.0f, 26.25f};
    static constexpr engine::Vector3 Rotate18_3{0.0f, 0.0f, 22.5f};
    static constexpr engine::Vector3 Rotate18_4{0.0f, 0.0f, 18.75f};
    static constexpr engine::Vector3 Rotate18_5{0.0f, 0.0f, 15.0f};
    static constexpr engine::Vector3 Rotate18_6{0.0f, 0.0f, 11.25f};
    static constexpr engine::Vector3 Rotate18_7{0.0f, 0.0f, 7.5f};
    static constexpr engine::Vector3 Rotate18_8{0.0f, 0.0f, 3.75f};
    // At 0.1 and -0.1 the middle pair looks almost upright, yet the signs stay opposite as in
    // every other even row. The step from card 8 is 3.65 and the one across the middle only 0.2.
    static constexpr engine::Vector3 Rotate18_9{0.0f, 0.0f, 0.1f};
    static constexpr engine::Vector3 Rotate18_10{0.0f, 0.0f, -0.1f};
    static constexpr engine::Vector3 Rotate18_11{0.0f, 0.0f, -3.75f};
    static constexpr engine::Vector3 Rotate18_12{0.0f, 0.0f, -7.5f};
    static constexpr engine::Vector3 Rotate18_13{0.0f, 0.0f, -11.25f};
    static constexpr engine::Vector3 Rotate18_14{0.0f, 0.0f, -15.0f};
    static constexpr engine::Vector3 Rotate18_15{0.0f, 0.0f, -18.75f};
    static constexpr engine::Vector3 Rotate18_16{0.0f, 0.0f, -22.5f};
    static constexpr engine::Vector3 Rotate18_17{0.0f, 0.0f, -26.25f};
    static constexpr engine::Vector3 Rotate18_18{0.0f, 0.0f, -30.0f};
    // The steps alternate irregularly between 3.38 and 3.37, as in 30, 26.62, 23.25, because the
    // values are kept to two decimals. Adding up one rounded step would drift away from these
    // literals.
    static constexpr engine::Vector3 Rotate19_1{0.0f, 0.0f, 30.0f};
    static constexpr engine::Vector3 Rotate19_2{0.0f, 0.0f, 26.62f};
    static constexpr engine::Vector3 Rotate19_3{0.0f, 0.0f, 23.25f};
    static constexpr engine::Vector3 Rotate19_4{0.0f, 0.0f, 19.87f};
    static constexpr engine::Vector3 Rotate19_5{0.0f, 0.0f, 16.5f};
    static constexpr engine::Vector3 Rotate19_6{0.0f, 0.0f, 13.13f};
    static constexpr engine::Vector3 Rotate19_7{0.0f, 0.0f, 9.75f};
    static constexpr engine::Vector3 Rotate19_8{0.0f, 0.0f, 6.37f};
    static constexpr engine::Vector3 Rotate19_9{0.0f, 0.0f, 3.0f};
    // The last step to the upright card is 3, smaller than the ones before it, so the middle three
    // cards at 3, 0 and -3 stand slightly closer in angle than the rest.
    static constexpr engine::Vector3 Rotate19_10{0.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 Rotate19_11{0.0f, 0.0f, -3.0f};
    static constexpr engine::Vector3 Rotate19_12{0.0f, 0.0f, -6.37f};
    static constexpr engine::Vector3 Rotate19_13{0.0f, 0.0f, -9.75f};
    static constexpr engine::Vector3 Rotate19_14{0.0f, 0.0f, -13.13f};
    static constexpr engine::Vector3 Rotate19_15{0.0f, 0.0f, -16.5f};
    static constexpr engine::Vector3 Rotate19_16{0.0f, 0.0f, -19.87f};
    static constexpr engine::Vector3 Rotate19_17{0.0f, 0.0f, -23.25f};
    static constexpr engine::Vector3 Rotate19_18{0.0f, 0.0f, -26.62f};
    static constexpr engine::Vector3 Rotate19_19{0.0f, 0.0f, -30.0f};
    // The first nine cards turn exactly as in the nineteen-card row, and the last nine mirror
    // them. The outer turn does not grow with the twentieth card; it is absorbed in the centre.
    static constexpr engine::Vector3 Rotate20_1{0.0f, 0.0f, 30.0f};
    static constexpr engine::Vector3 Rotate20_2{0.0f, 0.0f, 26.62f};
    static constexpr engine::Vector3 Rotate20_3{0.0f, 0.0f, 23.25f};
    static constexpr engine::Vector3 Rotate20_4{0.0f, 0.0f, 19.87f};
    static constexpr engine::Vector3 Rotate20_5{0.0f, 0.0f, 16.5f};
    static constexpr engine::Vector3 Rotate20_6{0.0f, 0.0f, 13.13f};
    static constexpr engine::Vector3 Rotate20_7{0.0f, 0.0f, 9.75f};
    static constexpr engine::Vector3 Rotate20_8{0.0f, 0.0f, 6.37f};
    static constexpr engine::Vector3 Rotate20_9{0.0f, 0.0f, 3.0f};
    // The middle pair takes 0.5 and -0.5. The steps around the centre are 2.5, 1 and 2.5, where
    // the neighbouring ones are 3.37.
    static constexpr engine::Vector3 Rotate20_10{0.0f, 0.0f, 0.5f};
    static constexpr engine::Vector3 Rotate20_11{0.0f, 0.0f, -0.5f};
    static constexpr engine::Vector3 Rotate20_12{0.0f, 0.0f, -3.0f};
    static constexpr engine::Vector3 Rotate20_13{0.0f, 0.0f, -6.37f};
    static constexpr engine::Vector3 Rotate20_14{0.0f, 0.0f, -9.75f};
    static constexpr engine::Vector3 Rotate20_15{0.0f, 0.0f, -13.13f};
    static constexpr engine::Vector3 Rotate20_16{0.0f, 0.0f, -16.5f};
    static constexpr engine::Vector3 Rotate20_17{0.0f, 0.0f, -19.87f};
    static constexpr engine::Vector3 Rotate20_18{0.0f, 0.0f, -23.25f};
    static constexpr engine::Vector3 Rotate20_19{0.0f, 0.0f, -26.62f};
    static constexpr engine::Vector3 Rotate20_20{0.0f, 0.0f, -30.0f};

    // Every entry in declaration order: (N, K) is at N * (N - 1) / 2 + K - 1.
    static constexpr std::array<engine::Vector3, 210> entries{
        Rotate1_1,   Rotate2_1,   Rotate2_2,   Rotate3_1,   Rotate3_2,   Rotate3_3,   Rotate4_1,
        Rotate4_2,   Rotate4_3,   Rotate4_4,   Rotate5_1,   Rotate5_2,   Rotate5_3,   Rotate5_4,
        Rotate5_5,   Rotate6_1,   Rotate6_2,   Rotate6_3,   Rotate6_4,   Rotate6_5,   Rotate6_6,
        Rotate7_1,   Rotate7_2,   Rotate7_3,   Rotate7_4,   Rotate7_5,   Rotate7_6,   Rotate7_7,
        Rotate8_1,   Rotate8_2,   Rotate8_3,   Rotate8_4,   Rotate8_5,   Rotate8_6,   Rotate8_7,
        Rotate8_8,   Rotate9_1,   Rotate9_2,   Rotate9_3,   Rotate9_4,   Rotate9_5,   Rotate9_6,
        Rotate9_7,   Rotate9_8,   Rotate9_9,   Rotate10_1,  Rotate10_2,  Rotate10_3,  Rotate10_4,
        Rotate10_5,  Rotate10_6,  Rotate10_7,  Rotate10_8,  Rotate10_9,  Rotate10_10, Rotate11_1,
        Rotate11_2,  Rotate11_3,  Rotate11_4,  Rotate11_5,  Rotate11_6,  Rotate11_7,  Rotate11_8,
        Rotate11_9,  Rotate11_10, Rotate11_11, Rotate12_1,  Rotate12_2,  Rotate12_3,  Rotate12_4,
        Rotate12_5,  Rotate12_6,  Rotate12_7,  Rotate12_8,  Rotate12_9,  Rotate12_10, Rotate12_11,
        Rotate12_12, Rotate13_1,  Rotate13_2,  Rotate13_3,  Rotate13_4,  Rotate13_5,  Rotate13_6,
        Rotate13_7,  Rotate13_8,  Rotate13_9,  Rotate13_10, Rotate13_11, Rotate13_12, Rotate13_13,
        Rotate14_1,  Rotate14_2,  Rotate14_3,  Rotate14_4,  Rotate14_5,  Rotate14_6,  Rotate14_7,
        Rotate14_8,  Rotate14_9,  Rotate14_10, Rotate14_11, Rotate14_12, Rotate14_13, Rotate14_14,
        Rotate15_1,  Rotate15_2,  Rotate15_3,  Rotate15_4,  Rotate15_5,  Rotate15_6,  Rotate15_7,
        Rotate15_8,  Rotate15_9,  Rotate15_10, Rotate15_11, Rotate15_12, Rotate15_13, Rotate15_14,
        Rotate15_15, Rotate16_1,  Rotate16_2,  Rotate16_3,  Rotate16_4,  Rotate16_5,  Rotate16_6,
        Rotate16_7,  Rotate16_8,  Rotate16_9,  Rotate16_10, Rotate16_11, Rotate16_12, Rotate16_13,
        Rotate16_14, Rotate16_15, Rotate16_16, Rotate17_1,  Rotate17_2,  Rotate17_3,  Rotate17_4,
        Rotate17_5,  Rotate17_6,  Rotate17_7,  Rotate17_8,  Rotate17_9,  Rotate17_10, Rotate17_11,
        Rotate17_12, Rotate17_13, Rotate17_14, Rotate17_15, Rotate17_16, Rotate17_17, Rotate18_1,
        Rotate18_2,  Rotate18_3,  Rotate18_4,  Rotate18_5,  Rotate18_6,  Rotate18_7,  Rotate18_8,
        Rotate18_9,  Rotate18_10, Rotate18_11, Rotate18_12, Rotate18_13, Rotate18_14, Rotate18_15,
        Rotate18_16, Rotate18_17, Rotate18_18, Rotate19_1,  Rotate19_2,  Rotate19_3,  Rotate19_4,
        Rotate19_5,  Rotate19_6,  Rotate19_7,  Rotate19_8,  Rotate19_9,  Rotate19_10, Rotate19_11,
        Rotate19_12, Rotate19_13, Rotate19_14, Rotate19_15, Rotate19_16, Rotate19_17, Rotate19_18,
        Rotate19_19, Rotate20_1,  Rotate20_2,  Rotate20_3,  Rotate20_4,  Rotate20_5,  Rotate20_6,
        Rotate20_7,  Rotate20_8,  Rotate20_9,  Rotate20_10, Rotate20_11, Rotate20_12, Rotate20_13,
        Rotate20_14, Rotate20_15, Rotate20_16, Rotate20_17, Rotate20_18, Rotate20_19, Rotate20_20,
    };

    // Entry of card `index` (1..handSize) in a hand of `handSize` cards (1..20); none outside.
    static constexpr std::optional<engine::Vector3> Find(int handSize, int index) {
        // Same limits as in HandPosition::Find, so for any pair either both lookups give a value
        // or both are empty. Keep them equal: a count allowed in only one of them would leave a
        // card with a place but no turn, or the reverse.
        if (handSize < 1 || handSize > 20 || index < 1 || index > handSize) return std::nullopt;
        // Card 4 of 7 is at 7 * 6 / 2 + 4 - 1 = 24, which is Rotate7_4, the upright middle card.
        // The index depends on the array order alone and not on the names, so an entry put in the
        // wrong slot would compile and turn the wrong card.
        return entries[handSize * (handSize - 1) / 2 + index - 1];
    }
};
