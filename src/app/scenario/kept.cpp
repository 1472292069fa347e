/*
 * Stores nodes under names and hands them back, holding objects and components as handle values
 * instead of pointers, so find looks the target up afresh on each call.
 */
#include "app/scenario/kept.h"

#include "engine/component.h"
#include "engine/object.h"

namespace scenario {

void KeptValues::keep(const std::string& name, const Node& node) {
  Node kept = node;
  if (node.kind == Node::Kind::Component) {
    engine::Ref<engine::Component> r = engine::refTo(*node.component);
    kept =
        Node::ofValue(engine::Handle{engine::Handle::Kind::Component, r.index(), r.generation()});
  } else if (node.kind == Node::Kind::Object) {
    engine::Ref<engine::GameObject> r = node.object->self();
    kept = Node::ofValue(engine::Handle{engine::Handle::Kind::Object, r.index(), r.generation()});
  }
  values_[name] = kept;
}

std::optional<Node> KeptValues::find(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  const Node& n = it->second;
  // A handle whose target is gone still counts as found and gives a none node; nullopt means the
  // name was never kept.
  if (n.kind == Node::Kind::Value && n.value.is<engine::Handle>()) return Node::fromValue(n.value);
  return n;
}

}  // namespace scenario
