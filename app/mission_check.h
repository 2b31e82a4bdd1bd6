#pragma once

#include <string>

#include "engine/io/paths.h"

/// Why `stillshot play --mission KEY` cannot go into that mission, checked before any window opens;
/// empty when it can. With the game's own content the key must be a mission of the static data whose
/// scene is in the build order; content that cannot start the game (test scenes) only needs the scene.
std::string missionRefusal(const engine::io::Paths& paths, const std::string& mission);
