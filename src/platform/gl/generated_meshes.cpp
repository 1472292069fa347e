#include "platform/gl/generated_meshes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/components/material.h"
#include "engine/components/mesh_renderer.h"
#include "engine/object.h"
#include "engine/world.h"

namespace platform {

namespace {

constexpr float kNowhere = -1e9f;

// The renderer whose material a part with none of its own takes: the one on
// its object that draws "generated", so that a level's switch of that
// renderer's material shows on the land.
const engine::Material* rendererMaterial(const engine::GameObject& o) {
  for (const auto& c : o.components())
    if (auto* r = dynamic_cast<const engine::MeshRenderer*>(c.get()); r && r->mesh == "generated")
      return r->material.tryGet();
  return nullptr;
}

// A corner as the GPU keeps it: the normal packed into 10 bits an axis, a
// quarter less memory than the game's own corners and no visible difference.
struct PackedVertex {
  float x, y, z;
  std::uint32_t normal;
  float u, v;
};

std::uint32_t packNormal(engine::Vec3 n) {
  auto axis = [](float c) {
    long q = std::lround(std::clamp(c, -1.0f, 1.0f) * 511.0f);
    return std::uint32_t(q) & 0x3ffu;
  };
  return axis(n.x) | axis(n.y) << 10 | axis(n.z) << 20;
}

bool drawable(const engine::Geometry* g) {
  return g && !g->empty() &&
         std::all_of(g->indices.begin(), g->indices.end(),
                     [&](std::uint32_t i) { return i < g->vertices.size(); });
}

std::size_t roundUp(std::size_t n, std::size_t to) {
  return (n + to - 1) / to * to;
}

}  // namespace

void GeneratedMeshes::upload(Entry& e, engine::GeneratedMesh& mesh) {
  e.version = mesh.version;
  e.parts.clear();
  // Every part of a component in one vertex buffer and one index buffer:
  // far fewer, larger buffers than one pair a part (a land has hundreds).
  std::size_t vertexCount = 0;
  for (const engine::GeneratedMesh::Part& p : mesh.parts)
    if (drawable(p.geometry.get())) vertexCount += p.geometry->vertices.size();
  std::vector<PackedVertex> vertices;
  vertices.reserve(vertexCount);
  std::vector<std::uint8_t> indices;
  // Parts with the same triangles over their own corners (the land's tiles
  // all have one grid) share one list of them.
  std::vector<std::pair<const engine::Geometry*, std::size_t>> lists;
  for (const engine::GeneratedMesh::Part& p : mesh.parts) {
    Part gpu;
    const engine::Geometry* g = p.geometry.get();
    if (drawable(g)) {
      gpu.firstVertex = vertices.size();
      gpu.count = GLsizei(g->indices.size());
      gpu.centre = (g->boundsMin + g->boundsMax) * 0.5f;
      gpu.radius = 0.5f * (g->boundsMax - g->boundsMin).length();
      for (const engine::GeometryVertex& v : g->vertices)
        vertices.push_back(
            {v.position.x, v.position.y, v.position.z, packNormal(v.normal), v.uv.x, v.uv.y});
      // Most parts (every tile of land) have few corners: half the memory.
      const bool narrow = g->vertices.size() <= 0x10000;
      gpu.indexType = narrow ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
      auto same = std::find_if(lists.begin(), lists.end(), [&](const auto& l) {
        return (l.first->vertices.size() <= 0x10000) == narrow && l.first->indices == g->indices;
      });
      if (same != lists.end()) {
        gpu.indexOffset = same->second;
      } else {
        gpu.indexOffset = roundUp(indices.size(), 4);
        indices.resize(gpu.indexOffset + g->indices.size() * (narrow ? 2 : 4));
        std::uint8_t* at = indices.data() + gpu.indexOffset;
        if (narrow) {
          for (std::uint32_t i : g->indices) {
            std::uint16_t n = std::uint16_t(i);
            std::memcpy(at, &n, 2);
            at += 2;
          }
        } else {
          std::memcpy(at, g->indices.data(), g->indices.size() * 4);
        }
        lists.emplace_back(g, gpu.indexOffset);
      }
    }
    // A part that cannot be drawn keeps its place, so that parts and materials stay paired.
    e.parts.push_back(std::move(gpu));
  }
  e.vertices = GlBuffer();
  e.indices = GlBuffer();
  if (!vertices.empty()) {
    e.vertices = makeBuffer();
    e.indices = makeBuffer();
    glBindBuffer(GL_ARRAY_BUFFER, e.vertices.get());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(PackedVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    // The element buffer binding belongs to a vertex array: none is bound
    // while the indices go up, and each part's array binds them below.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size()), indices.data(),
                 GL_STATIC_DRAW);
  }
  const GLsizei vs = sizeof(PackedVertex);
  for (Part& gpu : e.parts) {
    if (gpu.count == 0) continue;
    gpu.vao = makeVertexArray();
    glBindVertexArray(gpu.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, e.vertices.get());
    // Each part's array starts at its own first corner, so its indices
    // stay its own.
    const std::size_t base = gpu.firstVertex * sizeof(PackedVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, vs, (void*)(base + offsetof(PackedVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, vs,
                          (void*)(base + offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, vs, (void*)(base + offsetof(PackedVertex, u)));
    // The per-instance inputs stay off: each draw sets them as constants.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indices.get());
    glBindVertexArray(0);
  }
  e.heights = mesh.heights && mesh.heights->valid() ? mesh.heights : nullptr;
  e.surface.build(mesh.collider);
  // The picture has its own copy now: the game's corners of the drawn parts
  // go (the physics keeps the collider and the heights, which stay).
  for (engine::GeneratedMesh::Part& p : mesh.parts) p.geometry.reset();
}

void GeneratedMeshes::follow(const engine::World& world) {
  for (auto& e : entries_) e->seen = false;
  for (engine::Component* c : world.componentsOf(engine::GeneratedMesh::staticClass())) {
    auto& mesh = static_cast<engine::GeneratedMesh&>(*c);
    engine::Ref<engine::GeneratedMesh> ref = engine::refTo(mesh);
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const auto& e) { return e->source == ref; });
    if (it == entries_.end()) {
      entries_.push_back(std::make_unique<Entry>());
      entries_.back()->source = ref;
      upload(*entries_.back(), mesh);
      it = entries_.end() - 1;
    } else if ((*it)->version != mesh.version) {
      upload(**it, mesh);
    }
    (*it)->seen = true;
  }
  // A component gone takes its buffers with it.
  std::erase_if(entries_, [](const auto& e) { return !e->seen; });
}

void GeneratedMeshes::collect(const engine::World& world, const SceneView& view,
                              TextureLibrary& textures) {
  follow(world);
  for (auto& layer : items_)
    for (auto& kind : layer)
      for (auto& list : kind) list.clear();
  shown_.clear();
  drawn_ = 0;
  for (const auto& e : entries_) {
    const engine::GeneratedMesh* mesh = e->source.tryGet();
    const engine::GameObject* o = mesh ? mesh->gameObject().tryGet() : nullptr;
    if (!o || !o->activeInHierarchy()) continue;
    engine::Vec3 p = o->position();
    engine::Quat q = o->rotation();
    shown_.push_back({e.get(), p, q});
    Layer layer = e->heights ? kLand : kRoads;
    const engine::Material* shared = nullptr;
    bool sharedLooked = false;
    for (std::size_t i = 0; i < e->parts.size() && i < mesh->parts.size(); ++i) {
      const Part& part = e->parts[i];
      engine::Vec3 centre = p + q.rotate(part.centre);
      if (part.count == 0 || !view.frustum.sphereVisible(centre, part.radius)) continue;
      // Past the end of the haze a part would be drawn in the haze's colour,
      // which is what the sea and the sky show there anyway.
      float beyond = view.fogEnd + part.radius;
      if ((centre - view.eye).length() > beyond) continue;
      const engine::GeneratedMesh::Part& source = mesh->parts[i];
      const engine::Material* m = source.material.tryGet();
      if (!m && source.material.empty()) {
        if (!sharedLooked) shared = rendererMaterial(*o);
        sharedLooked = true;
        m = shared;
      }
      engine::Color color = m ? m->color : engine::Color{0.75f, 0.75f, 0.75f, 1};
      int texture = m ? textures.use(m->texture) : 0;
      engine::Vec2 tiling = m ? m->tiling : engine::Vec2{1, 1};
      engine::Vec2 offset = m ? m->offset : engine::Vec2{};
      float metres = textures.metresPerRepeat(texture);
      if (source.metricUv && metres > 0) tiling = {tiling.x / metres, tiling.y / metres};
      // Metres 0 has the shader take the vertex uv; below 0 it also marks
      // the surface as ground, which gets the land's broad light patches.
      float glow = m ? m->emission : 0.0f;
      MeshInstance inst{p.x,      p.y,      p.z,      float(texture),
                        q.x,      q.y,      q.z,      q.w,
                        1,        1,        1,        source.metricUv ? -1.0f : 0.0f,
                        color.r,  color.g,  color.b,  color.a,
                        tiling.x, tiling.y, offset.x, offset.y,
                        glow,     0,        0,        0};
      items_[layer][color.a < 0.999f][view.lit(centre, part.radius)].push_back({&part, inst});
      ++drawn_;
    }
  }
}

void GeneratedMeshes::draw(Layer layer, bool blended, bool lit) const {
  for (const Item& item : items_[layer][blended][lit]) {
    glBindVertexArray(item.part->vao.get());
    const float* in = &item.instance.x;
    for (int a = 0; a < kInstanceInputs; ++a) glVertexAttrib4fv(GLuint(3 + a), in + a * 4);
    glDrawElements(GL_TRIANGLES, item.part->count, item.part->indexType,
                   (const void*)item.part->indexOffset);
  }
}

float GeneratedMeshes::groundBelow(float x, float z, float top) const {
  float best = kNowhere;
  for (const Shown& s : shown_) {
    // The land and the roads lie level: in their frame, only their yaw turns a point.
    engine::Vec3 local = s.rotation.inverse().rotate(engine::Vec3{x, 0, z} - s.position);
    float localTop = top - s.position.y;
    float h = 0;
    if (s.entry->surface.below(local.x, local.z, localTop, h))
      best = std::max(best, s.position.y + h);
    if (const engine::HeightGrid* g = s.entry->heights.get()) {
      float gx = (local.x - g->origin.x) / g->cell, gz = (local.z - g->origin.z) / g->cell;
      if (gx < 0 || gz < 0 || gx > float(g->columns - 1) || gz > float(g->rows - 1)) continue;
      float land = s.position.y + g->heightAt(local.x, local.z);
      if (land <= top) best = std::max(best, land);
    }
  }
  return best;
}

}  // namespace platform
