#include "app/game_classes.h"

#include "engine/engine_classes.h"

namespace app {

void registerAllClasses() { engine::registerEngineClasses(); }

}  // namespace app
