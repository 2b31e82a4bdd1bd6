#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine::scene {

/// The outline pass switch on a camera: highlighted objects are drawn with outlines only while an
/// enabled OutlineRenderer sits on the camera that draws them.
class OutlineRenderer : public Component {
public:
    ENGINE_CLONEABLE(OutlineRenderer)
};

enum class HighlightMode { Off, Constant, Flashing };

/// Asks for an outline around its object (and its children): constant, or flashing between two colours.
/// See-through outlines show through walls.
class Highlighter : public Component {
public:
    ENGINE_CLONEABLE(Highlighter)

    HighlightMode mode = HighlightMode::Off;
    Color constantColor = Color::cyan();
    Color flashingFrom = Color::blue();
    Color flashingTo = Color::cyan();
    /// Flashes per second.
    float flashingFrequency = 2.0f;
    bool seeThrough = false;

    void constantOn(Color color);
    void flashingOn(Color from, Color to, float frequency);
    void off() { mode = HighlightMode::Off; }
    /// The outline colour at a moment (game seconds); clear when off.
    Color colorAt(float seconds) const;
};

}  // namespace engine::scene
