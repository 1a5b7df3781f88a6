#pragma once

#include <string>
#include <vector>

#include "platform/engine/TypeInfo.h"
#include "platform/engine/Value.h"

namespace sim {

/// A parsed value of a script: a literal, or a root (an object, store key, clock, scene or log count)
/// followed by steps that walk components, fields, references and lists.
struct ValueExpression {
  enum class Root {
    Literal,     // 3, 2.5, true, "text"
    ObjectPath,  // "Canvas/Pause Panel": found including inactive objects
    TypeIndex,   // Gadget[1]: the component on the i-th active object carrying that type
    StoreKey,    // store.EarnedCoins
    TimeScale,
    TimeGame,
    TimeReal,
    TimeFrame,
    SceneName,
    SceneIndex,
    LogCount,    // log.count "text": lines since the last mark that contain the text
    AudioHeard,  // audio.heard "clip": the volume the clip's latest sound in the audio journal started at
  };

  /// One step after the root.
  struct Step {
    enum class Kind {
      Component,  // :Type
      Member,     // .name: built-in state, a field or property, or a part of a vector or colour
      Index,      // [i]
    };
    Kind kind = Kind::Member;
    std::string name;
    const eng::TypeInfo* type = nullptr;  // Component
    int index = 0;                        // Index
  };

  Root root = Root::Literal;
  eng::Value literal;                   // Literal
  std::string name;                     // ObjectPath path, StoreKey key, LogCount text, AudioHeard clip
  const eng::TypeInfo* type = nullptr;  // TypeIndex
  int index = 0;                        // TypeIndex
  std::vector<Step> steps;
  std::string text;  // as written in the script, for messages

  bool IsLiteral() const { return root == Root::Literal; }
};

}  // namespace sim
