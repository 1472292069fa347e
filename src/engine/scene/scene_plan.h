#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animation_library.h"
#include "engine/math.h"
#include "engine/reflection.h"
#include "engine/value.h"

namespace engine::scene {

// What a reference or handler points at, by position in the plan; all -1 for
// an empty one.
struct PlanTarget {
  int object = -1;
  int component = -1;  // on that object
  int material = -1;
};

// A field value with every path already walked.
struct PlanValue {
  Value plain;
  PlanTarget target;
  std::string method;
  std::string argument;
  std::vector<PlanValue> items;
};

struct PlanField {
  const FieldInfo* info = nullptr;
  PlanValue value;
};

struct PlanComponent {
  const ClassInfo* type = nullptr;
  std::vector<PlanField> fields;  // in the class's own order
};

struct PlanObject {
  std::string name;
  std::string tag;
  bool active = true;
  Vec3 position;
  Quat rotation;
  int parent = -1;  // always an earlier object
  std::vector<PlanComponent> components;
};

struct PlanMaterial {
  std::string name;
  std::vector<std::pair<const FieldInfo*, Value>> fields;
};

// Everything instantiate needs, checked and resolved: building from it cannot fail.
struct ScenePlan {
  std::string name;
  std::vector<PlanMaterial> materials;
  std::vector<PlanObject> objects;  // scene order
  int sky = -1;                     // a material
  std::optional<Color> ambient;
  AnimationLibrary animations;
};

}  // namespace engine::scene
