#pragma once

namespace engine {

// Puts every engine component class into the class registry, for the scene
// loader and the scenario runner.
void registerEngineClasses();

}  // namespace engine
