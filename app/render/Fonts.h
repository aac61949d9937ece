#pragma once
// The font of every text on screen: one TrueType font that has Japanese as well as Latin
// letters, opened at the pixel sizes asked for. Where it comes from, in this order: the path
// given by the program (--font), $DAIFUGO_FONT, then the usual places of Debian's Japanese
// fonts (IPA Gothic from fonts-ipafont-gothic first).
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace render {

// Keeps SDL_ttf initialised while any instance lives.
class TtfLibrary {
public:
    TtfLibrary();
    ~TtfLibrary();
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

// Where a font was found, or why none was.
struct FontChoice {
    std::string path;
    std::string source;  // "--font", "DAIFUGO_FONT" or "system"
    std::string error;   // set when no usable font exists
    bool ok() const { return error.empty(); }
};

// The places searched for a Japanese font, best first.
const std::vector<std::string>& SystemFontCandidates();

// Picks the font: `explicitPath` when not empty, else $DAIFUGO_FONT when set, else the first
// system candidate that exists. A font named explicitly that cannot be used is an error (no
// quiet fall-back to another one); the error text says what to install or set.
FontChoice LocateFont(const std::string& explicitPath);

class FontSet {
public:
    FontSet() = default;
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Loads the font file; false with `error` set when it is not a font or lacks Japanese.
    bool Open(const std::string& path, std::string* error);
    bool isOpen() const { return data_ != nullptr; }
    const std::string& path() const { return path_; }

    // The font at `px` pixels with an outline of `outline` pixels (0: none) and a style
    // (TTF_STYLE_BOLD and so on); null when the size cannot be opened.
    TTF_Font* Get(int px, int outline = 0, int style = TTF_STYLE_NORMAL);

private:
    struct Key {
        int px, outline, style;
        bool operator<(const Key& o) const {
            return std::tie(px, outline, style) < std::tie(o.px, o.outline, o.style);
        }
    };
    void Release();
    std::string path_;
    // The font file, shared by every size: mapped from the file (pages the system can drop
    // and read again), or read into memory where it cannot be mapped.
    const unsigned char* data_ = nullptr;
    size_t size_ = 0;
    bool mapped_ = false;
    std::vector<unsigned char> read_;
    std::map<Key, std::pair<TTF_Font*, uint64_t>> fonts_;  // font and last use
    uint64_t uses_ = 0;
    std::unique_ptr<TtfLibrary> ttf_;
};

}  // namespace render
