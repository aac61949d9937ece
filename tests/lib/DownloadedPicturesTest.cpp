// The store of downloaded pictures: what decodes is kept under its widget name, what does not
// is not (its name keeps the badge), a size limit per picture, a bounded number of pictures
// that drops the one used least recently, and a new run that starts empty.
#include <algorithm>
#include <filesystem>
#include <vector>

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

// The threads of this process now.
size_t Threads() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& t : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

// However many downloads come at once (a list of 300 apps whose icons are each as large as
// the loader takes), the same few workers decode them all, in turn; none is lost.
TEST_F(DownloadedPicturesTest, ManyDownloadsShareAFewWorkers) {
    // The workers are made on first use and kept.
    auto first = DownloadedPictures::DecodeInBackground(Png(1, 1));
    ASSERT_TRUE(WaitFor("the first decoding", [&] { return first->done(); }));
    const size_t threads = Threads();
    const std::string hostile = Png(DownloadedPictures::kMaxSide, 128);
    std::vector<std::shared_ptr<const DownloadedPictures::Decoding>> icons;
    size_t most = 0;
    for (int i = 0; i < 300; ++i) {
        icons.push_back(DownloadedPictures::DecodeInBackground(hostile));
        most = std::max(most, Threads());
    }
    ASSERT_TRUE(WaitFor("the 300 decodings", [&] {
        most = std::max(most, Threads());
        return std::all_of(icons.begin(), icons.end(), [](const auto& d) { return d->done(); });
    }));
    EXPECT_LE(most, threads) << "no thread more than the workers";
    for (const auto& d : icons) {
        ASSERT_TRUE(d->picture());
        EXPECT_EQ(d->picture()->width(), DownloadedPictures::kMaxSide);
    }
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
