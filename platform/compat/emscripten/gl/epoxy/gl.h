// The renderer's GL header in the browser build: WebGL 2, i.e. OpenGL ES 3.0, with no loader.
#pragma once

#include <GLES3/gl3.h>

/// The context is never desktop GL here: shaders take the GLSL ES 3.00 header.
inline bool epoxy_is_desktop_gl() { return false; }

// Desktop GL's BGRA pixel order, named by the renderer's desktop path; never used on WebGL, which
// has no BGRA upload (the renderer keeps RGBA when the context is not desktop GL).
#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif
