#include "platform/gl/kept_layer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Past this many changed quads the HUD is changing as a whole (a screen
// sliding in): drawn all again, rather than in pieces.
constexpr std::size_t kMostChanged = 48;
// Each area drawn again costs a pass over the UI's draws: nearby ones are
// drawn as one.
constexpr std::size_t kMostAreas = 4;
// A quad's edge pixels are partly covered: what is drawn again reaches past.
constexpr float kMargin = 2;

struct Box {
  float x0, y0, x1, y1;
  float area() const { return (x1 - x0) * (y1 - y0); }
};

Box joined(const Box& a, const Box& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool near(const Box& a, const Box& b) {
  constexpr float kGap = 8;
  return a.x0 <= b.x1 + kGap && b.x0 <= a.x1 + kGap && a.y0 <= b.y1 + kGap && b.y0 <= a.y1 + kGap;
}

// Joins boxes that touch, then the pairs that cost the least to join, until
// few enough are left.
void join(std::vector<Box>& boxes) {
  for (bool joinedAny = true; joinedAny;) {
    joinedAny = false;
    for (std::size_t i = 0; i < boxes.size() && !joinedAny; ++i)
      for (std::size_t j = i + 1; j < boxes.size() && !joinedAny; ++j)
        if (near(boxes[i], boxes[j])) {
          boxes[i] = joined(boxes[i], boxes[j]);
          boxes.erase(boxes.begin() + std::ptrdiff_t(j));
          joinedAny = true;
        }
  }
  while (boxes.size() > kMostAreas) {
    std::size_t bi = 0, bj = 1;
    float best = -1;
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        float extra = joined(boxes[i], boxes[j]).area() - boxes[i].area() - boxes[j].area();
        if (best < 0 || extra < best) {
          best = extra;
          bi = i;
          bj = j;
        }
      }
    boxes[bi] = joined(boxes[bi], boxes[bj]);
    boxes.erase(boxes.begin() + std::ptrdiff_t(bj));
  }
}

}  // namespace

bool LayerArea::overlaps(const QuadPrint& q, int height) const {
  float top = float(height - (y + h)), bottom = float(height - y);
  return q.x1 > float(x) && q.x0 < float(x + w) && q.y1 > top && q.y0 < bottom;
}

const std::vector<LayerArea>& KeptLayer::update(std::vector<QuadPrint> quads, int width,
                                                int height) {
  areas_.clear();
  bool whole = !fbo_ || width != width_ || height != height_ || quads.size() != kept_.size();
  if (!fbo_ || width != width_ || height != height_) remake(width, height);
  std::vector<Box> boxes;
  for (std::size_t i = 0; !whole && i < quads.size(); ++i) {
    const QuadPrint &now = quads[i], &was = kept_[i];
    if (now.print == was.print && now.x0 == was.x0 && now.y0 == was.y0 && now.x1 == was.x1 &&
        now.y1 == was.y1)
      continue;
    boxes.push_back({now.x0, now.y0, now.x1, now.y1});
    boxes.push_back({was.x0, was.y0, was.x1, was.y1});
    whole = boxes.size() > 2 * kMostChanged;
  }
  kept_ = std::move(quads);
  if (!whole) {
    join(boxes);
    float drawn = 0;
    for (const Box& b : boxes) drawn += b.area();
    // Most of the screen in pieces costs more than all of it at once.
    whole = drawn > 0.5f * float(width) * float(height);
  }
  if (whole) {
    areas_.push_back({0, 0, width, height});
    return areas_;
  }
  for (const Box& b : boxes) {
    int x0 = std::max(0, int(std::floor(b.x0 - kMargin)));
    int y0 = std::max(0, int(std::floor(b.y0 - kMargin)));
    int x1 = std::min(width, int(std::ceil(b.x1 + kMargin)));
    int y1 = std::min(height, int(std::ceil(b.y1 + kMargin)));
    if (x1 > x0 && y1 > y0) areas_.push_back({x0, height - y1, x1 - x0, y1 - y0});
  }
  return areas_;
}

void KeptLayer::remake(int width, int height) {
  width_ = width;
  height_ = height;
  fbo_ = makeFramebuffer();
  colour_ = makeColourTarget(width, height, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_.get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.get(), 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void KeptLayer::begin(const LayerArea& area) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_.get());
  glEnable(GL_SCISSOR_TEST);
  glScissor(area.x, area.y, area.w, area.h);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
}

void KeptLayer::end() {
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace platform
