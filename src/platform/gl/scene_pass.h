#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/gl/generated_meshes.h"
#include "platform/gl/mesh_library.h"
#include "platform/gl/particle_pass.h"
#include "platform/gl/scene_view.h"
#include "platform/gl/shader_program.h"
#include "platform/gl/sky_pass.h"
#include "platform/gl/spot_pass.h"
#include "platform/gl/texture_library.h"

namespace engine {
class World;
class GameObject;
struct RenderQuality;
}  // namespace engine

namespace platform {

// The 3D picture of the world: every shown mesh, batched into one instanced
// draw per mesh shape, lit by the sun and headlights, fogged into the sky,
// with blob shadows under the bodies and the large things, and the particles
// of the effects over it all.
class ScenePass {
 public:
  bool create(bool gles, std::string& error);
  // Draws the world's top camera into the bound framebuffer of that size, at
  // the quality given (the scale is the caller's: it chose the size).
  void draw(const engine::World& world, int width, int height,
            const engine::RenderQuality& quality);
  // Generated parts (road pieces, land tiles) drawn in the last frame.
  int drawnGeneratedParts() const { return generated_.drawnParts(); }

 private:
  struct Spot {
    float pos[4];
    float dir[4];
    float color[3];
    float distance;
  };
  bool setUpView(const engine::World& world, float aspect, float distance);
  void collectLights(const engine::World& world);
  void collectMeshes(const engine::World& world);
  void collectShadows(const engine::World& world);
  using Groups = std::array<std::vector<MeshInstance>, MeshLibrary::kAll>;
  // Draws one group of meshes per shape, [0] out of the headlamps' reach and
  // [1] in it.
  void drawMeshes(const std::array<Groups, 2>& groups, bool blended);
  // Sets a mesh shader's view, light and fog for this frame.
  void setUniforms(const ShaderProgram& mesh);
  // Lights the next draws by the headlamps, or not.
  void useLamps(bool on);
  float groundBelow(float x, float z, float top) const;
  // A halo around a lamp bright enough to outshine its own edges.
  void addGlow(engine::Vec3 p, engine::Vec3 size, engine::Color color, float emission);

  // The mesh shader without headlights and with 1 to 4 of them; each of
  // those built when that many headlights first come on.
  static constexpr int kMaxSpots = 4;
  const ShaderProgram* meshShader(int spots);
  std::array<ShaderProgram, kMaxSpots + 1> meshShaders_;
  std::array<bool, kMaxSpots + 1> spotShaderTried_{};
  bool gles_ = false;
  MeshLibrary meshes_;
  GeneratedMeshes generated_;
  TextureLibrary textures_;
  SkyPass sky_;
  SpotPass spots_;
  ParticlePass particles_;
  SceneView view_;
  // This frame's sky is a cloudy night: lit as a night, with no stars.
  bool overcastNight_ = false;
  std::vector<Spot> lights_;
  // This frame's shader with the headlamps (none by day), and the one in use.
  const ShaderProgram* lampShader_ = nullptr;
  const ShaderProgram* shaderInUse_ = nullptr;
  // Kept between frames so a steady scene allocates nothing.
  std::array<Groups, 2> opaque_, blended_;  // [in a headlamp's reach]
  struct Ground {
    float x0, z0, x1, z1, top;
  };
  std::vector<Ground> grounds_;
  std::vector<SpotInstance> shadows_;
  std::vector<SpotInstance> glows_;
};

}  // namespace platform
