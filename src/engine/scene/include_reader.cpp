/*
 * Follows a scene's includes depth first and folds every file into one SceneDesc. For each
 * include, withIncludes has find check the path, then reads and parses the file, calls itself for
 * that file's own includes and passes the result to mergeScene. Three members carry state across
 * the whole walk: chain_ holds the files currently open, for cycles and depth; read_ holds every
 * file accepted so far; bytesLeft_ is what remains of the total size. An include that fails is
 * logged and skipped, and its neighbours are still read.
 */
#include "engine/scene/include_reader.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/capped_file.h"
#include "engine/scene/scene_assets.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/yaml_document.h"
#include "engine/scene/yaml_node.h"

namespace engine::scene {

namespace fs = std::filesystem;

namespace {

// `path` lies inside `folder` (both in the same spelling: lexically).
bool inside(const fs::path& path, const fs::path& folder) {
  // From `/c`, `/c/scenes/a.yaml` is `scenes/a.yaml`, while `/d/a.yaml` is `../d/a.yaml`. The
  // result is empty when no relative path exists. Looking at the first part is enough because
  // callers pass normalised or canonical paths.
  fs::path rel = path.lexically_relative(folder);
  return !rel.empty() && *rel.begin() != "..";
}

std::string mib(std::size_t bytes) {
  return std::to_string(bytes >> 20) + " MiB";
}

template <class T, class Name>
void mergeNamed(std::vector<T>& into, std::vector<T>& from, Name nameOf, const char* what,
                ErrorLog& log) {
  // Only the items present at the start are searched, so two equal names within `from` are not
  // reported a second time.
  std::size_t before = into.size();
  for (T& item : from) {
    if (nameOf(item).empty()) {  // reported where it was read
      into.push_back(std::move(item));
      continue;
    }
    // The end of the range is computed afresh for each item, since push_back may have moved the
    // vector's storage.
    auto same = std::find_if(into.begin(), into.begin() + static_cast<std::ptrdiff_t>(before),
                             [&](const T& t) { return nameOf(t) == nameOf(item); });
    if (same != into.begin() + static_cast<std::ptrdiff_t>(before)) {
      log.add(item.at, std::string(what) + " " + scene::quoted(nameOf(item)) +
                           " is defined twice: here and at " + log.where(same->at));
      continue;
    }
    into.push_back(std::move(item));
  }
}

}  // namespace

// Keys given in `from` replace those in `into`, so the file merged last wins for name, sky and
// ambient. For named things the first definition stays and the later one is dropped with an error.
void mergeScene(SceneDesc& into, SceneDesc&& from, ErrorLog& log) {
  if (from.name) into.name = std::move(from.name);
  if (from.sky) {
    into.sky = std::move(from.sky);
    into.skyAt = from.skyAt;
  }
  if (from.ambient) into.ambient = from.ambient;
  // A file's own repeats were reported where it was read: only names
  // that two files define are looked for here.
  mergeNamed(
      into.materials, from.materials, [](const MaterialDesc& m) { return m.name; }, "material",
      log);
  mergeNamed(
      into.clips, from.clips, [](const ClipDesc& c) { return c.clip.name; }, "clip", log);
  mergeNamed(
      into.controllers, from.controllers, [](const ControllerDesc& c) { return c.controller.name; },
      "controller", log);
  for (auto& [name, body] : from.templates) {
    SourcePos at = from.templateAt.count(name) ? from.templateAt.at(name) : body.at;
    if (auto known = into.templateAt.find(name); known != into.templateAt.end()) {
      log.add(at, "template " + scene::quoted(name) + " is defined twice: here and at " +
                      log.where(known->second));
      continue;
    }
    // Duplicates are looked up in templateAt, so it must gain every name that templates gains.
    into.templateAt.emplace(name, at);
    into.templates.emplace(name, std::move(body));
  }
  into.objects.insert(into.objects.end(), std::make_move_iterator(from.objects.begin()),
                      std::make_move_iterator(from.objects.end()));
  into.includes.insert(into.includes.end(), from.includes.begin(), from.includes.end());
}

// The min keeps the unsigned subtraction from wrapping: a scene larger than the total leaves 0
// bytes for includes, not a huge number.
IncludeReader::IncludeReader(SceneParser& parser, ErrorLog& log, const fs::path& sceneFile,
                             std::size_t sceneBytes)
    : parser_(parser),
      log_(log),
      root_(contentFolderOf(sceneFile)),
      bytesLeft_(kMaxSceneTotalBytes - std::min(sceneBytes, kMaxSceneTotalBytes)) {
  std::error_code ec;
  realRoot_ = fs::canonical(root_, ec);
  if (ec) realRoot_ = root_;
  fs::path file = fs::absolute(sceneFile, ec);
  if (ec) file = sceneFile;
  sceneFolder_ = file.lexically_normal().parent_path();
  fs::path real = fs::canonical(sceneFile, ec);
  if (ec) real = file.lexically_normal();
  // The scene is the first link, so a file that includes the scene again is caught as a cycle.
  chain_.push_back({real, log_.fileName(0)});
  read_.emplace(real, SourcePos{});
}

void IncludeReader::readInto(SceneDesc& scene) {
  scene = withIncludes(std::move(scene), sceneFolder_);
}

std::string IncludeReader::chainText(const std::string& last) const {
  std::string out;
  for (const Link& l : chain_) out += l.name + " -> ";
  return out + last;
}

// Checks the spelling of the path before touching the file system. `out` is complete only when
// this returns true.
bool IncludeReader::find(const IncludeDesc& include, const fs::path& folder, Found& out) {
  const std::string what = "include " + scene::quoted(include.path);
  fs::path written(include.path);
  // Joining such a path to `folder` would discard some or all of the folder. Testing both parts
  // also catches Windows forms like `C:a.yaml`, which is not absolute but names a drive.
  if (written.has_root_name() || written.has_root_directory()) {
    log_.add(include.at,
             what + ": an absolute path is refused; give the path from this file's " + "folder");
    return false;
  }
  fs::path path = (folder / written).lexically_normal();
  if (!inside(path, root_)) {
    log_.add(include.at,
             what + " leads out of the content folder " + scene::quoted(root_.string()));
    return false;
  }
  out.name = path.lexically_relative(root_).generic_string();
  std::error_code ec;
  out.real = fs::canonical(path, ec);
  if (ec) {
    log_.add(include.at, what + ": no such file (" + out.name + ")");
    return false;
  }
  // The same test with links resolved on both sides. Comparing with root_ would refuse every file
  // if the content folder were itself reached through a link.
  if (!inside(out.real, realRoot_)) {
    log_.add(include.at,
             what + " is a link out of the content folder " + scene::quoted(root_.string()));
    return false;
  }
  // Taken from the path as written, not the resolved one, because the next level is compared with
  // root_ in that same spelling.
  out.folder = path.parent_path();
  // Must come before the lookup in read_: open files are recorded there too, and a cycle would be
  // reported as a mere repeat.
  for (std::size_t i = 0; i < chain_.size(); ++i) {
    if (chain_[i].real != out.real) continue;
    log_.add(include.at, "include cycle: " + chainText(chain_[i].name));
    return false;
  }
  if (auto seen = read_.find(out.real); seen != read_.end()) {
    log_.add(include.at, what + ": that file is included already, at " + log_.where(seen->second) +
                             "; a file is included once");
    return false;
  }
  // The chain includes the scene, so its size is the level of the file about to be read: 1 for the
  // scene's own includes, 8 for the deepest allowed, and 9 is refused.
  if (static_cast<int>(chain_.size()) > kMaxIncludeDepth) {
    log_.add(include.at, "includes nested more than " + std::to_string(kMaxIncludeDepth) +
                             " deep: " + chainText(out.name));
    return false;
  }
  return true;
}

SceneDesc IncludeReader::withIncludes(SceneDesc own, const fs::path& folder) {
  SceneDesc merged;
  // Taken out of `own` so that the final merge does not copy them into the result.
  std::vector<IncludeDesc> includes = std::move(own.includes);
  own.includes.clear();
  for (const IncludeDesc& include : includes) {
    Found found;
    if (!find(include, folder, found)) continue;
    // Recorded as soon as the path is accepted, whatever reading it brings, so find refuses a
    // second include of it.
    read_.emplace(found.real, include.at);
    const std::string what = "include " + scene::quoted(include.path);
    std::string text;
    std::size_t cap = std::min(kMaxSceneBytes, bytesLeft_);
    switch (readCappedFile(found.real, cap, text)) {
      case FileRead::Ok:
        break;
      case FileRead::Directory:
        log_.add(include.at, what + ": " + found.name + " is a folder, not a file");
        continue;
      case FileRead::CannotOpen:
        log_.add(include.at, what + ": cannot open " + found.name);
        continue;
      case FileRead::CannotRead:
        log_.add(include.at, what + ": cannot read " + found.name);
        continue;
      case FileRead::TooLarge:
        // The cap is below kMaxSceneBytes only when bytesLeft_ set it, which tells the two limits
        // apart.
        log_.add(include.at, what + ": " + found.name +
                                 (cap < kMaxSceneBytes ? " takes the scene's files past " +
                                                             mib(kMaxSceneTotalBytes) + " together"
                                                       : " is larger than " + mib(kMaxSceneBytes)));
        bytesLeft_ = 0;
        continue;
    }
    // Cannot wrap as long as readCappedFile keeps to the cap, which is at most bytesLeft_.
    bytesLeft_ -= text.size();
    // Numbered before parsing, so that errors found in the text name this file.
    int file = log_.addFile(found.name);
    SceneDesc part;
    {
      // The YAML tree costs many times its text: only one file's at a time.
      std::optional<YAML::Node> root = loadYamlDocument(text, log_, file);
      text = std::string();
      if (!root) continue;
      part = parser_.parsePart(*root, file);
    }
    // On the chain only while its own includes are read; the pop must match, or later siblings
    // would look nested in it.
    chain_.push_back({found.real, found.name});
    part = withIncludes(std::move(part), found.folder);
    chain_.pop_back();
    mergeScene(merged, std::move(part), log_);
  }
  // Merged last, so this file's name, sky and ambient override those of its includes, and a name
  // clash is reported at this file's definition.
  mergeScene(merged, std::move(own), log_);
  return merged;
}

}  // namespace engine::scene
