#include "engine/view.h"

#include "engine/components/camera.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {

Camera* viewCamera(const World& world) {
  Camera* best = nullptr;
  std::uint32_t bestOrder = 0;
  for (Component* c : world.componentsOf(Camera::staticClass())) {
    auto& camera = static_cast<Camera&>(*c);
    GameObject* o = camera.gameObject().tryGet();
    if (!camera.enabled || !o || !o->activeInHierarchy()) continue;
    // Scene order is the object's place among the world's objects, as the UI's canvases use.
    std::uint32_t order = o->self().index();
    if (!best || camera.depth > best->depth || (camera.depth == best->depth && order > bestOrder)) {
      best = &camera;
      bestOrder = order;
    }
  }
  return best;
}

}  // namespace engine
