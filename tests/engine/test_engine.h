#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace enginetest {

// A store that forgets everything: engine tests that do not look at progress.
class ScratchStore : public engine::Store {
 public:
  std::int32_t getInt(const std::string& k) const override {
    auto it = ints.find(k);
    return it == ints.end() ? 0 : it->second;
  }
  void setInt(const std::string& k, std::int32_t v) override { ints[k] = v; }
  float getFloat(const std::string& k) const override {
    auto it = floats.find(k);
    return it == floats.end() ? 0.0f : it->second;
  }
  void setFloat(const std::string& k, float v) override { floats[k] = v; }
  bool hasInt(const std::string& k) const override { return ints.count(k) != 0; }
  bool hasFloat(const std::string& k) const override { return floats.count(k) != 0; }
  std::map<std::string, std::int32_t> ints;
  std::map<std::string, float> floats;
};

// A running engine with a quiet log, and short ways to build a scene in code.
struct TestEngine {
  explicit TestEngine(int fps = 60) : rt(std::make_unique<ScratchStore>()) {
    engine::Log::get().toNowhere();
    engine::Log::get().clear();
    rt.setFixedFrameRate(fps);
  }
  ~TestEngine() { engine::Log::get().toStderr(); }

  engine::GameObject& spawn(std::string name, engine::GameObject* parent = nullptr,
                            bool live = true) {
    engine::GameObject& o = rt.world().createObject(std::move(name), parent);
    if (live) rt.world().awaken(o);
    return o;
  }
  // A pointer going down, moving or up, as the window would report it.
  void pointer(engine::InputEvent::Type type, float x, float y, int id = 0) {
    engine::InputEvent ev;
    ev.type = type;
    ev.pointer = id;
    ev.x = x;
    ev.y = y;
    rt.inputBackend().inject(ev);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.frame();
  }
  // Frames until that much real time has passed.
  void seconds(double s) {
    std::int64_t until = rt.clock().unscaledTicks() + engine::Clock::ticks(s);
    while (rt.clock().unscaledTicks() < until) rt.frame();
  }
  std::vector<std::string> warnings() const {
    std::vector<std::string> out;
    for (const auto& l : engine::Log::get().lines())
      if (l.rfind("warning: ", 0) == 0) out.push_back(l);
    return out;
  }

  engine::Runtime rt;
};

// A behaviour that tests fill with routines and hooks as they need.
class Probe : public engine::Behaviour {
  ENGINE_COMPONENT(Probe)
 public:
  std::function<void(Probe&, const char*)> onHook;
  std::vector<std::string> steps;
  engine::Ref<engine::GameObject> target;
  static inline int classWide = 0;
  static inline engine::Ref<Probe> Instance{"Probe.Instance"};

  void note(std::string s) { steps.push_back(std::move(s)); }
  void awake() override { hook("awake"); }
  void onEnable() override { hook("onEnable"); }
  void start() override { hook("start"); }
  void update() override { hook("update"); }
  void fixedUpdate() override { hook("fixedUpdate"); }
  void lateUpdate() override { hook("lateUpdate"); }
  void onDisable() override { hook("onDisable"); }
  void onDestroy() override { hook("onDestroy"); }
  void Ping() { note("Ping"); }

 private:
  void hook(const char* name) {
    if (onHook) onHook(*this, name);
  }
};

}  // namespace enginetest
