#pragma once

// Keeps the GL driver library (Mesa's *_dri.so) loaded until the test process ends. The driver keeps
// what it allocates in its own globals; unloaded when a test closes SDL, those blocks would be reported
// as leaks by the sanitizer build although nothing of ours leaks.
class GlDriverPin {
 public:
  // Marks every loaded GL driver library as never to be unloaded; call while a context exists.
  static void Pin();
};
