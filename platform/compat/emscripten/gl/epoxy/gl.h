// The renderer's GL header in the browser build: WebGL 2, i.e. OpenGL ES 3.0, with no loader.
#pragma once

#include <GLES3/gl3.h>

/// The context is never desktop GL here: shaders take the GLSL ES 3.00 header.
inline bool epoxy_is_desktop_gl() { return false; }
