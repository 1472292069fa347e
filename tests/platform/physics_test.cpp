/*
 * Runs small scenes through BulletPhysics a set number of frames at a time, then checks poses,
 * velocities and the callbacks that meetings cause. Two recording behaviours turn those callbacks
 * into lists: Meter keeps words in order, Impact keeps whole collisions. Most tests start from
 * Drop, which builds its own engine and scene, so each run starts with objects and logs of its
 * own. The slow-motion tests also change the time scale of the clock that engine::gameClock()
 * returns.
 */
#include <gtest/gtest.h>

#include "../engine/test_engine.h"
#include "engine/components/box_collider.h"
#include "engine/components/rigidbody.h"
#include "engine/reflection.h"
#include "engine/world.h"
#include "platform/physics/bullet_physics.h"

namespace enginetest {
namespace {

// Counts what meets its object, with the other's name.
class Meter : public engine::Behaviour {
  ENGINE_COMPONENT(Meter)
 public:
  std::vector<std::string> events;
  void onTriggerEnter(const engine::Collision& c) override { note("enter", c); }
  void onTriggerExit(const engine::Collision& c) override { note("exit", c); }
  void onContactEnter(const engine::Collision& c) override { note("touch", c); }
  void onContactExit(const engine::Collision& c) override { note("untouch", c); }

 private:
  // Builds one word pair per event, such as "enter Box". The name is copied into the string, so
  // the log can still be compared whatever later becomes of the other object.
  void note(const char* what, const engine::Collision& c) {
    events.push_back(std::string(what) + " " + c.other->name());
  }
};

const engine::ClassInfo& Meter::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<Meter, engine::Behaviour>("Meter").build();
  return info;
}

// A flat ground, a box body above it and a trigger volume on its way down.
struct Drop {
  TestEngine e{50};  // one fixed step a frame
  // Members are built in the order they are declared, so e has to stay first: the objects come
  // from it, and the meters come from the objects.
  engine::GameObject& ground = e.spawn("Ground");
  engine::GameObject& box = e.spawn("Box");
  engine::GameObject& volume = e.spawn("Volume");
  Meter& boxMeter = box.addComponent<Meter>();
  Meter& volumeMeter = volume.addComponent<Meter>();

  Drop() {
    auto& g = ground.addComponent<engine::BoxCollider>();
    g.size = {100, 1, 100};
    // The ground is 1 m thick and centred at -0.5, so its top lies at y = 0 and heights below can
    // be read as heights above ground.
    ground.setPosition({0, -0.5f, 0});
    box.setPosition({0, 5, 0});
    box.addComponent<engine::BoxCollider>();
    box.addComponent<engine::Rigidbody>().mass = 10;
    auto& v = volume.addComponent<engine::BoxCollider>();
    v.trigger = true;
    v.size = {4, 1, 4};
    // One metre high around 2.5, the volume fills y = 2 to 3. The box starts at 5 and rests at
    // 0.5, so it passes right through.
    volume.setPosition({0, 2.5f, 0});
    e.rt.setPhysics(std::make_unique<platform::BulletPhysics>(e.rt.world()));
  }
};

TEST(Physics, ABodyFallsThroughAVolumeAndComesToRestOnTheGround) {
  Drop d;
  // 150 frames at 50 a second are three seconds. Falling 4.5 m takes a little under one, and the
  // rest is time to settle.
  d.e.frames(150);
  EXPECT_NEAR(d.box.position().y, 0.5f, 0.02f);
  EXPECT_NEAR(d.box.component<engine::Rigidbody>().velocity.length(), 0, 0.01f);
  // Once each, however many steps it spent inside or resting.
  EXPECT_EQ(d.volumeMeter.events, (std::vector<std::string>{"enter Box", "exit Box"}));
  EXPECT_EQ(d.boxMeter.events,
            (std::vector<std::string>{"enter Volume", "exit Volume", "touch Ground"}));
}

TEST(Physics, MoreBodiesRestingAtOnceThanTheContactPoolsHold) {
  // Each box on the ground is a contact of its own: 400 of them, past the
  // 256 kept ready, all come to rest.
  TestEngine e{50};
  auto& g = e.spawn("Ground").addComponent<engine::BoxCollider>();
  g.size = {200, 1, 200};
  g.gameObject()->setPosition({0, -0.5f, 0});
  std::vector<engine::GameObject*> boxes;
  for (int i = 0; i < 400; ++i) {
    engine::GameObject& b = e.spawn("Box");
    // The integer remainder and quotient give 20 columns and 20 rows, 3 m apart, from -30 to 27 on
    // both axes. Neighbours never touch, so each box's contact is with the ground alone.
    b.setPosition({float(i % 20) * 3 - 30, 1, float(i / 20) * 3 - 30});
    b.addComponent<engine::BoxCollider>();
    b.addComponent<engine::Rigidbody>().mass = 10;
    boxes.push_back(&b);
  }
  e.rt.setPhysics(std::make_unique<platform::BulletPhysics>(e.rt.world()));
  e.frames(100);
  for (const engine::GameObject* b : boxes) {
    // ASSERT stops at the first box out of place, where EXPECT could print hundreds of failures
    // with one cause.
    ASSERT_NEAR(b->position().y, 0.5f, 0.02f) << b->position().x << " " << b->position().z;
    ASSERT_NEAR(b->component<engine::Rigidbody>().velocity.length(), 0, 0.01f);
  }
}

// Keeps how its object first met each other body.
class Impact : public engine::Behaviour {
  ENGINE_COMPONENT(Impact)
 public:
  std::vector<engine::Collision> met;
  // Stores a copy, so the speed and normal of the first touch can be read after the run.
  void onContactEnter(const engine::Collision& c) override { met.push_back(c); }
};

const engine::ClassInfo& Impact::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<Impact, engine::Behaviour>("Impact").build();
  return info;
}

TEST(Physics, AContactSaysHowHardAndFromWhereTheTwoMet) {
  // Dropped from 5 m the box lands at about 9.4 m/s; thrown sideways at
  // 6 m/s it strikes the wall with its side.
  struct Case {
    engine::Vec3 start, velocity, normal;
    float speed;
    bool wall;
  };
  // The first speed is that of a free fall from 5 to 0.5: the root of 2 * 9.81 * 4.5 is about 9.4.
  // In the second case the box's side is 2 m from the wall's face at x = 2.5 and gets there in a
  // third of a second, having fallen about 0.54 m to 0.96, so it strikes before it lands.
  for (const Case& k : {Case{{0, 5, 0}, {}, {0, 1, 0}, 9.4f, false},
                        Case{{0, 1.5f, 0}, {6, 0, 0}, {-1, 0, 0}, 6.0f, true}}) {
    Drop d;
    d.volume.setActive(false);
    engine::GameObject& wall = d.e.spawn("Wall");
    wall.addComponent<engine::BoxCollider>().size = {1, 4, 10};
    // In the ground case the wall stands 30 m off, so both cases share one scene and the box can't
    // reach it.
    wall.setPosition({k.wall ? 3.0f : 30.0f, 2, 0});
    auto& box = d.box.addComponent<Impact>();
    auto& ground = d.ground.addComponent<Impact>();
    d.box.setPosition(k.start);
    d.box.component<engine::Rigidbody>().velocity = k.velocity;
    d.e.frames(150);
    // Points into box.met, which stays valid because no frame runs after the search. With several
    // matches the last one wins.
    const engine::Collision* hit = nullptr;
    for (const auto& c : box.met)
      if (c.other->name() == (k.wall ? "Wall" : "Ground")) hit = &c;
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->measured);
    EXPECT_FALSE(hit->wheels);
    EXPECT_NEAR(hit->speed, k.speed, 0.5f);
    // The length of the difference checks direction and sign at once: a normal pointing the wrong
    // way would give 2, not 0.
    EXPECT_NEAR(engine::distance(hit->normal, k.normal), 0, 0.05f) << "away from what it struck";
    if (!k.wall) {
      ASSERT_EQ(ground.met.size(), 1u);
      EXPECT_NEAR(ground.met[0].speed, k.speed, 0.5f) << "the same meeting from the other side";
      EXPECT_NEAR(ground.met[0].normal.y, -1, 0.05f);
    }
  }
}

TEST(Physics, ASwitchedOffVolumeIsNeverMet) {
  // Switching off the whole object and switching off only its collider must have the same result
  // for both sides.
  for (bool hideObject : {false, true}) {
    Drop d;
    if (hideObject)
      d.volume.setActive(false);
    else
      d.volume.component<engine::BoxCollider>().enabled = false;
    d.e.frames(150);
    EXPECT_TRUE(d.volumeMeter.events.empty()) << (hideObject ? "hidden" : "collider off");
    EXPECT_EQ(d.boxMeter.events, (std::vector<std::string>{"touch Ground"}));
  }
}

TEST(Physics, FrozenBodiesStayAndATeleportLandsAtRest) {
  Drop d;
  // A fifth of a second in, the box is still falling at about 2 m/s, so the freeze has a real
  // speed to stop.
  d.e.frames(10);
  auto& rb = d.box.component<engine::Rigidbody>();
  rb.constraints = engine::Rigidbody::kFreezeAll;
  d.e.frames(1);  // the picture shows the last step's pose, one step behind
  engine::Vec3 held = d.box.position();
  d.e.frames(50);
  EXPECT_EQ(d.box.position(), held);

  // The game places it elsewhere, as at a stop's marker, and releases it.
  d.box.setPosition({20, 0.5f, 20});
  rb.constraints = engine::Rigidbody::kFreezeNone;
  d.e.frames(1);
  EXPECT_NEAR(d.box.position().x, 20, 1e-3);
  // One step of gravity adds only about 0.2 m/s, while the speed from before the freeze was about
  // 2, so 0.5 tells the two apart.
  EXPECT_LT(rb.velocity.length(), 0.5f) << "a teleport keeps no speed from before";
}

TEST(Physics, AMeetingAScriptAlreadyToldIsNotToldAgain) {
  Drop d;
  auto& rb = d.box.component<engine::Rigidbody>();
  rb.constraints = engine::Rigidbody::kFreezeAll;
  d.box.setPosition({0, 2.5f, 0});  // set inside the volume, as a script does
  // Tells the physics of the overlap before its first step finds it. The enter must then stay
  // silent, yet the pair must be remembered, since leaving still has to give an exit.
  d.e.rt.physics().meet(d.volume, d.box, true, true);
  d.e.frames(5);
  EXPECT_TRUE(d.volumeMeter.events.empty());
  rb.constraints = engine::Rigidbody::kFreezeNone;
  d.e.frames(100);
  EXPECT_EQ(d.volumeMeter.events, (std::vector<std::string>{"exit Box"}));
}

TEST(Physics, ABodyDestroyedBetweenStepsIsLeftAlone) {
  Drop d;
  d.e.frames(5);
  engine::gameClock().setTimeScale(0.2f);  // frames with no step in between
  d.box.destroy();
  // At a fifth of the speed a frame covers 0.004 s of a 0.02 s step, so ten frames take in about
  // two steps as well as the frames between them.
  EXPECT_NO_THROW(d.e.frames(10));
}

TEST(Physics, SlowMotionIsDrawnSmoothlyBetweenSteps) {
  TestEngine e{60};
  engine::GameObject& box = e.spawn("Box");
  box.addComponent<engine::BoxCollider>();
  box.addComponent<engine::Rigidbody>().mass = 10;
  box.setPosition({0, 50, 0});
  e.rt.setPhysics(std::make_unique<platform::BulletPhysics>(e.rt.world()));
  e.frames(30);
  engine::gameClock().setTimeScale(0.2f);  // a step every sixth frame
  float y = box.position().y;
  // 18 frames span three steps, so the position is checked across steps as well as between them.
  for (int i = 0; i < 18; ++i) {
    e.frames(1);
    EXPECT_LT(box.position().y, y) << "frame " << i << " moves on, between steps too";
    y = box.position().y;
  }
}

TEST(Physics, TheSameSceneMovesTheSameTwice) {
  auto run = [] {
    Drop d;
    // A tilted box lands on a corner and tumbles, which would magnify a small difference between
    // the runs.
    d.box.setRotation(engine::Quat::fromEulerDegrees({20, 30, 10}));
    d.e.frames(80);
    return std::pair(d.box.position(), d.box.rotation());
  };
  auto first = run();
  auto second = run();
  // Compared exactly, with no tolerance: the two runs have to agree to the bit.
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
}

}  // namespace
}  // namespace enginetest
