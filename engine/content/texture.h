#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/content/resource.h"

namespace engine::content {

/// A picture of assets/Resources: width by height pixels of red, green, blue and alpha bytes, rows
/// from the top.
class Texture : public Resource {
public:
    static constexpr std::string_view kKind = "texture";

    Texture(int width, int height, std::vector<std::uint8_t> rgba)
        : m_width(width), m_height(height), m_rgba(std::move(rgba)) {}
    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<std::uint8_t>& rgba() const { return m_rgba; }

private:
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_rgba;
};

}  // namespace engine::content
