#include "level/guidance.h"

#include <algorithm>

#include "engine/components/camera.h"
#include "engine/components/mesh_renderer.h"
#include "engine/components/rigidbody.h"
#include "engine/runtime.h"
#include "engine/view.h"
#include "level/game_manager.h"
#include "packages/vehicle/distance_label.h"
#include "packages/vehicle/route.h"
#include "packages/vehicle/vehicle.h"
#include "world/collision_controls.h"

namespace game {

namespace {

bool shown(const Ref<GameObject>& o) {
  const GameObject* p = o.tryGet();
  return p && p->activeInHierarchy();
}

// The game holds the bus at a stop, a gate or a pump: its body frozen, or a
// stop's or a pump's pop-up waiting for the player.
bool held(const GameManager& gm, const GameObject& bus) {
  const engine::Rigidbody* body = bus.getComponent<engine::Rigidbody>().tryGet();
  if (body && body->constraints == engine::Rigidbody::kFreezeAll) return true;
  const vehicle::Vehicle* v = bus.getComponent<vehicle::Vehicle>().tryGet();
  if (v && !v->controllable) return true;
  return shown(gm.DoorPopUp) || shown(gm.DoorOpenBtn) || shown(gm.DoorCloseBtn) ||
         shown(gm.FuelPumpPanel);
}

// Over when the outcome is known; a wreck takes the controls away for good.
bool ended(const GameManager& gm) {
  return gm.fail || shown(gm.levelCompletePanel) || shown(gm.levelFailPanel);
}

// The player is not driving: an opening, a check-post's view, a wreck (each
// takes the controls away), or the game on its way to the pause screen.
bool notDriving(const GameManager& gm) {
  return !shown(gm.ControlBtn) || shown(gm.pausePanel) || shown(gm.adsLoadingPanel);
}

// Which of the player's views shows the road: the one behind the bus, the
// driver's seat, or another (the opening's, a stop's door view), where the
// arrow would be in the wrong place, if seen at all.
enum class View { kBehind, kCab, kOther };
View playerView(const GameManager& gm) {
  const engine::Camera* view = engine::viewCamera(engine::world());
  const GameObject* eye = view ? view->gameObject().tryGet() : nullptr;
  if (eye && eye == gm.GameZephCamera.tryGet()) return View::kBehind;
  const CollisionControls* bus = CollisionControls::Instance.tryGet();
  if (eye && bus && (eye == bus->Cam2.tryGet() || eye == bus->CabCam.tryGet())) return View::kCab;
  return View::kOther;
}

}  // namespace

const engine::ClassInfo& Guidance::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<Guidance, engine::Behaviour>("Guidance")
          .staticField("Instance", &Guidance::Instance)
          .field("label", &Guidance::label, engine::kRequired)
          .field("distance", &Guidance::distance, engine::kRequired)
          .field("arrow", &Guidance::arrow, engine::kRequired)
          .field("nightMaterial", &Guidance::nightMaterial)
          .field("map", &Guidance::map)
          .field("lead", &Guidance::lead)
          .field("height", &Guidance::height)
          .field("tilt", &Guidance::tilt)
          .field("cabLead", &Guidance::cabLead)
          .field("cabHeight", &Guidance::cabHeight)
          // Metres along the road to the next stop, as a number scripts compare.
          .property("metres", {engine::FieldKind::Float},
                    [](const Guidance& g) { return engine::Value(g.route().toNext()); })
          .build();
  return info;
}

void Guidance::start() {
  Instance = engine::refTo(*this);
  show(false);
}

void Guidance::show(bool on) {
  if (shown_ == int(on)) return;
  shown_ = int(on);
  label->setActive(on);
  arrow->setActive(on);
}

void Guidance::lateUpdate() {
  const GameManager* gm = GameManager::Instance.tryGet();
  if (!gm) return show(false);
  if (!built_) {
    // The level's route is made when its group wakes, and the sky is the
    // night's by the time the level controller has started.
    built_ = true;
    std::vector<vehicle::Waypoint> points;
    vehicle::shownRoute(engine::world(), points);
    guide_.build(points);
    const engine::Material* night = nightMaterial.tryGet();
    if (night && gm->NightSkyBox.tryGet() &&
        engine::world().sky.tryGet() == gm->NightSkyBox.tryGet())
      for (int i = 0; i < arrow->childCount(); ++i)
        if (auto* r = arrow->child(i).getComponent<engine::MeshRenderer>().tryGet())
          r->material = nightMaterial;
  }
  if (!over_ && ended(*gm)) {
    over_ = true;
    if (GameObject* m = map.tryGet()) m->setActive(false);
  }
  const GameObject* bus = vehicle::findPlayerVehicle();
  if (over_ || !bus || guide_.empty()) return show(false);
  bool stopped = held(*gm, *bus);
  guide_.update(bus->position(), stopped);
  View view = playerView(*gm);
  if (stopped || notDriving(*gm) || view == View::kOther || !guide_.hasNext()) return show(false);
  show(true);
  place(view == View::kCab);
}

void Guidance::place(bool cab) {
  float ahead = std::max(cab ? cabLead : lead, 1.0f);
  float s = guide_.along();
  float at = std::min(s + ahead, guide_.nextAt());
  engine::Vec3 p = guide_.pointAt(at);
  p.y += cab ? cabHeight : height;
  arrow->setPosition(p);
  // Nearly there, it hangs over the stop pointing down at it, its face still
  // to the driver: here. (Bowing to it by degrees would show its thin edge on the way.)
  engine::Quat along = engine::Quat::lookAlong(guide_.headingAt(at, 5));
  bool here = guide_.toNext() < ahead * 0.8f;
  arrow->setRotation(along * engine::Quat::fromEulerDegrees(here ? engine::Vec3{90, 0, 180}
                                                                 : engine::Vec3{-tilt, 0, 0}));
  long metres = vehicle::shownMetres(guide_.toNext());
  if (metres != shownMetres_) {
    shownMetres_ = metres;
    distance->text = vehicle::distanceLabel(guide_.toNext());
  }
}

}  // namespace game
