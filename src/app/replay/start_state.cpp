/*
 * Copies a run's starting values into a recording header and puts them back before a replay.
 * Persistent values travel as key, type and number through the runtime's store, while the values
 * in memory travel as named doubles to and from static fields shared by the whole program. The two
 * functions must agree on those names.
 */
#include "app/replay/start_state.h"

#include "engine/runtime.h"
#include "packages/vehicle/controls.h"
#include "state/cross_scene_state.h"
#include "state/keys.h"

namespace replay {

namespace {

// The stored values the levels and the menu's way to them read, the level's
// settings among them (a level start sets the steering from its key).
constexpr const char* kPlayKeys[] = {
    state::keys::control,     state::keys::levels,   state::keys::Coin,
    state::keys::Truck1,      state::keys::Truck2,   state::keys::steerSensitivity,
    state::keys::startCamera, state::keys::mapShown, state::keys::controlsShown};

}  // namespace

void captureStart(engine::Runtime& rt, Header& header) {
  engine::Store& store = rt.store();
  for (const char* key : kPlayKeys) {
    // A key the store lacks is not written at all, so applyStart leaves it untouched instead of
    // setting it to zero.
    if (store.hasInt(key)) header.stored.push_back({key, false, store.getInt(key), 0});
    if (store.hasFloat(key)) header.stored.push_back({key, true, 0, store.getFloat(key)});
  }
  using state::CrossSceneState;
  using vehicle::Controls;
  // This replaces the list, whereas the stored values above are appended, so the header should
  // come in with none.
  header.start = {
      {"levelNo", double(CrossSceneState::levelNo)},
      {"carNumber", double(CrossSceneState::carNumber)},
      {"SoundNo", double(CrossSceneState::SoundNo)},
      {"controller", double(Controls::controllerType)},
      {"highBeam", Controls::highBeam ? 1.0 : 0.0},
      {"steering", double(Controls::steeringSensitivity)},
  };
}

void applyStart(engine::Runtime& rt, const Header& header) {
  for (const StoredValue& v : header.stored) {
    if (v.isFloat)
      rt.store().setFloat(v.key, v.floatValue);
    else
      rt.store().setInt(v.key, v.intValue);
  }
  using state::CrossSceneState;
  using vehicle::Controls;
  // Names not matched here are ignored, and a field the header does not name keeps its present
  // value.
  for (const StartValue& v : header.start) {
    if (v.name == "levelNo") CrossSceneState::levelNo = std::int32_t(v.value);
    if (v.name == "carNumber") CrossSceneState::carNumber = std::int32_t(v.value);
    if (v.name == "SoundNo") CrossSceneState::SoundNo = std::int32_t(v.value);
    if (v.name == "controller") Controls::controllerType = int(v.value);
    if (v.name == "highBeam") Controls::highBeam = v.value != 0;
    if (v.name == "steering") Controls::steeringSensitivity = float(v.value);
  }
}

}  // namespace replay
