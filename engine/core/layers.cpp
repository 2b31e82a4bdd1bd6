/*
 * Maps layer names to indices and bit masks through one table shared by the whole process. Names
 * set through define are seen by later lookups.
 */
#include "engine/core/layers.h"

namespace engine {

namespace {

std::array<std::string, Layers::kCount>& names() {
    // Filled once, on first use. Indices not listed, such as 3, stay empty strings.
    static std::array<std::string, Layers::kCount> s_names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return s_names;
}

}  // namespace

int Layers::nameToLayer(std::string_view name) {
    // Without this test an empty name would match the first unnamed index. For duplicate names the
    // lowest index wins.
    if (name.empty()) {
        return -1;
    }
    const auto& n = names();
    for (int i = 0; i < kCount; ++i) {
        if (n[i] == name) {
            return i;
        }
    }
    return -1;
}

std::string Layers::layerToName(int layer) {
    if (layer < 0 || layer >= kCount) {
        return {};
    }
    return names()[layer];
}

bool Layers::define(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) {
        return false;
    }
    names()[layer] = std::move(name);
    return true;
}

std::uint32_t Layers::getMask(std::initializer_list<std::string_view> layerNames) {
    std::uint32_t mask = 0;
    for (std::string_view name : layerNames) {
        int layer = nameToLayer(name);
        if (layer >= 0) {
            // With the initial names, "Water" (4) and "UI" (5) give 16 + 32 = 48.
            mask |= 1u << layer;
        }
    }
    return mask;
}

}  // namespace engine
