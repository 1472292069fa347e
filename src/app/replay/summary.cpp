/*
 * Builds the closing line of a run from live state: the active scene, the level panels, the purse
 * in the store and the player's vehicle. It only reads, and must be called while the runtime and
 * its world still exist.
 */
#include "app/replay/summary.h"

#include <cstdio>

#include "engine/runtime.h"
#include "level/game_manager.h"
#include "packages/vehicle/vehicle.h"
#include "state/cross_scene_state.h"
#include "state/keys.h"
#include "state/purse.h"

namespace replay {

namespace {

bool shown(const engine::Ref<engine::GameObject>& panel) {
  const engine::GameObject* o = panel.tryGet();
  return o && o->activeInHierarchy();
}

std::string where(engine::Runtime& rt) {
  const std::string scene = rt.scenes().activeName();
  const game::GameManager* gm = game::GameManager::Instance.tryGet();
  // Scene 2 is the level scene, the one loaded for a level; elsewhere, or with no manager, only
  // the scene's name is told.
  if (rt.scenes().activeIndex() != 2 || !gm) return scene.empty() ? "no scene" : "in " + scene;
  std::string level = "level " + std::to_string(state::CrossSceneState::levelNo);
  // Complete is tested first, so it wins should both panels be showing.
  if (shown(gm->levelCompletePanel)) return level + " complete";
  if (shown(gm->levelFailPanel)) return level + " failed";
  return level + " playing";
}

// The player's bus, shown or not: at the end of a level it may be hidden.
const engine::GameObject* playerBus(engine::Runtime& rt) {
  if (const engine::GameObject* shownBus = vehicle::findPlayerVehicle()) return shownBus;
  for (engine::Component* c : rt.world().componentsOf(vehicle::Vehicle::staticClass()))
    if (static_cast<vehicle::Vehicle*>(c)->player)
      if (const engine::GameObject* o = c->gameObject().tryGet()) return o;
  return nullptr;
}

}  // namespace

std::string summaryLine(engine::Runtime& rt) {
  std::string line = "replay: " + where(rt) + ", coins " +
                     std::to_string(state::purseOf(rt.store(), state::keys::Coin));
  if (const engine::GameObject* bus = playerBus(rt)) {
    engine::Vec3 p = bus->position();
    char buf[96];
    // Fixed decimals make the lines comparable as text: 0.5 is printed as 0.500.
    std::snprintf(buf, sizeof buf, ", bus at %.3f %.3f %.3f", p.x, p.y, p.z);
    line += buf;
  } else {
    line += ", no bus";
  }
  return line;
}

}  // namespace replay
