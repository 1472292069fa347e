#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/drive_axes.h"
#include "engine/input/input_event.h"

namespace replay {

// The replay file, version 1: a header, one line a frame, an end line with
// the frame count and the summary the recording ended on (docs/replays.md).
inline constexpr const char* kMagic = "switchback-replay";
inline constexpr int kFormatVersion = 1;
// Refused unread beyond these: a real recording is some kilobytes a minute.
inline constexpr std::size_t kMaxFileBytes = std::size_t{32} << 20;
inline constexpr std::size_t kMaxLineBytes = 4096;
inline constexpr long kMaxFrames = 2'000'000;  // about nine hours at 60 frames a second
inline constexpr std::size_t kMaxActionsPerFrame = 256;
inline constexpr std::size_t kMaxActions = 2'000'000;  // in the whole file
// No hands hold more at once; a file that does is not replayed past them.
inline constexpr std::size_t kMaxKeysDown = 32;
inline constexpr std::size_t kMaxPointersDown = 16;
inline constexpr std::int64_t kMaxFrameTicks = 1'000'000;  // one second of real time

// One thing a frame was given before it ran.
struct Action {
  enum class Kind {
    Event,      // an input event, as a device or a script's key or pointer gave it
    Hold,       // a script's held driving inputs changed
    Back,       // the back key, given directly (a script's `key back`)
    Press,      // a button pressed directly (a script's click without a window)
    Slide,      // a slider moved directly
    Autopilot,  // the autopilot took (1) or gave back (0) the driving
    Load,       // a scene load asked from outside the game (start, a script)
    Size,       // the screen's size in pixels
    Drive,      // what drives the player's vehicle from a physics step of the frame on
  };
  Kind kind = Kind::Event;
  engine::InputEvent event;
  engine::DriveAxes held;  // Hold; Drive's throttle, brake and steer
  int step = 0;            // Drive: the physics step of the frame, from 0
  std::vector<int> path;   // Press, Slide: the object's place in the scene, root first
  float value = 0;         // Slide's value, Autopilot 0 or 1, Load's scene index
  int width = 0;           // Size
  int height = 0;
};

struct Frame {
  std::int64_t ticks = 0;  // the real time the frame counted, in microseconds
  std::vector<Action> actions;
};

// A stored value the run started from.
struct StoredValue {
  std::string key;
  bool isFloat = false;
  std::int32_t intValue = 0;
  float floatValue = 0;
};

// A value of the game's memory the run started from (the level number and
// the like), by name; the names and their ranges are the reader's.
struct StartValue {
  std::string name;
  double value = 0;
};

struct Header {
  std::string gameVersion;
  int fps = 60;
  int width = 1280;
  int height = 720;
  std::vector<StoredValue> stored;
  std::vector<StartValue> start;
};

// A recording's frames, kept as their lines of text (a few bytes a frame)
// and read into a Frame when one is asked for: a long recording costs little
// more memory than its file, where frames read whole cost some twenty times it.
class Frames {
 public:
  // Kept as the line the writer would write.
  void push_back(const Frame& f);
  // A line whose frame was read already, so it reads again as that.
  void pushLine(std::string_view line);
  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  Frame operator[](std::size_t i) const;
  // The memory the frames take, for checking that it stays small.
  std::size_t bytes() const { return text_.capacity() + ends_.capacity() * sizeof(std::uint32_t); }

 private:
  std::string text_;
  std::vector<std::uint32_t> ends_;  // where each line ends in text_
};

struct Recording {
  Header header;
  Frames frames;
  std::string summary;  // the line the recording ended with
};

// The start values a file may hold, with their ranges.
struct StartField {
  const char* name;
  double lo;
  double hi;
};
const std::vector<StartField>& startFields();

// What went wrong reading a file; versionMismatch when it is whole but from
// another version of the game or the format.
struct ReadError {
  std::string line;  // one line naming the file (and line)
  bool versionMismatch = false;
};

// Reads a whole recording, refusing it (with one line) when it is missing,
// a directory, too large, damaged, cut short or from another version.
bool readRecording(const std::filesystem::path& file, const std::string& gameVersion,
                   Recording& out, ReadError& error);
// The same from text already read; `file` only names it in errors.
bool parseRecording(const std::string& file, const std::string& text,
                    const std::string& gameVersion, Recording& out, ReadError& error);

// Writes a recording as it is made, a frame at a time, beside its file (as
// FILE.part), and puts it in the file's place only once it is whole: a
// run that dies half-way never costs the recording already there.
class Writer {
 public:
  // Null with a one-line reason when the file cannot be written.
  static std::unique_ptr<Writer> open(const std::filesystem::path& file, std::string& error);
  Writer(std::ofstream file, std::filesystem::path part, std::filesystem::path whole)
      : file_(std::move(file)), part_(std::move(part)), whole_(std::move(whole)) {}

  void header(const Header& h);
  void frame(const Frame& f);
  // Finishes the recording and moves it into place; false (with the reason)
  // when the disk refused it, which leaves FILE.part as far as it got.
  bool end(long frames, const std::string& summary, std::string& error);
  // False when the disk refused what was written.
  bool flush();

 private:
  void line(const std::string& text);
  // The system's words for the first write the disk refused.
  void noteFailure();
  std::string reason() const;
  std::ofstream file_;
  std::filesystem::path part_, whole_;
  int failure_ = 0;  // errno of that first refusal
};

// The text of one frame's line, as the writer writes it.
std::string frameLine(const Frame& f);
// Whether the reader takes the action back as written (a key name too long,
// a position beyond any screen or a value that is not a number it refuses).
bool readsBack(const Action& a);

}  // namespace replay
