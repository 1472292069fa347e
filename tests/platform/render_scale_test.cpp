// The render scale a player sets in the environment: used when it is one,
// else full resolution with one line saying why.
#include <gtest/gtest.h>

#include <string>

#include "platform/gl/render_scale.h"

namespace {

TEST(RenderScale, ReadsTheVariableAndSaysWhenItCannot) {
  struct Case {
    const char* value;
    float scale;
    const char* warns;  // "" for no warning
  };
  const Case cases[] = {
      {nullptr, 1, ""},
      {"", 1, ""},
      {"0.75", 0.75f, ""},
      {"0.5", 0.5f, ""},
      {"abc", 1,
       "SWITCHBACK_RENDER_SCALE=abc is not a number; drawing the 3D view at full resolution"},
      {"0.75x", 1, "is not a number"},
      {"nan", 1, "is not a number"},
      {"1e999", 1, "is not a number"},
      {"2", 1,
       "SWITCHBACK_RENDER_SCALE=2 is outside 0.5 to 1; drawing the 3D view at full resolution"},
      {"0.1", 0.5f, "is outside 0.5 to 1; drawing the 3D view at half resolution"},
      {"-1", 0.5f, "is outside 0.5 to 1"},
  };
  for (const Case& c : cases) {
    std::string warning;
    EXPECT_FLOAT_EQ(platform::renderScale(c.value, warning), c.scale)
        << (c.value ? c.value : "unset");
    if (*c.warns)
      EXPECT_NE(warning.find(c.warns), std::string::npos) << warning;
    else
      EXPECT_EQ(warning, "") << c.value;
  }
}

}  // namespace
