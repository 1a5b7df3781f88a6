/*
 * Shrinks a world-space bar to follow an Image's fill amount, measuring against the full size read
 * once at creation.
 */
#include "platform/shooter/FillBar.h"

#include "platform/engine/Reflect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"

namespace eng {

REGISTER_COMPONENT(FillBar, 0) { t.Field("fill", &FillBar::fill); }

void FillBar::OnCreate() {
  const SceneObject* bar = fill.Get();
  if (!bar) return;
  const Transform& t = bar->transform();
  fullX_ = t.localPosition.x;
  fullScale_ = t.localScale.x;
  const auto* mesh = bar->GetComponent<MeshRenderer>();
  width_ = (mesh ? mesh->size.x : 1) * fullScale_;
}

void FillBar::OnLateUpdate() {
  const auto* image = Object().GetComponent<Image>();
  SceneObject* bar = fill.Get();
  // `shown_` starts at -1, outside the usual 0 to 1 fill, so the first update shapes the bar.
  if (!image || !bar || image->FillAmount() == shown_) return;
  shown_ = image->FillAmount();
  Transform& t = bar->transform();
  t.localScale.x = fullScale_ * shown_;
  // Scaling works about the centre, so the centre moves left by half the lost width: a bar 2 wide
  // at x = 0 filled to 0.25 moves to -0.75, leaving its left end at -1.
  t.localPosition.x = fullX_ - width_ * (1 - shown_) / 2;
}

}  // namespace eng
