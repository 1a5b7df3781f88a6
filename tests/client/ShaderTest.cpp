// The renderer's shaders build both for OpenGL 3.3 core and for OpenGL ES 3.0 (what a phone has).
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/Log.h"
#include "platform/render/gl/GlRenderer.h"
#include "tests/client/GlDriverPin.h"

namespace {

class ShaderTest : public ::testing::TestWithParam<bool> {};

TEST_P(ShaderTest, EveryProgramBuilds) {
  const bool gles = GetParam();
  // The last argument 0 keeps a value already in the environment, so a caller can choose another
  // video driver. SDL reads this while starting video, so it has to be set first.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  eng::Log::SetConsole(false);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // SDL applies these attributes when the window and context are created, so they must come before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_Window* window = SDL_CreateWindow("shaders", 0, 0, 64, 64, SDL_WINDOW_OPENGL);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_GLContext context = SDL_GL_CreateContext(window);
  ASSERT_NE(context, nullptr) << SDL_GetError();
  GlDriverPin::Pin();
  EXPECT_EQ(epoxy_is_desktop_gl(), !gles);
  eng::Log::ClearCapture();
  {
    // The inner block destroys the renderer while its context still exists. The capture was
    // cleared just before, so the counts below cover this renderer's messages.
    eng::GlRenderer renderer(SNIPER_CONTENT_DIR);
    EXPECT_TRUE(renderer.Ready());
    EXPECT_EQ(eng::Log::Count("does not compile"), 0);
    EXPECT_EQ(eng::Log::Count("does not link"), 0);
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

INSTANTIATE_TEST_SUITE_P(Profiles, ShaderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "GlEs30" : "GlCore33"; });

}  // namespace
