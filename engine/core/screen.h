#pragma once

namespace engine {

/// Size of the window or phone screen in pixels, as the host reports it. Headless runs keep the
/// default size of a landscape phone.
class Screen {
public:
    static int width() { return s_width; }
    static int height() { return s_height; }
    static float aspect() {
        return s_height > 0 ? static_cast<float>(s_width) / static_cast<float>(s_height) : 1.0f;
    }
    /// Called by hosts when the window or screen changes size.
    static void setSize(int width, int height) {
        s_width = width > 0 ? width : 1;
        s_height = height > 0 ? height : 1;
    }

private:
    static inline int s_width = 1280;
    static inline int s_height = 720;
};

}  // namespace engine
