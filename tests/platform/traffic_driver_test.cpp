/*
 * Drives traffic cars along lanes on real physics and checks how they steer, keep their distance,
 * wait at barriers and stand on their springs. Road supplies the ground and builds lanes, cars, a
 * bus and barriers; a test places them, runs some seconds and reads back position and speed. Lanes
 * run towards -z, so a car gets on by lowering its z, and most limits on z read that way round.
 * Objects are spawned asleep, fitted out and only then awakened, so their components start with
 * everything in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../engine/test_engine.h"
#include "engine/components/animator.h"
#include "engine/components/box_collider.h"
#include "engine/components/rigidbody.h"
#include "packages/traffic/lane_path.h"
#include "packages/traffic/traffic_driver.h"
#include "packages/traffic/traffic_lane.h"
#include "packages/traffic/traffic_wheel.h"
#include "platform/physics/bullet_physics.h"
#include "world/traffic_barrier.h"

namespace enginetest {
namespace {

constexpr float kHalfCar = 2.1f;  // of the cars' 4.2 m length

// Speed is in km/h, as the driver reports it; x and z are metres on the ground.
struct LanePoint {
  float x, z, speed;
};

// Flat ground under the lanes of the level's oncoming traffic: x = -3,
// heading -z.
struct Road {
  TestEngine e{50};
  engine::GameObject& ground = e.spawn("Ground");

  Road() {
    // In place before any car is awakened, as cars are made later by each test.
    e.rt.setPhysics(std::make_unique<platform::BulletPhysics>(e.rt.world()));
    ground.addComponent<engine::BoxCollider>().size = {400, 1, 400};
    ground.setPosition({0, -0.5f, 0});
  }

  // The points become children of the lane in driving order, and the lane is awakened last, when
  // they are all there.
  traffic::TrafficLane& lane(const std::vector<LanePoint>& points) {
    engine::GameObject& o = e.spawn("Lane", nullptr, false);
    auto& lane = o.addComponent<traffic::TrafficLane>();
    for (const LanePoint& p : points) {
      engine::GameObject& point = e.spawn("Point", &o, false);
      point.setPosition({p.x, 0, p.z});
      point.addComponent<traffic::LanePoint>().speed = p.speed;
    }
    e.rt.world().awaken(o);
    return lane;
  }
  traffic::TrafficLane& straight(float speed) {
    return lane({{-3, 150, speed}, {-3, -150, speed}});
  }

  // A car as the level's template makes it, facing down the lane.
  engine::GameObject& car(engine::Vec3 at, traffic::TrafficLane* lane, float yaw = 180) {
    engine::GameObject& o = e.spawn("Car", nullptr, false);
    o.setTag("TrafficCar");
    o.addComponent<engine::BoxCollider>().size = {1.8f, 1.4f, 2 * kHalfCar};
    o.addComponent<engine::Rigidbody>().mass = 1200;
    // The height is fixed at 1 m whatever `at.y` says: the 1.4 m high box then starts with its
    // underside 0.3 m above the ground and settles onto its wheels.
    o.setPosition({at.x, 1, at.z});
    o.setRotation(engine::Quat::fromEulerDegrees({0, yaw, 0}));
    // The left wheel is made first, so it is child 0 and the right one child 1; the tests with an
    // anti-roll bar fetch them by those numbers. Both sit on the front axle.
    for (float side : {-0.8f, 0.8f}) {
      engine::GameObject& w = e.spawn(side < 0 ? "WheelLeft" : "WheelRight", &o, false);
      w.setLocalPosition({side, -0.5f, 1.3f});
      w.addComponent<traffic::TrafficWheel>();
    }
    auto& d = o.addComponent<traffic::TrafficDriver>();
    // Without a lane the reference stays unset, which is how a test gets a car that stands on its
    // brakes.
    if (lane) d.lane = engine::refTo(*lane);
    e.rt.world().awaken(o);
    return o;
  }
  // The player's bus, standing where it is put.
  engine::GameObject& bus(engine::Vec3 at) {
    engine::GameObject& o = e.spawn("Bus", nullptr, false);
    o.setTag("Player");
    // It has a collider but no rigidbody, so nothing moves it. The box spans 0.3 to 3.3 m above
    // the bus's position and 5.5 m to either end.
    auto& box = o.addComponent<engine::BoxCollider>();
    box.size = {2.5f, 3, 11};
    box.center = {0, 1.8f, 0};
    o.setPosition(at);
    e.rt.world().awaken(o);
    return o;
  }
  // A barrier has no collider, so a car that stops at it does so by its driver's choice, from the
  // tag and the animator's state. Tests that leave the state empty expect it to count as closed.
  engine::Animator& barrier(const std::string& tag, float z, std::string state = "") {
    engine::GameObject& o = e.spawn("Barrier", nullptr, false);
    o.setTag(tag);
    o.setPosition({-3, 0, z});
    auto& a = o.addComponent<engine::Animator>();
    a.enabled = false;
    a.state = std::move(state);
    e.rt.world().awaken(o);
    return a;
  }

  static float kmh(const engine::GameObject& car) {
    return car.component<traffic::TrafficDriver>().speedKmh();
  }
  // The front end for a car heading -z, hence the minus: at z = 60 the nose is at 57.9.
  static float nose(const engine::GameObject& car) { return car.position().z - kHalfCar; }
  void run(double seconds) { e.frames(int(seconds * 50)); }
  // Runs that long, and tells how far the car ever strayed from the lane.
  float strayed(double seconds, const engine::GameObject& car, const traffic::TrafficLane& lane) {
    // The path is worked out once, then each frame's sideways offset is taken without its sign, so
    // straying to either side counts alike.
    traffic::LanePath path = traffic::LanePath::of(lane);
    float worst = 0;
    for (int i = 0; i < int(seconds * 50); ++i) {
      e.frames(1);
      worst = std::max(worst, std::abs(path.locate(car.position()).right));
    }
    return worst;
  }
};

TEST(TrafficDriver, DrivesItsLaneAtItsSpeedAndStaysInIt) {
  struct Case {
    const char* what;
    std::vector<LanePoint> lane;
    engine::Vec3 start;
    float yaw;
    float endX;  // where the lane is at the end of the run
  } cases[] = {
      {"on a straight lane", {{-3, 150, 40}, {-3, -150, 40}}, {-3, 0, 140}, 180, -3},
      {"set down off its lane and askew",
       {{-3, 150, 40}, {-3, -150, 40}},
       {-4.5f, 0, 140},
       165,
       -3},
      {"through a bend",
       {{-3, 150, 30}, {-3, 90, 30}, {-1, 50, 30}, {-1, -150, 30}},
       {-3, 0, 140},
       180,
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Road r;
    traffic::TrafficLane& lane = r.lane(c.lane);
    engine::GameObject& car = r.car(c.start, &lane, c.yaw);
    // The limit on straying applies only after these seconds, because one case starts 1.5 m off
    // its lane and 15 degrees askew.
    r.run(3);  // finds its lane
    EXPECT_LT(r.strayed(12, car, lane), 0.4f);
    EXPECT_NEAR(car.position().x, c.lane.back().x, 0.1f);
    EXPECT_NEAR(Road::kmh(car), c.lane.back().speed, 2);
    EXPECT_LT(car.position().z, 30) << "far down the lane";
    EXPECT_GT(car.rotation().rotate({0, 1, 0}).y, 0.99f) << "upright";
  }
}

TEST(TrafficDriver, ItsFirstMetresStayOnItsSideOfTheRoad) {
  Road r;
  traffic::TrafficLane& lane = r.straight(40);
  engine::GameObject& car = r.car({-4.5f, 0, 140}, &lane, 165);
  // The car is 1.8 m wide, so 2 m off the lane's middle puts its side 2.9 m out, just within the 3
  // m to the road's edge.
  EXPECT_LT(r.strayed(6, car, lane), 2) << "within the road's half, x -6 .. 0, as it comes back";
}

TEST(TrafficDriver, WithoutALaneItStandsOnItsBrakes) {
  Road r;
  engine::GameObject& car = r.car({-3, 0, 0}, nullptr);
  r.run(1);
  // Shoved only after a second, once it has settled on its wheels. Rolling on unbraked at 10 m/s
  // it would cover 40 m in the next four seconds, well past the limit of 25.
  car.component<engine::Rigidbody>().velocity = {0, 0, -10};  // shoved down the road
  r.run(4);
  float z = car.position().z;
  EXPECT_GT(z, -25) << "braked to a stop";
  // Two more seconds tell a car that stands from one that still creeps.
  r.run(2);
  EXPECT_NEAR(car.position().z, z, 0.05f);
  EXPECT_NEAR(Road::kmh(car), 0, 0.5f);
}

TEST(TrafficDriver, AtTheLanesEndItStopsOnTheRoad) {
  Road r;
  traffic::TrafficLane& lane = r.lane({{-3, 150, 40}, {-3, 40, 40}});
  engine::GameObject& car = r.car({-3, 0, 120}, &lane);
  r.run(20);
  EXPECT_NEAR(Road::kmh(car), 0, 0.5f);
  EXPECT_LT(Road::nose(car), 40) << "past the end, where a barrier takes cars off the road";
  // The lower limit keeps the car from passing by stopping far too early: its nose must rest
  // within the lane's last 4 m, before the end at z = 40.
  EXPECT_GT(Road::nose(car), 36);
}

TEST(TrafficDriver, KeepsItsDistanceFromWhatIsAheadInItsLane) {
  struct Case {
    const char* what;
    float leaderSpeed;  // km/h; 0 for one that stands
    bool bus;           // the player's bus rather than another car
  } cases[] = {
      {"a car standing in the lane", 0, false},
      {"a slower car", 20, false},
      {"the player's bus standing in the lane", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Road r;
    traffic::TrafficLane& fast = r.straight(45);
    traffic::TrafficLane& slow = r.straight(c.leaderSpeed);
    engine::GameObject& car = r.car({-3, 0, 140}, &fast);
    // Half the leader's length, so that gaps run from bumper to bumper and not between centres.
    float leaderHalf = c.bus ? 5.5f : kHalfCar;
    engine::GameObject& leader =
        c.bus ? r.bus({-3, 0, 60}) : r.car({-3, 0, 60}, c.leaderSpeed > 0 ? &slow : nullptr);
    float closest = 1e9f;
    // Thirty seconds is long enough to close up and settle, yet a leader at 20 km/h covers no more
    // than about 167 m, from z = 60 to about -107, and is still short of its lane's end at -150.
    for (int i = 0; i < 30 * 50; ++i) {
      r.e.frames(1);
      closest = std::min(closest, Road::nose(car) - leader.position().z - leaderHalf);
    }
    float gap = Road::nose(car) - leader.position().z - leaderHalf;
    // From km/h to m/s, which is also the distance covered in one second: 20 km/h gives 5.6 m, so
    // the gap should settle near 13.6 m. Behind something standing it is 8 m.
    float v = c.leaderSpeed / 3.6f;
    EXPECT_GT(closest, 7) << "never inside its 8 m";
    EXPECT_NEAR(gap, 8 + v, 1.5f) << "8 m and a second of its speed behind";
    EXPECT_NEAR(Road::kmh(car), c.leaderSpeed, 1.5f);
    EXPECT_NEAR(car.position().x, -3, 0.3f);
  }
}

TEST(TrafficDriver, PassesTheBusInTheOtherLaneWithoutSlowing) {
  Road r;
  traffic::TrafficLane& lane = r.straight(40);
  engine::GameObject& car = r.car({-3, 0, 140}, &lane);
  // The bus fills x from 0.75 to 3.25 and the car about -3.9 to -2.1, so they pass with nearly 3 m
  // between them.
  r.bus({2, 0.5f, 60});
  // Gets the car up to speed first, so that its start does not count as the slowest moment.
  r.run(5);
  float slowest = 1e9f;
  while (car.position().z > 40) {
    r.e.frames(1);
    slowest = std::min(slowest, Road::kmh(car));
    // Ends the loop if the car never gets there; otherwise a stopped car would hang the test.
    ASSERT_LT(r.e.rt.clock().unscaledTicks(), engine::Clock::ticks(60)) << "it stopped";
  }
  EXPECT_GT(slowest, 38);
}

TEST(TrafficDriver, WaitsAtAClosedBarrierAndGoesOnOnceItIsRaised) {
  // The driver has to respect barriers under either tag.
  for (const char* tag : {"BarrierTraffic", "6thPost"}) {
    SCOPED_TRACE(tag);
    Road r;
    traffic::TrafficLane& lane = r.straight(40);
    engine::GameObject& car = r.car({-3, 0, 140}, &lane);
    engine::Animator& barrier = r.barrier(tag, 50, "BarrierClose");
    r.run(20);
    EXPECT_NEAR(Road::kmh(car), 0, 0.3f);
    EXPECT_GT(Road::nose(car), 50.5f) << "short of the barrier";
    EXPECT_LT(Road::nose(car), 53);
    barrier.play("Barrier UP");
    r.run(6);
    EXPECT_LT(car.position().z, 25) << "through and on";
    EXPECT_GT(Road::kmh(car), 30);
  }
}

TEST(TrafficDriver, DrivesThroughARaisedBarrierWithoutSlowing) {
  Road r;
  traffic::TrafficLane& lane = r.straight(40);
  engine::GameObject& car = r.car({-3, 0, 140}, &lane);
  r.barrier("BarrierTraffic", 50, "Barrier UP");
  r.run(8);
  float slowest = 1e9f;
  while (car.position().z > 20) {
    r.e.frames(1);
    slowest = std::min(slowest, Road::kmh(car));
    ASSERT_LT(r.e.rt.clock().unscaledTicks(), engine::Clock::ticks(60)) << "it stopped";
  }
  EXPECT_GT(slowest, 38);
}

TEST(TrafficDriver, ABarrierClosingAsItMovesOffDoesNotStopItUnderneath) {
  // Its gate closes 2 s after the car raised it, whether it is through or not.
  Road r;
  traffic::TrafficLane& lane = r.straight(40);
  engine::GameObject& car = r.car({-3, 0, 140}, &lane);
  engine::Animator& barrier = r.barrier("BarrierTraffic", 50);
  r.run(20);
  barrier.play("Barrier UP");
  // Waits until the nose is within a metre of the barrier at z = 50, for ten seconds at most. The
  // check below tells whether the car got there or the frames ran out.
  for (int i = 0; i < 500 && Road::nose(car) > 51; ++i) r.e.frames(1);
  ASSERT_LT(Road::nose(car), 51) << "moving off";
  // Closed again with the car almost under it: a driver that still obeyed it here would stop
  // beneath the barrier.
  barrier.play("BarrierClose");
  r.run(6);
  EXPECT_LT(car.position().z, 30) << "through and on";
}

TEST(TrafficDriver, TwoCarsQueuedAtAClosedGateBothRaiseItAndGetThrough) {
  // As in the level: the car's anti-roll bar raises the gate for 2 s when the
  // car enters the stop volume a few metres before it.
  Road r;
  traffic::TrafficLane& lane = r.straight(40);
  r.barrier("BarrierTraffic", 50);
  engine::GameObject& volume = r.e.spawn("Stop", nullptr, false);
  volume.setTag("BusStop");
  // The volume reaches from z = 53.5 to 55.5. A car waiting with its nose near 52 has its body in
  // it, while one queued some 8 m behind does not, so the second has to move up and raise the gate
  // itself.
  volume.setPosition({-3, 0, 54.5f});
  auto& box = volume.addComponent<engine::BoxCollider>();
  box.trigger = true;
  box.size = {4, 4, 2};
  r.e.rt.world().awaken(volume);
  std::vector<engine::GameObject*> cars;
  for (float z : {110.0f, 130.0f}) {
    engine::GameObject& car = r.car({-3, 0, z}, &lane);
    auto& bar = car.addComponent<game::KelAntiRollBar>();
    bar.wheel1 = car.child(0).getComponent<traffic::TrafficWheel>();
    bar.wheel2 = car.child(1).getComponent<traffic::TrafficWheel>();
    cars.push_back(&car);
  }
  r.run(40);
  for (const engine::GameObject* car : cars) EXPECT_LT(car->position().z, 20) << "through the gate";
}

TEST(TrafficDriver, ItsWheelsTellTheirSpringsAndTheAntiRollBarHoldsItLevel) {
  // Standing across a slope, its downhill side sinks on its springs; the
  // anti-roll bar on its front axle pushes that side up and the other down.
  float unevenWithout = 0;
  // The pass without the bar must come first: it records how unevenly the car stands, and the
  // second pass is judged against that.
  for (float coefficient : {0.0f, 10000.0f}) {
    SCOPED_TRACE(coefficient);
    Road r;
    r.ground.setRotation(engine::Quat::fromEulerDegrees({0, 0, 10}));
    engine::GameObject& car = r.car({0, 0, 0}, nullptr);
    auto& bar = car.addComponent<game::KelAntiRollBar>();
    bar.wheel1 = car.child(0).getComponent<traffic::TrafficWheel>();
    bar.wheel2 = car.child(1).getComponent<traffic::TrafficWheel>();
    bar.coefficient = coefficient;
    r.e.frames(150);
    const auto& left = car.child(0).component<traffic::TrafficWheel>();
    const auto& right = car.child(1).component<traffic::TrafficWheel>();
    for (float c : {left.compression, right.compression}) {
      EXPECT_GT(c, 0.1f);
      EXPECT_LT(c, 0.9f);
    }
    float uneven = left.compression - right.compression;
    if (coefficient == 0) {
      EXPECT_GT(std::abs(uneven), 0.004f) << "one side sinks";
      unevenWithout = uneven;
      continue;
    }
    EXPECT_NE(left.antiRollForce, 0);
    EXPECT_FLOAT_EQ(left.antiRollForce, -right.antiRollForce);
    // Comparing signs avoids assuming which side is downhill: the force must have the sign of the
    // unevenness measured without the bar.
    EXPECT_GT(left.antiRollForce * unevenWithout, 0) << "more on the sinking side";
    // The bar has to take away at least 30 % of the lean.
    EXPECT_LT(std::abs(uneven), std::abs(unevenWithout) * 0.7f) << "and that holds it level";
  }
}

}  // namespace
}  // namespace enginetest
