/*
 * Answers the page's questions about the running game through one automation driver shared by the
 * exported functions. connectPage creates that driver; until then the functions that need it
 * answer with an error. Exceptions thrown while reading a target or finding an object are caught
 * here and returned as error text, so the page gets JSON either way.
 */
#include "hosts/web/page_bridge.h"

#include <SDL.h>

#include <exception>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/automation/driver.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace hosts::web {

namespace {

// Empty until connectPage fills it; returned by reference so that it can be assigned.
std::unique_ptr<engine::automation::Driver>& driver() {
    static std::unique_ptr<engine::automation::Driver> s_driver;
    return s_driver;
}

const char* answer(const nlohmann::json& value) {
    // The text is static because the caller receives a bare pointer into it; the next answer,
    // errors included, overwrites it.
    static std::string s_text;
    s_text = value.dump();
    return s_text.c_str();
}

const char* failure(const std::string& reason) {
    return answer({{"error", reason}});
}

}  // namespace

void connectPage(engine::Engine& engine) {
    driver() = std::make_unique<engine::automation::Driver>(engine);
}

}  // namespace hosts::web

using hosts::web::answer;
using hosts::web::driver;
using hosts::web::failure;

const char* stillshot_read(const char* target) {
    if (!driver()) {
        return failure("the game has not started");
    }
    try {
        return answer({{"value", driver()->read(std::string(target))}});
    } catch (const std::exception& error) {
        return failure(error.what());
    }
}

const char* stillshot_describe(const char* path) {
    if (!driver()) {
        return failure("the game has not started");
    }
    try {
        return answer(driver()->describe(driver()->get(path)));
    } catch (const std::exception& error) {
        return failure(error.what());
    }
}

const char* stillshot_touch_point(const char* path) {
    if (!driver()) {
        return failure("the game has not started");
    }
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (window == nullptr) {
        return failure("no window");
    }
    try {
        // The engine's screen is the drawable in pixels with y up; the page works in CSS pixels, y down.
        const glm::vec2 point = driver()->touchPoint(driver()->get(path));
        int cssWidth = 0;
        int cssHeight = 0;
        int pixelWidth = 0;
        int pixelHeight = 0;
        SDL_GetWindowSize(window, &cssWidth, &cssHeight);
        SDL_GL_GetDrawableSize(window, &pixelWidth, &pixelHeight);
        // The width ratio serves both axes, and the lower bound of 1 avoids a division by zero.
        // For a window 800 wide with a drawable of 1600 by 1200, the scale is 0.5 and the point
        // (400, 1000) becomes x 200, y 100.
        const float scale = static_cast<float>(cssWidth) / static_cast<float>(std::max(pixelWidth, 1));
        return answer({{"x", point.x * scale}, {"y", (static_cast<float>(pixelHeight) - point.y) * scale}});
    } catch (const std::exception& error) {
        return failure(error.what());
    }
}

// Needs no driver, so it answers even before connectPage.
int stillshot_frame_count() {
    return static_cast<int>(engine::Time::frameCount());
}
