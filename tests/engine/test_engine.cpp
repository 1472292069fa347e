/*
 * Registers Probe's fields and its Ping method under string names, building the description once
 * on the first call; the UI tests' click binding names "Ping" as registered here.
 */
#include "test_engine.h"

namespace enginetest {

const engine::ClassInfo& Probe::staticClass() {
  static const engine::ClassInfo info = engine::ClassBuilder<Probe, engine::Behaviour>("Probe")
                                            .field("target", &Probe::target)
                                            .staticField("classWide", &Probe::classWide)
                                            .staticField("Instance", &Probe::Instance)
                                            .method("Ping", &Probe::Ping)
                                            .build();
  return info;
}

}  // namespace enginetest
