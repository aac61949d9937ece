// The bounds of the renderer's pictures: past the byte limit the least recently used go, a
// picture unused for the idle time goes, and the pictures of the frame on screen stay.
#include <gtest/gtest.h>

#include <string>

#include "app/render/Canvas.h"
#include "app/render/PictureCache.h"

namespace {

class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        target = render::NewSurface(4, 4);
        renderer = SDL_CreateSoftwareRenderer(target.get());
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        cache.Clear();
        SDL_DestroyRenderer(renderer);
    }
    // A picture of 512 x 512 pixels (1 MB) under `key`, used now.
    void Put(const std::string& key) {
        render::Picture p;
        p.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                      512, 512);
        ASSERT_NE(p.texture, nullptr);
        p.w = p.h = 512;
        p.bytes = 512u * 512u * 4u;
        cache.Put(key, p);
    }
    render::SurfacePtr target;
    SDL_Renderer* renderer = nullptr;
    render::PictureCache cache;
};

TEST_F(PictureCacheTest, PastTheLimitTheLeastRecentlyUsedGoButNotThoseOnScreen) {
    cache.limitBytes = 3u << 20;
    cache.idleTicks = 1000;
    for (int i = 0; i < 5; ++i) {
        cache.SetNow(static_cast<uint64_t>(i + 1), static_cast<uint64_t>(i + 1));
        Put("p" + std::to_string(i));
    }
    // "p0" is used again in the frame on screen, with "p4".
    ASSERT_NE(cache.Find("p0"), nullptr);
    EXPECT_EQ(cache.Sweep(), 3u << 20);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_NE(cache.Find("p0"), nullptr);
    EXPECT_NE(cache.Find("p4"), nullptr);
    EXPECT_EQ(cache.Find("p1"), nullptr);
    EXPECT_EQ(cache.bytes(), 2u << 20);
}

TEST_F(PictureCacheTest, APictureUnusedForTheIdleTimeGoes) {
    cache.idleTicks = 100;
    cache.SetNow(1, 10);
    Put("kept");
    Put("left");
    cache.SetNow(2, 60);
    ASSERT_NE(cache.Find("kept"), nullptr);
    // Frames of the game pass without drawing: the idle time counts them too.
    cache.SetNow(2, 110);
    EXPECT_EQ(cache.Sweep(), 0u);
    cache.SetNow(2, 111);
    EXPECT_EQ(cache.Sweep(), 1u << 20);
    EXPECT_EQ(cache.Find("left"), nullptr);
    // The frame on screen still shows "kept", however long ago it was drawn.
    cache.SetNow(2, 5000);
    EXPECT_EQ(cache.Sweep(), 0u);
    cache.SetNow(3, 5000);
    EXPECT_EQ(cache.Sweep(), 1u << 20);
    EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
