/*
 * Looks up and averages colours in a block of RGBA bytes whose top row comes first, while callers
 * count y from the bottom. at does the flip and average goes through it, so the two agree on which
 * pixel is meant. writePng hands the bytes on as they are, since the PNG writer also expects the
 * top row first.
 */
#include "hosts/desktop/pixel_image.h"

#include <algorithm>
#include <cmath>

#include <stb_image_write.h>

namespace hosts::desktop {

// at indexes by width and height alone, so rgba must hold width * height * 4 bytes.
PixelImage::PixelImage(int width, int height, std::vector<std::uint8_t> rgba)
    : m_width(width), m_height(height), m_rgba(std::move(rgba)) {}

engine::Color PixelImage::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return engine::Color::clear();
    }
    // In a picture 10 wide and 4 high, pixel (2, 0) lies in stored row 3 and starts at byte (3 *
    // 10 + 2) * 4 = 128.
    std::size_t i = (static_cast<std::size_t>(m_height - 1 - y) * static_cast<std::size_t>(m_width) +
                     static_cast<std::size_t>(x)) *
                    4;
    return {m_rgba[i] / 255.0f, m_rgba[i + 1] / 255.0f, m_rgba[i + 2] / 255.0f, m_rgba[i + 3] / 255.0f};
}

engine::Color PixelImage::average(const engine::ui::Rect& area) const {
    // Only pixels wholly inside count: an area from x = 1.2 to 4.7 takes columns 2 and 3.
    int x0 = std::max(0, static_cast<int>(std::ceil(area.min.x)));
    int y0 = std::max(0, static_cast<int>(std::ceil(area.min.y)));
    int x1 = std::min(m_width, static_cast<int>(std::floor(area.max().x)));
    int y1 = std::min(m_height, static_cast<int>(std::floor(area.max().y)));
    engine::Color sum = engine::Color::clear();
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            engine::Color c = at(x, y);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
            ++count;
        }
    }
    // An area off the picture, or too thin to hold a whole pixel, would otherwise divide by zero.
    if (count == 0) {
        return engine::Color::clear();
    }
    float n = static_cast<float>(count);
    return {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
}

bool PixelImage::writePng(const std::filesystem::path& file) const {
    if (empty()) {
        return false;
    }
    return stbi_write_png(file.string().c_str(), m_width, m_height, 4, m_rgba.data(), m_width * 4) != 0;
}

}  // namespace hosts::desktop
