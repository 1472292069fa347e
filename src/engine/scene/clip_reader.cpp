/*
 * Turns a map of clips into clip descriptions, reading each clip's plain keys first and its tracks
 * and events after them. Bad input is logged with its position and reading goes on, so a returned
 * clip may still have errors in the log. Each track and event kept has its source position at the
 * same index in `trackAt` or `eventAt`, so these lists must grow together. The budget is shared by
 * all clips; once it runs out, the loops over tracks, keys and events stop early.
 */
#include "engine/scene/clip_reader.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/scene/map_entries.h"
#include "engine/scene/value_reader.h"
#include "engine/scene/yaml_node.h"

namespace engine::scene {

namespace {

// These two lists appear only in messages. The keys accepted are decided by the branches in clip()
// and readTracks and by kProperties, so a new key must be added in both places.
const char* const kClipKeys = "length, loop, ease, tracks, events";
const char* const kTrackKeys = "path, ease, position, rotation, scale, active, color";

// A track key and what it moves, with the kind its values are read as.
struct PropertyName {
  const char* key;
  TrackProperty property;
  FieldKind kind;
};
// A row here makes readTracks accept the key; a kind other than Vec3, Color or Bool would also
// need its own case in numbersOf.
constexpr PropertyName kProperties[] = {
    {"position", TrackProperty::Position, FieldKind::Vec3},
    {"rotation", TrackProperty::Rotation, FieldKind::Vec3},
    {"scale", TrackProperty::Scale, FieldKind::Vec3},
    {"active", TrackProperty::Active, FieldKind::Bool},
    {"color", TrackProperty::Color, FieldKind::Color},
};

// Packs a value into the four floats a key holds, padding with zeros: a position (1, 2, 3) gives
// {1, 2, 3, 0} and true gives {1, 0, 0, 0}. The default branch reads anything but Vec3 and Color
// as a bool.
std::array<float, 4> numbersOf(const Value& v, FieldKind kind) {
  switch (kind) {
    case FieldKind::Vec3: {
      Vec3 p = v.as<Vec3>();
      return {p.x, p.y, p.z, 0};
    }
    case FieldKind::Color: {
      Color c = v.as<Color>();
      return {c.r, c.g, c.b, c.a};
    }
    default:
      return {v.as<bool>() ? 1.0f : 0.0f, 0, 0, 0};
  }
}

// Reads one clip at a time, sharing the file's error log and budget.
class ClipReader {
 public:
  ClipReader(ErrorLog& log, Budget& budget) : log_(log), budget_(budget) {}

  std::optional<ClipDesc> clip(const MapEntry& e) {
    const std::string what = "clip " + quoted(e.key);
    if (e.key.empty()) {
      log_.add(e.keyAt, "a clip name cannot be empty");
      return std::nullopt;
    }
    if (!e.value.IsMap()) {
      log_.add(e.valueAt, what + ": expected a map of " + kClipKeys + ", got " + describe(e.value));
      return std::nullopt;
    }
    ClipDesc d;
    d.clip.name = e.key;
    d.at = e.keyAt;
    std::optional<float> length;
    SourcePos loopAt = e.keyAt;
    Ease ease = Ease::Linear;
    // Set aside until the whole map is read, as the clip's `ease` may be written after `tracks`
    // and must still reach the tracks without their own.
    std::optional<MapEntry> tracks, events;
    for (MapEntry& f : mapEntries(e.value, e.valueAt, repeatedKey, log_, budget_)) {
      if (f.key == "length") {
        if (auto v = readPlainValue(f.value, FieldKind::Float, what + " length", f.valueAt, log_)) {
          length = v->as<float>();
          if (*length <= 0) log_.add(f.valueAt, what + ": the length must be above 0");
        }
      } else if (f.key == "loop") {
        if (auto v = readPlainValue(f.value, FieldKind::Bool, what + " loop", f.valueAt, log_))
          d.clip.loop = v->as<bool>();
        loopAt = f.valueAt;
      } else if (f.key == "ease") {
        if (auto v = easeOf(f, what)) ease = *v;
      } else if (f.key == "tracks") {
        tracks = std::move(f);
      } else if (f.key == "events") {
        events = std::move(f);
      } else {
        log_.add(f.keyAt,
                 "unknown key " + quoted(f.key) + " in " + what + " (expected " + kClipKeys + ")");
      }
    }
    if (tracks) readTracks(*tracks, what, ease, d);
    if (events) readEvents(*events, what, d);
    float last = 0;
    // back() needs a key to exist, which holds because readTracks keeps a track only when readKeys
    // accepted it. Keys ending at 0.5 and 2 with an event at 2.5 give a length of 2.5 if none was
    // written.
    for (const ClipTrack& t : d.clip.tracks) last = std::max(last, t.keys.back().time);
    for (const ClipEventKey& ev : d.clip.events) last = std::max(last, ev.time);
    d.clip.length = length.value_or(last);
    if (length) {
      // Only a written length can be too short for an event, since a derived one already covers
      // the last. An event exactly at the end is allowed.
      for (std::size_t i = 0; i < d.clip.events.size(); ++i)
        if (d.clip.events[i].time > *length)
          log_.add(d.eventAt[i], what + ": the event comes after the clip's end (" +
                                     std::to_string(*length) + " s)");
    }
    // Catches a loop with no duration, such as a clip without keys or events, or with a single key
    // at time 0.
    if (d.clip.loop && d.clip.length <= 0)
      log_.add(loopAt, what + ": a looped clip needs a length above 0 (give `length` or keys)");
    return d;
  }

 private:
  // An empty result means the value was refused, and callers then keep the ease they had.
  std::optional<Ease> easeOf(const MapEntry& f, const std::string& what) {
    std::optional<std::string> s = readText(f.value, what + " ease", f.valueAt, log_);
    if (!s) return std::nullopt;
    if (*s == "linear") return Ease::Linear;
    if (*s == "smooth") return Ease::Smooth;
    log_.add(f.valueAt, what + ": ease is linear or smooth, got " + quoted(*s));
    return std::nullopt;
  }

  void readTracks(const MapEntry& f, const std::string& what, Ease clipEase, ClipDesc& d) {
    if (!f.value.IsSequence()) {
      log_.add(f.valueAt, what + " tracks: expected a list of tracks, got " + describe(f.value));
      return;
    }
    for (YAML::Node item : f.value) {
      SourcePos itemAt = positionOf(item, f.valueAt);
      if (!budget_.spend(itemAt)) return;
      if (!item.IsMap()) {
        log_.add(itemAt,
                 what + ": expected a track (a map of " + kTrackKeys + "), got " + describe(item));
        continue;
      }
      std::string path;
      Ease ease = clipEase;
      // Held back until the item is fully read, because `path` and `ease` may come after the
      // property keys they apply to.
      std::vector<std::pair<const PropertyName*, MapEntry>> keyed;
      for (MapEntry& k : mapEntries(item, itemAt, repeatedKey, log_, budget_)) {
        auto named = std::find_if(std::begin(kProperties), std::end(kProperties),
                                  [&](const PropertyName& p) { return k.key == p.key; });
        if (k.key == "path") {
          if (auto p = readText(k.value, what + " track path", k.valueAt, log_)) path = *p;
        } else if (k.key == "ease") {
          if (auto v = easeOf(k, what)) ease = *v;
        } else if (named != std::end(kProperties)) {
          keyed.emplace_back(named, std::move(k));
        } else {
          log_.add(k.keyAt, "unknown key " + quoted(k.key) + " in a track of " + what +
                                " (expected " + kTrackKeys + ")");
        }
      }
      if (keyed.empty())
        log_.add(itemAt, what + ": a track needs keys: position, rotation, scale, active or color");
      // One item becomes a track per property: path Arm with position and rotation gives two
      // tracks sharing path, ease and source position. A property whose keys fail is dropped
      // alone.
      for (auto& [property, entry] : keyed) {
        ClipTrack t;
        t.path = path;
        t.property = property->property;
        t.ease = ease;
        if (!readKeys(entry, *property, what, t)) continue;
        d.clip.tracks.push_back(std::move(t));
        d.trackAt.push_back(itemAt);
      }
    }
  }

  bool readKeys(const MapEntry& f, const PropertyName& property, const std::string& what,
                ClipTrack& t) {
    const std::string form = std::string("[[time, ") + expectedForm(property.kind) + "], ...]";
    const std::string keysWhat = what + " " + property.key;
    // An empty list is refused too, so an accepted track has a last key whose time can be asked
    // for.
    if (!f.value.IsSequence() || f.value.size() == 0) {
      log_.add(f.valueAt,
               keysWhat + ": expected a list of keys " + form + ", got " + describe(f.value));
      return false;
    }
    // One bad key spoils the track, but the loop goes on so that the other bad keys are reported
    // as well.
    bool ok = true;
    for (YAML::Node key : f.value) {
      SourcePos keyAt = positionOf(key, f.valueAt);
      if (!budget_.spend(keyAt)) return false;
      if (!key.IsSequence() || key.size() != 2) {
        log_.add(keyAt, keysWhat + ": expected a key [time, value], got " + describe(key));
        ok = false;
        continue;
      }
      SourcePos timeAt = positionOf(key[0], keyAt);
      auto time = readPlainValue(key[0], FieldKind::Float, keysWhat + " time", timeAt, log_);
      auto value = readPlainValue(key[1], property.kind, keysWhat + " value",
                                  positionOf(key[1], keyAt), log_);
      if (!time || !value) {
        ok = false;
        continue;
      }
      float at = time->as<float>();
      if (at < 0) {
        log_.add(timeAt, keysWhat + ": a key's time cannot be before 0");
        ok = false;
      } else if (!t.keys.empty() && at <= t.keys.back().time) {
        log_.add(timeAt, keysWhat + ": key times must rise (" + std::to_string(at) + " after " +
                             std::to_string(t.keys.back().time) + ")");
        ok = false;
      }
      // A key with a bad time is still added, so the next one is compared with it: times 0, 2, 1,
      // 1.5 log one error, at 1, since 1.5 rises from there. The track is refused anyway because
      // `ok` is false.
      t.keys.push_back({at, numbersOf(*value, property.kind)});
    }
    return ok;
  }

  void readEvents(const MapEntry& f, const std::string& what, ClipDesc& d) {
    if (!f.value.IsSequence()) {
      log_.add(f.valueAt, what + " events: expected a list of {time: ..., call: ...}, got " +
                              describe(f.value));
      return;
    }
    for (YAML::Node item : f.value) {
      SourcePos itemAt = positionOf(item, f.valueAt);
      if (!budget_.spend(itemAt)) return;
      if (!item.IsMap()) {
        log_.add(itemAt,
                 what + ": expected an event {time: ..., call: ...}, got " + describe(item));
        continue;
      }
      ClipEventKey ev;
      // `hasCall` notes that the key was there even if its value was bad, so that a bad `call` is
      // not also reported as missing.
      bool timed = false, called = false, hasCall = false;
      for (const MapEntry& k : mapEntries(item, itemAt, repeatedKey, log_, budget_)) {
        if (k.key == "time") {
          auto v = readPlainValue(k.value, FieldKind::Float, what + " event time", k.valueAt, log_);
          if (!v) continue;
          ev.time = v->as<float>();
          timed = true;
          if (ev.time < 0) log_.add(k.valueAt, what + ": an event's time cannot be before 0");
        } else if (k.key == "call") {
          hasCall = true;
          auto m = readText(k.value, what + " event call", k.valueAt, log_);
          if (!m) continue;
          ev.method = *m;
          called = !m->empty();
          if (!called) log_.add(k.valueAt, what + ": an event needs a method name to call");
        } else {
          log_.add(k.keyAt, "unknown key " + quoted(k.key) + " in an event of " + what +
                                " (expected time, call)");
        }
      }
      if (!timed || !called) {
        if (!timed) log_.add(itemAt, what + ": an event needs a `time`");
        if (!hasCall) log_.add(itemAt, what + ": an event needs a `call`");
        continue;
      }
      // Kept in time order so that one step calls them in the order they come.
      auto place =
          std::upper_bound(d.clip.events.begin(), d.clip.events.end(), ev.time,
                           [](float time, const ClipEventKey& other) { return time < other.time; });
      // Equal times keep their written order: events at 1, 0.5, 1 end as 0.5, the first 1, the
      // second 1. The source position goes in first, at the same index, because inserting into
      // `events` makes `place` invalid.
      d.eventAt.insert(d.eventAt.begin() + (place - d.clip.events.begin()), itemAt);
      d.clip.events.insert(place, std::move(ev));
    }
  }

  ErrorLog& log_;
  Budget& budget_;
};

}  // namespace

std::vector<ClipDesc> readClips(const YAML::Node& node, SourcePos at, ErrorLog& log,
                                Budget& budget) {
  std::vector<ClipDesc> out;
  // A `clips` key with nothing under it is accepted and means no clips.
  if (node.IsNull()) return out;
  if (!node.IsMap()) {
    log.add(at,
            "clips: expected a map of clip name to its tracks and events, got " + describe(node));
    return out;
  }
  auto repeated = [](const std::string& k) { return "clip " + quoted(k) + " defined twice"; };
  ClipReader reader(log, budget);
  for (const MapEntry& e : mapEntries(node, at, repeated, log, budget))
    if (auto c = reader.clip(e)) out.push_back(std::move(*c));
  return out;
}

}  // namespace engine::scene
