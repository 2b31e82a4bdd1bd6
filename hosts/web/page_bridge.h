#pragma once

namespace engine {
class Engine;
}

namespace hosts::web {

/// Lets the page (and the browser test driving it) ask the running game what it shows: the functions
/// below are exported to JavaScript as Module._stillshot_*. Each answers with JSON text that stays
/// valid until the next call.
void connectPage(engine::Engine& engine);

}  // namespace hosts::web

extern "C" {
/// The value of an automation target, as `stillshot run` reads it ("scene", "OBJECT:Component.field",
/// "pref:KEY"): {"value": ...}, or {"error": "..."} when it cannot be read.
const char* stillshot_read(const char* target);
/// The object at the path as `stillshot run`'s dump shows it (fields of its components, its children's
/// names), or {"error": "..."}.
const char* stillshot_describe(const char* path);
/// Where a touch of the widget at the path lands, in the page's CSS pixels from the top left of the
/// canvas: {"x": ..., "y": ...}, or {"error": "..."}.
const char* stillshot_touch_point(const char* path);
/// The frames the game has run so far.
int stillshot_frame_count();
}
