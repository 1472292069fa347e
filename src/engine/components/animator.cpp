/*
 * Steps a small state machine and plays the clip of its current state on the object and its
 * descendants. advance drives it all: it loads a state that was changed or restarted, tries a
 * transition, moves the elapsed time on, poses the targets and then calls the events passed. enter
 * finds the clip and its targets once per entry, and pose relies on targets_ staying parallel to
 * the clip's tracks. Event handlers may change this animator, so entries_, restart_ and enabled
 * are checked again after them.
 */
#include "engine/components/animator.h"

#include <algorithm>

#include "engine/animation/clip_sampler.h"
#include "engine/animation/object_path.h"
#include "engine/components/material.h"
#include "engine/components/mesh_renderer.h"
#include "engine/guard.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {

namespace {
template <class V>
auto findParam(std::vector<std::pair<std::string, V>>& params, std::string_view name) {
  return std::find_if(params.begin(), params.end(), [&](const auto& p) { return p.first == name; });
}
template <class V>
auto findParam(const std::vector<std::pair<std::string, V>>& params, std::string_view name) {
  return std::find_if(params.begin(), params.end(), [&](const auto& p) { return p.first == name; });
}
// Updates in place or appends, so a name occurs at most once in each list.
template <class V>
void setParam(std::vector<std::pair<std::string, V>>& params, std::string_view name, V value) {
  auto it = findParam(params, name);
  if (it != params.end())
    it->second = value;
  else
    params.emplace_back(std::string(name), value);
}

Vec3 vec3Of(const std::array<float, 4>& v) {
  return {v[0], v[1], v[2]};
}

// A renderer that is coloured alone needs a material of its own, even when it
// drew with the default look.
Material& ownColourOf(GameObject& o, MeshRenderer& r) {
  if (!r.material.valid()) r.material = refTo(o.world().createMaterial(o.name()));
  return r.ownMaterial();
}
}  // namespace

const ClassInfo& Animator::staticClass() {
  // time has a getter only, as it is worked out from the steps of advance.
  static const ClassInfo info =
      ClassBuilder<Animator, Component>("Animator")
          .field("enabled", &Animator::enabled)
          .field("state", &Animator::state)
          .field("lastState", &Animator::lastState)
          .field("plays", &Animator::plays)
          .field("controller", &Animator::controller)
          .field("clip", &Animator::clip)
          .property("time", {FieldKind::Float},
                    [](const Animator& a) { return Value(static_cast<float>(a.stateTime())); })
          .build();
  return info;
}

// Only records the request: the next advance loads the clip, and restart_ makes it do so even when
// name is the state already playing.
void Animator::play(std::string_view name) {
  lastState = state;
  state = name;
  ++plays;
  restart_ = true;
}

void Animator::setBool(std::string_view name, bool value) {
  setParam(bools_, name, value);
}
void Animator::setInt(std::string_view name, int value) {
  setParam(ints_, name, value);
}

bool Animator::getBool(std::string_view name) const {
  auto it = findParam(bools_, name);
  return it != bools_.end() && it->second;
}

int Animator::getInt(std::string_view name) const {
  auto it = findParam(ints_, name);
  return it != ints_.end() ? it->second : 0;
}

// A name set both as a bool and as an int reads as the bool.
Value Animator::param(std::string_view name) const {
  if (auto it = findParam(bools_, name); it != bools_.end()) return Value(it->second);
  if (auto it = findParam(ints_, name); it != ints_.end()) return Value(it->second);
  return Value();
}

void Animator::enter(const std::string& name) {
  GameObject& o = object();
  const AnimationLibrary& library = o.world().animations;
  // The library is asked again only when the controller's name differs from that of the one held.
  if (!controller.empty() && (!controller_ || controller_->name != controller))
    controller_ = library.controller(controller);
  if (controller.empty()) controller_.reset();
  std::string clipName;
  if (controller_) {
    if (const AnimatorState* s = controller_->state(name)) clipName = s->clip;
  } else if (!clip.empty()) {
    clipName = clip;
  }
  clip_ = clipName.empty() ? nullptr : library.clip(clipName);
  targets_.clear();
  if (clip_)
    for (const ClipTrack& t : clip_->tracks) {
      // A path that finds nothing still takes a slot, with an empty reference, so that targets_[i]
      // belongs to tracks[i].
      GameObject* target = objectAtPath(o, t.path);
      targets_.push_back(target ? target->self() : Ref<GameObject>());
    }
  // A state without a clip counts as entered too; otherwise advance would enter it again every
  // frame.
  playing_ = name;
  restart_ = false;
  begun_ = false;
  elapsed_ = 0;
  ++entries_;
}

bool Animator::conditionsHold(const StateTransition& t) const {
  // Without a clip there is no end to wait for, so atEnd holds at once.
  if (t.atEnd && clip_ && !clipDone(*clip_, elapsed_)) return false;
  for (const TransitionCondition& c : t.when) {
    // A parameter never set reads as false or 0, so a condition that asks for either holds from
    // the start.
    if (c.isBool ? getBool(c.param) != c.boolValue : getInt(c.param) != c.intValue) return false;
  }
  return true;
}

// The first match in the controller's order wins, and one call takes at most one transition. A
// transition to the current state is skipped, so a "*" rule cannot restart the state it leads to.
bool Animator::takeTransition() {
  if (!controller_) return false;
  for (const StateTransition& t : controller_->transitions) {
    if ((t.from != "*" && t.from != state) || t.to == state) continue;
    if (!conditionsHold(t)) continue;
    lastState = state;
    state = t.to;
    enter(state);
    return true;
  }
  return false;
}

void Animator::advance(double dt) {
  // Comparing with playing_ also catches a state that was written directly, without play().
  if (restart_ || state != playing_) enter(state);
  takeTransition();
  if (!clip_) return;
  double from = elapsed_;
  // A negative dt counts as 0, so the animation never runs backwards.
  elapsed_ += std::max(0.0, dt);
  // Within a rounding of its end a play has reached it, end events and all.
  if (!clip_->loop && clipDone(*clip_, elapsed_))
    elapsed_ = std::max<double>(elapsed_, clip_->length);
  // The pose first, so that an event's call sees the objects where this
  // moment puts them and can move them on from there.
  pose(clipTime(*clip_, elapsed_));
  std::uint32_t entry = entries_;
  fireEvents(from, elapsed_);
  begun_ = true;
  if (entries_ != entry || restart_ || !enabled) return;
  // A clip that has just played through hands over at once, so that what is
  // shown at this moment is already the next state's first pose.
  if (clipDone(*clip_, elapsed_) && takeTransition() && clip_) pose(0);
}

void Animator::pose(float t) {
  for (std::size_t i = 0; i < clip_->tracks.size(); ++i) {
    GameObject* o = targets_[i].tryGet();
    if (!o) continue;
    const ClipTrack& track = clip_->tracks[i];
    std::array<float, 4> v = sampleTrack(track, t);
    switch (track.property) {
      case TrackProperty::Position:
        o->setLocalPosition(vec3Of(v));
        break;
      case TrackProperty::Rotation:
        o->setLocalRotation(Quat::fromEulerDegrees(vec3Of(v)));
        break;
      case TrackProperty::Scale:
        // Scale is the renderer's field, so the track does nothing on an object without one.
        if (Ref<MeshRenderer> r = o->getComponent<MeshRenderer>(); r.valid()) r->scale = vec3Of(v);
        break;
      case TrackProperty::Active:
        o->setActive(v[0] > 0.5f);
        break;
      case TrackProperty::Color:
        if (Ref<MeshRenderer> r = o->getComponent<MeshRenderer>(); r.valid())
          ownColourOf(*o, *r).color = {v[0], v[1], v[2], v[3]};
        break;
    }
  }
}

void Animator::fireEvents(double from, double to) {
  std::shared_ptr<const Clip> playing = clip_;  // kept whatever a call changes
  std::uint32_t entry = entries_;
  // The last argument is true only for a state's first step, while begun_ is still false.
  for (const ClipEventKey* e : eventsPassed(*playing, from, to, !begun_)) {
    // Taken first: a call may add components to the object.
    std::vector<std::pair<Ref<Component>, const MethodInfo*>> calls;
    for (const auto& c : object().components()) {
      const ClassInfo& cls = c->classInfo();
      if (!cls.behaviour) continue;
      // Behaviours without an operation of this name, or whose operation takes an argument, are
      // passed over silently.
      if (const MethodInfo* m = cls.method(e->method); m && m->arg == ArgKind::None)
        calls.emplace_back(refTo(*c), m);
    }
    // Each reference is resolved just before its call, since an earlier handler may have removed
    // the component.
    for (const auto& call : calls)
      if (Component* c = call.first.tryGet()) {
        const MethodInfo* m = call.second;
        guarded(c->classInfo().name, m->name, [&] { m->invoke(*c, Value()); });
      }
    // A call that changed the state or stopped the animator ends this pass.
    if (entries_ != entry || restart_ || !enabled) return;
  }
}

}  // namespace engine
