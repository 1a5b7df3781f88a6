#include "hud/AutoType.h"

#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"

namespace {

// Length of the UTF-8 sequence that starts with `lead`, so a character is never split in two.
size_t CharacterLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

void AutoType::OnEnable() {
  text_ = Object().GetComponent<eng::Text>();
  eng::Text* widget = text_.Get();
  if (!widget) {
    eng::Log::Error("AutoType on \"" + Object().Path() + "\" has no Text to type into");
    return;
  }
  widget->text = "";
  StartSequence("PlayText");
}

eng::Sequence AutoType::PlayText() {
  const std::string typing = story;  // later changes to the story wait for the next showing
  for (size_t at = 0; at < typing.size();) {
    const size_t length = CharacterLength(static_cast<unsigned char>(typing[at]));
    // Read the widget anew each time: text written into it meanwhile stays in front.
    if (eng::Text* widget = text_.Get()) widget->text += typing.substr(at, length);
    at += length;
    co_await eng::WaitGame{time};
  }
}

REGISTER_COMPONENT(AutoType, 0) {
  t.Field("story", &AutoType::story);
  t.Field("time", &AutoType::time);
  t.Op("PlayText", &AutoType::PlayText);
}
