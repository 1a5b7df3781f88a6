#include "mission/TriggerScript.h"

#include "hud/UIManager.h"
#include "mission/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/minimap/MapMarker.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"

namespace {

constexpr double kSetUpDelay = 0.5;
// The gun is down once its health is this low.
constexpr int kGunWrecked = 9;

void Show(const eng::ObjectRef& ref) {
  if (eng::SceneObject* object = ref.Get()) object->SetActive(true);
}

// Whether or not the map shows the marker right now (it may be off the map's edge, or the map hidden):
// a finished zone leaves the map for good.
void HideMarker(const eng::Ref<eng::MapMarker>& ref) {
  if (eng::MapMarker* marker = ref.Get()) marker->Hide();
}

}  // namespace

void TriggerScript::OnStart() { Invoke("Starting", kSetUpDelay); }

void TriggerScript::Starting() {
  eng::Engine& engine = GetEngine();
  if (eng::SceneObject* ui = engine.Find("UI Controller")) uiController = ui->GetComponent<UIManager>();
  if (eng::SceneObject* manager = engine.Find("GameManager")) gameManager = manager->GetComponent<GameManager>();
  GameManager* gm = gameManager.Get();
  if (!gm) {
    eng::Log::Error("TriggerScript on \"" + Object().Path() +
                    "\": no GameManager on \"GameManager\"; the zone stays inert");
    return;
  }
  index = gm->Sceneindex;
  if (index == 3 || index == 6) return;  // the sniper zone has no marker and no button
  onMap = Object().GetComponent<eng::MapMarker>();
  if (index == 8) {
    if (UIManager* ui = uiController.Get()) {
      dropBomb = ui->placeBomb;
      if (eng::Button* button = dropBomb.Get()) button->interactable = false;
    }
    for (size_t i = 0; i < gm->bombDropPoint.size() && bombSlot_ < 0; ++i)
      if (const eng::SceneObject* point = gm->bombDropPoint[i].Get(); point && point->IsDescendantOf(Object()))
        bombSlot_ = static_cast<int>(i);
    if (bombSlot_ < 0)
      eng::Log::Error("TriggerScript on \"" + Object().Path() +
                      "\": none of the GameManager's bombDropPoint lies in this bomb zone; the bomb button works here "
                      "whatever was planted");
  }
  if (index == 9) healthOfRadar = gm->radarHealth;
}

void TriggerScript::OnUpdate() {
  GameManager* gm = gameManager.Get();
  if (!gm) return;
  if (index == 9 && stopUpdateBool && healthOfRadar <= kGunWrecked) BlowUpGun();
  if (index == 8) {
    destroycamps = gm->level8bool;
    if (!destroycamps) HideMarker(onMap);  // a bomb has gone off: the zones are done
  }
}

void TriggerScript::BlowUpGun() {
  stopUpdateBool = false;
  Show(explosion);
  Show(blastSound);
  GameManager* gm = gameManager.Get();
  ++gm->currentlyKilledEnemies;
  HideMarker(onMap);
  Show(postExplosion);
  // The wreck no longer counts hits.
  if (auto* box = Object().GetComponent<eng::BoxCollider>()) box->SetEnabled(false);
  gm->EnemiesKilled();
}

void TriggerScript::OnTriggerEnter(eng::Collider& other) {
  const eng::SceneObject& visitor = other.Object();
  if (visitor.CompareTag("Flesh")) {
    diedSniperBool = false;
    if (GameManager* gm = gameManager.Get()) gm->EnemiesKilled();
  } else if (visitor.CompareTag("Player")) {
    if (eng::Button* button = dropBomb.Get(); button && BombsTurn()) button->interactable = true;
  } else if (visitor.CompareTag("Metal")) {
    healthOfRadar -= damage;
  }
}

void TriggerScript::OnTriggerExit(eng::Collider& other) {
  if (!other.Object().CompareTag("Player")) return;
  if (eng::Button* button = dropBomb.Get()) button->interactable = false;
}

void TriggerScript::DestroyCamps() { HideMarker(onMap); }

// The bombs go in the drop points' order, one to a zone: a zone whose bomb is in (or whose turn has not
// come) keeps the button dimmed, so walking out of it and back in cannot plant the next zone's bomb.
bool TriggerScript::BombsTurn() const {
  if (index != 8 || bombSlot_ < 0) return true;
  const GameManager* gm = gameManager.Get();
  return gm && gm->bombCount == bombSlot_;
}

REGISTER_COMPONENT(TriggerScript, 0) {
  t.Field("uiController", &TriggerScript::uiController);
  t.Field("gameManager", &TriggerScript::gameManager);
  t.Field("onMap", &TriggerScript::onMap);
  t.Field("dropBomb", &TriggerScript::dropBomb);
  t.Field("destroycamps", &TriggerScript::destroycamps);
  t.Field("healthOfRadar", &TriggerScript::healthOfRadar);
  t.Field("index", &TriggerScript::index);
  t.Field("damage", &TriggerScript::damage);
  t.Field("stopUpdateBool", &TriggerScript::stopUpdateBool);
  t.Field("explosion", &TriggerScript::explosion);
  t.Field("postExplosion", &TriggerScript::postExplosion);
  t.Field("blastSound", &TriggerScript::blastSound);
  t.Field("diedSniperBool", &TriggerScript::diedSniperBool);
  t.Op("Starting", &TriggerScript::Starting);
  t.Op("DestroyCamps", &TriggerScript::DestroyCamps);
}
