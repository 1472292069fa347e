/*
 * Builds the reflection tables of three test behaviours and puts them in the class registry,
 * through which scenes find classes by name. Each table is a static made on the first staticClass
 * call, so later calls return the same object. registerClasses has to run before a test loads a
 * scene that names one of these classes.
 */
#include "support/scene_test_classes.h"

#include "engine/engine_classes.h"
#include "engine/reflection.h"

namespace scenetest {

// The number goes through the engine's own value-to-text conversion, so the expected entry must
// use that form.
void TestDispatcher::SetVolume(float v) {
  calls.push_back("SetVolume " + engine::toText(engine::Value(v)));
}

// seatsAtAwake and calls are left out of the table: they are results that a test reads from the
// object, not fields for a scene to set.
const engine::ClassInfo& TestDispatcher::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<TestDispatcher, engine::Behaviour>("TestDispatcher")
          .field("seats", &TestDispatcher::seats)
          .field("speed", &TestDispatcher::speed)
          .field("express", &TestDispatcher::express)
          .field("route", &TestDispatcher::route)
          .field("offset", &TestDispatcher::offset)
          .field("stop", &TestDispatcher::stop)
          .field("livery", &TestDispatcher::livery)
          .field("depot", &TestDispatcher::depot)
          .field("bay", &TestDispatcher::bay)
          .field("paint", &TestDispatcher::paint)
          .field("stops", &TestDispatcher::stops)
          .field("times", &TestDispatcher::times)
          .method("Depart", &TestDispatcher::Depart)
          .method("Announce", &TestDispatcher::Announce)
          .method("SetVolume", &TestDispatcher::SetVolume)
          .build();
  return info;
}

const engine::ClassInfo& TestClerk::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<TestClerk, engine::Behaviour>("TestClerk")
          .method("Announce", &TestClerk::Announce)
          .build();
  return info;
}

// Only openButton and barrier carry the required flag, so a scene may leave sign empty.
const engine::ClassInfo& TestGatekeeper::staticClass() {
  using G = TestGatekeeper;
  static const engine::ClassInfo info = engine::ClassBuilder<G, engine::Behaviour>("TestGatekeeper")
                                            .field("openButton", &G::openButton, engine::kRequired)
                                            .field("barrier", &G::barrier, engine::kRequired)
                                            .field("sign", &G::sign)
                                            .build();
  return info;
}

void registerClasses() {
  engine::registerEngineClasses();
  engine::ClassRegistry::get().add(TestDispatcher::staticClass());
  engine::ClassRegistry::get().add(TestClerk::staticClass());
  engine::ClassRegistry::get().add(TestGatekeeper::staticClass());
}

}  // namespace scenetest
