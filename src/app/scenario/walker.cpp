/*
 * Finds what a script path stands for in the running game. walk() gets a first node from root()
 * and lets step() replace it once for each part of the path; the result is the last node, or the
 * place where the walk stopped and why. step() chooses by the kind of the current node, and hands
 * object properties to objectStep and the built-in roots to specialStep. A missing thing often
 * reads as none or absent instead of stopping, so a check can ask about it. Readings that belong
 * to one game come from the shared Extensions.
 */
#include "app/scenario/walker.h"

#include <cmath>

#include "app/scenario/kept.h"
#include "engine/components/animator.h"
#include "engine/components/camera.h"
#include "engine/components/material.h"
#include "engine/reflection.h"
#include "engine/runtime.h"
#include "engine/services/ads.h"
#include "engine/view.h"

namespace scenario {

using engine::Value;

// One instance for the whole program, made on the first call. A hook left empty means the built-in
// behaviour, as playerVehicle shows.
Extensions& Extensions::get() {
  static Extensions e;
  return e;
}

// When the hook is set its answer is final: if it finds nothing, the `Player` tag is not tried.
// Null means there is no vehicle.
engine::GameObject* Walker::playerVehicle() const {
  if (auto& find = Extensions::get().vehicle) return find();
  return rt_.world().findWithTag("Player").tryGet();
}

// Prefers the class's own static `Instance`, then the first object in the world that has such a
// component; null when there is neither.
engine::Component* Walker::liveInstance(const engine::ClassInfo& cls) const {
  if (const engine::FieldInfo* slot = cls.staticField("Instance")) {
    Node n = Node::fromValue(slot->get(nullptr));
    // An `Instance` that is empty or holds something of another class is passed over, and the
    // search below decides.
    if (n.kind == Node::Kind::Component && n.cls->isA(cls)) return n.component;
  }
  engine::Component* found = nullptr;
  rt_.world().forEachObject([&](engine::GameObject& o) {
    // The visit goes on to the end, so this test is what keeps the first match.
    if (!found) found = o.findComponent(cls);
  });
  return found;
}

Walk Walker::root(const Path& path) const {
  Walk w;
  auto stop = [&](std::string why) {
    // No step has been taken yet, so the index is one before the first step.
    w.stoppedAt = path.prefix(-1);
    w.why = std::move(why);
    return w;
  };
  engine::World& world = rt_.world();
  switch (path.root) {
    case Path::Root::Class: {
      const engine::ClassInfo* cls = engine::ClassRegistry::get().find(path.rootName);
      if (!cls) return stop("no class named " + path.rootName);
      if (engine::Component* c = liveInstance(*cls)) {
        w.node = Node::ofComponent(*c);
      } else {
        // With no live component the class itself becomes the node, so its static fields can still
        // be read.
        Node n;
        n.kind = Node::Kind::Class;
        n.cls = cls;
        w.node = n;
      }
      return w;
    }
    case Path::Root::Object: {
      engine::GameObject* o = world.find(path.rootName).tryGet();
      if (!o) return stop("no object named " + path.rootName);
      w.node = Node::ofObject(*o);
      return w;
    }
    case Path::Root::Tag: {
      engine::GameObject* o = world.findWithTag(path.rootName).tryGet();
      if (!o) return stop("no active object tagged " + path.rootName);
      w.node = Node::ofObject(*o);
      return w;
    }
    case Path::Root::Vehicle: {
      engine::GameObject* o = playerVehicle();
      if (o) {
        w.node = Node::ofObject(*o);
      } else {
        // This is not a failure: a path that ends here reads as none, and only a further step
        // stops, with this text as the reason.
        Node n = Node::none();
        n.missing = "there is no player vehicle";
        w.node = n;
      }
      return w;
    }
    case Path::Root::Kept: {
      // A walker made without kept values stops at each `$NAME`, as it does for a name that was
      // not kept.
      std::optional<Node> kept = kept_ ? kept_->find(path.rootName) : std::nullopt;
      if (!kept) return stop("nothing kept as $" + path.rootName);
      w.node = *kept;
      return w;
    }
    // The built-in roots, such as time and store, have nothing to look up yet. The node only
    // remembers which root it is, and specialStep does the reading.
    default: {
      Node n;
      n.kind = Node::Kind::Special;
      n.special = path.root;
      w.node = n;
      return w;
    }
  }
}

Walk Walker::walk(const Path& path) const {
  Walk w = root(path);
  if (!w.ok()) return w;
  Node node = *w.node;
  std::size_t first = 0;
  // The game's own vehicle readings go before the object's properties and components. When one
  // matches, it has used up step 0 and the loop starts at 1; otherwise the node is unchanged and
  // step 0 is taken as usual.
  if (path.root == Path::Root::Vehicle && !path.steps.empty() &&
      path.steps[0].kind == Path::Step::Kind::Field && vehicleReading(node, path.steps[0].name))
    first = 1;
  for (std::size_t i = first; i < path.steps.size(); ++i) {
    std::string why;
    // step() may move i forward when it takes two parts at once, so the place to report is saved
    // first.
    std::size_t at = i;
    if (!step(node, path, i, why)) {
      // A new Walk, because w still holds the root node and must not be returned as a result.
      Walk fail;
      fail.stoppedAt = path.prefix(static_cast<int>(at));
      fail.why = why;
      return fail;
    }
  }
  w.node = node;
  return w;
}

// On success the node is replaced, and i moves only if an extra part was used. On failure why is
// set and the node is left as it was.
bool Walker::step(Node& node, const Path& path, std::size_t& i, std::string& why) const {
  const Path::Step& s = path.steps[i];
  switch (node.kind) {
    case Node::Kind::None:
      why = node.missing.empty() ? "it is none" : node.missing;
      return false;
    case Node::Kind::Absent:
      why = "it is absent";
      return false;
    case Node::Kind::Value:
      if (s.kind == Path::Step::Kind::Element && node.value.is<Value::List>()) {
        const auto& list = node.value.as<Value::List>();
        // Indexes start at 0, so index 3 in a list of 3 stops here.
        if (s.index >= static_cast<long>(list.size())) {
          why = "the list has " + std::to_string(list.size()) + " elements";
          return false;
        }
        // The new node is built before the assignment replaces the one that holds the list, so
        // `list` must not be used after this line.
        node = Node::fromValue(list[static_cast<std::size_t>(s.index)]);
        return true;
      }
      why = "a value has no " + (s.kind == Path::Step::Kind::Field ? "field " + s.name : "parts");
      return false;
    case Node::Kind::Special:
      if (s.kind != Path::Step::Kind::Field) {
        why = "not a list or an object";
        return false;
      }
      return specialStep(node, s.name, why);
    case Node::Kind::Class: {
      const engine::FieldInfo* f =
          s.kind == Path::Step::Kind::Field ? node.cls->staticField(s.name) : nullptr;
      // With no component to read from, only a static field will do; the message therefore names
      // both things that were looked for.
      if (!f) {
        why = "no live " + node.cls->name + " in the scene, and no class-wide field " + s.name;
        return false;
      }
      node = Node::fromValue(f->get(nullptr));
      return true;
    }
    case Node::Kind::Component: {
      if (s.kind == Path::Step::Kind::Field) {
        // A parameter takes two parts, `param` and its name. With `param` at step 1 the name is
        // step 2; i is left at 2 and walk goes on at 3.
        if (node.cls->isA(engine::Animator::staticClass()) && s.name == "param") {
          if (i + 1 >= path.steps.size() || path.steps[i + 1].kind != Path::Step::Kind::Field) {
            why = "param needs a name: Animator.param.NAME";
            return false;
          }
          ++i;
          Value v = static_cast<engine::Animator*>(node.component)->param(path.steps[i].name);
          // A parameter without a value reads as none and does not stop the walk.
          node = v.isNone() ? Node::none() : Node::ofValue(v);
          return true;
        }
        // The component's own fields come first, then static ones, then the object's properties. A
        // component field called `name` thus hides the object's name.
        if (const engine::FieldInfo* f = node.cls->field(s.name)) {
          node = Node::fromValue(f->get(node.component));
          return true;
        }
        if (const engine::FieldInfo* f = node.cls->staticField(s.name)) {
          node = Node::fromValue(f->get(nullptr));
          return true;
        }
      }
      // A component stands for its object too.
      if (!node.object) {
        why = node.cls->name + " has no field " + s.name;
        return false;
      }
      // The step is tried on a separate node, so a failure leaves the caller's node a component.
      // The call goes only one level deep, as the new node is an object.
      Node object = Node::ofObject(*node.object);
      if (!step(object, path, i, why)) return false;
      node = object;
      return true;
    }
    case Node::Kind::Object: {
      engine::GameObject& o = *node.object;
      switch (s.kind) {
        case Path::Step::Kind::Field:
          return objectStep(node, s.name, why);
        case Path::Step::Kind::ChildIndex:
          // With 2 children, indexes 0 and 1 are valid and 2 stops here.
          if (s.index >= o.childCount()) {
            why = "#" + o.name() + " has " + std::to_string(o.childCount()) + " children";
            return false;
          }
          node = Node::ofObject(o.child(static_cast<int>(s.index)));
          return true;
        case Path::Step::Kind::ChildName:
          // Looks at direct children only, and the first of several with the same name wins. A
          // grandchild needs a step of its own.
          for (int c = 0; c < o.childCount(); ++c)
            if (o.child(c).name() == s.name) {
              node = Node::ofObject(o.child(c));
              return true;
            }
          why = "#" + o.name() + " has no child named " + s.name;
          return false;
        case Path::Step::Kind::Element:
          why = "an object is not a list";
          return false;
      }
    }
  }
  // Reached only when a kind matches no case above.
  why = "cannot walk on";
  return false;
}

// The property names below are tried before component classes, so a class with one of these names
// cannot be reached through an object.
bool Walker::objectStep(Node& node, const std::string& name, std::string& why) const {
  engine::GameObject& o = *node.object;
  // `active` is the object's own switch, while `shown` depends on its parents too: an active child
  // of an inactive parent is active but not shown.
  if (name == "active")
    node = Node::ofValue(o.activeSelf());
  else if (name == "shown")
    node = Node::ofValue(o.activeInHierarchy());
  else if (name == "position")
    node = Node::ofValue(o.position());
  else if (name == "localPosition")
    node = Node::ofValue(o.localPosition());
  else if (name == "rotation")
    node = Node::ofValue(o.eulerAngles(), true);
  else if (name == "localRotation")
    node = Node::ofValue(o.localRotation().toEulerDegrees(), true);
  else if (name == "name")
    node = Node::ofValue(o.name());
  else if (name == "tag")
    node = Node::ofValue(o.tag());
  else if (name == "childCount")
    node = Node::ofValue(std::int32_t(o.childCount()));
  else {
    const engine::ClassInfo* cls = engine::ClassRegistry::get().find(name);
    // A name that no class has stops the walk, so a misspelt component is reported and does not
    // pass for a missing one.
    if (!cls) {
      why = "no property or component named " + name;
      return false;
    }
    // An object without that component reads as none, as a removed one does.
    engine::Component* c = o.findComponent(*cls);
    if (c) {
      node = Node::ofComponent(*c);
    } else {
      node = Node::none();
      node.missing = "#" + o.name() + " has no " + name;
    }
  }
  return true;
}

// False is not an error here: walk then tries the name as an ordinary step. That happens when
// there is no vehicle, no reading of that name, or a reading that gives none.
bool Walker::vehicleReading(Node& node, const std::string& name) const {
  engine::GameObject* o = node.asObject();
  const auto& readings = Extensions::get().vehicleReadings;
  auto it = readings.find(name);
  if (!o || it == readings.end()) return false;
  engine::Value v = it->second(*o);
  if (v.isNone()) return false;
  node = Node::ofValue(std::move(v));
  return true;
}

// Each root has its own fixed names, except the store, where the name is a key, and the app, which
// a game can extend.
bool Walker::specialStep(Node& node, const std::string& name, std::string& why) const {
  auto unknown = [&] {
    why = "no property " + name;
    return false;
  };
  engine::Clock& clock = rt_.clock();
  switch (node.special) {
    case Path::Root::Time:
      // `game` and `unscaled` are cast to float, which gets coarser as time passes: near 100000
      // seconds neighbouring values are 1/128 second apart. Compare them with a tolerance.
      if (name == "scale")
        node = Node::ofValue(clock.timeScale());
      else if (name == "game")
        node = Node::ofValue(float(clock.gameTime()));
      else if (name == "frame")
        node = Node::ofValue(std::int32_t(clock.frameCount()));
      else if (name == "delta")
        node = Node::ofValue(clock.deltaTime());
      else if (name == "unscaled")
        node = Node::ofValue(float(clock.unscaledTime()));
      else
        return unknown();
      return true;
    case Path::Root::View:
      if (name == "camera") {
        engine::Camera* camera = engine::viewCamera(rt_.world());
        // The object is tested before it is dereferenced, as a camera may have none. Both cases
        // read as none, but only a missing camera gets its own reason.
        node = camera && camera->gameObject().tryGet() ? Node::ofObject(*camera->gameObject())
                                                       : Node::none();
        if (!camera) node.missing = "no camera draws the view";
      } else if (name == "paused") {
        node = Node::ofValue(rt_.held());
      } else if (name == "scale") {
        node = Node::ofValue(rt_.renderQuality().scale);
      } else if (name == "shadows") {
        node = Node::ofValue(rt_.renderQuality().shadows);
      } else if (name == "particles") {
        node = Node::ofValue(rt_.renderQuality().particles);
      } else if (name == "distance") {
        node = Node::ofValue(rt_.renderQuality().distance);
      } else if (name == "frameRateCap") {
        node = Node::ofValue(std::int32_t(clock.frameRateCap()));
      } else {
        return unknown();
      }
      return true;
    case Path::Root::Store: {
      engine::Store& store = rt_.store();
      // An int is looked for first, so a key stored both ways reads as the int. A key that is not
      // stored reads as absent, so no name is refused here.
      if (store.hasInt(name))
        node = Node::ofValue(store.getInt(name));
      else if (store.hasFloat(name))
        node = Node::ofValue(store.getFloat(name));
      else
        node = Node::absent();
      return true;
    }
    case Path::Root::Scene: {
      engine::World& world = rt_.world();
      if (name == "index")
        node = Node::ofValue(std::int32_t(rt_.scenes().activeIndex()));
      else if (name == "name")
        node = Node::ofValue(rt_.scenes().activeName());
      else if (name == "sky") {
        // The material becomes a component node, so its fields can be read by further steps.
        // Without a sky the path reads as none.
        engine::Material* m = world.sky.tryGet();
        node = m ? Node::ofComponent(*m) : Node::none();
      } else if (name == "ambient")
        node = Node::ofValue(world.ambient);
      else
        return unknown();
      return true;
    }
    case Path::Root::App: {
      // The built-in names come before the game's own properties, which therefore cannot replace
      // them. A game's property is called anew at each read.
      engine::App& app = rt_.app();
      if (name == "quit")
        node = Node::ofValue(app.quitRequested());
      else if (name == "url")
        node = Node::ofValue(app.lastUrl());
      else if (name == "frameRate")
        node = Node::ofValue(std::int32_t(clock.targetFrameRate()));
      else if (name == "sleep")
        node = Node::ofValue(std::int32_t(app.sleepTimeout()));
      else if (auto it = Extensions::get().appProperties.find(name);
               it != Extensions::get().appProperties.end())
        node = Node::fromValue(it->second());
      else
        return unknown();
      return true;
    }
    case Path::Root::Ads: {
      // Before the first request `last` is none, `all` is an empty string and `count` is 0. Two
      // requests are joined in `all` with a comma and a space between them.
      const auto& all = rt_.ads().all();
      if (name == "last") {
        node = all.empty() ? Node::none() : Node::ofValue(engine::adRequestText(all.back()));
      } else if (name == "all") {
        std::string joined;
        for (std::size_t k = 0; k < all.size(); ++k)
          joined += (k ? ", " : "") + std::string(engine::adRequestText(all[k]));
        node = Node::ofValue(joined);
      } else if (name == "count") {
        node = Node::ofValue(std::int32_t(all.size()));
      } else {
        return unknown();
      }
      return true;
    }
    // A special root without a case above can only be used whole.
    default:
      why = "the log has no parts; use: log contains \"text\"";
      return false;
  }
}

}  // namespace scenario
