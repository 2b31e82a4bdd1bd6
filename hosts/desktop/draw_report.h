#pragma once

#include <string>

#include "engine/core/color.h"

namespace hosts::desktop {

/// What one drawn frame held, counted by kind. Renderers draw exactly what the frame's draw list
/// holds, so tests and `render-bench` read these counts instead of pixels.
struct DrawReport {
    int cameras = 0;         ///< camera passes drawn
    int primitives = 0;      ///< mesh renderers' primitives, every camera together
    int characters = 0;      ///< animated characters drawn from their body-part colliders
    int characterParts = 0;  ///< body parts of those characters
    int outlines = 0;        ///< shapes drawn with an outline
    int silhouettes = 0;     ///< shapes shown through what hides them
    int particles = 0;       ///< particles drawn as camera-facing quads
    int lines = 0;           ///< line renderers
    int surfaces = 0;        ///< primitives drawn with a material's pictures
    int patches = 0;         ///< shadows and pools of light on the ground
    int indicators = 0;      ///< on-screen target markers
    int uiImages = 0;
    int uiTexts = 0;
    int uiLines = 0;
    int uiCutouts = 0;
    int overlays = 0;  ///< drawers of the overlay registry that ran
    int adCards = 0;   ///< full-screen cards of ads on screen
    int toasts = 0;    ///< notifications shown as toasts
    engine::Color sky = engine::Color::black();

    /// One line of "kind=count" pairs and the sky colour, for logs and `render-bench`.
    std::string summary() const;
};

}  // namespace hosts::desktop
