#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "engine/components/box_collider.h"
#include "engine/components/camera.h"
#include "engine/components/mesh_renderer.h"
#include "engine/log.h"
#include "engine/view.h"
#include "frontend/main_menu.h"
#include "level/game_manager.h"
#include "packages/land/terrain.h"
#include "packages/roads/road.h"
#include "packages/vehicle/vehicle.h"
#include "world/collision_controls.h"

// Every view the level cuts to (an opening, the door at a stop, the
// check-post, the finish) is looked at as the player would see it: the bus
// lies wholly inside the picture, large enough to read, with nothing of the
// land or of the scene's solid shapes between the camera and the bus.
namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

constexpr int kLevelScene = 2;

// The path of an object from its scene root, for the failure lines.
std::string pathOf(const GameObject& o) {
  std::string p = o.name();
  for (engine::Ref<GameObject> up = o.parent(); up.valid(); up = up->parent())
    p = up->name() + "/" + p;
  return p;
}

GameObject* findPath(engine::World& world, const std::string& path) {
  std::size_t slash = path.find('/');
  GameObject* o = world.find(path.substr(0, slash)).tryGet();
  while (o && slash != std::string::npos) {
    std::size_t next = path.find('/', slash + 1);
    std::string name = path.substr(slash + 1, next - slash - 1);
    GameObject* found = nullptr;
    for (int i = 0; i < o->childCount() && !found; ++i)
      if (o->child(i).name() == name) found = &o->child(i);
    o = found;
    slash = next;
  }
  return o;
}

bool under(const GameObject& o, const GameObject& root) {
  for (const GameObject* p = &o; p; p = p->parent().tryGet())
    if (p == &root) return true;
  return false;
}

// Where the segment from a to b first enters the box (0..1), or -1.
float segmentHitsBox(Vec3 a, Vec3 b, Vec3 centre, Quat turn, Vec3 half) {
  Quat back = turn.inverse();
  Vec3 p = back.rotate(a - centre);
  Vec3 d = back.rotate(b - a);
  float t0 = 0, t1 = 1;
  const float pa[3] = {p.x, p.y, p.z}, da[3] = {d.x, d.y, d.z}, ha[3] = {half.x, half.y, half.z};
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(da[i]) < 1e-6f) {
      if (std::fabs(pa[i]) > ha[i]) return -1;
      continue;
    }
    float u = (-ha[i] - pa[i]) / da[i], v = (ha[i] - pa[i]) / da[i];
    if (u > v) std::swap(u, v);
    t0 = std::max(t0, u);
    t1 = std::min(t1, v);
    if (t0 > t1) return -1;
  }
  return t0;
}

class CameraCuts : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::get().toNowhere();
    app::GameOptions options;
    options.memoryStore = true;
    options.openLinks = false;
    std::string error;
    game_ = app::Game::create(options, error);
    ASSERT_TRUE(game_) << error;
  }
  void TearDown() override {
    game::MainMenu::levelNo = 0;
    engine::Log::get().toStderr();
  }

  engine::Runtime& rt() { return game_->runtime(); }
  engine::World& world() { return rt().world(); }
  GameObject& bus() { return *vehicle::findPlayerVehicle(); }

  void play(int level) {
    game::MainMenu::levelNo = level;
    ASSERT_TRUE(rt().scenes().load(kLevelScene));
    frames(2);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt().frame();
  }
  void seconds(double s) {
    std::int64_t until = rt().clock().unscaledTicks() + engine::Clock::ticks(s);
    while (rt().clock().unscaledTicks() < until) rt().frame();
  }
  // The bus meets a trigger volume, as driving into it does.
  void enter(const std::string& path) {
    GameObject* volume = findPath(world(), path);
    ASSERT_TRUE(volume) << path;
    world().sendTrigger(*volume, bus(), true);
  }
  // The bus stands in its lane so many metres along the road, as it would
  // when it reaches that point.
  void standOnRoad(float at) {
    const auto& road = world().find("IslandRoad")->component<roads::Road>();
    Vec3 here = road.pointAt(at), ahead = road.pointAt(at + 1);
    Vec3 along = ahead - here;
    Vec3 right = Vec3{along.z, 0, -along.x} * (1 / std::hypot(along.x, along.z));
    bus().setPosition(here + right * 2 + Vec3{0, 0.5f, 0});
    bus().setRotation(Quat::lookAlong({along.x, 0, along.z}));
    frames(2);
  }

  // What a view is for: a box that must be whole in the picture, the points
  // it must be seen at, and the object whose own shapes never hide it.
  struct Subject {
    std::string name;
    Vec3 centre;
    Quat turn;
    Vec3 size;
    const GameObject* own = nullptr;
    std::vector<Vec3> sights;
  };

  // The bus's body, seen at its middle and at the door's corners.
  Subject theBus() {
    const GameObject& b = bus();
    const auto& box = b.component<engine::BoxCollider>();
    Subject s{"the bus", b.position() + b.rotation().rotate(box.center), b.rotation(), box.size, &b,
              {}};
    s.sights.push_back(s.centre);
    const GameObject& door = *b.component<game::CollisionControls>().Door;
    for (Vec3 d : {Vec3{0, 1, 0.5f}, Vec3{0, 1, -0.5f}, Vec3{0, -1, 0.5f}, Vec3{0, -1, -0.5f}})
      s.sights.push_back(door.position() + b.rotation().rotate(d));
    return s;
  }

  // What is wrong with the picture now, or empty when its subject is seen.
  std::string judge(const std::string& moment) { return judge(moment, theBus()); }
  std::string judge(const std::string& moment, const Subject& subject) {
    std::ostringstream out;
    const engine::Camera* cam = engine::viewCamera(world());
    if (!cam) return moment + ": no view";
    const GameObject& eyeObject = *cam->gameObject();
    if (&eyeObject == game::GameManager::Instance->GameZephCamera.tryGet())
      return moment + ": the driving view, not a cut";
    const std::string at = moment + " (" + pathOf(eyeObject) + "): ";
    Vec3 eye = eyeObject.position();
    Quat back = eyeObject.rotation().inverse();

    const auto& land = world().find("Island")->component<land::Terrain>();
    if (eye.y < land.heightAt(eye.x, eye.z) + 0.5f) out << at << "the camera is in the land\n";

    // The subject's box, whole in the picture at 16:9 and at 4:3.
    float tanY = std::tan(cam->fieldOfView * 3.14159265f / 360);
    float top = -1e9f, bottom = 1e9f;
    for (int i = 0; i < 8; ++i) {
      Vec3 corner{(i & 1 ? 0.5f : -0.5f) * subject.size.x, (i & 2 ? 0.5f : -0.5f) * subject.size.y,
                  (i & 4 ? 0.5f : -0.5f) * subject.size.z};
      Vec3 v = back.rotate(subject.centre + subject.turn.rotate(corner) - eye);
      if (v.z < 0.5f) {
        out << at << subject.name << " is behind the camera\n";
        return out.str();
      }
      for (float aspect : {16.0f / 9, 4.0f / 3})
        if (std::fabs(v.x / v.z) > tanY * aspect || std::fabs(v.y / v.z) > tanY) {
          out << at << "a corner of " << subject.name << " is out of the picture at aspect "
              << aspect << "\n";
          return out.str();
        }
      top = std::max(top, v.y / v.z / tanY);
      bottom = std::min(bottom, v.y / v.z / tanY);
    }
    if (top - bottom < 0.2f)
      out << at << subject.name << " fills only " << (top - bottom) * 50
          << "% of the picture's height\n";

    // Sight lines: the land and every shown solid shape but the subject's
    // own and the riders' (who are what a door view is for), each grown a
    // little so that a thin post just beside a line still counts as in the way.
    const GameObject& riders = *world().find("Passengers");
    const std::vector<Vec3>& targets = subject.sights;
    for (Vec3 target : targets) {
      float length = engine::distance(eye, target);
      for (float s = 0; s < length; s += 0.5f) {
        Vec3 p = engine::lerp(eye, target, s / length);
        if (p.y < land.heightAt(p.x, p.z) - 0.1f) {
          out << at << "the land stands between the camera and " << subject.name << "\n";
          break;
        }
      }
      world().forEach<engine::MeshRenderer>([&](engine::MeshRenderer& r) {
        const GameObject& o = *r.gameObject();
        if (!o.activeInHierarchy() || !r.enabled || under(o, *subject.own) || under(o, riders))
          return;
        if (r.mesh == "plane" || r.mesh == "road" || r.mesh == engine::kGeneratedMesh) return;
        Vec3 half{r.size.x * r.scale.x / 2 + 0.25f, r.size.y * r.scale.y / 2 + 0.25f,
                  r.size.z * r.scale.z / 2 + 0.25f};
        if (segmentHitsBox(eye, target, o.position(), o.rotation(), half) >= 0)
          out << at << pathOf(o) << " stands between the camera and " << subject.name << "\n";
      });
    }
    return out.str();
  }

  std::unique_ptr<app::Game> game_;
};

struct LevelCuts {
  int level;
  std::vector<std::string> stops;  // where the door view shows, in the order reached
  float checkpost;                 // metres along the road; 0: none
};

TEST_F(CameraCuts, EveryCutShowsTheBusInEveryLevel) {
  // Levels 1, 2 and 8 pick nobody up: their stop is passed without a cut.
  const LevelCuts levels[] = {
      {1, {}, 0},        {2, {}, 0},       {3, {"Stop"}, 1087 - 6.5},
      {4, {"Stop"}, 0},  {5, {"Stop"}, 0}, {6, {"Stop", "SecondStop"}, 0},
      {7, {"Stop"}, 0},  {8, {}, 0},       {9, {"Stop"}, 1087 - 6.5},
      {10, {"Stop"}, 0},
  };
  for (const LevelCuts& l : levels) {
    SCOPED_TRACE("level " + std::to_string(l.level));
    play(l.level);
    const std::string group = "Levels/Level" + std::to_string(l.level) + "/";
    game::GameManager& manager = *game::GameManager::Instance;
    // The openings of levels 1 and 2 run to their end; level 3's while
    // the player may already drive.
    if (l.level == 1) {
      // The ship docks under the opening's camera, the bus still aboard.
      seconds(7.9);
      const GameObject& hull = *findPath(world(), "World/Port/Ship/Hull");
      const GameObject& ship = *hull.parent();
      EXPECT_EQ(judge("the end of the opening", {"the ship",
                                                 hull.position(),
                                                 hull.rotation(),
                                                 hull.component<engine::MeshRenderer>().size,
                                                 &ship,
                                                 {hull.position()}}),
                "");
    }
    if (l.level == 2) {
      seconds(9.9);
      EXPECT_EQ(judge("the end of the opening"), "");
    }
    if (l.level == 3) {
      EXPECT_EQ(judge("the opening"), "");
      seconds(4.9);
      EXPECT_EQ(judge("the end of the opening"), "");
    }
    if (l.level <= 3) seconds(12);
    if (l.level == 1) frames(2);

    for (const std::string& stop : l.stops) {
      enter(group + stop);
      frames(2);
      EXPECT_EQ(judge("at the " + stop), "");
      manager.DoorOpen();
      seconds(12);
      manager.DoorClose();
      seconds(2.4);
      EXPECT_EQ(judge("the door view drawing back at the " + stop), "");
      seconds(1);
    }
    if (l.checkpost > 0) {
      standOnRoad(l.checkpost);
      enter(group + "CheckpostTrigger");
      seconds(0.5);
      EXPECT_EQ(judge("at the check-post"), "");
      seconds(11);
    }
    enter(group + "FinishLine");
    frames(2);
    EXPECT_EQ(judge("at the finish"), "");
    seconds(2);
    EXPECT_EQ(judge("2 s into the finish"), "");
    if (manager.DropPanel->activeSelf()) {
      manager.GotitDropPanel();
      frames(2);
      EXPECT_EQ(judge("the door view at the finish"), "");
    }
  }
}

// The driving view is what a crash is seen in: wherever the bus is on the
// island's road, the camera behind it stands above the land and sees the
// bus over it.
TEST_F(CameraCuts, TheDrivingViewIsNeverInTheLand) {
  play(4);
  const auto& road = world().find("IslandRoad")->component<roads::Road>();
  const auto& land = world().find("Island")->component<land::Terrain>();
  const GameObject& eye = *game::GameManager::Instance->GameZephCamera;
  int faults = 0;
  // Steps longer than the camera's catch-up distance, so that it stands
  // where it settles, not on its way.
  for (float at = 5; at < road.length() - 5 && faults < 5; at += 26) {
    standOnRoad(at);
    Vec3 from = eye.position(), to = bus().position() + Vec3{0, 1.8f, 0};
    float length = engine::distance(from, to);
    for (float s = 0; s < length; s += 0.5f) {
      Vec3 p = engine::lerp(from, to, s / length);
      if (p.y < land.heightAt(p.x, p.z) - 0.1f) {
        ADD_FAILURE() << "at " << at
                      << " m along the road the land hides the bus from the driving view";
        ++faults;
        break;
      }
    }
  }
}

}  // namespace
