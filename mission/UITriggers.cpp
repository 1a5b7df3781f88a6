/*
 * Latches hitBool on the first collision with "Cube", whether or not an audio source was there to
 * enable, so later collisions stop after their first log line.
 */
#include "mission/UITriggers.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

void UITriggers::OnCollisionBegin(eng::Collision& collision) {
  eng::Log::Info("bullet");
  if (hitBool) return;
  eng::Log::Info("hitig");
  if (!collision.collider || collision.collider->Object().Name() != "Cube") return;
  eng::Log::Info("Hitting fail");
  if (auto* sound = Object().GetComponent<eng::AudioSource>()) sound->SetEnabled(true);
  hitBool = true;
}

REGISTER_COMPONENT(UITriggers, 0) { t.Field("hitBool", &UITriggers::hitBool); }
