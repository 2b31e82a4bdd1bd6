#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace testing_ui {

/// An 800 × 600 screen with one canvas whose units are pixels, and helpers to place elements and press
/// pointers. Elements are placed by the centre of their rectangle, measured from the parent's lower-left
/// corner, so on the canvas a position is a screen position.
class UiTest : public ::testing::Test {
protected:
    UiTest() {
        engine::Screen::setSize(800, 600);
        canvas = &engine.createObject("Canvas").addComponent<engine::ui::Canvas>();
        canvas->setScaleMode(engine::ui::ScaleMode::ConstantPixelSize);
    }

    /// Tears the interface down while the test's journals still exist: touch controls report a release
    /// when they go away.
    void TearDown() override {
        std::vector<engine::GameObject*> roots;
        for (const auto& root : engine.activeScene().rootObjects()) {
            roots.push_back(root.get());
        }
        for (engine::GameObject* root : roots) {
            engine.destroy(*root);
        }
        host.runFrames(1);
    }

    engine::GameObject& canvasObject() { return canvas->gameObject(); }

    /// A child element with a RectTransform, centred at `center` of its parent, `size` big.
    engine::GameObject& element(const std::string& name, glm::vec2 center, glm::vec2 size,
                                engine::GameObject* parent = nullptr) {
        engine::GameObject& o = engine.createObject(name);
        o.transform().setParent(&(parent != nullptr ? *parent : canvasObject()).transform(), false);
        auto& r = engine::ui::RectTransform::require(o);
        r.setAnchors({0, 0}, {0, 0});
        r.setSizeDelta(size);
        r.setAnchoredPosition(center);
        return o;
    }
    /// An element with an image that catches pointers.
    engine::GameObject& panel(const std::string& name, glm::vec2 center, glm::vec2 size,
                              engine::GameObject* parent = nullptr) {
        engine::GameObject& o = element(name, center, size, parent);
        o.addComponent<engine::ui::Image>();
        return o;
    }

    engine::ui::EventSystem& events() { return engine::ui::EventSystem::current(); }
    /// A press and release at one point, handled in the next frame.
    void tap(glm::vec2 at, int pointer = 0) {
        events().pointerDown(pointer, at);
        events().pointerUp(pointer, at);
        host.runFrames(1);
    }
    /// Press, move in `steps` frames to `to`, release there.
    void drag(glm::vec2 from, glm::vec2 to, int steps = 4, int pointer = 0) {
        events().pointerDown(pointer, from);
        host.runFrames(1);
        for (int i = 1; i <= steps; ++i) {
            events().pointerMove(pointer,
                                 from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            host.runFrames(1);
        }
        events().pointerUp(pointer, to);
        host.runFrames(1);
    }

    engine::Engine engine;
    engine::FixedStepRunner host{engine, 1.0f / 60.0f};
    engine::ui::Canvas* canvas = nullptr;
};

}  // namespace testing_ui
