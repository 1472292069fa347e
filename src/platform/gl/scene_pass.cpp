#include "platform/gl/scene_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/components/box_collider.h"
#include "engine/components/camera.h"
#include "engine/components/light.h"
#include "engine/components/material.h"
#include "engine/components/mesh_renderer.h"
#include "engine/components/rigidbody.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/render_quality.h"
#include "engine/view.h"
#include "engine/world.h"
#include "platform/gl/scene_shaders.h"

namespace platform {

namespace {

using engine::Color;
using engine::Quat;
using engine::Vec3;

constexpr float kNear = 0.3f, kFar = 700.0f;
// Past this the round meshes are drawn with their coarse corners.
constexpr float kDetailRange = 70;
// Beyond this a blob shadow is a few pixels under the haze.
constexpr float kShadowRange = 90;
// Materials this bright (brake lamps) shine out beyond their edges, by day
// too, as far as this.
constexpr float kGlowFrom = 1.5f, kGlowRange = 150;

Vec3 normalized(Vec3 v) {
  float l = v.length();
  return l > 0 ? v * (1 / l) : Vec3{0, 0, 1};
}
Color scaled(Color c, float s) {
  return {c.r * s, c.g * s, c.b * s, c.a};
}
Color mixed(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}
Quat axisAngle(Vec3 axis, float degrees) {
  float h = degrees * 3.14159265f / 360.0f;
  float s = std::sin(h);
  return {std::cos(h), axis.x * s, axis.y * s, axis.z * s};
}

const engine::GameObject* shown(const engine::Component& c) {
  const engine::GameObject* o = c.gameObject().tryGet();
  return o && o->activeInHierarchy() ? o : nullptr;
}

// A body moved by physics carries its own shadow; its parts do not add theirs.
bool underBody(const engine::GameObject& o) {
  const engine::GameObject* p = &o;
  for (int depth = 0; p && depth < 4; ++depth) {
    if (p->getComponent<engine::Rigidbody>().tryGet()) return true;
    p = p->parent().tryGet();
  }
  return false;
}

}  // namespace

bool ScenePass::create(bool gles, std::string& error) {
  gles_ = gles;
  if (!meshShaders_[0].build(gles, shaders::kMeshVertex, shaders::kMeshFragment, error,
                             "#define SPOTS 0\n"))
    return false;
  if (!sky_.create(gles, error)) return false;
  if (!spots_.create(gles, error)) return false;
  if (!particles_.create(gles, error)) return false;
  meshes_.create();
  textures_.create();
  meshShaders_[0].use();
  glUniform1i(meshShaders_[0].uniform("uTextures"), 0);
  return true;
}

const ShaderProgram* ScenePass::meshShader(int spots) {
  spots = std::clamp(spots, 0, kMaxSpots);
  if (spots == 0) return &meshShaders_[0];
  ShaderProgram& shader = meshShaders_[std::size_t(spots)];
  if (!spotShaderTried_[std::size_t(spots)]) {
    spotShaderTried_[std::size_t(spots)] = true;
    std::string error;
    const std::string defines = "#define SPOTS " + std::to_string(spots) + "\n";
    if (shader.build(gles_, shaders::kMeshVertex, shaders::kMeshFragment, error, defines.c_str())) {
      shader.use();
      glUniform1i(shader.uniform("uTextures"), 0);
    } else {
      engine::Log::get().error("renderer: headlights: " + error);
    }
  }
  return shader.id() ? &shader : &meshShaders_[0];
}

bool ScenePass::setUpView(const engine::World& world, float aspect, float distance) {
  // Every camera fills the whole view and draws its own sky over what is
  // behind it, so only the top one can be seen: the ones below are skipped.
  const engine::Camera* top = engine::viewCamera(world);
  const engine::GameObject* eyeObject = top ? top->gameObject().tryGet() : nullptr;
  if (!eyeObject) return false;
  const engine::GameObject& eye = *eyeObject;
  const engine::Camera& cam = *top;
  Quat rot = eye.rotation();
  SceneView& v = view_;
  v.eye = eye.position();
  v.right = rot.rotate({1, 0, 0});
  v.up = rot.rotate({0, 1, 0});
  v.forward = rot.rotate({0, 0, 1});
  v.aspect = aspect;
  float fov = std::clamp(cam.fieldOfView, 5.0f, 150.0f);
  v.tanHalfY = std::tan(fov * 3.14159265f / 360.0f);
  Mat4 proj = perspective(fov, aspect, kNear, kFar);
  Mat4 view = viewFromPose(v.eye, rot);
  v.viewProj = proj * view;
  Mat4 rotOnly = viewFromPose({0, 0, 0}, rot);
  v.viewRotProj = proj * rotOnly;
  v.frustum = Frustum(v.viewProj);

  const engine::Material* sky = world.sky.tryGet();
  v.clouds = 0;
  if (sky && sky->texture == "sky-overcast") {
    // Rain's sky: one grey deck from the horizon up, its colour the
    // material's; a dark one is a cloudy night, with no stars through it.
    Color base = sky->color;
    float luma = 0.3f * base.r + 0.59f * base.g + 0.11f * base.b;
    bool night = luma < 0.15f;
    v.stars = false;
    v.clouds = 1;
    v.zenith = scaled(base, 0.82f);
    v.horizon =
        mixed(base, night ? Color{0.1f, 0.11f, 0.14f, 1} : Color{0.78f, 0.79f, 0.8f, 1}, 0.35f);
    v.cloudLight =
        mixed(base, night ? Color{0.16f, 0.17f, 0.21f, 1} : Color{0.86f, 0.87f, 0.89f, 1}, 0.4f);
    v.cloudShade = scaled(base, 0.62f);
    Color land = night ? Color{0.03f, 0.035f, 0.04f, 1} : Color{0.3f, 0.34f, 0.27f, 1};
    v.below = mixed(v.horizon, land, 0.6f);
    // Rain hangs in the air: the far land goes grey sooner than on a clear day.
    v.fogStart = night ? 30 : 45;
    v.fogEnd = night ? 170 : 230;
    overcastNight_ = night;
  } else if (sky) {
    bool night = sky->texture == "sky-night";
    overcastNight_ = false;
    Color base = sky->color;
    v.stars = night;
    if (night) {
      v.zenith = scaled(base, 0.6f);
      v.horizon = mixed(base, {0.12f, 0.16f, 0.28f, 1}, 0.6f);
    } else {
      v.zenith = mixed(base, {0.18f, 0.38f, 0.78f, 1}, 0.45f);
      v.horizon = mixed(base, {0.93f, 0.95f, 0.97f, 1}, 0.6f);
    }
    // Below the horizon, where no mesh covers the view, the far land: an
    // earthy tone under the haze rather than more sky.
    Color land = night ? Color{0.04f, 0.05f, 0.05f, 1} : Color{0.36f, 0.42f, 0.27f, 1};
    v.below = mixed(v.horizon, land, 0.7f);
    v.fogStart = night ? 35 : 70;
    v.fogEnd = night ? 190 : 320;
  } else {
    // No sky: an indoor backdrop, a soft dark gradient the floor fades into.
    Color a = world.ambient;
    v.stars = false;
    overcastNight_ = false;
    v.zenith = {0.06f + a.r * 0.1f, 0.07f + a.g * 0.1f, 0.1f + a.b * 0.1f, 1};
    v.horizon = {0.16f + a.r * 0.3f, 0.17f + a.g * 0.3f, 0.2f + a.b * 0.3f, 1};
    v.below = v.horizon;
    v.fogStart = 18;
    v.fogEnd = 60;
  }
  // A shorter view closes the haze in: what lies past its end is not drawn.
  const float reach = std::clamp(distance, 0.3f, 1.0f);
  v.fogStart *= reach;
  v.fogEnd *= reach;
  // The sky lights what the sun does not: a night sky far less, but never
  // nothing, or every side turned from the moon is a black hole.
  bool dark = v.stars || overcastNight_;
  v.ambient = scaled(world.ambient, dark ? 0.45f : 1.0f);
  if (v.clouds > 0 && !dark) {
    // Under clouds the light comes from the whole grey sky: a flatter,
    // greyer fill, while the sun itself is dimmed (see collectLights).
    float l = (v.ambient.r + v.ambient.g + v.ambient.b) / 3;
    v.ambient = mixed(v.ambient, {l, l, l * 1.04f, 1}, 0.6f);
    v.ambient = scaled(v.ambient, 1.1f);
  }
  if (dark)
    v.ambient = {std::max(v.ambient.r, 0.10f), std::max(v.ambient.g, 0.11f),
                 std::max(v.ambient.b, 0.17f), 1};
  return true;
}

void ScenePass::collectLights(const engine::World& world) {
  SceneView& v = view_;
  bool sun = false;
  lights_.clear();
  for (engine::Component* c : world.componentsOf(engine::Light::staticClass())) {
    auto& l = static_cast<engine::Light&>(*c);
    const engine::GameObject* o = shown(l);
    if (!o || !l.enabled) continue;
    Vec3 fwd = o->rotation().rotate({0, 0, 1});
    if (l.type == "spot") {
      Vec3 p = o->position();
      Spot s{};
      s.pos[0] = p.x, s.pos[1] = p.y, s.pos[2] = p.z, s.pos[3] = std::max(l.range, 0.1f);
      s.dir[0] = fwd.x, s.dir[1] = fwd.y, s.dir[2] = fwd.z;
      s.dir[3] = std::cos(std::clamp(l.spotAngle, 1.0f, 179.0f) * 3.14159265f / 360.0f);
      s.color[0] = l.color.r * l.intensity;
      s.color[1] = l.color.g * l.intensity;
      s.color[2] = l.color.b * l.intensity;
      s.distance = distance(p, v.eye);
      lights_.push_back(s);
    } else if (!sun) {
      sun = true;
      v.sunDir = normalized(fwd * -1);
      v.sunColor = scaled(l.color, l.intensity);
    }
  }
  if (!sun) {
    v.sunDir = {0, 1, 0};
    v.sunColor = {0, 0, 0, 1};
  }
  // Under a night sky the sun is the moon: dimmer, and cold; behind clouds
  // dimmer still, and by day a grey, sunless light.
  if (v.stars) v.sunColor = {v.sunColor.r * 0.38f, v.sunColor.g * 0.46f, v.sunColor.b * 0.64f, 1};
  if (overcastNight_)
    v.sunColor = {v.sunColor.r * 0.2f, v.sunColor.g * 0.23f, v.sunColor.b * 0.3f, 1};
  else if (v.clouds > 0)
    v.sunColor = {v.sunColor.r * 0.42f, v.sunColor.g * 0.43f, v.sunColor.b * 0.46f, 1};
  // In daylight a headlamp's pool does not show: spare every pixel its cost.
  float sunLight = 0.3f * v.sunColor.r + 0.59f * v.sunColor.g + 0.11f * v.sunColor.b;
  if (sunLight > 0.6f) lights_.clear();
  // A pair of headlamps side by side lights the road as one lamp between
  // them would: merged, every lit pixel pays for one light instead of two.
  for (std::size_t i = 0; i < lights_.size(); ++i)
    for (std::size_t j = lights_.size() - 1; j > i; --j) {
      Spot& a = lights_[i];
      const Spot& b = lights_[j];
      float dx = a.pos[0] - b.pos[0], dy = a.pos[1] - b.pos[1], dz = a.pos[2] - b.pos[2];
      float aim = a.dir[0] * b.dir[0] + a.dir[1] * b.dir[1] + a.dir[2] * b.dir[2];
      if (dx * dx + dy * dy + dz * dz > 3.0f * 3.0f || aim < 0.97f) continue;
      for (int k = 0; k < 3; ++k) {
        a.pos[k] = (a.pos[k] + b.pos[k]) * 0.5f;
        a.color[k] += b.color[k];
      }
      a.pos[3] = std::max(a.pos[3], b.pos[3]);
      a.dir[3] = std::min(a.dir[3], b.dir[3]);
      lights_.erase(lights_.begin() + std::ptrdiff_t(j));
    }
  // The headlights nearest the eye are the ones a player notices.
  if (lights_.size() > kMaxSpots) {
    std::partial_sort(lights_.begin(), lights_.begin() + kMaxSpots, lights_.end(),
                      [](const Spot& a, const Spot& b) { return a.distance < b.distance; });
    lights_.resize(kMaxSpots);
  }
  v.lamps.clear();
  for (const Spot& s : lights_)
    v.lamps.push_back({{s.pos[0], s.pos[1], s.pos[2]}, {s.dir[0], s.dir[1], s.dir[2]}, s.pos[3]});
}

void ScenePass::addGlow(Vec3 p, Vec3 size, Color color, float emission) {
  const SceneView& v = view_;
  Vec3 d = p - v.eye;
  float dist = d.length();
  if (dist > kGlowRange || dist < 0.5f) return;
  // A soft halo facing the eye, brought a little towards it so that the
  // body the lamp sits on does not cut it in half.
  float r = 0.8f * std::max(std::max(size.x, size.y), size.z) + 0.35f;
  Vec3 c = p - d * (std::min(0.6f, dist * 0.5f) / dist);
  float strength = std::min((emission - kGlowFrom + 0.5f) / 1.5f, 1.0f) * 0.8f;
  Vec3 a = v.right * r, b = v.up * r;
  glows_.push_back({c.x, c.y, c.z, 1, a.x, a.y, a.z, 0, b.x, b.y, b.z, 0, std::min(color.r, 1.0f),
                    std::min(color.g, 1.0f), std::min(color.b, 1.0f), strength});
}

void ScenePass::collectMeshes(const engine::World& world) {
  for (auto* lists : {&opaque_, &blended_})
    for (Groups& groups : *lists)
      for (auto& g : groups) g.clear();
  grounds_.clear();
  glows_.clear();
  for (engine::Component* c : world.componentsOf(engine::MeshRenderer::staticClass())) {
    auto& r = static_cast<engine::MeshRenderer&>(*c);
    const engine::GameObject* o = shown(r);
    // Its generated mesh draws with its material; it draws nothing itself.
    if (!o || !r.enabled || r.mesh == "generated") continue;
    int mesh = MeshLibrary::index(r.mesh);
    Vec3 p = o->position();
    Quat q = o->rotation();
    Vec3 size{r.size.x * r.scale.x, r.size.y * r.scale.y, r.size.z * r.scale.z};
    if (MeshLibrary::flat(mesh)) {
      // Remembered as ground for the shadows; lying flat, only yaw matters.
      Vec3 ax = q.rotate({size.x * 0.5f, 0, 0}), az = q.rotate({0, 0, size.z * 0.5f});
      float ex = std::fabs(ax.x) + std::fabs(az.x), ez = std::fabs(ax.z) + std::fabs(az.z);
      float top = p.y + (mesh == MeshLibrary::kRoad ? size.y * 0.5f : 0);
      grounds_.push_back({p.x - ex, p.z - ez, p.x + ex, p.z + ez, top});
    }
    float radius = 0.5f * size.length();
    if (!view_.frustum.sphereVisible(p, radius)) continue;
    // Past the end of the haze a mesh is drawn in the sky's colour over the
    // sky: nothing to see, and a level's far trees are most of its corners.
    Vec3 d = p - view_.eye;
    float beyond = view_.fogEnd + radius;
    float far2 = d.x * d.x + d.y * d.y + d.z * d.z;
    if (!MeshLibrary::flat(mesh) && far2 > beyond * beyond) continue;
    int drawn = far2 > kDetailRange * kDetailRange ? MeshLibrary::coarse(mesh) : mesh;
    if (MeshLibrary::axial(mesh)) {
      // A cylinder or capsule stands along the dimension unlike the other two.
      if (size.x != size.y && size.y == size.z) {
        q = q * axisAngle({0, 0, 1}, -90);
        size = {size.y, size.x, size.z};
      } else if (size.z != size.y && size.x == size.y) {
        q = q * axisAngle({1, 0, 0}, 90);
        size = {size.x, size.z, size.y};
      }
    }
    const engine::Material* m = r.material.tryGet();
    Color color = m ? m->color : Color{0.75f, 0.75f, 0.75f, 1};
    if (m && m->emission >= kGlowFrom) addGlow(p, size, color, m->emission);
    int layer = m ? textures_.use(m->texture) : 0;
    float metres = textures_.metresPerRepeat(layer);
    engine::Vec2 tiling = m ? m->tiling : engine::Vec2{1, 1};
    engine::Vec2 offset = m ? m->offset : engine::Vec2{};
    if (mesh == MeshLibrary::kRoad && metres > 0) {
      // Once across the road's width, with its centre in the middle of the texture.
      metres = std::max(size.x, 0.1f);
      offset.x += 0.5f;
    }
    MeshInstance inst{p.x,
                      p.y,
                      p.z,
                      float(layer),
                      q.x,
                      q.y,
                      q.z,
                      q.w,
                      std::max(size.x, 1e-4f),
                      std::max(size.y, 1e-4f),
                      std::max(size.z, 1e-4f),
                      metres,
                      color.r,
                      color.g,
                      color.b,
                      color.a,
                      tiling.x,
                      tiling.y,
                      offset.x,
                      offset.y,
                      m ? m->emission : 0.0f,
                      0,
                      0,
                      0};
    (color.a < 0.999f ? blended_ : opaque_)[view_.lit(p, radius)][drawn].push_back(inst);
  }
  generated_.collect(world, view_, textures_);
}

float ScenePass::groundBelow(float x, float z, float top) const {
  float best = generated_.groundBelow(x, z, top);
  for (const Ground& g : grounds_)
    if (x >= g.x0 && x <= g.x1 && z >= g.z0 && z <= g.z1 && g.top <= top && g.top > best)
      best = g.top;
  return best;
}

void ScenePass::collectShadows(const engine::World& world) {
  shadows_.clear();
  const SceneView& v = view_;
  // Shadows lean away from the sun a little, more for a low sun.
  float lean = 0.35f / std::max(v.sunDir.y, 0.35f);
  auto add = [&](const engine::GameObject& o, Vec3 centre, Vec3 size) {
    Quat q = o.rotation();
    Vec3 p = o.position() + q.rotate(centre);
    // Out of view, or too far for a soft spot to be seen: no ground to look
    // up (thousands of trees and houses stand about a level).
    float reach = 0.6f * std::max(size.x, size.z) + 2.5f;
    Vec3 d = p - v.eye;
    if (d.x * d.x + d.z * d.z > kShadowRange * kShadowRange ||
        !v.frustum.sphereVisible(p, reach + size.y))
      return;
    float bottom = p.y - size.y * 0.5f;
    // The highest ground under its middle: an object sunk into the ground
    // still has its shadow around it.
    float ground = groundBelow(p.x, p.z, p.y);
    if (ground < -1e8f) return;
    float height = std::max(bottom - ground, 0.0f);
    float strength = 0.55f * std::clamp(1.0f - height / 6.0f, 0.0f, 1.0f);
    if (strength <= 0.01f) return;
    Vec3 r = q.rotate({1, 0, 0}), f = q.rotate({0, 0, 1});
    r = normalized({r.x, 0, r.z});
    f = normalized({f.x, 0, f.z});
    float rx = size.x * 0.6f + 0.35f, fz = size.z * 0.6f + 0.35f;
    float shift = lean * std::min(size.y * 0.25f + height, 2.0f);
    Vec3 c{p.x - v.sunDir.x * shift, ground + 0.02f, p.z - v.sunDir.z * shift};
    Vec3 across{r.x * rx, 0, r.z * rx}, along{f.x * fz, 0, f.z * fz};
    if (generated_.groundBelow(p.x, p.z, p.y) >= ground) {
      // On generated ground, which slopes, the spot leans with it: lying
      // level, it would float over one end and sink into the other.
      auto at = [&](Vec3 d) {
        float h = generated_.groundBelow(c.x + d.x, c.z + d.z, p.y);
        return h < -1e8f ? ground : h;
      };
      c.y = at({}) + 0.02f;
      across.y = 0.5f * (at(across) - at(across * -1));
      along.y = 0.5f * (at(along) - at(along * -1));
    }
    if (!v.frustum.sphereVisible(c, std::max(rx, fz))) return;
    shadows_.push_back({c.x, c.y, c.z, 0, across.x, across.y, across.z, 0, along.x, along.y,
                        along.z, 0, 0.02f, 0.03f, 0.05f, strength});
  };
  for (engine::Component* c : world.componentsOf(engine::Rigidbody::staticClass())) {
    const engine::GameObject* o = shown(*c);
    if (!o) continue;
    const engine::BoxCollider* box = o->getComponent<engine::BoxCollider>().tryGet();
    const engine::MeshRenderer* mesh = o->getComponent<engine::MeshRenderer>().tryGet();
    if (box)
      add(*o, box->center, box->size);
    else
      add(*o, {}, mesh ? mesh->size : Vec3{1, 1, 1});
  }
  for (engine::Component* c : world.componentsOf(engine::MeshRenderer::staticClass())) {
    auto& r = static_cast<engine::MeshRenderer&>(*c);
    const engine::GameObject* o = shown(r);
    if (!o || !r.enabled || r.size.y < 0.8f || MeshLibrary::flat(MeshLibrary::index(r.mesh)) ||
        r.mesh == "generated")
      continue;
    if (underBody(*o)) continue;
    add(*o, {}, r.size);
  }
}

void ScenePass::setUniforms(const ShaderProgram& mesh) {
  const SceneView& v = view_;
  mesh.use();
  glUniformMatrix4fv(mesh.uniform("uViewProj"), 1, GL_FALSE, v.viewProj.data());
  glUniform3f(mesh.uniform("uEye"), v.eye.x, v.eye.y, v.eye.z);
  glUniform3f(mesh.uniform("uSunDir"), v.sunDir.x, v.sunDir.y, v.sunDir.z);
  glUniform3f(mesh.uniform("uSunColor"), v.sunColor.r, v.sunColor.g, v.sunColor.b);
  glUniform3f(mesh.uniform("uAmbient"), v.ambient.r, v.ambient.g, v.ambient.b);
  glUniform2f(mesh.uniform("uFog"), v.fogStart, 1.0f / (v.fogEnd - v.fogStart));
  glUniform3f(mesh.uniform("uFogColor"), v.horizon.r, v.horizon.g, v.horizon.b);
  if (&mesh != lampShader_) return;
  float pos[kMaxSpots * 4] = {}, dir[kMaxSpots * 4] = {}, col[kMaxSpots * 3] = {};
  float cone[kMaxSpots] = {};
  for (std::size_t i = 0; i < lights_.size(); ++i) {
    const Spot& l = lights_[i];
    std::copy(l.pos, l.pos + 3, pos + i * 4);
    pos[i * 4 + 3] = 1.0f / l.pos[3];
    std::copy(l.dir, l.dir + 4, dir + i * 4);
    std::copy(l.color, l.color + 3, col + i * 3);
    // The soft rim is the outer 40% of the cone, measured in cosine.
    cone[i] = 1.0f / std::max(0.4f * (1.0f - l.dir[3]), 1e-3f);
  }
  const GLsizei n = GLsizei(lights_.size());
  glUniform4fv(mesh.uniform("uSpotPos"), n, pos);
  glUniform4fv(mesh.uniform("uSpotDir"), n, dir);
  glUniform3fv(mesh.uniform("uSpotColor"), n, col);
  glUniform1fv(mesh.uniform("uSpotCone"), n, cone);
}

void ScenePass::useLamps(bool on) {
  const ShaderProgram* want = on && lampShader_ ? lampShader_ : &meshShaders_[0];
  if (want == shaderInUse_) return;
  shaderInUse_ = want;
  want->use();
}

void ScenePass::drawMeshes(const std::array<Groups, 2>& groups, bool blended) {
  // Solids first, then roads, then the ground: what lies on the ground hides
  // it before it is drawn, so its hidden pixels are never shaded. Each
  // out of the headlamps' reach first, which spares most pixels their cost.
  auto shapes = [&](int m) {
    for (int lit = 0; lit < 2; ++lit) {
      useLamps(lit);
      meshes_.draw(m, groups[lit][m].data(), int(groups[lit][m].size()));
    }
  };
  auto generated = [&](GeneratedMeshes::Layer layer) {
    for (int lit = 0; lit < 2; ++lit) {
      useLamps(lit);
      generated_.draw(layer, blended, lit);
    }
  };
  for (int m = 0; m < MeshLibrary::kAll; ++m)
    if (m != MeshLibrary::kPlane && m != MeshLibrary::kRoad) shapes(m);
  shapes(MeshLibrary::kRoad);
  generated(GeneratedMeshes::kRoads);
  generated(GeneratedMeshes::kLand);
  // The planes last: the sea spreads under all the land.
  shapes(MeshLibrary::kPlane);
}

void ScenePass::draw(const engine::World& world, int width, int height,
                     const engine::RenderQuality& quality) {
  glViewport(0, 0, width, height);
  if (!setUpView(world, float(width) / float(std::max(height, 1)), quality.distance)) {
    glClearColor(0.05f, 0.06f, 0.09f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  textures_.setHalfDetail(quality.scale < 0.6f);
  collectLights(world);
  collectMeshes(world);
  if (quality.shadows)
    collectShadows(world);
  else
    shadows_.clear();
  const SceneView& v = view_;
  // What neither a mesh nor the sky's dome covers is the far land under the
  // haze.
  glClearColor(v.below.r, v.below.g, v.below.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  // The view flips z, so what faces the eye is wound clockwise on screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);

  // Two shaders when headlamps are on: what they cannot reach is drawn
  // without their per-pixel terms, which is most of the picture.
  lampShader_ = lights_.empty() ? nullptr : meshShader(int(lights_.size()));
  if (lampShader_ == &meshShaders_[0]) lampShader_ = nullptr;
  setUniforms(meshShaders_[0]);
  if (lampShader_) setUniforms(*lampShader_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D_ARRAY, textures_.texture());
  shaderInUse_ = nullptr;
  drawMeshes(opaque_, false);

  sky_.draw(v);
  spots_.draw(v, shadows_, true);
  spots_.draw(v, glows_, false);

  bool anyBlended = std::any_of(blended_.begin(), blended_.end(), [](const Groups& groups) {
    return std::any_of(groups.begin(), groups.end(), [](const auto& g) { return !g.empty(); });
  });
  if (anyBlended || generated_.anyBlended()) {
    shaderInUse_ = nullptr;  // the passes between used their own
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawMeshes(blended_, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  particles_.draw(world, v, quality.particles);
  glBindVertexArray(0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
}

}  // namespace platform
