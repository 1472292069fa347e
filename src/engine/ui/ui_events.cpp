#include "engine/ui/ui_events.h"

#include <algorithm>

#include "engine/components/button.h"
#include "engine/components/slider.h"
#include "engine/input/input.h"
#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"

namespace engine {

namespace {

// The element a press at this node acts on: the nearest button or slider at
// or above it, else the node's own object.
GameObject* actor(GameObject* o) {
  for (GameObject* a = o; a; a = a->parent().tryGet())
    if (a->getComponent<Button>().tryGet() || a->getComponent<Slider>().tryGet()) return a;
  return o;
}

void slideTo(const UiLayout& layout, GameObject& o, float x) {
  Slider& s = o.component<Slider>();
  const UiNode* n = layout.find(o);
  if (!n || n->rect.w <= 0) return;
  float t = std::clamp((x - n->rect.x) / n->rect.w, 0.0f, 1.0f);
  s.slide(s.minValue + (s.maxValue - s.minValue) * t);
}

}  // namespace

const UiLayout& UiEvents::relayout(const World& world, Vec2 screen) {
  layout_.build(world, screen);
  return layout_;
}

void UiEvents::process(World& world, const Input& input, Vec2 screen) {
  layout_.build(world, screen);
  for (GameObject* o : layout_.canvases())
    o->component<Canvas>().shownFactor = layout_.fitOf(*o).factor;
  // Looks are remade from this frame's pointers.
  for (Component* c : world.componentsOf(Button::staticClass())) {
    auto& b = static_cast<Button&>(*c);
    b.hovered = b.held = false;
  }

  for (const Pointer& p : input.pointers()) {
    if (p.pressed) {
      const UiNode* n = layout_.hit(p.position);
      if (n) captures_.push_back({p.id, actor(n->object)->self(), p.position});
    }
    auto it = std::find_if(captures_.begin(), captures_.end(),
                           [&](const Capture& c) { return c.pointer == p.id; });
    GameObject* captured = it != captures_.end() ? it->object.tryGet() : nullptr;
    if (captured && captured->getComponent<Slider>().tryGet() && (p.down || p.released))
      slideTo(layout_, *captured, p.position.x);
    if (p.released && it != captures_.end()) {
      // A click: up over the same button it went down on, which is still pressable.
      const UiNode* n = layout_.hit(p.position);
      if (captured && n && actor(n->object) == captured)
        if (Button* b = captured->getComponent<Button>().tryGet()) b->press();
      captures_.erase(it);
    }
  }
  std::erase_if(captures_, [&](Capture& c) {
    if (!c.object.valid() || !c.object->activeInHierarchy()) return true;
    for (const Pointer& p : input.pointers()) {
      if (p.id != c.pointer || !p.down) continue;
      c.at = p.position;
      return false;
    }
    return true;
  });

  // Looks for drawing: held under a pointer that went down on it, hovered under the mouse.
  for (const Capture& c : captures_)
    if (GameObject* o = c.object.tryGet())
      if (Button* b = o->getComponent<Button>().tryGet()) b->held = true;
  for (const Pointer& p : input.pointers()) {
    if (p.id != 0) continue;
    const UiNode* n = layout_.hit(p.position);
    if (GameObject* o = n ? actor(n->object) : nullptr)
      if (Button* b = o->getComponent<Button>().tryGet()) b->hovered = true;
  }
  pressKeyShortcuts(input);
}

bool UiEvents::held(const GameObject& object, Vec2* at) const {
  for (const Capture& c : captures_) {
    if (!isWithin(c.object.tryGet(), object)) continue;
    if (at) *at = c.at;
    return true;
  }
  return false;
}

void UiEvents::pressKeyShortcuts(const Input& input) {
  // The topmost shown button with that shortcut: the main button of the
  // pop-up on top, so a keyboard alone plays the game. Escape stands for the
  // back key, which a phone's back button and gesture press too.
  auto pressed = [&input](const std::string& key) {
    return key == "Escape" ? input.backDown : input.keyPressed(key);
  };
  for (auto it = layout_.nodes().rbegin(); it != layout_.nodes().rend(); ++it) {
    Button* b = it->object->getComponent<Button>().tryGet();
    if (b && !b->shortcut.empty() && b->pressable() && pressed(b->shortcut)) {
      b->press();
      return;
    }
  }
}

}  // namespace engine
