#pragma once

#include <string>
#include <string_view>

namespace state::keys {

// Every key of the progress store, in one place.
inline constexpr const char* Coin = "Coin";        // int: the garage purse
inline constexpr const char* Truck1 = "Truck1";    // int: 1 when garage position 2 is bought
inline constexpr const char* Truck2 = "Truck2";    // int: 1 when garage position 3 is bought
inline constexpr const char* levels = "levels";    // int: highest unlocked level
inline constexpr const char* control = "control";  // int: 0 touch arrows, 1 steering wheel
inline constexpr const char* volume = "volume";    // float: menu music volume
inline constexpr const char* bgMusic = "bgMusic";  // float: showroom background volume
inline constexpr const char* effectsVolume = "effectsVolume";  // float: every sound but music
inline constexpr const char* Coins = "Coins";                  // int: the showroom purse
inline constexpr const char* SelectedZephVehicle = "SelectedZephVehicle";  // int: showroom pick
// float: how strongly the player's steering turns the wheels, 0.5 to 2
inline constexpr const char* steerSensitivity = "steerSensitivity";
// int: the view a level starts in, 0 the driving view, 1 the second view
inline constexpr const char* startCamera = "startCamera";
// int: 1 shows the small map in levels, 0 hides it
inline constexpr const char* mapShown = "mapShown";
// int: 1 once the first level start's note on the controls has been shown and closed
inline constexpr const char* controlsShown = "controlsShown";
// int: the picture's quality, 0 low, 1 medium, 2 high; absent until the
// first menu has timed its frames and chosen one
inline constexpr const char* graphicsQuality = "graphicsQuality";
// int: the highest frame rate, 30 or 60
inline constexpr const char* frameRateCap = "frameRateCap";

// int: 1 once the ending after the last level has been shown
inline constexpr const char* finaleSeen = "finaleSeen";

// int: the most stars a level's runs earned, 1 to 3 ("stars" and the level, 1 to 10)
inline std::string levelStars(int level) {
  return "stars" + std::to_string(level);
}
// float: a level's shortest time taken, in seconds of its clock ("best" and the level)
inline std::string levelBest(int level) {
  return "best" + std::to_string(level);
}

// int: the keyboard key of one of the player's controls ("key" and the slot's id,
// see state::kKeySlots), by the number state::keyCodeOf gives it
inline std::string keyBinding(std::string_view slot) {
  return "key" + std::string(slot);
}
// float: the size of the level's HUD, 0.8 to 1.3 times as laid out
inline constexpr const char* hudScale = "hudScale";

// "UnlockedVehicle" followed by the showroom index in decimal: 1 when bought.
inline std::string unlockedVehicle(int index) {
  return "UnlockedVehicle" + std::to_string(index);
}

}  // namespace state::keys
