/*
 * Moves an enemy between patrol points and reports its death. Entering a "NextPoint" trigger leads
 * to RandomGenerate, which draws an index and passes it to Patroling; Patroling either moves the
 * enemy or, when the draw equals `current`, calls RandomGenerate again. The two methods thus call
 * each other until a different index comes up. EnemyDied works apart from this: it raises the
 * shared kill count in GameManager and schedules the removal of the object.
 */
#include "mission/EnemyPatroling.h"

#include <glm/geometric.hpp>
#include <string>

#include "mission/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/Collider.h"

namespace {

constexpr double kBodyRemovalSeconds = 2;

}  // namespace

void EnemyPatroling::OnStart() {
  if (eng::SceneObject* manager = GetEngine().Find("GameManager")) gameManager = manager->GetComponent<GameManager>();
}

void EnemyPatroling::OnTriggerEnter(eng::Collider& other) {
  if (other.Object().CompareTag("NextPoint")) RandomGenerate();
}

void EnemyPatroling::RandomGenerate() {
  // With fewer than two points every draw would be the current one, and the redraw would never end.
  if (patrolingPoints.size() < 2) {
    eng::Log::Error("EnemyPatroling on \"" + Object().Path() + "\": \"patrolingPoints\" holds " +
                    std::to_string(patrolingPoints.size()) + " points, at least two are needed; the enemy stays put");
    return;
  }
  // `next` is stored before the draw is accepted, so it can briefly equal `current`; Patroling
  // then rejects it and a new draw overwrites it.
  next = eng::Random::Range(0, static_cast<int>(patrolingPoints.size()));
  eng::Log::Info("Next: " + std::to_string(next));
  Patroling(next);
}

void EnemyPatroling::Patroling(int moveTo) {
  eng::Log::Info("moveTo:" + std::to_string(moveTo));
  // Patroling is also registered as an Op, so `moveTo` may come from outside RandomGenerate and is
  // checked here, before it is used as an index.
  if (moveTo < 0 || static_cast<size_t>(moveTo) >= patrolingPoints.size()) {
    eng::Log::Error("EnemyPatroling on \"" + Object().Path() + "\": \"patrolingPoints\" has no entry " +
                    std::to_string(moveTo) + " (it holds " + std::to_string(patrolingPoints.size()) + "); skipped");
    return;
  }
  if (moveTo == current) {
    RandomGenerate();
    return;
  }
  eng::SceneObject* point = patrolingPoints[static_cast<size_t>(moveTo)].Get();
  if (!point) {
    eng::Log::Error("EnemyPatroling on \"" + Object().Path() + "\": \"patrolingPoints\" entry " +
                    std::to_string(moveTo) + " is gone; skipped");
    return;
  }
  const eng::Vec3 goal = point->transform().Position();
  const eng::Vec3 from = transform().Position();
  transform().LookAt(goal);
  // One step towards the point, never past it.
  const float step = speed * static_cast<float>(eng::Time::DeltaTime());
  const float distance = glm::distance(from, goal);
  // With speed 1 and a frame of 0.02 seconds the step is 0.02; at distance 10 the enemy covers
  // 0.002 of the way. Testing `distance <= step` first also keeps a distance of zero out of the
  // division.
  transform().SetPosition(distance <= step ? goal : from + (goal - from) * (step / distance));
  current = moveTo;
}

// Only the count changes here. GameManager::EnemiesKilled, which applies most of the kill rules,
// is not called from this method.
void EnemyPatroling::EnemyDied() {
  GameManager* gm = gameManager.Get();
  if (!gm) {
    eng::Log::Error("EnemyPatroling on \"" + Object().Path() + "\": no GameManager; the kill is not counted");
  } else {
    ++gm->currentlyKilledEnemies;
    eng::Log::Info("Enemy Died: " + std::to_string(gm->currentlyKilledEnemies));
  }
  // A delayed call, not a sequence: it still runs when the dead body's object has been switched off.
  Invoke("RemoveBody", kBodyRemovalSeconds);
}

void EnemyPatroling::RemoveBody() { GetEngine().Destroy(&Object()); }

// The Op name "RemoveBody" is the same text that EnemyDied passes to Invoke, so rename both
// together.
REGISTER_COMPONENT(EnemyPatroling, 0) {
  t.Field("gameManager", &EnemyPatroling::gameManager);
  t.Field("next", &EnemyPatroling::next);
  t.Field("current", &EnemyPatroling::current);
  t.Field("patrolingPoints", &EnemyPatroling::patrolingPoints);
  t.Field("speed", &EnemyPatroling::speed);
  t.Op("Patroling", &EnemyPatroling::Patroling);
  t.Op("RandomGenerate", &EnemyPatroling::RandomGenerate);
  t.Op("EnemyDied", &EnemyPatroling::EnemyDied);
  t.Op("RemoveBody", &EnemyPatroling::RemoveBody);
}
