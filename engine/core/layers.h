#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// The named layer table: 32 layers, some named by the engine, the rest by the game.
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;

    /// Index of a named layer, or -1 when no layer has that name.
    static int nameToLayer(std::string_view name);
    /// Name of a layer index, empty when unnamed or out of range.
    static std::string layerToName(int layer);
    /// Names a layer index (0 to 31). Returns false for an index out of range.
    static bool define(int layer, std::string name);
    /// Bit mask of the named layers; unknown names add nothing.
    static std::uint32_t getMask(std::initializer_list<std::string_view> names);
    static constexpr std::uint32_t kAll = 0xffffffffu;
};

}  // namespace engine
