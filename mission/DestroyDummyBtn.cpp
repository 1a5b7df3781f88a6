/*
 * Deactivates the referenced object rather than destroying it; when the reference yields null, the
 * call does nothing.
 */
#include "mission/DestroyDummyBtn.h"

#include "platform/engine/Reflect.h"

void DestroyDummyBtn::RemoveIt() {
  if (eng::SceneObject* button = dummyBtn.Get()) button->SetActive(false);
}

REGISTER_COMPONENT(DestroyDummyBtn, 0) {
  t.Field("dummyBtn", &DestroyDummyBtn::dummyBtn);
  t.Op("RemoveIt", &DestroyDummyBtn::RemoveIt);
}
