#include "mission/DummyObject.h"

#include "hud/UIManager.h"
#include "mission/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/minimap/MapMarker.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"

namespace {

constexpr double kSetUpDelay = 0.5;
constexpr double kFuseSeconds = 1.3;
constexpr double kCollapseSeconds = 2.5;
constexpr double kWreckSeconds = 1;

void ShowAll(const std::vector<eng::ObjectRef>& objects) {
  for (const eng::ObjectRef& ref : objects)
    if (eng::SceneObject* object = ref.Get()) object->SetActive(true);
}

}  // namespace

void DummyObject::OnStart() { Invoke("Starting", kSetUpDelay); }

void DummyObject::Starting() {
  eng::Engine& engine = GetEngine();
  if (eng::SceneObject* manager = engine.Find("GameManager")) gameManager = manager->GetComponent<GameManager>();
  if (eng::SceneObject* ui = engine.Find("UI Controller")) uiController = ui->GetComponent<UIManager>();
  GameManager* gm = gameManager.Get();
  if (!gm) {
    eng::Log::Error("DummyObject on \"" + Object().Path() +
                    "\": no GameManager on \"GameManager\"; the object stays inert");
    return;
  }
  index = gm->Sceneindex;
  onMap = Object().GetComponent<eng::MapMarker>();
  if (index == 8) detonateBombButton = gm->blastButton;
  ready_ = true;
}

void DummyObject::OnTriggerEnter(eng::Collider& other) {
  if (!ready_) return;
  const eng::SceneObject& visitor = other.Object();
  // A place to reach has no target of its own: an explosive there destroys nothing.
  if (visitor.CompareTag("Metal") && level7Bool && targetsToDestroy) StartSequence(WaitToDestroy());
  if (index == 5 && level7Bool && visitor.CompareTag("Player")) {
    level7Bool = false;
    HideMarker();
  }
  if (index == 8 && visitor.CompareTag("Player"))
    if (eng::Button* button = detonateBombButton.Get()) button->interactable = true;
}

eng::ShotEffect DummyObject::OnShotHit(const eng::ShotHit&) {
  if (!ready_ || destroyed_) return {};
  if (!Object().CompareTag("DummyTarget") && !Object().CompareTag("Helicopter")) return {};
  Result();
  return {true, true, false};
}

eng::Sequence DummyObject::WaitToDestroy() {
  level7Bool = false;  // a second explosive no longer counts
  co_await eng::WaitGame{kFuseSeconds};
  if (destroyed_) co_return;  // a round brought the target down while the fuse burned
  ShowAll(explosion);
  ShowAll(blastSound);
  Result();
}

void DummyObject::Result() {
  // A target is destroyed once, whether by a round, an explosive, or both in either order.
  if (destroyed_) return;
  destroyed_ = true;
  level7Bool = false;
  GameManager* gm = gameManager.Get();
  if (index != 7) {
    HideMarker();
    if (gm) {
      ++gm->currentlyKilledEnemies;
      gm->EnemiesKilled();
    }
    if (eng::BoxCollider* box = TargetBox()) box->SetEnabled(false);  // later shots pass through
    if (index == 1) {
      if (auto* sound = Object().GetComponent<eng::AudioSource>()) sound->SetEnabled(true);
      if (UIManager* ui = uiController.Get()) ui->HeadShotPlay();
      if (eng::MapMarker* marker = onMap.Get()) marker->SetEnabled(false);
    }
  }
  if (index == 10) {
    ShowAll(explosion);
    ShowAll(blastSound);
    StartSequence(HeliDestroy());
  }
  if (index == 7 && gm) {
    gm->level7bool = true;
    gm->EnemiesKilled();  // counts the building
    StartSequence(StopExplosion());
  }
}

eng::Sequence DummyObject::StopExplosion() {
  co_await eng::WaitGame{kCollapseSeconds};
  eng::SceneObject* target = targetsToDestroy.Get();
  if (target)
    if (auto* look = target->GetComponent<eng::MeshRenderer>()) look->SetEnabled(false);
  ShowAll(buringEffectPS);
  ShowAll(rubble);
  if (target) target->SetActive(false);
  HideMarker();
}

eng::Sequence DummyObject::HeliDestroy() {
  co_await eng::WaitGame{kWreckSeconds};
  if (eng::SceneObject* target = targetsToDestroy.Get()) target->SetActive(false);
  HideMarker();
}

eng::BoxCollider* DummyObject::TargetBox() const {
  eng::SceneObject* target = targetsToDestroy.Get();
  if (!target) return nullptr;
  // The target may share its object with the trigger volume: the solid box is the one shots hit.
  for (const auto& component : target->Components())
    if (auto* box = dynamic_cast<eng::BoxCollider*>(component.get()); box && !box->isTrigger) return box;
  return nullptr;
}

// Whether or not the map shows the marker right now (it may be off the map's edge, or the map hidden):
// a finished target leaves the map for good.
void DummyObject::HideMarker() {
  if (eng::MapMarker* marker = onMap.Get()) marker->Hide();
}

REGISTER_COMPONENT(DummyObject, 0) {
  t.Field("gameManager", &DummyObject::gameManager);
  t.Field("uiController", &DummyObject::uiController);
  t.Field("targetsToDestroy", &DummyObject::targetsToDestroy);
  t.Field("index", &DummyObject::index);
  t.Field("onMap", &DummyObject::onMap);
  t.Field("explosion", &DummyObject::explosion);
  t.Field("buringEffectPS", &DummyObject::buringEffectPS);
  t.Field("rubble", &DummyObject::rubble);
  t.Field("blastSound", &DummyObject::blastSound);
  t.Field("detonateBombButton", &DummyObject::detonateBombButton);
  t.Field("level7Bool", &DummyObject::level7Bool);
  t.Op("Starting", &DummyObject::Starting);
  t.Op("Result", &DummyObject::Result);
  t.Op("WaitToDestroy", &DummyObject::WaitToDestroy);
  t.Op("StopExplosion", &DummyObject::StopExplosion);
  t.Op("HeliDestroy", &DummyObject::HeliDestroy);
}
