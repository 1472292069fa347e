#pragma once

#include <string>

#include "engine/math.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace scenario {

// Where a player would press a button on the screen: the centre of its
// rectangle, as the UI is laid out now. False with what stands in the way
// when that point is not the button's: it is not on a canvas, its centre is
// off the screen, or another element is on top there.
bool pressPoint(engine::Runtime& rt, const engine::GameObject& button, engine::Vec2& at,
                std::string& why);

}  // namespace scenario
