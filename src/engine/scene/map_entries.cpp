/*
 * Collects the entries of a YAML map in iteration order, logging non-scalar and repeated keys
 * instead of returning them. The caller supplies the wording for a repeat, and repeatedKey is a
 * ready-made one.
 */
#include "engine/scene/map_entries.h"

#include <set>

#include "engine/scene/yaml_node.h"

namespace engine::scene {

std::vector<MapEntry> mapEntries(const YAML::Node& map, SourcePos at, const RepeatedKey& repeated,
                                 ErrorLog& log, Budget& budget) {
  std::vector<MapEntry> out;
  std::set<std::string, std::less<>> seen;
  SourcePos mapAt = positionOf(map, at);
  for (auto it = map.begin(); it != map.end(); ++it) {
    // Copies: the iterator hands out a temporary pair.
    YAML::Node key = it->first;
    YAML::Node value = it->second;
    SourcePos keyAt = positionOf(key, mapAt);
    // Charged before the key is examined, so rejected keys cost as well; a refusal returns the
    // entries gathered so far.
    if (!budget.spend(keyAt)) break;
    if (!key.IsScalar()) {
      log.add(keyAt, "expected a key name, got " + describe(key));
      continue;
    }
    // The first occurrence stays in the result.
    if (!seen.insert(key.Scalar()).second) {
      log.add(keyAt, repeated(key.Scalar()));
      continue;
    }
    out.push_back({key.Scalar(), key, value, keyAt, valuePosition(keyAt, value)});
  }
  return out;
}

std::string repeatedKey(const std::string& key) {
  return "key " + quoted(key) + " given twice";
}

}  // namespace engine::scene
