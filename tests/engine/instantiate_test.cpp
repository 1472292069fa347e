/*
 * Builds an inactive car with a wheel, a body and a disabled probe, instantiates it, and checks
 * that the copy has the same fields but its own objects.
 */
#include <gtest/gtest.h>

#include "engine/components/rigidbody.h"
#include "test_engine.h"

namespace enginetest {
namespace {

TEST(Instantiate, CopiesTheSubtreeWithItsFieldsAndPointsInsideReferencesAtTheCopies) {
  TestEngine e;
  engine::GameObject& outside = e.spawn("Outside");
  engine::GameObject& proto = e.rt.world().createObject("Car");
  proto.setTag("TrafficCar");
  proto.setActive(false);
  proto.setLocalPosition({1, 2, 3});
  engine::GameObject& wheel = e.rt.world().createObject("Wheel", &proto);
  proto.addComponent<engine::Rigidbody>().constraints = 126;
  Probe& probe = proto.addComponent<Probe>();
  probe.setEnabled(false);
  e.rt.world().awaken(proto);
  // The wheel lies inside the copied subtree, so this reference must be redirected to the copy's
  // own wheel; a reference to an outside object is kept as it is.
  probe.target = wheel.self();

  engine::GameObject& copy = e.rt.world().instantiate(proto);
  EXPECT_EQ(copy.name(), "Car");
  EXPECT_EQ(copy.tag(), "TrafficCar");
  EXPECT_FALSE(copy.activeSelf());
  EXPECT_EQ(copy.localPosition(), (engine::Vec3{1, 2, 3}));
  ASSERT_EQ(copy.childCount(), 1);
  EXPECT_EQ(copy.component<engine::Rigidbody>().constraints, 126);
  Probe& copied = copy.component<Probe>();
  EXPECT_FALSE(copied.enabled());
  EXPECT_TRUE(copied.target == copy.child(0).self()) << "inside references lead to the copy";

  probe.target = outside.self();
  EXPECT_TRUE(e.rt.world().instantiate(proto).component<Probe>().target == outside.self())
      << "outside references stay";
  // The copy inherited both the inactive object and the disabled probe, so both must be switched
  // on before it can start. The prototype stays untouched.
  copy.setActive(true);
  copied.setEnabled(true);
  e.frames(1);
  EXPECT_TRUE(copied.started());
  EXPECT_FALSE(probe.started());
}

}  // namespace
}  // namespace enginetest
