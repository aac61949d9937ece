/*
 * Checks the tables that say where each card of a hand stands and how far it is turned, by hand
 * size n and card number k, both counted from 1. The tests compare sampled spots with literal
 * values, then the rounding of stored floats, the shape the rows share, and the flat order of the
 * entries. Find gives an empty result for a pair without an entry, so a result has to be tested
 * before it is read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "match/HandLayout.h"

namespace {

TEST(HandLayoutTest, SpotValues) {
    struct Case {
        int n, k;
        engine::Vector3 pos;
        float rotZ;
    };
    const Case cases[] = {
        {1, 1, {30, 12, 0}, 0},          {2, 1, {10, 14, 0}, 10},
        {2, 2, {50, 14, -10}, -10},      {10, 1, {-150, 0, 0}, 20},
        {10, 10, {210, 0, -90}, -20},    {13, 5, {-34, 21, -40}, 10},
        {13, 6, {4, 23, -50}, 5},        {16, 12, {119.5f, 13.6f, -110}, -14},
        {18, 9, {26, 24.8f, -80}, 0.1f}, {18, 10, {48, 24.8f, -90}, -0.1f},
        {20, 10, {30, 25, -90}, 0.5f},   {20, 11, {50, 25, -100}, -0.5f},
        {20, 20, {230, 0, -190}, -30},   {19, 2, {-129.07f, 2.8f, -10}, 26.62f},
        {15, 2, {-124, 3, -10}, 25.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << "_" << c.k);
        auto p = HandPosition::Find(c.n, c.k);
        auto r = HandRotation::Find(c.n, c.k);
        ASSERT_TRUE(p && r);
        EXPECT_EQ(*p, c.pos);
        EXPECT_EQ(*r, engine::Vector3(0, 0, c.rotZ));
    }
}

TEST(HandLayoutTest, ValuesAreTheNearestFloatsOfTheirDecimals) {
    // Stepping 20.93 or 23.1 in floats lands on other values.
    EXPECT_EQ(HandPosition::Position19_8.x, -3.49f);
    EXPECT_EQ(HandPosition::Position17_9.x, 35.72f);
    // Seven steps lead from card 1 to card 8: -150 + 7 * 20.93 is -3.49 in decimals, but the float
    // additions round, so the sum ends beside the stored value.
    float stepped = -150.0f;
    for (int k = 2; k <= 8; ++k) stepped += 20.93f;
    EXPECT_NE(stepped, -3.49f);
    EXPECT_EQ(HandRotation::Rotate19_4.z, 19.87f);
    EXPECT_EQ(HandRotation::Rotate20_8.z, 6.37f);
}

TEST(HandLayoutTest, RowShapes) {
    // The last card's x for hands of 15 to 20 cards, read at n - 15.
    const float lastX[] = {214.2f, 217.36f, 220.52f, 223.68f, 226.84f, 230.0f};
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        for (int k = 1; k <= n; ++k) {
            auto p = *HandPosition::Find(n, k);
            auto r = *HandRotation::Find(n, k);
            EXPECT_EQ(p.z, -10.0f * static_cast<float>(k - 1));
            EXPECT_EQ(r.x, 0.0f);
            EXPECT_EQ(r.y, 0.0f);
            // Antisymmetric turn: card K mirrors card N + 1 - K.
            EXPECT_EQ(r.z, -HandRotation::Find(n, n + 1 - k)->z);
            if (k > 1) {
                EXPECT_GT(p.x, HandPosition::Find(n, k - 1)->x);
            }
        }
        if (n % 2 == 1) {
            EXPECT_EQ(HandRotation::Find(n, (n + 1) / 2)->z, 0.0f);
            // Minus zero equals zero in the check above, so the sign bit is tested apart.
            EXPECT_FALSE(std::signbit(HandRotation::Find(n, (n + 1) / 2)->z));
        }
        if (n >= 11) {
            EXPECT_EQ(HandPosition::Find(n, 1)->x, -150.0f);
        }
        if (n >= 15) {
            EXPECT_EQ(HandPosition::Find(n, n)->x, lastX[n - 15]);
        }
    }
    const float outer[] = {0,  10, 10, 20, 20, 20, 20, 20, 20, 20,
                           25, 25, 30, 30, 30, 30, 30, 30, 30, 30};
    for (int n = 1; n <= 20; ++n) EXPECT_EQ(HandRotation::Find(n, 1)->z, outer[n - 1]) << n;
}

TEST(HandLayoutTest, FlatIndexAndMissingEntries) {
    EXPECT_EQ(HandPosition::entries.size(), 210u);
    // Rows lie one after another, so card k of n is at n * (n - 1) / 2 + k - 1: card 12 of 16 is
    // at 120 + 11 = 131, and twenty rows make 210 entries.
    EXPECT_EQ(HandPosition::entries[16 * 15 / 2 + 12 - 1], HandPosition::Position16_12);
    EXPECT_EQ(HandRotation::entries[209], HandRotation::Rotate20_20);
    const int missing[][2] = {{0, 0}, {0, 1}, {21, 1}, {5, 0}, {5, 6}, {-1, 1}, {20, 21}};
    for (auto& m : missing) {
        EXPECT_FALSE(HandPosition::Find(m[0], m[1])) << m[0] << "," << m[1];
        EXPECT_FALSE(HandRotation::Find(m[0], m[1])) << m[0] << "," << m[1];
    }
}

}  // namespace
