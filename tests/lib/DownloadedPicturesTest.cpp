// The store of downloaded pictures: what decodes is kept under its widget name, what does not
// is not (its name keeps the badge), a size limit per picture, a bounded number of pictures
// that drops the one used least recently, and a new run that starts empty.
#include "LibTestSupport.h"
#include "lib/Vell/DownloadedPictures.h"

namespace {

using Vell::DownloadedPictures;

std::string Png(int w, int h) {
    Vell::Texture2D t(w, h);
    for (size_t i = 0; i < t.pixels().size(); i += 4) t.pixels()[i] = 200, t.pixels()[i + 3] = 255;
    Vell::Bytes b = t.EncodeToPNG();
    return std::string(b.begin(), b.end());
}

class DownloadedPicturesTest : public libtest::LibTest {};

TEST_F(DownloadedPicturesTest, KeepsWhatDecodesUnderItsName) {
    const std::string name = DownloadedPictures::Put("http://h/a.png", Png(4, 3));
    EXPECT_EQ(name, "download:http://h/a.png");
    EXPECT_TRUE(DownloadedPictures::IsDownloadName(name));
    auto pic = DownloadedPictures::Find(name);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width(), 4);
    EXPECT_EQ(pic->height(), 3);
    const uint64_t generation = DownloadedPictures::Generation(name);
    // A download that is no picture (or too large) drops the older picture of that address.
    struct Case {
        std::string bytes;
    } refused[] = {{"<html>not found</html>"},
                   {""},
                   {Png(4, 3).substr(0, 40)},
                   {Png(DownloadedPictures::kMaxSide + 1, 1)}};
    for (const Case& c : refused) {
        DownloadedPictures::Put("http://h/a.png", Png(4, 3));
        EXPECT_EQ(DownloadedPictures::Put("http://h/a.png", c.bytes), "");
        EXPECT_EQ(DownloadedPictures::Find(name), nullptr);
    }
    DownloadedPictures::Put("http://h/a.png", Png(2, 2));
    EXPECT_GT(DownloadedPictures::Generation(name), generation);
}

// The decoding of a download runs on a worker, polled by the frame: the same picture (or none)
// as a decoding in place.
TEST_F(DownloadedPicturesTest, DecodesAwayFromTheFrame) {
    auto good = DownloadedPictures::DecodeInBackground(Png(4, 3));
    auto bad = DownloadedPictures::DecodeInBackground("<html>not found</html>");
    auto large = DownloadedPictures::DecodeInBackground(Png(DownloadedPictures::kMaxSide + 1, 1));
    ASSERT_TRUE(
        WaitFor("the decodings", [&] { return good->done() && bad->done() && large->done(); }));
    ASSERT_TRUE(good->picture());
    EXPECT_EQ(good->picture()->width(), 4);
    EXPECT_EQ(good->picture()->height(), 3);
    EXPECT_FALSE(bad->picture());
    EXPECT_FALSE(large->picture());
    // A handle dropped before its worker ends leaves it to finish alone.
    DownloadedPictures::DecodeInBackground(Png(64, 64)).reset();
}

TEST_F(DownloadedPicturesTest, KeepsABoundedNumberDroppingTheLeastRecentlyUsed) {
    const size_t n = DownloadedPictures::kMaxPictures;
    for (size_t i = 0; i < n; ++i)
        DownloadedPictures::Put("http://h/" + std::to_string(i), Png(1, 1));
    EXPECT_TRUE(DownloadedPictures::Find("download:http://h/0"));  // used now
    DownloadedPictures::Put("http://h/new", Png(1, 1));
    EXPECT_EQ(DownloadedPictures::Count(), n);
    EXPECT_TRUE(DownloadedPictures::Find("download:http://h/0"));
    EXPECT_FALSE(DownloadedPictures::Find("download:http://h/1"));  // the oldest use
    EXPECT_TRUE(DownloadedPictures::Find("download:http://h/new"));
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    EXPECT_EQ(DownloadedPictures::Count(), 0u);
}

}  // namespace
