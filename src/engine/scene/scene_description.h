#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/clip.h"
#include "engine/math.h"
#include "engine/reflection.h"
#include "engine/scene/error_log.h"
#include "engine/value.h"

// A scene file as written, checked against the format and the class tables,
// before templates are applied and paths are walked.
namespace engine::scene {

// A path as the scene wrote it, walked once every object is known.
struct PathInput {
  std::string path;  // empty: an empty reference
  SourcePos at;
};

// A handler as the scene wrote it.
struct BindingInput {
  bool empty = true;
  PathInput target;
  std::string method;
  std::optional<std::string> argument;
  SourcePos at;
  SourcePos methodAt;
  SourcePos argumentAt;
};

// A field value as written: final for plain kinds, still to be resolved for
// references and handlers. Which member counts follows from the field's kind.
struct FieldInput {
  Value plain;
  PathInput path;
  BindingInput binding;
  std::vector<FieldInput> items;
};

struct FieldDesc {
  const FieldInfo* info = nullptr;
  FieldInput input;
  bool viaTemplate = false;  // written in a template: errors name the instance
  SourcePos at;              // where the value was written
};

struct ComponentDesc {
  const ClassInfo* type = nullptr;
  std::vector<FieldDesc> fields;
  SourcePos at;              // where its class was named
  bool viaTemplate = false;  // the class came from a template, not the object itself
};

// An object, a child or a template body; unset keys come from the template.
struct ObjectDesc {
  SourcePos at;
  std::optional<std::string> name;
  std::optional<std::string> tag;
  std::optional<bool> active;
  std::optional<Vec3> position;
  std::optional<Vec3> rotation;
  std::optional<std::string> use;
  SourcePos useAt;
  std::vector<ComponentDesc> components;
  // A component of a class nobody knows was left out, and already reported.
  bool unknownComponent = false;
  std::vector<ObjectDesc> children;
};

struct MaterialDesc {
  std::string name;
  SourcePos at;  // where it was named
  std::vector<std::pair<const FieldInfo*, Value>> fields;
  std::vector<SourcePos> fieldAt;  // per field: where its value was written
};

// A clip as written, with where its tracks and events were, for the checks
// that need the scene's objects.
struct ClipDesc {
  Clip clip;
  SourcePos at;
  std::vector<SourcePos> trackAt;  // per track
  std::vector<SourcePos> eventAt;  // per event
};

// A controller as written, with where each state names its clip.
struct ControllerDesc {
  AnimatorController controller;
  SourcePos at;
  std::vector<SourcePos> clipAt;  // per state
};

// A file named by `include:`, as written.
struct IncludeDesc {
  std::string path;
  SourcePos at;
};

// A scene, or one file of it: the files a scene includes are read into
// descriptions of their own and merged into the scene's.
struct SceneDesc {
  std::optional<std::string> name;
  std::optional<std::string> sky;
  SourcePos skyAt;
  std::optional<Color> ambient;
  std::vector<MaterialDesc> materials;
  std::vector<ClipDesc> clips;
  std::vector<ControllerDesc> controllers;
  std::map<std::string, ObjectDesc, std::less<>> templates;
  std::map<std::string, SourcePos, std::less<>> templateAt;  // where each was named
  std::vector<ObjectDesc> objects;
  std::vector<IncludeDesc> includes;  // still to be read; empty once merged
};

}  // namespace engine::scene
