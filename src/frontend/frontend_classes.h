#pragma once

namespace game {

// Puts the front end's behaviour classes (the loader and the menu scene's)
// into the class registry.
void registerFrontendClasses();

}  // namespace game
