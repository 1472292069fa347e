/*
 * Turns recordings into text and back: a first line with the format and game version, header
 * lines, one line per frame, an end line with the frame count, and a summary. parseRecording
 * checks the lines in that order and keeps frames as text, which Frames reads again through the
 * same functions when one is asked for. Writer puts the same lines into a .part file, and its end
 * renames that to the final name once everything is written. actionText and readAction mirror each
 * other, so a change to one needs the same change in the other.
 */
#include "app/replay/replay_file.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>

#include "engine/capped_file.h"

namespace replay {

namespace {

using Type = engine::InputEvent::Type;

// The words of a frame's events, each with what follows it.
struct EventWord {
  const char* word;
  Type type;
};
// Used in both directions: readAction looks up the word and actionText the type. A new event needs
// a row here and a case in both of their switches.
constexpr EventWord kEventWords[] = {
    {"kd", Type::KeyDown},     {"ku", Type::KeyUp},     {"pd", Type::PointerDown},
    {"pm", Type::PointerMove}, {"pu", Type::PointerUp}, {"fo", Type::FocusLost},
    {"fi", Type::FocusGained}, {"ax", Type::Axis},
};

// A float 0.1 is written as 0.100000001 and reads back as the same float. The longest result, with
// sign, point and exponent, fits well within the buffer.
std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", v);  // enough digits for a float to read back exactly
  return buf;
}

// Escapes just the two characters that words() accepts after a backslash; a"b becomes "a\"b".
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The path {0, 3, 12} becomes 0/3/12. An empty path gives no text at all, so an action written
// with one does not read back.
std::string pathText(const std::vector<int>& path) {
  std::string out;
  for (std::size_t i = 0; i < path.size(); ++i) out += (i ? "/" : "") + std::to_string(path[i]);
  return out;
}

// Splits a line into words; a quoted word may hold spaces, \" and \\.
bool words(const std::string& line, std::vector<std::string>& out, std::string& why) {
  out.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    std::string w;
    // A quote opens a quoted word only as its first character; in the middle of a bare word, as in
    // ab"c, it is kept as it is. An empty pair of quotes gives an empty word, while extra spaces
    // give none.
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // The character after the backslash is taken here, so an escaped quote cannot close the
        // word. A backslash before anything else, or at the end of the line, is an error.
        if (c == '\\') {
          if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
            why = "a bad escape in a quoted word";
            return false;
          }
          c = line[i++];
        }
        w += c;
      }
      if (!closed) {
        why = "a quoted word that does not end";
        return false;
      }
      if (i < line.size() && line[i] != ' ') {
        why = "a quoted word run into the next";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ') w += line[i++];
    }
    out.push_back(std::move(w));
  }
  return true;
}

// Takes digits with an optional minus, so a plus sign or a space is refused, and leaves out alone
// on failure. Nineteen digits can still exceed a long long; strtoll then gives the largest value,
// which is refused as long as hi lies below it.
bool toInt(const std::string& s, long long lo, long long hi, long long& out) {
  if (s.empty() || s.size() > 19) return false;
  std::size_t start = s[0] == '-' ? 1 : 0;
  if (start == s.size() || s.find_first_not_of("0123456789", start) != std::string::npos)
    return false;
  long long v = std::strtoll(s.c_str(), nullptr, 10);
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

// The character check keeps out forms that strtod would take, such as hex, inf, nan and leading
// spaces. Text like 1-2 passes it but stops strtod early and fails on end, and 1e999 fails as not
// finite. The range is checked before narrowing to float.
bool toFloat(const std::string& s, double lo, double hi, float& out) {
  if (s.empty() || s.size() > 40 || s.find_first_not_of("0123456789+-.eE") != std::string::npos)
    return false;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v) || v < lo || v > hi) return false;
  out = float(v);
  return true;
}

bool toPath(const std::string& s, std::vector<int>& out) {
  out.clear();
  std::size_t start = 0;
  while (true) {
    std::size_t slash = s.find('/', start);
    long long v;
    // With no slash left, the count passed to substr runs past the end and takes the rest. An
    // empty piece, as after the slash in 3/, is refused by toInt.
    if (!toInt(s.substr(start, slash - start), 0, 1'000'000, v)) return false;
    out.push_back(int(v));
    if (out.size() > 64) return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

// Reads one action from words[i...], moving i past it.
bool readAction(const std::vector<std::string>& w, std::size_t& i, Action& a, std::string& why) {
  // The caller makes sure that i is within w. The action's word is passed first, so need(n) counts
  // only what follows it: with "pd" at 4, i is 5 and need(3) asks for at least 8 words.
  const std::string& word = w[i++];
  auto need = [&](std::size_t n) {
    if (i + n <= w.size()) return true;
    why = "'" + word + "' needs " + std::to_string(n) + " more words";
    return false;
  };
  auto bad = [&](const char* what) {
    why = "'" + word + "' with " + what;
    return false;
  };
  constexpr double kFar = 1e6;  // pixels: no screen is wider
  for (const EventWord& e : kEventWords) {
    if (word != e.word) continue;
    a.kind = Action::Kind::Event;
    a.event = {};
    a.event.type = e.type;
    switch (e.type) {
      case Type::KeyDown:
      case Type::KeyUp:
        if (!need(1)) return false;
        a.event.key = w[i++];
        if (a.event.key.empty() || a.event.key.size() > 64)
          return bad("a key name of 1 to 64 bytes");
        return true;
      case Type::PointerDown:
      case Type::PointerMove:
      case Type::PointerUp: {
        if (!need(3)) return false;
        long long id;
        if (!toInt(w[i], 0, 1 << 30, id)) return bad("a pointer id out of range");
        a.event.pointer = int(id);
        if (!toFloat(w[i + 1], -kFar, kFar, a.event.x) ||
            !toFloat(w[i + 2], -kFar, kFar, a.event.y))
          return bad("a position out of range");
        i += 3;
        return true;
      }
      case Type::FocusLost:
      case Type::FocusGained:
        return true;
      case Type::Axis:
        if (!need(2)) return false;
        a.event.key = w[i];
        // Axis events carry their name in the key field, so it is held to these three names
        // instead of a length.
        if (a.event.key != "throttle" && a.event.key != "brake" && a.event.key != "steer")
          return bad("an axis other than throttle, brake or steer");
        if (!toFloat(w[i + 1], -1, 1, a.event.x)) return bad("a value outside -1..1");
        i += 2;
        return true;
    }
  }
  if (word == "hold") {
    if (!need(5)) return false;
    a.kind = Action::Kind::Hold;
    engine::DriveAxes& h = a.held;
    if (!toFloat(w[i], 0, 1, h.throttle) || !toFloat(w[i + 1], 0, 1, h.brake) ||
        !toFloat(w[i + 2], -1, 1, h.steer) || !toFloat(w[i + 3], 0, 1, h.accelerator) ||
        !toFloat(w[i + 4], 0, 1, h.gear))
      return bad("a value out of range");
    i += 5;
    return true;
  }
  // Unlike hold, this names the physics step it starts at, and it leaves accelerator and gear as
  // they were in a.
  if (word == "drive") {
    if (!need(4)) return false;
    a.kind = Action::Kind::Drive;
    long long step;
    if (!toInt(w[i], 0, 1000, step)) return bad("a step out of 0..1000");
    a.step = int(step);
    engine::DriveAxes& h = a.held;
    if (!toFloat(w[i + 1], 0, 1, h.throttle) || !toFloat(w[i + 2], 0, 1, h.brake) ||
        !toFloat(w[i + 3], -1, 1, h.steer))
      return bad("a value out of range");
    i += 4;
    return true;
  }
  if (word == "back") {
    a.kind = Action::Kind::Back;
    return true;
  }
  if (word == "press" || word == "slide") {
    a.kind = word == "press" ? Action::Kind::Press : Action::Kind::Slide;
    // The count is checked before w[i++] below, which would otherwise read past the end. A press
    // takes one word and a slide two: the second i++ runs only for a slide, because && stops early
    // for a press.
    if (!need(word == "press" ? 1 : 2)) return false;
    if (!toPath(w[i++], a.path)) return bad("a place in the scene that is not N/N/...");
    if (a.kind == Action::Kind::Slide && !toFloat(w[i++], -kFar, kFar, a.value))
      return bad("a value out of range");
    return true;
  }
  if (word == "auto") {
    if (!need(1)) return false;
    a.kind = Action::Kind::Autopilot;
    if (w[i] != "0" && w[i] != "1") return bad("a value other than 0 or 1");
    a.value = w[i++] == "1" ? 1.0f : 0.0f;
    return true;
  }
  if (word == "load") {
    if (!need(1)) return false;
    a.kind = Action::Kind::Load;
    long long v;
    if (!toInt(w[i++], 0, 1000, v)) return bad("a scene index out of range");
    // The index shares the float field with slides and the autopilot. Whole numbers up to 1000 are
    // exact in a float, so converting back to int gives the same scene.
    a.value = float(v);
    return true;
  }
  if (word == "size") {
    if (!need(2)) return false;
    a.kind = Action::Kind::Size;
    long long wd, ht;
    if (!toInt(w[i], 1, 16384, wd) || !toInt(w[i + 1], 1, 16384, ht))
      return bad("a size out of 1..16384");
    a.width = int(wd);
    a.height = int(ht);
    i += 2;
    return true;
  }
  why = "an unknown word '" + word.substr(0, 32) + "'";
  return false;
}

// Writes the fields in the order readAction takes them. Numbers are not checked against its ranges
// here; readsBack() does that.
std::string actionText(const Action& a) {
  switch (a.kind) {
    case Action::Kind::Event: {
      const engine::InputEvent& e = a.event;
      const char* word = "";
      for (const EventWord& ew : kEventWords)
        if (ew.type == e.type) word = ew.word;
      std::string out = word;
      switch (e.type) {
        case Type::KeyDown:
        case Type::KeyUp:
          return out + " " + quoted(e.key);
        case Type::PointerDown:
        case Type::PointerMove:
        case Type::PointerUp:
          return out + " " + std::to_string(e.pointer) + " " + number(e.x) + " " + number(e.y);
        case Type::FocusLost:
        case Type::FocusGained:
          return out;
        // The axis name goes without quotes, since the three names that readAction accepts need
        // none.
        case Type::Axis:
          return out + " " + e.key + " " + number(e.x);
      }
      return out;
    }
    case Action::Kind::Hold: {
      const engine::DriveAxes& h = a.held;
      return "hold " + number(h.throttle) + " " + number(h.brake) + " " + number(h.steer) + " " +
             number(h.accelerator) + " " + number(h.gear);
    }
    case Action::Kind::Drive:
      return "drive " + std::to_string(a.step) + " " + number(a.held.throttle) + " " +
             number(a.held.brake) + " " + number(a.held.steer);
    case Action::Kind::Back:
      return "back";
    case Action::Kind::Press:
      return "press " + pathText(a.path);
    case Action::Kind::Slide:
      return "slide " + pathText(a.path) + " " + number(a.value);
    case Action::Kind::Autopilot:
      return a.value != 0 ? "auto 1" : "auto 0";
    case Action::Kind::Load:
      return "load " + std::to_string(int(a.value));
    case Action::Kind::Size:
      return "size " + std::to_string(a.width) + " " + std::to_string(a.height);
  }
  return "";
}

// Reads the file's lines one by one, naming each in errors.
class LineReader {
 public:
  LineReader(const std::string& file, const std::string& text) : file_(file), text_(text) {}
  // False at the end of the text; a line too long is an error, not a line.
  bool next(std::string& line, ReadError& error) {
    // After a last line that ends in a newline, pos_ equals the size; without that newline it is
    // one more. Both mean the end, so a final newline does not make an extra empty line.
    if (pos_ >= text_.size()) return false;
    std::size_t end = text_.find('\n', pos_);
    if (end == std::string::npos) end = text_.size();
    ++number_;
    // The length is checked before the line is copied, so an overlong line costs no memory.
    if (end - pos_ > kMaxLineBytes) {
      error.line = where() + ": a line longer than " + std::to_string(kMaxLineBytes) + " bytes";
      failed_ = true;
      return false;
    }
    line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    // The carriage return is refused too, so a file saved with Windows line ends fails at its
    // first line.
    if (line.find('\0') != std::string::npos || line.find('\r') != std::string::npos) {
      error.line = where() + ": a line with control characters";
      failed_ = true;
      return false;
    }
    return true;
  }
  bool failed() const { return failed_; }
  // number_ goes up as each line is taken, so an error names the line last read, counting from 1.
  std::string where() const { return file_ + ":" + std::to_string(number_); }

 private:
  // Both strings are held by reference and must outlive the reader.
  const std::string& file_;
  const std::string& text_;
  std::size_t pos_ = 0;
  long number_ = 0;
  // Tells the two reasons for a false next() apart. When it is set, error is already filled in;
  // otherwise the text just ended and the caller says what was expected.
  bool failed_ = false;
};

// One frame's line, split into words; why (without the frame's number) when
// it is not one.
bool readFrame(const std::vector<std::string>& w, Frame& f, std::string& why) {
  long long ticks;
  if (!toInt(w[0], 0, kMaxFrameTicks, ticks)) {
    why = "a frame time that is not 0 to " + std::to_string(kMaxFrameTicks) + " us";
    return false;
  }
  f.ticks = ticks;
  // readAction moves i past at least the action's word, so the loop comes to an end without a step
  // of its own.
  for (std::size_t i = 1; i < w.size();) {
    if (f.actions.size() >= kMaxActionsPerFrame) {
      why = "more than " + std::to_string(kMaxActionsPerFrame) + " actions";
      return false;
    }
    Action a;
    if (!readAction(w, i, a, why)) return false;
    f.actions.push_back(std::move(a));
  }
  return true;
}

// Lines may come in any order. A later fps or screen replaces the earlier one, store and start
// lines add up, and a line left out leaves the Header's default.
bool readHeaderLine(const std::vector<std::string>& w, Header& h, std::string& why) {
  const std::string& word = w[0];
  // n includes the line's first word, which the message leaves out of its count.
  auto count = [&](std::size_t n) {
    if (w.size() == n) return true;
    why = "'" + word + "' takes " + std::to_string(n - 1) + " words";
    return false;
  };
  if (word == "fps") {
    long long v;
    if (!count(2)) return false;
    // The comma sets why and then returns false; the lines below use the same form.
    if (!toInt(w[1], 1, 1000, v)) return why = "fps out of 1..1000", false;
    h.fps = int(v);
    return true;
  }
  if (word == "screen") {
    long long wd, ht;
    if (!count(3)) return false;
    if (!toInt(w[1], 1, 16384, wd) || !toInt(w[2], 1, 16384, ht))
      return why = "a screen size out of 1..16384", false;
    h.width = int(wd);
    h.height = int(ht);
    return true;
  }
  if (word == "store") {
    if (!count(4)) return false;
    StoredValue v;
    v.key = w[2];
    // Keys are written without quotes, so the allowed characters leave out spaces and anything
    // else that would split or alter the word.
    if (v.key.empty() || v.key.size() > 64 ||
        v.key.find_first_not_of(
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") != std::string::npos)
      return why = "a store key that is not a name", false;
    if (w[1] == "int") {
      long long i;
      if (!toInt(w[3], std::numeric_limits<std::int32_t>::min(),
                 std::numeric_limits<std::int32_t>::max(), i))
        return why = "an int out of range", false;
      v.intValue = std::int32_t(i);
    } else if (w[1] == "float") {
      v.isFloat = true;
      if (!toFloat(w[3], -1e9, 1e9, v.floatValue)) return why = "a float out of range", false;
    } else {
      return why = "a store value neither int nor float", false;
    }
    if (h.stored.size() >= 64) return why = "more than 64 stored values", false;
    h.stored.push_back(v);
    return true;
  }
  if (word == "start") {
    if (!count(3)) return false;
    // The table decides both which names are known and the range of each, so a new start value is
    // accepted once it has a row there.
    for (const StartField& f : startFields()) {
      if (w[1] != f.name) continue;
      float v;
      if (!toFloat(w[2], f.lo, f.hi, v))
        return why = "start " + w[1] + " out of " + number(f.lo) + ".." + number(f.hi), false;
      h.start.push_back({f.name, v});
      return true;
    }
    return why = "an unknown start value '" + w[1].substr(0, 32) + "'", false;
  }
  why = "an unknown header line '" + word.substr(0, 32) + "'";
  return false;
}

}  // namespace

const std::vector<StartField>& startFields() {
  // Built on the first call and kept until the program ends, so the reference stays valid for
  // callers.
  static const std::vector<StartField> fields = {
      {"levelNo", 0, 11},   {"carNumber", 0, 3}, {"SoundNo", 0, 1},
      {"controller", 0, 2}, {"highBeam", 0, 1},  {"steering", 0.5, 2},
  };
  return fields;
}

// Writes the action and reads it again, so it passes exactly when the parser would take all of its
// words. A key of 65 bytes or an infinite slide value fails. The values themselves are not
// compared.
bool readsBack(const Action& a) {
  std::vector<std::string> w;
  std::string why;
  if (!words(actionText(a), w, why) || w.empty()) return false;
  std::size_t i = 0;
  Action back;
  return readAction(w, i, back, why) && i == w.size();
}

void Frames::push_back(const Frame& f) {
  pushLine(frameLine(f));
}

// Lines are joined without separators, and ends_ holds where each one stops: lines of 5 and 8
// bytes give 5 and 13, so the second is bytes 5 to 12. The ends are 32-bit, so all the text
// together must stay below 4 GiB.
void Frames::pushLine(std::string_view line) {
  text_.append(line);
  ends_.push_back(std::uint32_t(text_.size()));
}

// i must be below size(), as nothing checks it here. Each call parses the line afresh and returns
// a new Frame, so a caller that needs it more than once should keep it.
Frame Frames::operator[](std::size_t i) const {
  const std::size_t from = i == 0 ? 0 : ends_[i - 1];
  std::vector<std::string> w;
  std::string why;
  Frame f;
  // Only lines that read as frames were kept, so this reads as it did.
  if (words(text_.substr(from, ends_[i] - from), w, why) && !w.empty()) readFrame(w, f, why);
  return f;
}

std::string frameLine(const Frame& f) {
  std::string out = std::to_string(f.ticks);
  for (const Action& a : f.actions) out += " " + actionText(a);
  return out;
}

bool parseRecording(const std::string& file, const std::string& text,
                    const std::string& gameVersion, Recording& out, ReadError& error) {
  // out is cleared first and filled along the way, so after a failure it may hold part of a
  // recording and must not be played.
  out = Recording{};
  error = ReadError{};
  LineReader lines(file, text);
  std::string line, why;
  std::vector<std::string> w;
  auto fail = [&](const std::string& what) {
    error.line = lines.where() + ": " + what;
    return false;
  };
  if (!lines.next(line, error)) {
    if (!lines.failed()) error.line = file + ": empty, not a replay file";
    return false;
  }
  // The word count is tested before w[0], which would not exist on a blank line.
  if (!words(line, w, why) || w.size() != 3 || w[0] != kMagic)
    return fail("not a replay file (it does not start with '" + std::string(kMagic) + "')");
  // Both versions are compared as text and must match exactly. The flag lets a caller tell this
  // case from a damaged file.
  if (w[1] != std::to_string(kFormatVersion) || w[2] != gameVersion) {
    error.versionMismatch = true;
    return fail("recorded by switchback " + w[2].substr(0, 32) + " in replay format " +
                w[1].substr(0, 8) + "; this is switchback " + gameVersion + " (format " +
                std::to_string(kFormatVersion) + "), which replays only its own recordings");
  }
  out.header.gameVersion = w[2];
  // The header, up to the line that starts the frames.
  while (true) {
    // A too long or malformed line has its own message already; fail() would overwrite it, so it
    // is used only when the text ran out.
    if (!lines.next(line, error)) return lines.failed() ? false : fail("cut short in its header");
    if (!words(line, w, why)) return fail(why);
    if (w.empty()) return fail("an empty line");
    if (w.size() == 1 && w[0] == "frames") break;
    if (!readHeaderLine(w, out.header, why)) return fail(why);
  }
  // The frames, up to the end line.
  bool ended = false;
  std::size_t actions = 0;
  while (lines.next(line, error)) {
    if (!words(line, w, why)) return fail(why);
    if (w.empty()) return fail("an empty line");
    if (w[0] == "end") {
      long long n;
      // The limit is a tenth of the largest value so that a number clamped by toInt is refused,
      // while a merely large one gets the clearer message below.
      if (w.size() != 2 || !toInt(w[1], 0, std::numeric_limits<long long>::max() / 10, n))
        return fail("'end' takes the number of frames");
      if (n > kMaxFrames)
        return fail("an end line beyond the " + std::to_string(kMaxFrames) +
                    " frames a replay may hold");
      // Catches frame lines lost or added in a file that otherwise reads well.
      if (n != static_cast<long long>(out.frames.size()))
        return fail("the end line counts " + std::to_string(n) + " frames, the file holds " +
                    std::to_string(out.frames.size()));
      ended = true;
      break;
    }
    // Tested before the line is read, so a file with exactly kMaxFrames frames can still reach its
    // end line.
    if (out.frames.size() >= static_cast<std::size_t>(kMaxFrames))
      return fail("more than " + std::to_string(kMaxFrames) + " frames");
    Frame f;
    if (!readFrame(w, f, why))
      return fail("frame " + std::to_string(out.frames.size() + 1) + ": " + why);
    // This adds up over the whole file, on top of the limit for a single frame that readFrame
    // applies.
    if ((actions += f.actions.size()) > kMaxActions)
      return fail("more than " + std::to_string(kMaxActions) + " actions in all");
    // Kept as text, read again when played: the frame itself is let go.
    out.frames.pushLine(line);
  }
  // A bad line also ends the loop above, so it is ruled out before the file is called cut short.
  if (lines.failed()) return false;
  if (!ended)
    return fail("cut short after frame " + std::to_string(out.frames.size()) + " (no end line)");
  if (!lines.next(line, error))
    return lines.failed() ? false : fail("no summary line after the end");
  if (!words(line, w, why)) return fail(why);
  if (w.size() != 2 || w[0] != "summary") return fail("a summary line after the end");
  out.summary = w[1];
  // Even an empty line after the summary counts as more, though the newline that closes the
  // summary does not.
  if (lines.next(line, error) || lines.failed())
    return lines.failed() ? false : fail("more after the summary line");
  return true;
}

namespace {
// What a .part file is, for a player who offers one to --replay.
constexpr const char* kUnfinished =
    "a recording the game stopped in the middle of (killed, or out of disk), and it cannot be "
    "replayed";
}  // namespace

bool readRecording(const std::filesystem::path& file, const std::string& gameVersion,
                   Recording& out, ReadError& error) {
  std::string text;
  const std::string name = file.string();
  error = ReadError{};
  switch (engine::readCappedFile(file, kMaxFileBytes, text)) {
    case engine::FileRead::Ok:
      break;
    case engine::FileRead::Directory:
      error.line = name + ": cannot read the replay: it is a directory";
      return false;
    case engine::FileRead::TooLarge:
      // The shift by 20 turns bytes into MiB.
      error.line = name + ": too large for a replay (more than " +
                   std::to_string(kMaxFileBytes >> 20) + " MiB)";
      return false;
    case engine::FileRead::CannotOpen: {
      std::error_code ec;
      error.line = name + ": cannot open the replay";
      // A run that was cut off leaves its file under this name, so the message points to it. With
      // ec passed, a failed lookup counts as no such file instead of throwing.
      if (std::filesystem::exists(name + ".part", ec))
        error.line += "; there is only " + name + ".part, " + kUnfinished;
      return false;
    }
    case engine::FileRead::CannotRead:
      error.line = name + ": cannot read the replay";
      return false;
  }
  if (parseRecording(name, text, gameVersion, out, error)) return true;
  // Added only after a failed parse: a .part file that holds a complete recording is read like any
  // other.
  if (file.extension() == ".part")
    error.line += "; " + file.filename().string() + " is " + kUnfinished;
  return false;
}

std::unique_ptr<Writer> Writer::open(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  // Found out before the run starts: the .part file beside a directory could be opened all the
  // same, and the rename would fail only at the end.
  if (std::filesystem::is_directory(file, ec)) {
    error = "cannot write the recording to " + file.string() + ": it is a directory";
    return nullptr;
  }
  std::filesystem::path part = file;
  // += appends to the whole name where replace_extension would drop the old ending: run.txt
  // becomes run.txt.part.
  part += ".part";
  errno = 0;
  // Binary mode keeps Windows from writing a carriage return before each newline, which LineReader
  // refuses. An earlier .part file of the same name is emptied.
  std::ofstream out(part, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write the recording to " + part.string() + ": " +
            (errno ? std::strerror(errno) : "the file cannot be made");
    return nullptr;
  }
  return std::make_unique<Writer>(std::move(out), part, file);
}

// The stream buffers, so a full disk may show up at a later line, at flush() or at the close.
// errno is cleared first so that an old value is not taken for this write's error.
void Writer::line(const std::string& text) {
  errno = 0;
  file_ << text << '\n';
  noteFailure();
}

void Writer::noteFailure() {
  // Keeps the first failure only: once the stream has failed, later writes do nothing and would
  // leave no useful errno. EIO stands in when the stream failed without setting one.
  if (!file_ && failure_ == 0) failure_ = errno ? errno : EIO;
}

std::string Writer::reason() const {
  return std::strerror(failure_ ? failure_ : EIO);
}

void Writer::header(const Header& h) {
  // The version is written without quotes, so it must be a single word for the parser to find
  // three on this line.
  line(std::string(kMagic) + " " + std::to_string(kFormatVersion) + " " + h.gameVersion);
  line("fps " + std::to_string(h.fps));
  line("screen " + std::to_string(h.width) + " " + std::to_string(h.height));
  for (const StoredValue& v : h.stored)
    line("store " + std::string(v.isFloat ? "float " : "int ") + v.key + " " +
         (v.isFloat ? number(v.floatValue) : std::to_string(v.intValue)));
  for (const StartValue& v : h.start) line("start " + v.name + " " + number(v.value));
  // This must be the last header line, since the parser reads whatever follows it as frames.
  line("frames");
}

void Writer::frame(const Frame& f) {
  line(frameLine(f));
}

// Call this once, after the last frame, with the number of frames written; a different count makes
// the file unreadable.
bool Writer::end(long frames, const std::string& summary, std::string& error) {
  line("end " + std::to_string(frames));
  line("summary " + quoted(summary));
  errno = 0;
  // Closing writes out what is still buffered and can fail, so the stream is judged only
  // afterwards. If it failed, the rename is skipped and the .part file stays.
  file_.close();
  noteFailure();
  if (!file_) {
    error = "cannot write the recording to " + part_.string() + ": " + reason();
    return false;
  }
  std::error_code ec;
  // Comes last, so the final name gets only a recording that was written to its end. An older file
  // of that name is kept until this step replaces it.
  std::filesystem::rename(part_, whole_, ec);
  if (ec) {
    error = "cannot put the recording in place at " + whole_.string() + ": " + ec.message();
    return false;
  }
  return true;
}

// Pushes buffered lines out so that a write error shows now. After any failure it keeps giving
// false, because the stream's error state is not cleared.
bool Writer::flush() {
  errno = 0;
  file_.flush();
  noteFailure();
  return file_.good();
}

}  // namespace replay
