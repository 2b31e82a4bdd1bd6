#pragma once

// The web build draws with WebGL 2, which is OpenGL ES 3.0 with the functions linked directly: this
// stands in for the loader header the desktop renderer includes, and answers its two questions about
// the context from the context itself.
#include <GLES3/gl3.h>

#include <cstdio>

inline bool epoxy_is_desktop_gl() {
    return false;
}

/// The version as tens and units (30 for "OpenGL ES 3.0 (WebGL 2.0)"); 0 when no context is current.
inline int epoxy_gl_version() {
    const char* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    int minor = 0;
    if (text == nullptr || std::sscanf(text, "OpenGL ES %d.%d", &major, &minor) != 2) {
        return 0;
    }
    return major * 10 + minor;
}
