/*
 * Cross-checks a scene's animation names and builds the library from the same scene. Lookup tables
 * are filled first, then controllers are checked on their own, then each animator is followed to
 * the clips it can play, whose tracks and events are tested against the object that carries it.
 * Problems go to the shared log and do not stop the pass, so one run can report many. The library
 * comes back even when errors were logged, so the log alone tells whether the scene passed.
 */
#include "engine/scene/animation_checker.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/components/animator.h"
#include "engine/components/mesh_renderer.h"
#include "engine/scene/nearest_name.h"
#include "engine/scene/path_resolver.h"
#include "engine/scene/yaml_node.h"

namespace engine::scene {

namespace {

// An animator's three names as the scene set them, with where.
struct AnimatorNames {
  // Null where the scene leaves the field out; descriptors are kept rather than strings so that an
  // error can point at the field itself.
  const FieldDesc* controller = nullptr;
  const FieldDesc* clip = nullptr;
  const FieldDesc* state = nullptr;
};

// Gives an empty string for a missing field and for one whose value is not a string, so callers
// treat both as not set. A non-empty result proves the pointer is not null, which the uses of `at`
// below rely on.
std::string text(const FieldDesc* f) {
  return f && f->input.plain.is<std::string>() ? f->input.plain.as<std::string>() : "";
}

// Holds the scene's clips and controllers by name while the animators are checked.
class Checker {
 public:
  Checker(const SceneDesc& scene, const SceneTree& tree, ErrorLog& log)
      : tree_(tree), log_(log), paths_(tree) {
    // The tables point into the scene, which must outlive the checker. If a name comes twice the
    // last one wins, as it does in the library.
    for (const ClipDesc& c : scene.clips) clips_[c.clip.name] = &c;
    for (const ControllerDesc& c : scene.controllers) controllers_[c.controller.name] = &c;
  }

  void checkControllers() {
    for (const auto& [name, c] : controllers_) {
      for (std::size_t i = 0; i < c->controller.states.size(); ++i) {
        const AnimatorState& s = c->controller.states[i];
        // A state may have no clip. `clipAt` runs parallel to `states`, so index i gives the place
        // of this state's clip name.
        if (!s.clip.empty() && !clips_.count(s.clip))
          log_.add(c->clipAt[i], "controller " + quoted(name) + " state " + quoted(s.name) +
                                     ": no clip " + quoted(s.clip) + " in `clips`" +
                                     didYouMean(s.clip, names(clips_)));
      }
    }
  }

  void checkAnimators() {
    for (std::size_t i = 0; i < tree_.objects.size(); ++i)
      for (const ComponentDesc& c : tree_.objects[i].components)
        if (c.type->isA(Animator::staticClass())) checkAnimator(c, static_cast<int>(i));
  }

 private:
  void checkAnimator(const ComponentDesc& c, int object) {
    AnimatorNames n;
    for (const FieldDesc& f : c.fields) {
      if (f.info->name == "controller") n.controller = &f;
      if (f.info->name == "clip") n.clip = &f;
      if (f.info->name == "state") n.state = &f;
    }
    const std::string note = " (on " + quoted(paths_.pathOf(object)) + ")";
    std::vector<const ClipDesc*> plays;
    const std::string controller = text(n.controller), clip = text(n.clip), state = text(n.state);
    if (!controller.empty()) {
      auto found = controllers_.find(controller);
      if (found == controllers_.end()) {
        log_.add(n.controller->at, "Animator.controller: no controller " + quoted(controller) +
                                       " in `controllers`" +
                                       didYouMean(controller, names(controllers_)) + note);
      } else {
        const AnimatorController& ctl = found->second->controller;
        if (!state.empty() && !ctl.state(state)) {
          std::vector<std::string_view> states;
          for (const AnimatorState& s : ctl.states) states.push_back(s.name);
          log_.add(n.state->at, "Animator.state: controller " + quoted(controller) +
                                    " has no state " + quoted(state) + didYouMean(state, states) +
                                    note);
        }
        // A state's missing clip is passed over here because checkControllers has already reported
        // it, once for the controller rather than for each animator using it.
        for (const AnimatorState& s : ctl.states)
          if (auto hit = clips_.find(s.clip); hit != clips_.end()) plays.push_back(hit->second);
      }
      if (!clip.empty())
        log_.add(n.clip->at, "Animator.clip: give either a controller or a clip, not both" + note);
    } else if (!clip.empty()) {
      auto found = clips_.find(clip);
      if (found == clips_.end())
        log_.add(n.clip->at, "Animator.clip: no clip " + quoted(clip) + " in `clips`" +
                                 didYouMean(clip, names(clips_)) + note);
      else
        plays.push_back(found->second);
    }
    // Several states may play one clip. Sorting brings equal pointers together so that unique can
    // drop the repeats: A, B, A becomes A, A, B and then A, B, and A's errors are logged once for
    // this object.
    std::sort(plays.begin(), plays.end());
    plays.erase(std::unique(plays.begin(), plays.end()), plays.end());
    for (const ClipDesc* d : plays) checkClipOn(*d, object, note);
  }

  void checkClipOn(const ClipDesc& d, int object, const std::string& note) {
    const std::string what = "clip " + quoted(d.clip.name);
    for (std::size_t k = 0; k < d.clip.tracks.size(); ++k) {
      const ClipTrack& t = d.clip.tracks[k];
      int target = object;
      if (!t.path.empty() && t.path != ".") {
        // A bare path gets a leading `./`, so `Arm/Hand` resolves as `./Arm/Hand`, while `../Door`
        // goes through unchanged.
        bool relative = t.path.starts_with("./") || t.path.starts_with("../") || t.path == "..";
        PathResolver::Result r = paths_.resolve(relative ? t.path : "./" + t.path, object);
        if (!r.error.empty()) {
          log_.add(d.trackAt[k], what + " track path " + quoted(t.path) + ": " + r.error + note);
          continue;
        }
        target = r.object;
      }
      bool needsRenderer = t.property == TrackProperty::Color || t.property == TrackProperty::Scale;
      if (needsRenderer && !hasRenderer(target))
        log_.add(d.trackAt[k], what + ": " +
                                   (t.property == TrackProperty::Color ? "color" : "scale") +
                                   " moves a Renderer, and " + quoted(paths_.pathOf(target)) +
                                   " has none" + note);
    }
    // Events are looked up on the animator's own object, even when the clip's tracks move others.
    const auto& components = tree_.objects[static_cast<std::size_t>(object)].components;
    for (std::size_t e = 0; e < d.clip.events.size(); ++e) {
      const std::string& method = d.clip.events[e].method;
      bool found = std::any_of(components.begin(), components.end(), [&](const ComponentDesc& c) {
        // Only behaviour types are asked for the method, and one that takes an argument counts as
        // not found.
        const MethodInfo* m = c.type->behaviour ? c.type->method(method) : nullptr;
        return m && m->arg == ArgKind::None;
      });
      if (!found)
        log_.add(d.eventAt[e], what + ": no behaviour on " + quoted(paths_.pathOf(object)) +
                                   " has a method " + quoted(method) + " taking no argument");
    }
  }

  // The views point at the map's own keys, so they hold only while those entries stay in the map.
  template <class Map>
  static std::vector<std::string_view> names(const Map& map) {
    std::vector<std::string_view> out;
    for (const auto& entry : map) out.push_back(entry.first);
    return out;
  }

  bool hasRenderer(int object) const {
    const auto& components = tree_.objects[static_cast<std::size_t>(object)].components;
    return std::any_of(components.begin(), components.end(), [](const ComponentDesc& c) {
      return c.type->isA(MeshRenderer::staticClass());
    });
  }

  const SceneTree& tree_;
  ErrorLog& log_;
  PathResolver paths_;
  std::map<std::string, const ClipDesc*, std::less<>> clips_;
  std::map<std::string, const ControllerDesc*, std::less<>> controllers_;
};

}  // namespace

AnimationLibrary checkAnimations(const SceneDesc& scene, const SceneTree& tree, ErrorLog& log) {
  Checker checker(scene, tree, log);
  checker.checkControllers();
  checker.checkAnimators();
  AnimationLibrary out;
  // Clips and controllers are copied into shared objects, so the library does not point back at
  // the scene's own entries.
  for (const ClipDesc& c : scene.clips)
    out.clips[c.clip.name] = std::make_shared<const Clip>(c.clip);
  for (const ControllerDesc& c : scene.controllers)
    out.controllers[c.controller.name] = std::make_shared<const AnimatorController>(c.controller);
  return out;
}

}  // namespace engine::scene
