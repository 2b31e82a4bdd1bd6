#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/color.h"
#include "engine/ui/rect.h"

namespace hosts::desktop {

/// A picture read back from a renderer: width by height RGBA bytes, rows from the top.
class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int width, int height, std::vector<std::uint8_t> rgba);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width == 0 || m_height == 0; }
    const std::vector<std::uint8_t>& rgba() const { return m_rgba; }

    /// The pixel at x, y counted from the lower-left corner, as screen points are.
    engine::Color at(int x, int y) const;
    /// The mean colour of the pixels inside a screen rectangle (lower-left origin).
    engine::Color average(const engine::ui::Rect& area) const;
    /// Writes a PNG file; false when it cannot be written.
    bool writePng(const std::filesystem::path& file) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_rgba;
};

}  // namespace hosts::desktop
