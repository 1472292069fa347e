/*
 * Checks a scene's names and references before anything is built from them, reporting problems to
 * the error log rather than stopping at the first. One pass gathers the known mesh, texture and
 * sound names, then walks materials, templates and objects as written, looking up each name they
 * give. The other works on the expanded object tree, where template content is already in place,
 * and looks for required references left out or empty. Neither pass changes the scene; the log is
 * their only output.
 */
#include "engine/scene/name_checker.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/components/audio_source.h"
#include "engine/components/material.h"
#include "engine/components/mesh_renderer.h"
#include "engine/scene/nearest_name.h"
#include "engine/scene/path_resolver.h"
#include "engine/scene/yaml_node.h"

namespace engine::scene {

namespace {

// Joins names for a message, skipping empty ones: "", "a", "b" gives "a, b", since the separator
// depends on the output so far and not on the position.
std::string listed(const std::vector<std::string_view>& names) {
  std::string out;
  for (std::string_view n : names) {
    if (n.empty()) continue;
    out += (out.empty() ? "" : ", ") + std::string(n);
  }
  return out;
}

// Null when the field holds something other than plain text; otherwise the pointer is into the
// field itself and lasts only as long as it does.
const std::string* textOf(const FieldDesc& f) {
  return f.input.plain.is<std::string>() ? &f.input.plain.as<std::string>() : nullptr;
}

// Keeps pointers and views into the assets it is given, so they must outlive it and their sound
// set must not change meanwhile.
class AssetNames {
 public:
  AssetNames(const SceneAssets& assets, ErrorLog& log)
      : log_(log), refused_(&assets.refusedSounds) {
    meshes_.assign(kMeshNames.begin(), kMeshNames.end());
    for (const TextureLook& t : textureLooks()) textures_.push_back(t.name);
    if (assets.sounds) {
      sounds_ = &*assets.sounds;
      for (const std::string& s : *assets.sounds) soundNames_.push_back(s);
    }
  }

  void material(const MaterialDesc& m) {
    for (std::size_t i = 0; i < m.fields.size(); ++i) {
      const auto& [info, value] = m.fields[i];
      // A field without a recorded position of its own is reported at the material's.
      if (info->name == "texture" && value.is<std::string>())
        texture(value.as<std::string>(), i < m.fieldAt.size() ? m.fieldAt[i] : m.at);
    }
  }

  void object(const ObjectDesc& o) {
    for (const ComponentDesc& c : o.components) component(c);
    for (const ObjectDesc& child : o.children) object(child);
  }

 private:
  void component(const ComponentDesc& c) {
    bool renderer = c.type->isA(MeshRenderer::staticClass());
    bool source = c.type->isA(AudioSource::staticClass());
    if (!renderer && !source) return;
    for (const FieldDesc& f : c.fields) {
      const std::string* name = textOf(f);
      if (!name) continue;
      std::string what = c.type->name + "." + f.info->name;
      if (renderer && f.info->name == "mesh" && !isMeshName(*name))
        log_.add(f.at, what + ": no mesh " + scene::quoted(*name) + didYouMean(*name, meshes_) +
                           "; the meshes are " + listed(meshes_));
      // With no sound list, clips go unchecked; an empty clip name is accepted either way.
      if (source && f.info->name == "clip" && sounds_ && !name->empty() && !sounds_->count(*name)) {
        // A sound whose recipe was refused gets its own message, pointing at the recipe instead of
        // suggesting another name.
        if (auto r = refused_->find(*name); r != refused_->end())
          log_.add(f.at, what + ": no sound " + scene::quoted(*name) + ": its recipe at " +
                             r->second + " was refused");
        else
          log_.add(f.at, what + ": no sound " + scene::quoted(*name) + " in the sound recipes" +
                             didYouMean(*name, soundNames_));
      }
    }
  }

  void texture(const std::string& name, SourcePos at) {
    if (isTextureName(name)) return;
    log_.add(at, "Material.texture: no texture " + scene::quoted(name) +
                     didYouMean(name, textures_) + "; the textures are " + listed(textures_));
  }

  ErrorLog& log_;
  std::vector<std::string_view> meshes_, textures_, soundNames_;
  const std::set<std::string, std::less<>>* sounds_ = nullptr;
  const std::map<std::string, std::string, std::less<>>* refused_;
};

}  // namespace

void checkAssetNames(const SceneDesc& scene, const SceneAssets& assets, ErrorLog& log) {
  AssetNames names(assets, log);
  for (const MaterialDesc& m : scene.materials) names.material(m);
  for (const auto& [name, body] : scene.templates) names.object(body);
  for (const ObjectDesc& o : scene.objects) names.object(o);
}

void checkRequiredReferences(const SceneTree& tree, ErrorLog& log) {
  PathResolver paths(tree);
  for (std::size_t i = 0; i < tree.objects.size(); ++i) {
    const TreeObject& o = tree.objects[i];
    for (const ComponentDesc& c : o.components) {
      // Climbs to the base classes so that inherited required fields count too, though the message
      // names the component's own class.
      for (const ClassInfo* k = c.type; k; k = k->base) {
        for (const FieldInfo& info : k->fields) {
          if (!info.required) continue;
          std::string what = c.type->name + "." + info.name + " is required but empty";
          const FieldDesc* given = nullptr;
          // Fields match by the address of their FieldInfo, not by name; if several match, the
          // last is used.
          for (const FieldDesc& f : c.fields)
            if (f.info == &info) given = &f;
          // Template content names the instance it is checked in.
          std::string note = " (in " + scene::quoted(paths.pathOf(static_cast<int>(i))) + ")";
          if (given) {
            if (given->input.path.path.empty())
              log.add(given->at, what + (given->viaTemplate ? note : ""));
          } else {
            // A component from a template is reported at the object, with its path added.
            log.add(c.viaTemplate ? o.at : c.at,
                    what + ": the scene does not give it" + (c.viaTemplate ? note : ""));
          }
        }
      }
    }
  }
}

}  // namespace engine::scene
