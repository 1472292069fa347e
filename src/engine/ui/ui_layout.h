#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/ui/ui_fit.h"

namespace engine {

class Canvas;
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
  // The shown canvases, in drawing order.
  const std::vector<GameObject*>& canvases() const { return canvases_; }
  // How far the canvas's size factor went and what held it there (factor 1
  // for a canvas that is not shown or asks for none).
  FitLimit fitOf(const GameObject& canvas) const;
  // The topmost element that takes presses at that point; null when none does
  // or the point is off the screen.
  const UiNode* hit(Vec2 point) const;

 private:
  // A canvas's scale: as the screen gives it (never under the text floor),
  // the floor, and the share of its size factor that fits (0 until fitted)
  // with what held it.
  struct CanvasScale {
    float scale, floor;
    FitLimit limit;
  };

  void add(GameObject& o, const Rect& parent, float scale);
  static float sizeFactorOf(const Canvas& canvas);
  static bool isPressed(const GameObject& o);
  void fitSizeFactors();
  FitLimit fitted(float want);
  void collect(const GameObject& o, const GrowingRect& parent, float scale, bool grows,
               const GameObject* layer, const GameObject* group);
  // The smallest text size anywhere under the object, shown or not (so that
  // a pop-up opening never rescales what is already on the screen); 0 for none.
  static float smallestText(const GameObject& o);

  std::vector<UiNode> nodes_;
  std::vector<GameObject*> canvases_;
  std::vector<CanvasScale> scales_;
  std::vector<GrowingRect> growing_;
  struct Fit {
    std::uint64_t digest;
    FitLimit limit;
  };
  std::vector<Fit> fits_;
  Vec2 screen_;
};

}  // namespace engine
