#include <gtest/gtest.h>

#include "../engine/test_engine.h"
#include "packages/vehicle/follow_camera.h"
#include "packages/vehicle/vehicle.h"

namespace enginetest {
namespace {

struct Chase {
  TestEngine e;
  engine::GameObject& bus = e.spawn("Bus");
  engine::GameObject& cam = e.spawn("Camera");
  vehicle::FollowCamera* follow = nullptr;

  Chase() {
    bus.addComponent<vehicle::Vehicle>();
    follow = &cam.addComponent<vehicle::FollowCamera>();
    e.frames(1);
  }
  // Where the camera is, in the bus's frame.
  engine::Vec3 seenFromBus() const {
    return bus.rotation().inverse().rotate(cam.position() - bus.position());
  }
};

TEST(FollowCamera, SitsBehindAndAboveLookingAhead) {
  Chase c;
  engine::Vec3 p = c.seenFromBus();
  EXPECT_NEAR(p.z, -c.follow->distance, 1e-3);
  EXPECT_NEAR(p.y, c.follow->height, 1e-3);
  engine::Vec3 look = c.cam.rotation().rotate({0, 0, 1});
  EXPECT_GT(look.z, 0.8f) << "it looks the way the bus faces";
  EXPECT_LT(look.y, 0) << "and down at it";
}

TEST(FollowCamera, EasesAfterADriveAndJumpsWithATeleport) {
  Chase c;
  // Driving on at 20 m/s: the camera lags, then keeps a steady distance.
  for (int i = 0; i < 120; ++i) {
    c.bus.setPosition(c.bus.position() + engine::Vec3{0, 0, 20.0f / 60});
    c.e.frames(1);
  }
  float lag = -c.seenFromBus().z;
  EXPECT_GT(lag, c.follow->distance);
  EXPECT_LT(lag, c.follow->distance + 6);
  // Placed at a stop far away, turned: behind it again in the same frame.
  c.bus.setPosition({300, 0, -50});
  c.bus.setRotation(engine::Quat::fromEulerDegrees({0, 90, 0}));
  c.e.frames(1);
  engine::Vec3 p = c.seenFromBus();
  EXPECT_NEAR(p.z, -c.follow->distance, 1e-3);
  EXPECT_NEAR(p.x, 0, 1e-3);
}

}  // namespace
}  // namespace enginetest
