#pragma once

#include <string>

namespace sim {

/// The version of a content folder that a recording names: 16 hex digits of a 64-bit FNV-1a hash over
/// every file below the folder, in path order, each as its relative path, its size and its bytes. The
/// game's content is well under a megabyte, so this takes about a millisecond; any change to a scene,
/// template, sound or setting gives another version.
class ContentVersion {
 public:
  /// The version of `contentDir`; "none" when it cannot be read.
  static std::string Of(const std::string& contentDir);
};

}  // namespace sim
