#pragma once

#include <memory>

// A fixed yardstick for this machine's GL: 2,000 lit boxes in one instanced
// draw and 200 textured, blended sprites over them, drawn the plain way, so
// that the game's frame can be compared with a known amount of work.
class ReferenceWorkload {
 public:
  static std::unique_ptr<ReferenceWorkload> create(bool gles, int width, int height);
  ~ReferenceWorkload();
  void draw(float seconds);

 private:
  ReferenceWorkload() = default;
  struct State;
  std::unique_ptr<State> s_;
};
