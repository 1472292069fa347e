#include "platform/gl/icon_painter.h"

#include <gtest/gtest.h>

namespace {

// Every named icon shows something and leaves a margin: a shape that came
// out empty, or that spills over its square, is a broken icon.
TEST(IconPainter, EveryIconHasInkInsideAMargin) {
  const auto& names = platform::iconNames();
  ASSERT_GE(names.size(), 28u);
  for (std::size_t i = 0; i < names.size(); ++i) {
    int inside = 0, edge = 0, samples = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        float px = (x + 0.5f) / 32 - 1, py = (y + 0.5f) / 32 - 1;
        bool in = platform::iconDistance(int(i), px, py) < 0;
        ++samples;
        inside += in;
        if (in && (std::abs(px) > 0.97f || std::abs(py) > 0.97f)) ++edge;
      }
    EXPECT_GT(inside, samples / 20) << names[i] << " is nearly empty";
    EXPECT_LT(inside, samples * 3 / 4) << names[i] << " is nearly solid";
    EXPECT_EQ(edge, 0) << names[i] << " touches the edge of its square";
  }
  EXPECT_EQ(platform::iconIndex("lock"), 0);
  EXPECT_EQ(platform::iconIndex("no-such-icon"), -1);
}

}  // namespace
