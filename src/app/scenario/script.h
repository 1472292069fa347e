#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scenario/path.h"

namespace scenario {

// A value written in a script: a literal, `absent`, `none`, or another path.
struct Operand {
  enum class Kind { Number, Bool, String, Vector, Absent, None, Path };
  Kind kind = Kind::Number;
  double number = 0;
  bool boolean = false;
  std::string text;
  std::vector<double> vector;
  Path path;
  std::string written;  // as in the script, for messages
};

// `PATH OP VALUE`, or `PATH ~ VALUE TOL` and `PATH !~ VALUE TOL`.
struct Check {
  enum class Op { Eq, Ne, Lt, Le, Gt, Ge, Near, Far, Contains };
  Path path;
  Op op = Op::Eq;
  Operand expected;
  double tolerance = 0;
};

// One line of a script, checked before anything runs.
struct Command {
  enum class Kind {
    Boot,
    Load,
    Frames,
    Wait,
    Until,
    Expect,
    Set,
    Store,
    Click,
    Slide,
    Key,
    Hold,
    Enter,
    Exit,
    Touch,
    Untouch,
    Event,
    Call,
    Screenshot,
    Print,
    Keep,
    When,
    Press,
    Release,
    PointerDown,
    PointerMove,
    PointerUp,
    FocusOut,
    FocusIn,
    Drive
  };
  Kind kind = Kind::Boot;
  int line = 0;
  Path path;               // set, click, slide, enter..untouch (the object), event, print, keep
  std::optional<Path> by;  // enter..untouch: the body
  Check check;             // until, expect, when
  Operand value;           // set, slide, hold, call, store
  std::string word;        // load scene, store kind, hold input, event/call method, key, file
  std::string key;         // store key; call class; keep name
  long count = 0;          // frames
  double seconds = 0;      // wait, until
  double x = 0, y = 0;     // pointer down, pointer move
  bool hasValue = false;   // call
  std::shared_ptr<const Command> action;  // when: the line the rule runs
};

struct Script {
  std::string file;
  std::vector<Command> commands;
};

// Parses a whole script. On any malformed line returns false with one
// `FILE:LINE: what is wrong` message per bad line.
bool parseScript(const std::string& file, const std::string& text, Script& out,
                 std::vector<std::string>& errors);

}  // namespace scenario
