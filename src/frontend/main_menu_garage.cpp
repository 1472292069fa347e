#include "engine/runtime.h"
#include "frontend/main_menu.h"
#include "state/keys.h"
#include "state/purse.h"

namespace game {

namespace {

// What the garage sells at a position that is not always owned.
struct ForSale {
  const char* key;  // holds 1 once bought
  std::int32_t price;
  const char* priceText;
};

// Positions 2 and 3; position 1 is always owned and has no entry.
const ForSale* forSale(std::int32_t position) {
  static constexpr ForSale kSecond{state::keys::Truck1, 1000, "1000$"};
  static constexpr ForSale kThird{state::keys::Truck2, 3000, "3000$"};
  if (position == 2) return &kSecond;
  if (position == 3) return &kThird;
  return nullptr;
}

bool owned(const ForSale& sale) {
  return engine::store().getInt(sale.key) == 1;
}

// The two drive parameters of a garage bus are always set as a pair.
void drive(engine::Animator& bus, int number, bool forward) {
  const std::string name = "Bus" + std::to_string(number);
  bus.setBool(name + "Forword", forward);
  bus.setBool(name + "Backword", !forward);
}

constexpr double kIntroCameraTime = 3;
constexpr double kIntroDriveTime = 1.5;
constexpr double kPopUpTime = 2;

}  // namespace

void MainMenu::SelectCar() {
  if (carNumber < 1 || carNumber > 3) return;
  car1->setActive(true);
  car2->setActive(true);
  car3->setActive(true);
  const ForSale* sale = forSale(carNumber);
  GameObject& priceTag = *CarCoins->object().parent();
  if (!sale || owned(*sale)) {
    CarCoins->text = "";
    priceTag.setActive(false);
    SelectButton->setActive(true);
    BuyButton->setActive(false);
  } else {
    CarCoins->text = sale->priceText;
    priceTag.setActive(true);
    BuyButton->setActive(true);
    SelectButton->setActive(false);
  }
}

void MainMenu::restartShowTurn() {
  for (const engine::Ref<engine::Animator>* bus : {&Bus1, &Bus2, &Bus3})
    if ((*bus)->state == "OnShow") (*bus)->play("OnShow");
}

engine::Routine MainMenu::AnimCamGarage() {
  co_await engine::wait(kIntroCameraTime);
  AnimCam->setActive(false);
  restartShowTurn();
  // The intro always drives the first bus in, whichever is chosen.
  drive(*Bus1, 1, true);
  Bus1Snd->play();
  co_await engine::wait(kIntroDriveTime);
  NextBtns->setActive(true);
  isStart = false;
}

void MainMenu::CarNumberIncrease() {
  tap();
  if (carNumber == 1 || carNumber == 2) {
    left->setActive(true);
    ++carNumber;
    if (carNumber == 2) {
      Bus2Snd->play();
      drive(*Bus1, 1, false);
      drive(*Bus2, 2, true);
    } else {
      Bus3Snd->play();
      drive(*Bus2, 2, false);
      drive(*Bus3, 3, true);
      right->setActive(false);
    }
  }
  SelectCar();
}

void MainMenu::CarNumberDecrease() {
  tap();
  if (carNumber == 2 || carNumber == 3) {
    right->setActive(true);
    --carNumber;
    if (carNumber == 2) {
      Bus2Snd->play();
      drive(*Bus3, 3, false);
      drive(*Bus2, 2, true);
    } else {
      Bus1Snd->play();
      drive(*Bus1, 1, true);
      drive(*Bus2, 2, false);
      left->setActive(false);
    }
  }
  SelectCar();
}

void MainMenu::BuyMethod() {
  const ForSale* sale = forSale(carNumber);
  // An owned bus is never paid for twice, whatever calls this.
  if (!sale || owned(*sale)) return;
  if (state::purseOf(engine::store(), state::keys::Coin) < sale->price) {
    startRoutine("NotEnoughLoad", NotEnoughLoad());
    return;
  }
  CarCoins->text = "";
  CarCoins->object().parent()->setActive(false);
  {
    // Paid and owned together, or neither: a kill between them must not eat the coins.
    engine::StoreBatch purchase(engine::store());
    state::addToPurse(engine::store(), state::keys::Coin, -std::int64_t{sale->price});
    engine::store().setInt(sale->key, 1);
  }
  SelectButton->setActive(true);
  BuyButton->setActive(false);
  startRoutine("successLoad", successLoad());
}

engine::Routine MainMenu::successLoad() {
  PopUpSuccess->setActive(true);
  co_await engine::wait(kPopUpTime);
  PopUpSuccess->setActive(false);
}

engine::Routine MainMenu::NotEnoughLoad() {
  PopUpEnough->setActive(true);
  co_await engine::wait(kPopUpTime);
  PopUpEnough->setActive(false);
}

void MainMenu::truckSelection(const std::string& value) {
  if (value == "select") {
    tap();
    BusSelectionPanel->setActive(false);
    levelSelectionPanel->setActive(true);
  } else if (value == "backfromtruck") {
    tap();
    BusSelectionPanel->setActive(false);
    ModeSelectionPanel->setActive(true);
    AnimCam->setActive(false);
  }
}

}  // namespace game
