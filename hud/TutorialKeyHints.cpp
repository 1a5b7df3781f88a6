/*
 * Fills the tutorial's key texts by looking up each step's control in the UIManager and asking the
 * input system which keys reach it. The work is done on enabling and again when the hints'
 * revision number changes, so an ordinary frame costs one comparison.
 */
#include "hud/TutorialKeyHints.h"

#include "hud/UIManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/TypeInfo.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualButtonHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void TutorialKeyHints::OnEnable() { Show(); }

void TutorialKeyHints::OnUpdate() {
  const eng::InputSystem* input = GetEngine().GetSystem<eng::InputSystem>();
  if (input && input->ControlHintsRevision() != hintsRevision_) Show();
}

// Without a "UI Controller" object, a UIManager on it or an entry for the step, the text is hidden
// just as for a control without keys.
void TutorialKeyHints::Show() {
  if (const eng::InputSystem* input = GetEngine().GetSystem<eng::InputSystem>()) hintsRevision_ = input->ControlHintsRevision();
  eng::SceneObject* controller = GetEngine().Find("UI Controller");
  const UIManager* ui = controller ? controller->GetComponent<UIManager>() : nullptr;
  for (size_t i = 0; i < keyTexts.size(); ++i) {
    eng::Text* text = keyTexts[i].Get();
    if (!text) continue;
    const eng::SceneObject* control = ui && i < ui->uiButton.size() ? ui->uiButton[i].Get() : nullptr;
    const std::string keys = control ? KeysFor(*control) : std::string();
    if (!keys.empty()) text->text = prefix + keys;
    // The old text stays in a hidden widget; it is rewritten before the widget is shown again.
    text->Object().SetActive(!keys.empty());
  }
}

// Looks through onClick before onPress and stops at the first operation with keys. An empty result
// tells Show to hide the text.
std::string TutorialKeyHints::KeysFor(const eng::SceneObject& control) const {
  const eng::InputSystem* input = GetEngine().GetSystem<eng::InputSystem>();
  if (!input) return {};
  if (const auto* handler = control.GetComponent<eng::VirtualButtonHandler>())
    if (const std::string_view keys = input->ControlHint(handler->buttonName); !keys.empty()) return std::string(keys);
  if (const auto* button = control.GetComponent<eng::Button>())
    for (const eng::PersistentCallList* calls : {&button->onClick, &button->onPress})
      for (const eng::PersistentCall& call : calls->Calls())
        if (call.operation)
          if (const std::string_view keys = input->ControlHint(call.operation->name); !keys.empty())
            return std::string(keys);
  return {};
}

REGISTER_COMPONENT(TutorialKeyHints, 0) {
  t.Field("keyTexts", &TutorialKeyHints::keyTexts);
  t.Field("prefix", &TutorialKeyHints::prefix);
}
