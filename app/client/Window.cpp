/*
 * Opens an SDL window with an OpenGL context and answers questions about its size, mode and
 * display. Open works in a fixed order: video subsystem, window attributes, window, context, then
 * the calls that need a current context. A Window exists only once both handles do, so the other
 * methods use them unchecked, and the destructor takes things down in reverse.
 */
#include "app/client/Window.h"

#include <epoxy/gl.h>

#include <cstdlib>

#include "platform/engine/Log.h"

namespace client {
namespace {

// A variable set to an empty string counts as not set.
[[maybe_unused]] bool Set(const char* name) {  // not on every platform
  const char* v = std::getenv(name);
  return v && *v;
}

// SDL keeps these attributes for the next context, so all three are set on both tries: after a
// failed 3.3 core try, the ES one has to put the minor version back to 0.
SDL_GLContext CreateContext(SDL_Window* window, bool gles) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  return SDL_GL_CreateContext(window);
}

}  // namespace

bool Window::HasDisplay() {
#if defined(__linux__) || defined(__FreeBSD__)
  return Set("SDL_VIDEODRIVER") || Set("DISPLAY") || Set("WAYLAND_DISPLAY");
#else
  return true;
#endif
}

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, bool fullscreen) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    eng::Log::Error(std::string("Window: SDL video does not start: ") + SDL_GetError());
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the world is drawn off-screen with a depth buffer of its own
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window) {
    eng::Log::Error(std::string("Window: cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_GLContext context = CreateContext(window, false);
  if (!context) context = CreateContext(window, true);
  if (!context) {
    eng::Log::Error(std::string("Window: neither OpenGL 3.3 core nor OpenGL ES 3.0 is available: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    return nullptr;
  }
  SDL_GL_MakeCurrent(window, context);
  // Adaptive vsync where the driver has it, else plain vsync; the frame pacer covers drivers with neither.
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  eng::Log::Info(std::string("Window: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + " (" + SDL_GetCurrentVideoDriver() + ")");
  return std::unique_ptr<Window>(new Window(window, context));
}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The mask holds more than one bit, SDL_WINDOW_FULLSCREEN's among them, so either kind of
// fullscreen counts.
bool Window::IsFullscreen() const { return SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP; }

void Window::SetFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

glm::ivec2 Window::DrawableSize() const {
  glm::ivec2 size;
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 Window::WindowSize() const {
  glm::ivec2 size;
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

// SDL gives 0 for a rate it does not know, which falls back to 60 like a failed call. The display
// is looked up on each call, so the answer follows the window to another one.
int Window::RefreshRate() const {
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60;
}

}  // namespace client
