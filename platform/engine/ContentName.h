#pragma once

#include <string>
#include <string_view>

namespace eng {

/// Names read from data files that become part of a path inside the content folder (scene,
/// template, sprite and clip names, clip files): they must stay inside their folder.
class ContentName {
 public:
  /// A name with no folder part: not empty, not "." or "..", no '/' or '\\', no NUL.
  static bool IsPlain(std::string_view name);
  /// `name` in quotes for an error line, NULs and other control characters shown escaped.
  static std::string Quoted(std::string_view name);
};

}  // namespace eng
