#pragma once

#include "hosts/desktop/platform.h"

namespace hosts::desktop {

/// A platform with no window: a fixed drawable size, no input, nothing presented.
class NullPlatform : public Platform {
public:
    explicit NullPlatform(glm::ivec2 size = {1280, 720}) : m_size(size) {}

    std::string_view name() const override { return "null"; }
    glm::ivec2 drawableSize() const override { return m_size; }
    std::vector<InputEvent> pollEvents() override { return {}; }
    void present() override {}
    double seconds() const override;

private:
    glm::ivec2 m_size;
};

}  // namespace hosts::desktop
