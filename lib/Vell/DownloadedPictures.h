#pragma once
// Pictures downloaded from a server (the more-apps icon, the install rewards' app icons),
// decoded once and kept for the run under the name a sprite or texture widget shows them by:
// "download:" followed by the address. A picture that does not decode is not kept, so its
// name keeps the generic badge. The store is bounded: past kMaxPictures the picture used
// least recently goes; pictures larger than kMaxSide on a side are refused.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "lib/Vell/Texture2D.h"

namespace Vell {

class DownloadedPictures {
public:
    static constexpr const char* kPrefix = "download:";
    static constexpr size_t kMaxPictures = 16;
    static constexpr int kMaxSide = 1024;

    // The widget name of a download from `address`.
    static std::string NameOf(const std::string& address) { return kPrefix + address; }
    static bool IsDownloadName(std::string_view name) {
        return name.substr(0, std::char_traits<char>::length(kPrefix)) == kPrefix;
    }
    // Decodes downloaded PNG bytes; null when they are no picture this loader takes (a picture
    // too large is refused from its header, before any decoding).
    static std::shared_ptr<Texture2D> Decode(std::string_view bytes);
    // Decode away from the frame loop, so that it never waits for it: poll done() each frame,
    // then take picture(). A small fixed set of workers (kDecodeWorkers threads, made on first
    // use and kept for the process) decodes the downloads in the order they came, however many
    // come; a decoding whose handle is dropped before its turn is skipped, its bytes freed.
    static constexpr int kDecodeWorkers = 2;
    class Decoding {
    public:
        bool done() const { return done_.load(std::memory_order_acquire); }
        std::shared_ptr<Texture2D> picture() const { return done() ? picture_ : nullptr; }

    private:
        friend class DownloadedPictures;
        std::atomic<bool> done_{false};
        std::string bytes_;  // until a worker takes them
        std::shared_ptr<Texture2D> picture_;
    };
    static std::shared_ptr<const Decoding> DecodeInBackground(std::string bytes);
    // Keeps the decoded picture of `address` and answers its name; an empty text (and nothing
    // kept, an older picture of that address dropped) when the bytes do not decode.
    static std::string Put(const std::string& address, std::string_view bytes);
    static void Put(const std::string& address, std::shared_ptr<const Texture2D> picture);
    // The picture shown by `name`; null when none is kept.
    static std::shared_ptr<const Texture2D> Find(const std::string& name);
    // Changes with every picture kept or dropped (a drawing cache keys on it).
    static uint64_t Generation(const std::string& name);
    static size_t Count();

private:
    class Workers;
    static void Finish(Decoding& job);
};

}  // namespace Vell
