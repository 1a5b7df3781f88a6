#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/engine/Math.h"

namespace client {

/// The game's window with its OpenGL context: 3.3 core where the driver has it, else OpenGL ES 3.0
/// (the renderer's shaders build for both). Resizable; F11 switches to fullscreen and back.
class Window {
 public:
  /// Whether there is a screen to open a window on: a display server, or a video driver chosen
  /// with SDL_VIDEODRIVER (offscreen pictures included).
  static bool HasDisplay();
  /// Opens the window; null, with an error line, when SDL or GL cannot start.
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height, bool fullscreen);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Fullscreen on the current display (at its own resolution) or back to the window.
  bool IsFullscreen() const;
  void SetFullscreen(bool on);
  /// Size of the GL drawing area in pixels (larger than WindowSize on high-density screens).
  glm::ivec2 DrawableSize() const;
  /// Size in the units mouse positions come in.
  glm::ivec2 WindowSize() const;
  /// Shows the frame drawn (waits for the display when vsync is on).
  void Swap() { SDL_GL_SwapWindow(window_); }
  /// Refresh rate of the display the window is on (60 when unknown).
  int RefreshRate() const;
  SDL_Window* Handle() const { return window_; }

 private:
  Window(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}

  SDL_Window* window_;
  SDL_GLContext context_;
};

}  // namespace client
