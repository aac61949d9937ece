/*
 * Turns a string with inline colour, bold and italic tags into a picture of laid-out text. The
 * string is cut once into tokens of one colour and style each. These are measured and gathered
 * into lines at a pixel size, repeatedly at smaller sizes when the text must shrink to its box.
 * Lines over the limits are then dropped and the rest drawn token by token, effects beneath
 * letters. Lines point into the token vector, so it must outlive them and stay unresized.
 */
#include "app/render/Text.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace render {

namespace {

// A run of letters in one colour and style, or a single space or newline. Several tokens can form
// one word: "ab[ff0000]cd" gives "ab" and "cd", the second with breakBefore false so that wrapping
// keeps them together.
struct Token {
    std::string text;
    Rgba color;
    int style = TTF_STYLE_NORMAL;
    bool space = false;
    bool newline = false;
    bool breakBefore = true;  // a line may end before this token
    int w = 0;
    int h = 0;  // of its letters: more than the font's line height where they reach below it
};

// Length of the UTF-8 sequence that starts with byte c (1 for a stray byte).
size_t SeqLen(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

// The caller keeps i + n within the string. A sequence cut off by the end of the text arrives with
// a smaller n and is decoded as that shorter length.
uint32_t Decode(const std::string& s, size_t i, size_t n) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    switch (n) {
        case 2:
            return ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu);
        case 3:
            return ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
        case 4:
            return ((b(0) & 0x07u) << 18) | ((b(1) & 0x3Fu) << 12) | ((b(2) & 0x3Fu) << 6) |
                   (b(3) & 0x3Fu);
        default:
            return b(0);
    }
}

// Letters of scripts written without spaces: a line may break before and after each one.
bool BreaksAnywhere(uint32_t cp) {
    // Ideographic punctuation such as U+3002 falls in these ranges too, so a line may begin with
    // it.
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Six digits take their alpha from base, eight carry their own in the last two: "ff000080" gives
// red 255 with alpha 128. On false, out is untouched.
bool ParseHexColor(const std::string& tag, Rgba base, Rgba* out) {
    if (tag.size() != 6 && tag.size() != 8) return false;
    if (!std::all_of(tag.begin(), tag.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return false;
    // The digit check above keeps stoul from throwing, and eight hex digits at most fit 32 bits.
    const uint32_t v = static_cast<uint32_t>(std::stoul(tag, nullptr, 16));
    if (tag.size() == 6)
        *out = Rgba::Hex(v, base.a);
    else
        *out = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
    return true;
}

std::vector<Token> Tokenize(const TextStyle& st) {
    std::vector<Token> out;
    std::vector<Rgba> colors{st.color};
    int style = TTF_STYLE_NORMAL;
    Token cur;
    bool inWord = false;  // the last token was a piece of a word
    // Ends the current piece and marks the word as still open, so a piece started after a tag is
    // glued to it. Callers that end the word reset inWord afterwards.
    auto flush = [&] {
        if (cur.text.empty()) return;
        out.push_back(std::move(cur));
        cur = Token{};
        inWord = true;
    };
    // Colour and style are taken at the first letter of a piece; that is why each tag flushes
    // before changing them.
    auto begin = [&] {
        if (!cur.text.empty()) return;
        cur.color = colors.back();
        cur.style = style;
        cur.breakBefore = !inWord;
    };
    const std::string& s = st.text;
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == '[' && st.colorTags) {
            const size_t close = s.find(']', i);
            if (close != std::string::npos) {
                const std::string tag = s.substr(i + 1, close - i - 1);
                Rgba col;
                bool known = true;
                if (ParseHexColor(tag, st.color, &col)) {
                    flush();
                    colors.push_back(col);
                } else if (tag == "-") {
                    flush();
                    // The bottom entry is the label's own colour and stays, so surplus "[-]" tags
                    // do nothing and back() is valid.
                    if (colors.size() > 1) colors.pop_back();
                } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
                    flush();
                    const int bit = tag.back() == 'b' ? TTF_STYLE_BOLD : TTF_STYLE_ITALIC;
                    // Styles are flags and not a stack: one "[/b]" ends bold however many "[b]"
                    // came before.
                    style = tag[0] == '/' ? (style & ~bit) : (style | bit);
                } else {
                    // An unknown tag is left in the text: its bracket falls through and is added
                    // as an ordinary letter.
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        if (c == '\n' || c == ' ' || c == '\t') {
            flush();
            Token t;
            t.newline = c == '\n';
            t.space = !t.newline;
            t.text = " ";
            t.color = colors.back();
            t.style = style;
            out.push_back(std::move(t));
            inWord = false;
            ++i;
            continue;
        }
        // Dropped without closing the word; in "\r\n" the newline does that.
        if (c == '\r') {
            ++i;
            continue;
        }
        const size_t n = std::min(SeqLen(static_cast<unsigned char>(c)), s.size() - i);
        const uint32_t cp = Decode(s, i, n);
        if (BreaksAnywhere(cp)) {
            flush();
            inWord = false;
            begin();
            cur.text.assign(s, i, n);
            flush();
            // Flush has just set inWord; clearing it again lets a following Latin letter start a
            // new line.
            inWord = false;
        } else {
            begin();
            cur.text.append(s, i, n);
        }
        i += n;
    }
    flush();
    return out;
}

struct Line {
    std::vector<const Token*> tokens;
    int w = 0;
};

// Measures the tokens at px, overwriting sizes from an earlier call, then fills lines greedily. A
// wrapW of 0 breaks only at newlines. A word wider than wrapW is not split and sticks out.
std::vector<Line> Layout(FontSet& fonts, std::vector<Token>& tokens, int px, int wrapW) {
    for (Token& t : tokens) {
        t.w = t.h = 0;
        if (t.newline) continue;
        int w = 0, h = 0;
        if (TTF_Font* f = fonts.Get(px, 0, t.style);
            f && TTF_SizeUTF8(f, t.text.c_str(), &w, &h) == 0)
            t.w = w, t.h = h;
    }
    std::vector<Line> lines(1);
    auto trim = [](Line& l) {
        while (!l.tokens.empty() && l.tokens.back()->space) {
            l.w -= l.tokens.back()->w;
            l.tokens.pop_back();
        }
    };
    for (size_t i = 0; i < tokens.size();) {
        const Token& t = tokens[i];
        if (t.newline) {
            trim(lines.back());
            lines.emplace_back();
            ++i;
            continue;
        }
        if (t.space) {
            // Spaces at the start of a line are dropped, and trim removes those at its end, so
            // neither affects width or alignment.
            if (!lines.back().tokens.empty()) {
                lines.back().tokens.push_back(&t);
                lines.back().w += t.w;
            }
            ++i;
            continue;
        }
        // A word: this token and those glued to it.
        size_t j = i + 1;
        int ww = t.w;
        while (j < tokens.size() && !tokens[j].newline && !tokens[j].space &&
               !tokens[j].breakBefore)
            ww += tokens[j++].w;
        // With wrapW 100, a line of 70 including its trailing space and a word of 40 make 110, so
        // the word moves to a new line.
        if (wrapW > 0 && !lines.back().tokens.empty() && lines.back().w + ww > wrapW) {
            trim(lines.back());
            if (!lines.back().tokens.empty()) lines.emplace_back();
        }
        for (size_t k = i; k < j; ++k) {
            lines.back().tokens.push_back(&tokens[k]);
            lines.back().w += tokens[k].w;
        }
        i = j;
    }
    trim(lines.back());
    return lines;
}

SDL_Color ToSdl(Rgba c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

// Measures the text as it stands, in normal style: tags are counted as letters and nothing wraps.
// The sizes are meaningful only when it returns true.
bool MeasureLine(FontSet& fonts, const std::string& text, int px, int* w, int* h) {
    TTF_Font* f = fonts.Get(px);
    return f && TTF_SizeUTF8(f, text.c_str(), w, h) == 0;
}

TextImage RenderText(FontSet& fonts, const TextStyle& st) {
    TextImage img;
    std::vector<Token> tokens = Tokenize(st);
    if (tokens.empty() || st.fontPx <= 0) return img;
    // Without a box width, or when resizing freely, lines do not wrap and the picture is as wide
    // as its widest line.
    const bool constrained = st.overflow != TextStyle::Overflow::ResizeFreely && st.boxW > 0;
    const int wrapW = constrained ? st.boxW : 0;

    int px = st.fontPx;
    std::vector<Line> lines;
    auto lineHeight = [&](int size) {
        TTF_Font* f = fonts.Get(size);
        return f ? TTF_FontHeight(f) : size;
    };
    // Letters of some fonts reach below the line height the font gives (the tail of a "g"):
    // the last line keeps room for them.
    auto below = [&](int size, const std::vector<Line>& ls) {
        int h = 0;
        if (!ls.empty())
            for (const Token* t : ls.back().tokens) h = std::max(h, t->h);
        return std::max(0, h - lineHeight(size));
    };
    // Spacing lies only between lines: three lines of 20 with spacing 4 and 2 pixels below make 60
    // + 8 + 2 = 70.
    auto textHeight = [&](int size, const std::vector<Line>& ls) {
        const size_t n = ls.size();
        return static_cast<int>(n) * lineHeight(size) +
               static_cast<int>(n > 0 ? n - 1 : 0) * st.spacingY + below(size, ls);
    };
    for (;;) {
        lines = Layout(fonts, tokens, px, wrapW);
        if (st.overflow != TextStyle::Overflow::Shrink || px <= 6) break;
        int widest = 0;
        for (const Line& l : lines) widest = std::max(widest, l.w);
        // A limit of zero or less counts as no limit.
        const bool fits = (st.boxW <= 0 || widest <= st.boxW) &&
                          (st.boxH <= 0 || textHeight(px, lines) <= st.boxH) &&
                          (st.maxLines <= 0 || static_cast<int>(lines.size()) <= st.maxLines);
        if (fits) break;
        // Steps of a tenth, at least one pixel: 40, 36, 33, 30. Below 20 they are single pixels,
        // so the size stops at 6 exactly, where the text is kept even if it does not fit.
        px -= std::max(1, px / 10);
    }
    const size_t laidOut = lines.size();
    if (st.maxLines > 0 && static_cast<int>(lines.size()) > st.maxLines)
        lines.resize(static_cast<size_t>(st.maxLines));
    // At least one line stays, even when it is taller than the box.
    if (st.overflow == TextStyle::Overflow::Clamp && st.boxH > 0)
        while (lines.size() > 1 && textHeight(px, lines) > st.boxH) lines.pop_back();
    img.cut = lines.size() < laidOut;

    int widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.w);
    const int width = constrained ? st.boxW : widest;
    const int lh = lineHeight(px);
    const int height = textHeight(px, lines);
    const int pad = st.effect == TextStyle::Effect::None ? 0 : std::max(st.effectPx, 1);
    // Set before the early return, so text without a visible area still reports its size and line
    // count.
    img.fontPx = px;
    img.lines = static_cast<int>(lines.size());
    img.pad = pad;
    if (width <= 0 || height <= 0) return img;
    // The margin on all four sides holds the effect: width 100 with pad 2 gives 104.
    img.surface = NewSurface(width + 2 * pad, height + 2 * pad);
    if (!img.surface) return img;
    Canvas canvas(img.surface.get());

    // Effects first, under every letter; then the letters.
    for (int pass = st.effect == TextStyle::Effect::None ? 1 : 0; pass < 2; ++pass) {
        int y = pad;
        for (const Line& l : lines) {
            int x = pad;
            // A line wider than the box gets a negative shift, so it overhangs both sides evenly.
            if (st.align == TextStyle::Align::Center) x += (width - l.w) / 2;
            if (st.align == TextStyle::Align::Right) x += width - l.w;
            for (const Token* t : l.tokens) {
                if (!t->space) {
                    const bool outline = pass == 0 && st.effect == TextStyle::Effect::Outline;
                    TTF_Font* f = fonts.Get(px, outline ? pad : 0, t->style);
                    Rgba c = t->color;
                    int dx = x, dy = y;
                    if (pass == 0) {
                        c = st.effectColor;
                        // The effect fades with its letters: alpha 128 on both gives 128 * 128 /
                        // 255 = 64.
                        c.a = static_cast<uint8_t>(c.a * t->color.a / 255);
                        // Outlined glyphs are larger by the outline on each side, so they move
                        // back by pad to stay centred on the letters; the other effect is a copy
                        // moved right and down.
                        if (outline)
                            dx -= pad, dy -= pad;
                        else
                            dx += pad, dy += pad;
                    }
                    if (f) {
                        SurfacePtr glyphs(TTF_RenderUTF8_Blended(f, t->text.c_str(), ToSdl(c)));
                        canvas.Blit(glyphs.get(), dx, dy);
                    }
                }
                // Spaces are not drawn but still advance x.
                x += t->w;
            }
            y += lh + st.spacingY;
        }
    }
    return img;
}

}  // namespace render
