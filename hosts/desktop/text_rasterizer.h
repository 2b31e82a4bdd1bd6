#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "hosts/desktop/draw_list.h"

typedef struct _TTF_Font TTF_Font;

namespace hosts::desktop {

/// Lays texts out and draws them into pictures with SDL2_ttf and the DejaVu fonts: each run in its
/// size, boldness, slant and colour, words wrapped at the box's width, lines aligned in the box.
class TextRasterizer {
public:
    /// A text's picture: straight-alpha RGBA, rows from the top.
    struct Bitmap {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };

    static constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu";

    explicit TextRasterizer(std::filesystem::path fontDir = kFontDir);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    /// False, with the reason in error(), when SDL2_ttf or the regular font cannot be opened.
    bool ready() const { return m_ready; }
    const std::string& error() const { return m_error; }

    Bitmap render(const ScreenText& text);

private:
    TTF_Font* font(int pixels, bool bold, bool italic);

    std::filesystem::path m_fontDir;
    bool m_ready = false;
    bool m_initialisedTtf = false;
    std::string m_error;
    std::map<std::tuple<int, bool, bool>, TTF_Font*> m_fonts;
};

}  // namespace hosts::desktop
