/*
 * Turns a text's styled runs into one RGBA picture in three passes: break the runs into pieces and
 * wrap them into lines, add up the lines to size the picture, then blend the glyphs of each word
 * into it. Fonts are opened on demand and cached by pixel size, boldness and slant until the
 * destructor closes them; the pieces of a layout only borrow these pointers. After a failed
 * construction render() returns an empty picture.
 */
#include "hosts/desktop/text_rasterizer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include <fmt/format.h>

namespace hosts::desktop {

namespace {

// Upper limit of the picture's width and height in pixels; glyph pixels beyond it are left out in
// the blend.
constexpr int kMaxSide = 4096;

/// A stretch of a line in one style.
struct Piece {
    std::string text;
    TTF_Font* font = nullptr;
    engine::Color color;
    int width = 0;
    // Set for a stretch of blanks, which takes up width but is not drawn and may be dropped at a
    // wrap.
    bool space = false;
};

struct Line {
    std::vector<Piece> pieces;
    int width = 0;
    // Largest ascent among the line's fonts. A piece with a smaller ascent is moved down by the
    // difference, so mixed sizes share one baseline.
    int ascent = 0;
    int height = 0;
};

int measure(TTF_Font* font, const std::string& text) {
    int w = 0;
    int h = 0;
    // A failed measurement counts as zero width, so the layout goes on without it.
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

// Grows the line to hold a font and never shrinks it, so the tallest style sets the height. A line
// skip of 20 with a spacing of 1.5 makes the line at least 30 pixels high.
void fitLine(Line& line, TTF_Font* font, float lineSpacing) {
    line.ascent = std::max(line.ascent, TTF_FontAscent(font));
    line.height = std::max(line.height, static_cast<int>(std::lround(TTF_FontLineSkip(font) * lineSpacing)));
}

std::uint8_t toByte(float v) {
    // The clamp comes first because a value above 1 would not fit the byte; 0.5 gives 127.5, which
    // rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

TextRasterizer::TextRasterizer(std::filesystem::path fontDir) : m_fontDir(std::move(fontDir)) {
    // SDL2_ttf is started only when it is not running yet, and m_initialisedTtf makes the
    // destructor quit only what this object started.
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0) {
            m_error = fmt::format("SDL2_ttf cannot start: {}", TTF_GetError());
            return;
        }
        m_initialisedTtf = true;
    }
    m_ready = true;
    // Opening the regular face at once brings a missing font to light here and not at the first
    // text; font() has then filled m_error.
    if (font(14, false, false) == nullptr) {
        m_ready = false;
    }
}

TextRasterizer::~TextRasterizer() {
    // Fonts have to be closed before TTF_Quit. The cache also holds nullptr for faces that failed
    // to open.
    for (auto& [key, f] : m_fonts) {
        if (f != nullptr) {
            TTF_CloseFont(f);
        }
    }
    if (m_initialisedTtf) {
        TTF_Quit();
    }
}

TTF_Font* TextRasterizer::font(int pixels, bool bold, bool italic) {
    // Sizes beyond the limits share the entry of the nearest limit, so a run scaled down to 0
    // pixels still gets a 1-pixel font.
    pixels = std::clamp(pixels, 1, 512);
    auto key = std::make_tuple(pixels, bold, italic);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) {
        return it->second;
    }
    std::string style = bold ? (italic ? "-BoldOblique" : "-Bold") : (italic ? "-Oblique" : "");
    std::filesystem::path file = m_fontDir / ("DejaVuSans" + style + ".ttf");
    std::error_code error;
    bool synthetic = false;
    if (!std::filesystem::exists(file, error)) {
        // The slanted faces come with a separate package; the upright face slanted by SDL2_ttf serves.
        file = m_fontDir / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
        synthetic = italic;
    }
    TTF_Font* f = TTF_OpenFont(file.string().c_str(), pixels);
    if (f == nullptr) {
        m_error = fmt::format("cannot open the font {}: {}", file.string(), TTF_GetError());
    } else if (synthetic) {
        TTF_SetFontStyle(f, TTF_STYLE_ITALIC);
    }
    // A failure is cached as well, so a face that cannot be opened is not tried again for each
    // text.
    m_fonts[key] = f;
    return f;
}

TextRasterizer::Bitmap TextRasterizer::render(const ScreenText& text) {
    Bitmap out;
    if (!m_ready) {
        return out;
    }
    // A box narrower than one pixel means no wrapping; 1 << 20 stands for "no limit" and is tested
    // again where the picture's width is chosen.
    const int limit = text.box.width() >= 1.0f ? static_cast<int>(std::ceil(text.box.width())) : 1 << 20;
    std::vector<Line> lines(1);
    TTF_Font* lastFont = nullptr;
    for (const engine::ui::TextRun& run : text.runs) {
        int pixels = static_cast<int>(std::lround(run.style.size * text.pixelsPerUnit));
        TTF_Font* f = font(pixels, run.style.bold, run.style.italic);
        if (f == nullptr) {
            continue;
        }
        lastFont = f;
        std::size_t i = 0;
        const std::string& s = run.text;
        while (i < s.size()) {
            if (s[i] == '\n') {
                // The line being ended takes this font's height even when it holds nothing, so a
                // blank line between two newlines keeps its space.
                fitLine(lines.back(), f, text.lineSpacing);
                lines.emplace_back();
                ++i;
                continue;
            }
            bool space = s[i] == ' ';
            // A piece is the longest stretch of only blanks or only other characters within one
            // run. A style change inside a word splits it too, so a wrap can fall there.
            std::size_t j = i;
            while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) {
                ++j;
            }
            Piece piece{s.substr(i, j - i), f, run.style.color, 0, space};
            piece.width = measure(f, piece.text);
            i = j;
            Line* line = &lines.back();
            // A word that does not fit starts a new line, unless it is the line's first word.
            if (!space && line->width + piece.width > limit && !line->pieces.empty()) {
                // Trailing blanks go, so they do not shift centred or right-aligned lines. With a
                // limit of 100, a word of 80, a blank of 5 and a word of 30 make 115: the line
                // shrinks back to 80 and the second word starts the next one.
                while (!line->pieces.empty() && line->pieces.back().space) {
                    line->width -= line->pieces.back().width;
                    line->pieces.pop_back();
                }
                lines.emplace_back();
                line = &lines.back();
            }
            // Blanks at the start of a later line are dropped, while on the first line they stay
            // as an indent.
            if (space && line->pieces.empty() && lines.size() > 1) {
                continue;
            }
            fitLine(*line, f, text.lineSpacing);
            line->width += piece.width;
            line->pieces.push_back(std::move(piece));
        }
    }
    int height = 0;
    int widest = 0;
    for (Line& line : lines) {
        // A line that got no height while it was filled, such as the empty one after a final
        // newline, takes the last font's.
        if (line.height == 0 && lastFont != nullptr) {
            fitLine(line, lastFont, text.lineSpacing);
        }
        height += line.height;
        widest = std::max(widest, line.width);
    }
    if (widest == 0 || height == 0) {
        return out;
    }
    // With a box the picture is as wide as the box, or wider when a long word sticks out, so
    // alignment works against the box; without one the longest line decides.
    out.width = std::min(kMaxSide, std::max(widest, limit < (1 << 20) ? limit : widest));
    out.height = std::min(kMaxSide, height);
    out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 0);

    const float share = engine::ui::horizontalShare(text.alignment);
    int top = 0;
    for (const Line& line : lines) {
        // The spare width times the alignment's share is the left offset: a 60-pixel line in a
        // 100-pixel picture starts at 20 for a share of 0.5.
        int x =
            static_cast<int>(std::lround(static_cast<float>(std::max(0, out.width - line.width)) * share));
        for (const Piece& piece : line.pieces) {
            if (!piece.space) {
                // Drawn in white because only the glyphs' alpha is read; the piece's colour comes
                // in during the blend.
                SDL_Surface* surface =
                    TTF_RenderUTF8_Blended(piece.font, piece.text.c_str(), {255, 255, 255, 255});
                SDL_Surface* argb = surface != nullptr
                                        ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)
                                        : nullptr;
                if (argb != nullptr) {
                    int y0 = top + line.ascent - TTF_FontAscent(piece.font);
                    SDL_LockSurface(argb);
                    for (int sy = 0; sy < argb->h; ++sy) {
                        int dy = y0 + sy;
                        if (dy < 0 || dy >= out.height) {
                            continue;
                        }
                        const auto* row = reinterpret_cast<const std::uint32_t*>(
                            static_cast<const std::uint8_t*>(argb->pixels) + sy * argb->pitch);
                        for (int sx = 0; sx < argb->w; ++sx) {
                            int dx = x + sx;
                            float coverage = static_cast<float>(row[sx] >> 24) / 255.0f;
                            if (dx < 0 || dx >= out.width || coverage <= 0.0f) {
                                continue;
                            }
                            // Straight-alpha "over": the glyph's colour on what is already there.
                            std::uint8_t* p = &out.rgba[(static_cast<std::size_t>(dy) * out.width + dx) * 4];
                            float srcA = coverage * piece.color.a;
                            float dstA = p[3] / 255.0f;
                            // Half coverage of an opaque colour on an empty pixel gives outA 0.5,
                            // and the division by outA in mix keeps the colour itself at full
                            // strength.
                            float outA = srcA + dstA * (1.0f - srcA);
                            auto mix = [&](float src, std::uint8_t dst) {
                                return outA > 0.0f ? (src * srcA + dst / 255.0f * dstA * (1.0f - srcA)) / outA
                                                   : 0.0f;
                            };
                            p[0] = toByte(mix(piece.color.r, p[0]));
                            p[1] = toByte(mix(piece.color.g, p[1]));
                            p[2] = toByte(mix(piece.color.b, p[2]));
                            p[3] = toByte(outA);
                        }
                    }
                    SDL_UnlockSurface(argb);
                }
                // SDL_FreeSurface accepts nullptr, so a failed rendering or conversion needs no
                // branch of its own.
                SDL_FreeSurface(argb);
                SDL_FreeSurface(surface);
            }
            // Moves on by the measured width for blanks and undrawn words too, so later pieces
            // stay where the layout put them.
            x += piece.width;
        }
        top += line.height;
    }
    return out;
}

}  // namespace hosts::desktop
