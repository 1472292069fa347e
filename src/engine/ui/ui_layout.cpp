#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/components/button.h"
#include "engine/components/image.h"
#include "engine/components/slider.h"
#include "engine/components/text.h"
#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace engine {

namespace {

Rect place(const RectTransform* t, const Rect& parent, float scale) {
  if (!t) return parent;  // an element with no rectangle of its own fills its parent
  float x0 = parent.x + parent.w * t->anchorMin.x;
  float x1 = parent.x + parent.w * t->anchorMax.x;
  float y0 = parent.y + parent.h * t->anchorMin.y;
  float y1 = parent.y + parent.h * t->anchorMax.y;
  float w = (x1 - x0) + t->size.x * scale;
  float h = (y1 - y0) + t->size.y * scale;
  // The pivot sits at the anchors' point, moved by the offset.
  float px = x0 + (x1 - x0) * t->pivot.x + t->offset.x * scale;
  float py = y0 + (y1 - y0) * t->pivot.y + t->offset.y * scale;
  return {px - w * t->pivot.x, py - h * t->pivot.y, std::max(w, 0.0f), std::max(h, 0.0f)};
}

}  // namespace

void UiLayout::build(const World& world, Vec2 screen) {
  screen_ = screen;
  nodes_.clear();
  canvases_.clear();
  for (Component* c : world.componentsOf(Canvas::staticClass())) {
    GameObject* o = c->gameObject().tryGet();
    if (o && o->activeInHierarchy()) canvases_.push_back(o);
  }
  // Scene order breaks ties, so the picture never depends on load order; with
  // that the order is total, and a plain sort (which, unlike a stable one,
  // needs no buffer each frame) gives the same.
  std::sort(canvases_.begin(), canvases_.end(), [](GameObject* a, GameObject* b) {
    int sa = a->component<Canvas>().sortOrder, sb = b->component<Canvas>().sortOrder;
    return sa != sb ? sa < sb : a->self().index() < b->self().index();
  });
  for (GameObject* o : canvases_) {
    const Canvas& canvas = o->component<Canvas>();
    float sx = screen.x / std::max(canvas.referenceResolution.x, 1.0f);
    float sy = screen.y / std::max(canvas.referenceResolution.y, 1.0f);
    // Blend in log space, so that halfway between two scales is their mean ratio.
    float m = std::clamp(canvas.match, 0.0f, 1.0f);
    float scale = std::exp(std::log(sx) * (1 - m) + std::log(sy) * m);
    if (float smallest = smallestText(*o); smallest > 0)
      scale = std::max(scale, kSmallestTextPixels / smallest);
    Rect full{0, 0, screen.x, screen.y};
    for (int i = 0; i < o->childCount(); ++i)
      if (o->child(i).activeInHierarchy()) add(o->child(i), full, scale);
  }
}

void UiLayout::add(GameObject& o, const Rect& parent, float scale) {
  UiNode n;
  n.object = &o;
  n.rect = place(o.getComponent<RectTransform>().tryGet(), parent, scale);
  n.scale = scale;
  const Image* image = o.getComponent<Image>().tryGet();
  n.target = (image && image->takesPresses) || o.getComponent<Button>().tryGet() ||
             o.getComponent<Slider>().tryGet();
  nodes_.push_back(n);
  Rect rect = n.rect;
  for (int i = 0; i < o.childCount(); ++i)
    if (o.child(i).activeInHierarchy()) add(o.child(i), rect, scale);
}

float UiLayout::smallestText(const GameObject& o) {
  float smallest = 0;
  if (const Text* t = o.getComponent<Text>().tryGet(); t && t->size > 0) smallest = t->size;
  for (int i = 0; i < o.childCount(); ++i)
    if (float s = smallestText(o.child(i)); s > 0 && (smallest == 0 || s < smallest)) smallest = s;
  return smallest;
}

bool isWithin(const GameObject* inner, const GameObject& outer) {
  for (const GameObject* a = inner; a; a = a->parent().tryGet())
    if (a == &outer) return true;
  return false;
}

const UiNode* UiLayout::find(const GameObject& object) const {
  for (const UiNode& n : nodes_)
    if (n.object == &object) return &n;
  return nullptr;
}

const UiNode* UiLayout::hit(Vec2 p) const {
  if (p.x < 0 || p.y < 0 || p.x >= screen_.x || p.y >= screen_.y) return nullptr;
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
    if (it->target && it->rect.contains(p)) return &*it;
  return nullptr;
}

}  // namespace engine
