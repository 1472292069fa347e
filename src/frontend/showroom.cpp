/*
 * Runs a vehicle shop in which selectedIndex decides what is shown, priced, bought and handed
 * over. start() spawns the vehicles once; after that, stepping and buying both end in
 * SpawnVehicle, which redraws everything from the index and the store. Ownership and coins live in
 * the store alone, so the texts and buttons are only a view of them. SelectVehicle passes the
 * shown vehicle to the driving package and DeSelectVehicle takes it back.
 */
#include "frontend/showroom.h"

#include <charconv>

#include "engine/components/rigidbody.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "packages/vehicle/demo_vehicles.h"
#include "packages/vehicle/vehicle.h"
#include "state/keys.h"
#include "state/purse.h"

namespace game {

namespace {
constexpr float kShowHeight = 0.7f;  // the shown vehicle stands this far above the spot

// Vehicle 0 is owned from the start and needs no stored mark; another one counts as owned only
// while its key holds 1.
bool owned(int index) {
  return index == 0 || engine::store().getInt(state::keys::unlockedVehicle(index)) == 1;
}
}  // namespace

const engine::ClassInfo& Zeph_CarSelectionExample::staticClass() {
  using Z = Zeph_CarSelectionExample;
  static const engine::ClassInfo info =
      engine::ClassBuilder<Z, engine::Behaviour>("Zeph_CarSelectionExample")
          .field("_spawnedVehicles", &Z::_spawnedVehicles)
          .field("spawnPosition", &Z::spawnPosition)
          .field("selectedIndex", &Z::selectedIndex)
          .field("spawnSource", &Z::spawnSource)
          .field("bgAudio", &Z::bgAudio)
          .field("spawnClip", &Z::spawnClip)
          .field("celebsAudio", &Z::celebsAudio)
          .field("celebsParticles", &Z::celebsParticles)
          .field("carParticles", &Z::carParticles)
          .field("coinsText", &Z::coinsText)
          .field("priceText", &Z::priceText)
          .field("congratulatiosPanel", &Z::congratulatiosPanel)
          .field("notEnoughCoinsPanel", &Z::notEnoughCoinsPanel)
          .field("mainMenu", &Z::mainMenu)
          .field("carSelection", &Z::carSelection)
          .field("modeSelection", &Z::modeSelection)
          .field("buyBtn", &Z::buyBtn)
          .field("selectBtn", &Z::selectBtn)
          .field("prices", &Z::prices)
          .method("CreateVehicles", &Z::CreateVehicles)
          .method("SpawnVehicle", &Z::SpawnVehicle)
          .method("NextVehicle", &Z::NextVehicle)
          .method("PreviousVehicle", &Z::PreviousVehicle)
          .method("SelectVehicle", &Z::SelectVehicle)
          .method("DeSelectVehicle", &Z::DeSelectVehicle)
          .method("BuyCar", &Z::BuyCar)
          .method("BackBtn", &Z::BackBtn)
          .build();
  return info;
}

// Needs a filled list and an index inside it; NextVehicle and PreviousVehicle keep the index in
// range by wrapping.
GameObject& Zeph_CarSelectionExample::shown() {
  return *_spawnedVehicles[selectedIndex];
}

// The order of the templates gives selectedIndex its meaning, so prices and spawnClip must follow
// the same order. The list is appended to and not cleared, so a second call would add a second
// set.
void Zeph_CarSelectionExample::CreateVehicles() {
  for (const auto& t : vehicle::demoVehicles().templates) {
    GameObject& v = vehicle::spawnVehicle(*t, spawnPosition->position(), spawnPosition->rotation(),
                                          false, false, false);
    v.setActive(true);
    _spawnedVehicles.push_back(v.self());
  }
  SpawnVehicle();
}

// Creates nothing: it redraws the purse, price and buttons for selectedIndex and shows that
// vehicle alone. Call it after any change of index or ownership. Both prices and spawnClip are
// read at the index.
void Zeph_CarSelectionExample::SpawnVehicle() {
  const int i = selectedIndex;
  engine::Store& store = engine::store();
  carParticles->play();
  coinsText->text = std::to_string(state::purseOf(store, state::keys::Coins));
  engine::Log::get().info(std::to_string(store.getInt(state::keys::unlockedVehicle(i))));
  if (!owned(i)) {
    priceText->text = prices[i];
    selectBtn->setActive(false);
    buyBtn->setActive(true);
  } else {
    priceText->text = "Car Bought";
    selectBtn->setActive(true);
    buyBtn->setActive(false);
  }
  engine::Vec3 spot = spawnPosition->localPosition();
  // All vehicles are hidden and moved back to the spot before one is shown, so the one shown
  // before cannot stay visible. A spot at height 1 puts them at 1.7.
  for (long k = 0; k < _spawnedVehicles.size(); ++k) {
    GameObject& v = *_spawnedVehicles[k];
    v.setActive(false);
    v.setLocalPosition({spot.x, spot.y + kShowHeight, spot.z});
  }
  shown().setActive(true);
  vehicle::setCurrentPlayerVehicle(shown());
  spawnSource->playOneShot(spawnClip[i]);
}

void Zeph_CarSelectionExample::NextVehicle() {
  // With 4 vehicles, stepping on from 3 gives 4, which is above 3, so the index returns to 0.
  if (++selectedIndex > _spawnedVehicles.size() - 1) selectedIndex = 0;
  SpawnVehicle();
}

void Zeph_CarSelectionExample::PreviousVehicle() {
  // Stepping back from 0 gives -1, which becomes the last index, 3 of 4 vehicles.
  if (--selectedIndex < 0) selectedIndex = static_cast<int>(_spawnedVehicles.size()) - 1;
  SpawnVehicle();
}

// Relies on SpawnVehicle offering selectBtn for owned vehicles only. The vehicle is registered as
// the player's before its engine and controls are switched on.
void Zeph_CarSelectionExample::SelectVehicle() {
  bgAudio->volume = engine::store().getFloat(state::keys::bgMusic);
  GameObject& v = shown();
  vehicle::registerPlayerVehicle(v);
  vehicle::Vehicle& car = v.component<vehicle::Vehicle>();
  car.engineRunning = true;
  car.controllable = true;
  engine::store().setInt(state::keys::SelectedZephVehicle, selectedIndex);
  carSelection->setActive(false);
  modeSelection->setActive(true);
}

void Zeph_CarSelectionExample::DeSelectVehicle() {
  vehicle::deregisterPlayerVehicle();
  GameObject& v = shown();
  v.placeAt(*spawnPosition);
  vehicle::Vehicle& car = v.component<vehicle::Vehicle>();
  car.engineRunning = false;
  car.controllable = false;
  engine::Rigidbody& body = v.component<engine::Rigidbody>();
  // Both velocities are cleared, or the vehicle would carry its motion on from the spot.
  body.velocity = {};
  body.angularVelocity = {};
}

void Zeph_CarSelectionExample::BuyCar() {
  const std::string& text = prices[selectedIndex];
  int price = 0;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), price);
  // The whole text must be a number: "5000" is accepted, while "5000$" leaves a character over and
  // an empty text gives an error, and both end the purchase here.
  if (err != std::errc() || end != text.data() + text.size()) return;  // not a price
  engine::Store& store = engine::store();
  // A purse exactly equal to the price is enough.
  if (state::purseOf(store, state::keys::Coins) < price) {
    notEnoughCoinsPanel->setActive(true);
    return;
  }
  // The routine waits a second before it opens the panel, so starting it ahead of the payment
  // shows nothing early.
  startRoutine("EnableCongratsPanel", EnableCongratsPanel());
  {
    // Paid and owned together, or neither.
    engine::StoreBatch purchase(store);
    state::addToPurse(store, state::keys::Coins, -std::int64_t(price));
    store.setInt(state::keys::unlockedVehicle(selectedIndex), 1);
  }
  coinsText->text = std::to_string(state::purseOf(store, state::keys::Coins));
  priceText->text = "Car Bought";
  // With the key now at 1, this swaps the buy button for the select button.
  SpawnVehicle();
  celebsAudio->play();
  celebsParticles->play();
}

engine::Routine Zeph_CarSelectionExample::EnableCongratsPanel() {
  co_await engine::wait(1);
  congratulatiosPanel->setActive(true);
}

// Sets the music to the stored volume, as SelectVehicle does on the other way out of the showroom.
void Zeph_CarSelectionExample::BackBtn() {
  mainMenu->setActive(true);
  carSelection->setActive(false);
  bgAudio->volume = engine::store().getFloat(state::keys::bgMusic);
}

}  // namespace game
