/*
 * Drives wheeled bodies over flat ground through BulletPhysics and checks how they rest, touch,
 * steer, lean and stop. Car talks to the physics directly, handing it a wheel setup and then wheel
 * commands. Bus goes through the vehicle package, where held inputs or the autopilot lead to the
 * wheels. Tests let the body settle, apply a command or input, run a number of frames at 50 a
 * second, then read positions, wheel states or contacts. The steering sensitivity and the
 * autopilot switch are static, so the tests that change them set them back at the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../engine/test_engine.h"
#include "engine/components/audio_source.h"
#include "engine/components/box_collider.h"
#include "engine/components/rigidbody.h"
#include "engine/components/surface.h"
#include "packages/vehicle/controls.h"
#include "packages/vehicle/engine_sound.h"
#include "packages/vehicle/route.h"
#include "packages/vehicle/vehicle.h"
#include "platform/physics/bullet_physics.h"

namespace enginetest {
namespace {

// A heavy four-wheeled body on flat ground, facing +z.
struct Car {
  TestEngine e{50};
  engine::GameObject& ground = e.spawn("Ground");
  engine::GameObject& car = e.spawn("Car");
  std::vector<engine::WheelState> wheels;

  Car() {
    auto& g = ground.addComponent<engine::BoxCollider>();
    g.size = {400, 1, 400};
    ground.setPosition({0, -0.5f, 0});
    car.addComponent<engine::BoxCollider>().size = {2.5f, 1.5f, 10};
    car.addComponent<engine::Rigidbody>().mass = 12000;
    // The body box is 1.5 m high, so at 1.6 its underside is 0.85 m above the ground and only the
    // wheels reach down to it.
    car.setPosition({0, 1.6f, 0});
    e.rt.setPhysics(std::make_unique<platform::BulletPhysics>(e.rt.world()));
    engine::VehicleSetup s;
    s.maxSuspensionForce = 60000;
    // This nesting fixes the wheel numbers used throughout: 0 front left, 1 front right, 2 rear
    // left, 3 rear right. Changing the order of either list would steer, drive or load the wrong
    // wheels.
    for (float z : {3.5f, -3.5f})
      for (float x : {-1.1f, 1.1f}) s.wheels.push_back({{x, -0.6f, z}, 0.5f, z > 0, z < 0});
    // Has to follow setPhysics, since the setup is given to the physics object installed there.
    e.rt.physics().setVehicle(car, s);
  }
  // Steers the front pair, 0 and 1, and gives each rear wheel the whole force, so drive(30000, 0)
  // pushes with 60000 in all. One call is enough for many frames: the tests count on a command
  // lasting until the next one.
  void drive(float force, float steer) {
    std::vector<engine::WheelCommand> c(4);
    for (std::size_t i = 0; i < 4; ++i) {
      c[i].engineForce = i >= 2 ? force : 0;
      c[i].steer = i < 2 ? steer : 0;
    }
    e.rt.physics().driveWheels(car, c);
  }
};

TEST(VehiclePhysics, RestsOnItsWheelsWithoutBouncing) {
  Car c;
  c.e.frames(150);
  float y = c.car.position().y;
  c.e.frames(50);
  EXPECT_NEAR(c.car.position().y, y, 0.002f);
  // The call fills the vector and its result is asserted first, because a loop over an empty
  // vector would pass without checking a wheel.
  ASSERT_TRUE(c.e.rt.physics().wheels(c.car, c.wheels));
  for (const auto& w : c.wheels) {
    EXPECT_TRUE(w.grounded);
    EXPECT_GT(w.compression, 0);
  }
  EXPECT_NEAR(c.car.position().x, 0, 0.01f) << "no sliding at rest";
  EXPECT_NEAR(c.car.position().z, 0, 0.01f);
}

// Names what its object touches, in order.
class Toucher : public engine::Behaviour {
  ENGINE_COMPONENT(Toucher)
 public:
  std::vector<std::string> events;
  std::vector<engine::Collision> contacts;  // each entry as it came
  // Fills both lists, but exits go into events only, so after the first exit an index in one no
  // longer matches the other.
  void onContactEnter(const engine::Collision& c) override {
    events.push_back("+" + c.other->name());
    contacts.push_back(c);
  }
  void onContactExit(const engine::Collision& c) override {
    events.push_back("-" + c.other->name());
  }
};

const engine::ClassInfo& Toucher::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<Toucher, engine::Behaviour>("Toucher").build();
  return info;
}

TEST(VehiclePhysics, ItTouchesWhatItsWheelsStandOn) {
  Car c;
  engine::GameObject& verge = c.e.spawn("Verge");
  verge.addComponent<engine::BoxCollider>().size = {20, 1, 20};
  // The verge's top is at -0.45 + 0.5 = 0.05, and it lies over the ground, so wheels above it meet
  // the verge first.
  verge.setPosition({0, -0.45f, 100});  // a little above the ground beside it
  auto& toucher = c.car.addComponent<Toucher>();
  c.e.frames(100);
  EXPECT_EQ(toucher.events, (std::vector<std::string>{"+Ground"}))
      << "its wheels, not its body, are on the ground";
  // 1.65 is the car's usual 1.6 plus the verge's 0.05, so it is set down rather than dropped.
  c.car.setPosition({0, 1.65f, 100});
  c.e.frames(100);
  EXPECT_EQ(toucher.events, (std::vector<std::string>{"+Ground", "-Ground", "+Verge"}));
}

TEST(VehiclePhysics, ItsBodyStrikingTheGroundItsWheelsStandOnIsToldApart) {
  Car c;
  auto& toucher = c.car.addComponent<Toucher>();
  c.e.frames(100);
  ASSERT_EQ(toucher.events, (std::vector<std::string>{"+Ground"}));
  // Dropped flat from 3 m: the wheels land, and the body bottoms out on the
  // same ground; that is told apart from the wheels standing on it.
  c.car.setPosition({0, 4.6f, 0});
  c.e.frames(100);
  ASSERT_EQ(toucher.contacts.size(), 3u) << "the wheels, then wheels and body, each once";
  EXPECT_TRUE(toucher.contacts[0].wheels);
  // Counts the body's contacts instead of naming an index, so the test doesn't depend on whether
  // wheels or body are told first after the drop.
  int bodies = 0;
  for (const auto& k : toucher.contacts) {
    EXPECT_EQ(k.other.tryGet(), &c.ground);
    if (!k.wheels) {
      ++bodies;
      EXPECT_TRUE(k.measured);
      // A free fall of 3 m reaches about 7.7 m/s. The springs take some of that before the body
      // hits, so the bound is well below it.
      EXPECT_GT(k.speed, 3) << "it lands hard on its springs' full travel";
    }
  }
  EXPECT_EQ(bodies, 1);
}

TEST(VehiclePhysics, DrivenWheelsPushItForwardAndSteeredOnesTurnIt) {
  Car c;
  c.e.frames(50);
  c.drive(30000, 0);
  c.e.frames(150);
  EXPECT_GT(c.car.position().z, 5);
  EXPECT_NEAR(c.car.position().x, 0, 0.1f);
  c.drive(20000, 0.4f);
  c.e.frames(150);
  EXPECT_GT(c.car.position().x, 2) << "a positive steer turns to the right";
  // The y of the body's own up direction is the cosine of its tilt, so 0.95 allows about 18
  // degrees.
  engine::Vec3 up = c.car.rotation().rotate({0, 1, 0});
  EXPECT_GT(up.y, 0.95f) << "it stays upright in the turn";
}

TEST(VehiclePhysics, AWheelsLoadPressesItsCornerDownAndANegativeOneLiftsIt) {
  // As an anti-roll bar pushes: one side down, the other up, by the same force.
  for (float load : {15000.0f, -15000.0f}) {
    // A new car for each load, so the second lean doesn't start from the first.
    Car c;
    c.e.frames(100);
    std::vector<engine::WheelCommand> commands(4);
    // Left and right get opposite loads of equal size, so they add up to nothing and the car
    // should lean without rising or sinking as a whole.
    for (std::size_t i : {0u, 2u}) commands[i].load = load;  // the left wheels
    for (std::size_t i : {1u, 3u}) commands[i].load = -load;
    c.e.rt.physics().driveWheels(c.car, commands);
    c.e.frames(100);
    ASSERT_TRUE(c.e.rt.physics().wheels(c.car, c.wheels));
    float leftDeeper = c.wheels[0].compression - c.wheels[1].compression;
    // Multiplying by the load lets one check serve both signs: with 15000 the left must be deeper,
    // with -15000 the right, and the product is positive either way.
    EXPECT_GT(leftDeeper * load, 0) << "load " << load;
    EXPECT_GT(std::abs(leftDeeper), 0.03f) << "load " << load;
    EXPECT_NEAR(c.wheels[2].compression - c.wheels[3].compression, leftDeeper, 0.01f);
    engine::Vec3 right = c.car.rotation().rotate({1, 0, 0});
    // When the left side sinks, the body's right direction points upwards, so its y has the sign
    // of the load.
    EXPECT_GT(right.y * load, 0) << "the loaded side sinks";
    EXPECT_GT(c.car.rotation().rotate({0, 1, 0}).y, 0.99f) << "a lean, not a roll over";
  }
}

// The bus with its driving package on a flat road, driven by held inputs.
struct Bus {
  TestEngine e{50};
  // Spawned without being awakened. The constructor adds and sets up the components first and
  // awakens the objects last, so Vehicle wakes with its collider, mass, position and physics in
  // place.
  engine::GameObject& ground = e.spawn("Ground", nullptr, false);
  engine::GameObject& bus = e.spawn("Bus", nullptr, false);
  vehicle::Vehicle* v = nullptr;

  Bus() {
    e.rt.setPhysics(std::make_unique<platform::BulletPhysics>(e.rt.world()));
    auto& g = ground.addComponent<engine::BoxCollider>();
    g.size = {600, 1, 600};
    ground.setPosition({0, -0.5f, 0});
    auto& box = bus.addComponent<engine::BoxCollider>();
    box.size = {2.5f, 2.2f, 11};
    // With a height of 2.2 around 1.8, the body reaches from 0.7 to 2.9 above the object's origin.
    box.center = {0, 1.8f, 0};  // the body rides over the wheels
    bus.addComponent<engine::Rigidbody>().mass = 12000;
    bus.setPosition({0, 0.5f, 0});  // on its wheels, as the game places it at a marker
    v = &bus.addComponent<vehicle::Vehicle>();
    e.rt.world().awaken(ground);
    e.rt.world().awaken(bus);
    e.frames(100);  // settles on its springs
  }
  // Sets the inputs once; they stay held through the following frames until the next call.
  void hold(float throttle, float brake, float steer) {
    e.rt.input().held.throttle = throttle;
    e.rt.input().held.brake = brake;
    e.rt.input().held.steer = steer;
  }
};

TEST(VehiclePhysics, TheBusStandsStillOnALongNarrowRoad) {
  // A road is a box hundreds of metres long and a few wide and thin: the
  // wheels' rays must find its surface to the millimetre, or the bus rocks.
  Bus b;
  auto& road = b.e.spawn("Road").addComponent<engine::BoxCollider>();
  road.size = {12, 0.05f, 350};
  // Lowers the ground's top to -0.5, leaving the thin road, whose top is at 0.025, as the surface
  // under the wheels.
  b.ground.setPosition({0, -1, 0});
  b.bus.setPosition({2, 0.5f, -85});
  b.e.frames(150);
  std::vector<engine::WheelState> wheels;
  float y = b.bus.position().y;
  // Checked on every frame, because a rocking bus could happen to be back at its first height on
  // the last one.
  for (int i = 0; i < 100; ++i) {
    b.e.frames(1);
    ASSERT_TRUE(b.e.rt.physics().wheels(b.bus, wheels));
    for (const auto& w : wheels) ASSERT_TRUE(w.grounded) << "frame " << i;
    ASSERT_NEAR(b.bus.position().y, y, 0.002f) << "frame " << i;
  }
}

TEST(VehiclePhysics, TheBusDrivesBrakesAndBacksUpOnTheDriversInputs) {
  Bus b;
  EXPECT_TRUE(b.v->grounded());
  EXPECT_NEAR(b.v->speedKmh(), 0, 0.5f) << "it stands still with no pedal";
  b.hold(1, 0, 0);
  b.e.frames(500);  // ten seconds
  EXPECT_GT(b.v->speedKmh(), 20);
  // The same pedal does two jobs: it slows the bus to a stop and, still held, drives it backwards.
  // Five seconds leave time for both.
  b.hold(0, 1, 0);
  b.e.frames(250);
  EXPECT_LT(b.v->speedKmh(), -2) << "stopped, then backing up on the held brake";
  EXPECT_EQ(b.v->gearShown(), -1);
  b.hold(0, 0, 0);
  // Five seconds without a pedal bring it to rest from reversing; the two seconds after that
  // measure any creep.
  b.e.frames(250);
  float z = b.bus.position().z;
  b.e.frames(100);
  EXPECT_NEAR(b.bus.position().z, z, 0.05f) << "held by the brakes with no pedal down";
}

TEST(VehiclePhysics, AFullTurnAtSpeedKeepsEveryWheelOnTheRoad) {
  Bus b;
  b.hold(1, 0, 0);
  while (b.v->speedKmh() < 60 && b.e.rt.clock().gameTime() < 60) b.e.frames(10);
  // The loop also ends after 60 seconds of game time, so this tells a bus that reached the speed
  // from one that ran out of time.
  ASSERT_GE(b.v->speedKmh(), 60);
  b.hold(0.5f, 0, 1);
  std::vector<engine::WheelState> wheels;
  for (int i = 0; i < 200; ++i) {  // four seconds at full lock
    b.e.frames(1);
    ASSERT_TRUE(b.e.rt.physics().wheels(b.bus, wheels));
    for (const auto& w : wheels) ASSERT_TRUE(w.grounded) << "frame " << i;
  }
  engine::Vec3 up = b.bus.rotation().rotate({0, 1, 0});
  EXPECT_GT(up.y, 0.97f) << "a heavy bus leans a little and never tips";
}

TEST(VehiclePhysics, GrassHoldsTheBusBackAndLetsItRunWideInATurn) {
  // Full throttle to 40 km/h, then coasting for three seconds, straight on
  // or at full lock: on a road, on ground that drags at the wheels, and on
  // ground that holds the tyres less.
  struct Run {
    float speed, aside;
  };
  auto drive = [](float steer, float rolling, float grip) {
    Bus b;
    // The plain road run adds no Surface at all, so it also covers ground that has none.
    if (rolling > 0 || grip < 1) {
      auto& s = b.ground.addComponent<engine::Surface>();
      s.grip = grip;
      s.rolling = rolling;
      s.bumps = 0.8f;
    }
    b.hold(1, 0, 0);
    while (b.v->speedKmh() < 40 && b.e.rt.clock().gameTime() < 60) b.e.frames(5);
    // Position and heading are kept where the coasting starts, so the run-up to 40 km/h doesn't
    // count towards the result.
    engine::Vec3 from = b.bus.position();
    engine::Quat facing = b.bus.rotation();
    b.hold(0, 0, steer);
    b.e.frames(150);
    // How far it came round to the side it steered to.
    float aside = facing.inverse().rotate(b.bus.position() - from).x;
    for (const auto& w : b.v->wheelStates()) EXPECT_EQ(w.ground.tryGet(), &b.ground);
    EXPECT_EQ(b.v->shaking() > 0, rolling > 0 || grip < 1) << "only rough ground shakes the view";
    return Run{b.v->speedKmh(), aside};
  };
  EXPECT_LT(drive(0, 0.15f, 1).speed, drive(0, 0, 1).speed - 8) << "the grass drags at the wheels";
  EXPECT_LT(drive(1, 0, 0.25f).aside, drive(1, 0, 1).aside * 0.9f)
      << "and holds the tyres less: it runs wide in a turn";
}

TEST(VehiclePhysics, TheSteeringSensitivityScalesThePlayersSteering) {
  auto headingAfter = [](float sensitivity) {
    // Set before the bus is built, so the whole run uses it.
    vehicle::Controls::steeringSensitivity = sensitivity;
    Bus b;
    b.hold(0.4f, 0, 0.3f);
    b.e.frames(250);
    engine::Vec3 f = b.bus.rotation().rotate({0, 0, 1});
    // The angle from +z towards +x: 0 straight on, about 1.57 facing right. It turns negative past
    // half a turn, so the runs have to stay below that for the comparison to hold.
    return std::atan2(f.x, f.z);
  };
  float gentle = headingAfter(0.5f), normal = headingAfter(1), sharp = headingAfter(2);
  vehicle::Controls::steeringSensitivity = 1;
  EXPECT_GT(gentle, 0) << "to the right, all of them";
  EXPECT_GT(normal, gentle * 1.3f);
  EXPECT_GT(sharp, normal * 1.3f);
}

TEST(VehiclePhysics, TheEngineSoundRisesInPitchWithTheRevs) {
  Bus b;
  auto& source = b.bus.addComponent<engine::AudioSource>();
  source.loop = true;
  auto& sound = b.bus.addComponent<vehicle::EngineSound>();
  b.e.frames(2);
  EXPECT_TRUE(source.playing());
  EXPECT_NEAR(source.pitch, sound.idlePitch, 0.05f) << "idling at a standstill";
  b.hold(1, 0, 0);
  b.e.frames(100);
  EXPECT_GT(source.pitch, sound.idlePitch + 0.3f) << "revving with the pedal down";
}

TEST(VehiclePhysics, TheAutopilotDrivesTheRouteAndWaitsWhileTheBusIsHeld) {
  Bus b;
  engine::GameObject& route = b.e.spawn("Route", nullptr, false);
  route.addComponent<vehicle::Route>();
  struct Point {
    engine::Vec3 at;
    float speed;
    bool stop;
  } points[] = {{{0, 0, 30}, 40, false},
                {{0, 0, 60}, 40, true},  // a bus stop
                {{15, 0, 110}, 30, false},
                {{15, 0, 160}, 30, true}};  // the finish
  for (const Point& p : points) {
    engine::GameObject& o = b.e.spawn("Point", &route, false);
    o.setPosition(p.at);
    auto& rp = o.addComponent<vehicle::RoutePoint>();
    rp.speed = p.speed;
    rp.stop = p.stop;
  }
  // Awakened only after all points are its children, so the route is complete when it wakes.
  b.e.rt.world().awaken(route);
  vehicle::Controls::autopilot = true;

  // Runs in blocks of 25 frames until the bus is slower than 0.2 km/h or the limit is reached. The
  // first 100 frames always run, or a bus that hasn't pulled away yet would count as having
  // stopped.
  auto runUntilStill = [&](int most) {
    int n = 0;
    do {
      b.e.frames(25);
      n += 25;
    } while (n < 100 || (std::abs(b.v->speedKmh()) > 0.2f && n < most));
  };
  runUntilStill(2000);
  EXPECT_NEAR(b.bus.position().z, 60, 3) << "it stops at the bus stop";
  EXPECT_NEAR(b.bus.position().x, 0, 1);

  // The game holds the bus at the stop; the autopilot waits, then drives on.
  auto& rb = b.bus.component<engine::Rigidbody>();
  rb.constraints = engine::Rigidbody::kFreezeAll;
  b.e.frames(150);
  EXPECT_NEAR(b.bus.position().z, 60, 3);
  rb.constraints = engine::Rigidbody::kFreezeNone;
  // Four seconds to get going again, before standing still is taken to mean the finish.
  b.e.frames(200);
  runUntilStill(4000);
  EXPECT_NEAR(b.bus.position().z, 160, 3) << "and at the finish";
  // The last two points lie 15 m to the side, so this shows that it followed the route and didn't
  // just drive straight on.
  EXPECT_NEAR(b.bus.position().x, 15, 1.5f);
  vehicle::Controls::autopilot = false;
}

}  // namespace
}  // namespace enginetest
