/*
 * Matches the look of the fire-mode buttons to the mode in the progress store, which it reads but
 * does not write.
 */
#include "hud/FireModeButtons.h"

#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Image.h"
#include "state/Keys.h"

void FireModeButtons::OnEnable() { Show(); }

// The store can change while the panel is up (a click on the other mode), so it is read every frame.
void FireModeButtons::OnUpdate() { Show(); }

void FireModeButtons::Show() {
  shown_ = eng::ProgressStore::Get().GetInt(state::keys::ShootType) == 2 ? 2 : 1;
  // Entry i stands for mode i + 1: with 2 stored, entry 1 is the one lit.
  for (size_t i = 0; i < modeButtons.size(); ++i)
    if (eng::Image* button = modeButtons[i].Get()) button->color = static_cast<int>(i) + 1 == shown_ ? onColor : offColor;
  for (size_t i = 0; i < modeMarks.size(); ++i)
    if (eng::SceneObject* mark = modeMarks[i].Get()) {
      const bool on = static_cast<int>(i) + 1 == shown_;
      // Switched only on a change, since this runs every frame.
      if (mark->ActiveSelf() != on) mark->SetActive(on);
    }
}

REGISTER_COMPONENT(FireModeButtons, 0) {
  t.Field("modeButtons", &FireModeButtons::modeButtons);
  t.Field("modeMarks", &FireModeButtons::modeMarks);
  t.Field("onColor", &FireModeButtons::onColor);
  t.Field("offColor", &FireModeButtons::offColor);
  t.Property("modeShown", [](const FireModeButtons& f) { return f.ModeShown(); });
}
