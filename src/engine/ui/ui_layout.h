#pragma once

#include <vector>

#include "engine/math.h"

namespace engine {

class GameObject;
class World;

// A rectangle on the screen in pixels, from the top left.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

// True when inner is outer or lies somewhere under it (a button's own label
// counts as the button).
bool isWithin(const GameObject* inner, const GameObject& outer);

// No text is drawn smaller than this, in screen pixels: below it a canvas
// stops scaling down with the screen, and its elements, anchored to the
// screen's edges and corners, come closer together instead.
inline constexpr float kSmallestTextPixels = 11;

// One shown UI element with its place on the screen.
struct UiNode {
  GameObject* object = nullptr;
  Rect rect;
  float scale = 1;      // screen pixels per reference pixel of its canvas
  bool target = false;  // takes presses (an image that does, a button, a slider)
};

// Every shown element of every canvas, in drawing order: canvases by sort
// order, then parents before children and later siblings over earlier ones.
// Rebuilt whenever asked; the vectors keep their storage between frames.
class UiLayout {
 public:
  void build(const World& world, Vec2 screen);
  const std::vector<UiNode>& nodes() const { return nodes_; }
  Vec2 screen() const { return screen_; }
  // The element's node, or null when it is not shown on a canvas.
  const UiNode* find(const GameObject& object) const;
  // The topmost element that takes presses at that point; null when none does
  // or the point is off the screen.
  const UiNode* hit(Vec2 point) const;

 private:
  void add(GameObject& o, const Rect& parent, float scale);
  // The smallest text size anywhere under the object, shown or not (so that
  // a pop-up opening never rescales what is already on the screen); 0 for none.
  static float smallestText(const GameObject& o);

  std::vector<UiNode> nodes_;
  std::vector<GameObject*> canvases_;
  Vec2 screen_;
};

}  // namespace engine
