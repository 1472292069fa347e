#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/behaviour.h"
#include "engine/components/button.h"
#include "engine/components/image.h"
#include "engine/components/slider.h"
#include "engine/components/text.h"
#include "engine/digest.h"
#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shown_instead_of.h"
#include "engine/ui/ui_fit.h"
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
  scales_.clear();
  for (GameObject* o : canvases_) {
    const Canvas& canvas = o->component<Canvas>();
    float sx = screen.x / std::max(canvas.referenceResolution.x, 1.0f);
    float sy = screen.y / std::max(canvas.referenceResolution.y, 1.0f);
    // Blend in log space, so that halfway between two scales is their mean ratio.
    float m = std::clamp(canvas.match, 0.0f, 1.0f);
    float scale = std::exp(std::log(sx) * (1 - m) + std::log(sy) * m);
    float floor = 0;
    if (float smallest = smallestText(*o); smallest > 0) floor = kSmallestTextPixels / smallest;
    scales_.push_back({std::max(scale, floor), floor, {0}});
  }
  fitSizeFactors();
  for (std::size_t c = 0; c < canvases_.size(); ++c) {
    GameObject* o = canvases_[c];
    const CanvasScale& cs = scales_[c];
    float scale = std::max(cs.scale * cs.limit.factor, cs.floor);
    Rect full{0, 0, screen.x, screen.y};
    for (int i = 0; i < o->childCount(); ++i)
      if (o->child(i).activeInHierarchy()) add(o->child(i), full, scale);
  }
}

// Something pressed: a button, a slider, or a face that takes presses for a
// behaviour of its own (a pedal, a wheel).
bool UiLayout::isPressed(const GameObject& o) {
  if (o.getComponent<Button>().tryGet() || o.getComponent<Slider>().tryGet()) return true;
  const Image* face = o.getComponent<Image>().tryGet();
  return face && face->takesPresses &&
         std::any_of(o.components().begin(), o.components().end(), [](const auto& c) {
           return dynamic_cast<const Behaviour*>(c.get()) != nullptr;
         });
}

float UiLayout::sizeFactorOf(const Canvas& canvas) {
  float f = canvas.sizeFactor;
  return f > 0 && std::isfinite(f) ? f : 1;  // a damaged value is no factor at all
}

// Canvases asking for the same size factor grow together, and the others
// stand in their way.
void UiLayout::fitSizeFactors() {
  for (std::size_t c = 0; c < canvases_.size(); ++c) {
    if (scales_[c].limit.factor != 0) continue;
    const Canvas& canvas = canvases_[c]->component<Canvas>();
    const float want = sizeFactorOf(canvas);
    if (want == 1) {
      scales_[c].limit = {};
      continue;
    }
    growing_.clear();
    for (std::size_t d = 0; d < canvases_.size(); ++d) {
      const Canvas& other = canvases_[d]->component<Canvas>();
      const bool grows = sizeFactorOf(other) == want;
      const float s = scales_[d].scale;
      const GameObject& root = *canvases_[d];
      const GrowingRect full{{0, 0}, {screen_.x, 0}, {0, 0}, {screen_.y, 0}};
      const GameObject* layer = other.popUp ? &root : nullptr;
      for (int i = 0; i < root.childCount(); ++i)
        collect(root.child(i), full, s, grows, layer, nullptr);
    }
    const FitLimit limit = fitted(want);
    for (std::size_t d = 0; d < canvases_.size(); ++d) {
      const Canvas& other = canvases_[d]->component<Canvas>();
      if (sizeFactorOf(other) == want) scales_[d].limit = limit;
    }
  }
}

// The fit of the elements just collected. Their places change far more
// rarely than frames are drawn, so the last few fits are kept by a digest of
// what they were made from.
FitLimit UiLayout::fitted(float want) {
  Digest d;
  d.mix(want);
  d.mix(screen_);
  for (const GrowingRect& r : growing_) {
    d.mix(r.left);
    d.mix(r.right);
    d.mix(r.top);
    d.mix(r.bottom);
    const unsigned char flags =
        (r.layerShown ? 1 : 0) | (r.piece ? 2 : 0) | (r.control ? 4 : 0) | (r.seeThrough ? 8 : 0);
    d.mix(flags);
    d.mix(r.layer);
    d.mix(r.group);
    d.mix(r.object);
    d.mix(r.insteadOf);
  }
  const std::uint64_t digest = d.value();
  for (const Fit& f : fits_)
    if (f.digest == digest) return f.limit;
  const FitLimit limit = fitLimit(growing_, screen_, want);
  if (fits_.size() >= 4) fits_.erase(fits_.begin());
  fits_.push_back({digest, limit});
  return limit;
}

// Every element, shown or not, so that nothing showing or hiding changes the
// size of the rest (but for a pop-up's controls, which matter while it
// shows). A plain holder over the whole screen is looked into, and
// one with a face over the whole screen (a pop-up) is a layer of its own; the
// first element below that is a group, which grows as one, and the controls
// inside it are looked at one by one, as a press finds them.
void UiLayout::collect(const GameObject& o, const GrowingRect& parent, float scale, bool grows,
                       const GameObject* layer, const GameObject* group) {
  const RectTransform* t = o.getComponent<RectTransform>().tryGet();
  GrowingRect r = parent;
  r.layer = layer;
  r.layerShown = !layer || layer->activeInHierarchy();
  if (const ShownInsteadOf* s = o.getComponent<ShownInsteadOf>().tryGet())
    r.insteadOf = s->other.tryGet();  // and so for everything in it
  if (t) {
    // The scale, as a line in the factor: its own, or none for a canvas that keeps its size.
    const float sAt = grows ? 0 : scale, sPer = grows ? scale : 0;
    auto edges = [&](float(&lo)[2], float(&hi)[2], const float(&plo)[2], const float(&phi)[2],
                     float a0, float a1, float size, float pivot, float offset) {
      const float near = offset - size * pivot;
      for (int k = 0; k < 2; ++k) {
        const float s = k == 0 ? sAt : sPer;
        const float span = phi[k] - plo[k];
        lo[k] = plo[k] + span * a0 + s * near;
        hi[k] = plo[k] + span * a1 + s * (near + size);
      }
    };
    edges(r.left, r.right, parent.left, parent.right, t->anchorMin.x, t->anchorMax.x, t->size.x,
          t->pivot.x, t->offset.x);
    edges(r.top, r.bottom, parent.top, parent.bottom, t->anchorMin.y, t->anchorMax.y, t->size.y,
          t->pivot.y, t->offset.y);
  }
  const bool fills = !t || (t->anchorMin.x == 0 && t->anchorMin.y == 0 && t->anchorMax.x == 1 &&
                            t->anchorMax.y == 1 && t->size.x == 0 && t->size.y == 0 &&
                            t->offset.x == 0 && t->offset.y == 0);
  if (!group && fills) {
    const GameObject* inner = o.getComponent<Image>().tryGet() ? &o : layer;
    for (int i = 0; i < o.childCount(); ++i) collect(o.child(i), r, scale, grows, inner, nullptr);
    return;
  }
  r.group = group ? group : &o;
  r.object = &o;
  r.piece = !group;
  r.control = isPressed(o);
  // A note of a pop-up canvas, drawn over the other canvases' controls
  // (only such a canvas's root is a layer without a face of its own).
  const Image* face = o.getComponent<Image>().tryGet();
  r.seeThrough = face && !face->takesPresses && layer && layer->getComponent<Canvas>().tryGet();
  if (r.piece || r.control || r.seeThrough) growing_.push_back(r);
  for (int i = 0; i < o.childCount(); ++i) collect(o.child(i), r, scale, grows, layer, r.group);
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

FitLimit UiLayout::fitOf(const GameObject& canvas) const {
  for (std::size_t c = 0; c < canvases_.size(); ++c)
    if (canvases_[c] == &canvas) return scales_[c].limit;
  return {};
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
