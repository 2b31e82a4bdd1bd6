#pragma once

#include <string>

#include "app/common_options.h"

/// What the replay viewer was asked for beyond the file.
struct ViewerOptions {
    double startSeconds = 0.0;  ///< where playback begins
    std::string screenshot;     ///< write the picture at the start (paused) to this PNG and close
};

/// Plays a replay in the window: a bar along the bottom with play and pause, slower and faster (0.25x to
/// 4x), the time and a seek track; Space pauses, the left and right arrows seek 5 seconds, up and down
/// change the speed. Returns 0 when the window was closed, 1 when it cannot open, 2 when the replay
/// cannot be played here.
int runReplayViewer(const CommonOptions& options, const std::string& file, const ViewerOptions& viewer);
