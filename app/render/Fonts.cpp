/*
 * Picks a font file, holds its bytes once in memory and opens SDL_ttf handles over them at the
 * sizes asked for. LocateFont decides on the path, FontSet::Open maps or reads that file and tests
 * it, and Get then serves handles from a small cache, so Open must succeed before Get gives
 * anything. The handles read from the shared bytes for as long as they are open, which is why they
 * are closed before the bytes go. SDL_ttf itself runs while a TtfLibrary lives, counted in plain
 * globals without a lock.
 */
#include "app/render/Fonts.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

namespace render {

namespace {

int g_ttfUsers = 0;
bool g_ttfOk = false;

// Opened sizes kept at most (each holds its own tables and glyphs, a few hundred kilobytes
// for a Japanese font); the least recently used goes first.
constexpr size_t kMaxOpenFonts = 12;

// The error_code overload gives false on a failed lookup instead of throwing. Permission to open
// the file is not tested here; that shows in FontSet::Open.
bool IsReadableFile(const std::string& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

std::string MissingFontHelp() {
    return "install a Japanese font (Debian: apt-get install fonts-ipafont-gothic, which "
           "scripts/setup.sh does) or name one with --font PATH or DAIFUGO_FONT=PATH";
}

}  // namespace

TtfLibrary::TtfLibrary() {
    // The first user starts SDL_ttf and later ones take over its result, so a failed start stays
    // failed until the count is back at 0 and a new first user tries again.
    if (g_ttfUsers++ == 0) g_ttfOk = TTF_Init() == 0;
    ok_ = g_ttfOk;
}

TtfLibrary::~TtfLibrary() {
    if (--g_ttfUsers == 0 && g_ttfOk) {
        TTF_Quit();
        g_ttfOk = false;
    }
}

const std::vector<std::string>& SystemFontCandidates() {
    static const std::vector<std::string> c = {
        "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
        "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
        "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
        "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf",
        "/usr/share/fonts/truetype/takao-gothic/TakaoPGothic.ttf",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    };
    return c;
}

FontChoice LocateFont(const std::string& explicitPath) {
    FontChoice f;
    // Keeps the path and source even on failure, and its callers return the result at once, so a
    // bad named font ends the search.
    auto named = [&](const std::string& p, const char* source) {
        f.path = p;
        f.source = source;
        if (!IsReadableFile(p))
            f.error = std::string("the font named by ") + source + " (" + p +
                      ") does not exist or is not a file";
        return f;
    };
    if (!explicitPath.empty()) return named(explicitPath, "--font");
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("DAIFUGO_FONT"); env && *env)
        return named(env, "DAIFUGO_FONT");
    for (const std::string& p : SystemFontCandidates()) {
        if (IsReadableFile(p)) {
            f.path = p;
            f.source = "system";
            return f;
        }
    }
    f.error = "no Japanese font found; " + MissingFontHelp();
    return f;
}

FontSet::~FontSet() {
    // This body runs before the members are destroyed, so the fonts are closed while ttf_ still
    // keeps SDL_ttf running.
    Release();
}

void FontSet::Release() {
    // Fonts go first: SDL_ttf loads glyphs from data_ on demand, so an open handle must not
    // outlive the bytes.
    for (auto& [key, entry] : fonts_) TTF_CloseFont(entry.first);
    fonts_.clear();
    // Unmapped data_ points into read_, which frees its own memory.
    if (mapped_) munmap(const_cast<unsigned char*>(data_), size_);
    mapped_ = false;
    data_ = nullptr;
    size_ = 0;
    read_.clear();
    read_.shrink_to_fit();
}

bool FontSet::Open(const std::string& path, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        Release();
        return false;
    };
    Release();
    // Release leaves ttf_ alone, so opening another font does not restart SDL_ttf.
    if (!ttf_) ttf_ = std::make_unique<TtfLibrary>();
    if (!ttf_->ok()) return fail(std::string("SDL_ttf does not start: ") + TTF_GetError());
    if (const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        struct stat st {};
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            void* m = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (m != MAP_FAILED) {
                data_ = static_cast<const unsigned char*>(m);
                size_ = static_cast<size_t>(st.st_size);
                mapped_ = true;
            }
        }
        // The mapping stays valid after its descriptor is closed.
        close(fd);
    }
    if (!data_) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return fail("cannot read the font " + path);
        read_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (read_.empty()) return fail(path + " is empty");
        data_ = read_.data();
        size_ = read_.size();
    }
    path_ = path;
    // Get needs just data_ and size_, both set by now. The probe stays in the cache as an ordinary
    // 16 pixel entry.
    TTF_Font* probe = Get(16);
    if (!probe) return fail(path + " is not a font SDL_ttf can read: " + TTF_GetError());
    // A font for this game must write Japanese: hiragana, katakana and a common kanji.
    for (Uint32 cp : {0x3042u, 0x30D1u, 0x5BCCu}) {
        if (!TTF_GlyphIsProvided32(probe, cp))
            return fail(path + " has no Japanese letters; " + MissingFontHelp());
    }
    return true;
}

TTF_Font* FontSet::Get(int px, int outline, int style) {
    if (!data_ || px <= 0) return nullptr;
    // Clamped before the key is built, so requests for 600 and 512 pixels share one entry.
    px = std::min(px, 512);
    const Key key{px, outline, style};
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        it->second.second = ++uses_;
        return it->second.first;
    }
    // With 12 fonts open, a new key closes the one with the smallest use stamp. A pointer from an
    // earlier Get may therefore be dead after later calls: fetch the font again rather than
    // storing it.
    if (fonts_.size() >= kMaxOpenFonts) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](auto& a, auto& b) {
            return a.second.second < b.second.second;
        });
        TTF_CloseFont(oldest->second.first);
        fonts_.erase(oldest);
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data_, static_cast<int>(size_));
    // The 1 hands rw to SDL_ttf, which closes it with the font, or at once when opening fails.
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
    if (!f) return nullptr;
    // Outline and style belong to the key, so a caller that changes them on the handle would spoil
    // it for the next request of that key.
    TTF_SetFontOutline(f, outline);
    TTF_SetFontStyle(f, style);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_[key] = {f, ++uses_};
    return f;
}

}  // namespace render
