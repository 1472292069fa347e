/*
 * Turns the text of a script into a list of checked commands. Each line is split into tokens, the
 * first token picks the command, and that command's case reads the rest into the fields it uses. A
 * line that cannot be read throws LineError, which becomes one message with the file and line
 * number, and reading goes on with the next line. A `when` line holds a second command, so
 * commandOf and ruleOf call each other. The set of kept names grows line by line, so a `$NAME` is
 * accepted only after the `keep` that makes it.
 */
#include "app/scenario/script.h"

#include <cctype>
#include <cmath>
#include <set>
#include <sstream>

#include "app/scenario/script_values.h"
#include "app/scenario/tokens.h"
#include "engine/input/pad_buttons.h"

namespace scenario {

namespace {
// Eleven days of game: longer would overflow the clock's ticks on the way.
constexpr double kMaxScriptSeconds = 1e6;
}  // namespace

namespace {

// Both bounds are inclusive and count the command word itself, so `load SCENE` asks for 2, 2.
void expectCount(const std::vector<Token>& t, std::size_t lo, std::size_t hi, const char* usage) {
  if (t.size() < lo || t.size() > hi) throw LineError{std::string("usage: ") + usage};
}

// `lap_2` is a name; `2lap` and the empty string are not. The casts to unsigned char are needed
// because the ctype calls are undefined for negative values, which a non-ASCII byte can be.
bool keptName(const std::string& s) {
  if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
  for (char ch : s)
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') return false;
  return true;
}

// Only the low end differs between inputs; the high end of 1 is tested where `hold` is read.
double holdLow(const std::string& input) {
  return input == "steer" ? -1 : 0;
}

// Declared early because a `when` line is read by ruleOf, which calls commandOf for the part after
// `do`.
Command ruleOf(const std::vector<Token>& t);

// Needs at least one token, as t[0] is read untested: parseScript skips empty lines and ruleOf
// refuses a bare `do`. The line number stays 0 here; parseScript fills it in.
Command commandOf(const std::vector<Token>& t) {
  // `pointer` and `focus` each cover several kinds. The kind given here only leads to the right
  // case, which sets the real one from the second word.
  static const std::pair<const char*, Command::Kind> words[] = {
      {"boot", Command::Kind::Boot},
      {"load", Command::Kind::Load},
      {"frames", Command::Kind::Frames},
      {"wait", Command::Kind::Wait},
      {"until", Command::Kind::Until},
      {"expect", Command::Kind::Expect},
      {"set", Command::Kind::Set},
      {"store", Command::Kind::Store},
      {"click", Command::Kind::Click},
      {"slide", Command::Kind::Slide},
      {"key", Command::Kind::Key},
      {"hold", Command::Kind::Hold},
      {"enter", Command::Kind::Enter},
      {"exit", Command::Kind::Exit},
      {"touch", Command::Kind::Touch},
      {"untouch", Command::Kind::Untouch},
      {"event", Command::Kind::Event},
      {"call", Command::Kind::Call},
      {"screenshot", Command::Kind::Screenshot},
      {"print", Command::Kind::Print},
      {"keep", Command::Kind::Keep},
      {"when", Command::Kind::When},
      {"press", Command::Kind::Press},
      {"release", Command::Kind::Release},
      {"pointer", Command::Kind::PointerDown},
      {"focus", Command::Kind::FocusOut},
      {"drive", Command::Kind::Drive}};
  Command c;
  bool known = false;
  // A quoted word never names a command, so `"boot"` in quotes is reported as unknown.
  for (const auto& [word, kind] : words)
    if (!t[0].quoted && t[0].text == word) {
      c.kind = kind;
      known = true;
    }
  if (!known) throw LineError{"unknown command '" + t[0].text + "'"};

  switch (c.kind) {
    case Command::Kind::Boot:
      expectCount(t, 1, 1, "boot");
      break;
    case Command::Kind::Load:
      expectCount(t, 2, 2, "load SCENE");
      c.word = t[1].text;
      break;
    case Command::Kind::Frames: {
      expectCount(t, 2, 2, "frames N");
      double n = numberOf(t[1], "frame count");
      // The cast to long below is exact only because fractions are refused and the cap fits even a
      // 32-bit long. `frames 0` passes, `frames 2.5` does not.
      if (n < 0 || n != std::floor(n) || n > 1e9)
        throw LineError{"bad frame count '" + t[1].text + "'"};
      c.count = static_cast<long>(n);
      break;
    }
    case Command::Kind::Wait:
      expectCount(t, 2, 2, "wait SECONDS");
      c.seconds = numberOf(t[1], "number of seconds");
      if (c.seconds < 0) throw LineError{"a wait cannot be negative"};
      if (c.seconds > kMaxScriptSeconds) throw LineError{"a wait is at most 1000000 seconds"};
      break;
    case Command::Kind::Until: {
      // The size test comes first, so that the index of the last word but one is valid. In `until
      // PATH OP VALUE within 5` there are six tokens: `within` is token 4 and the check is tokens
      // 1 to 3.
      if (t.size() < 3 || t[t.size() - 2].text != "within" || t[t.size() - 2].quoted)
        throw LineError{"until needs 'within SECONDS' at the end"};
      c.seconds = numberOf(t.back(), "number of seconds");
      if (c.seconds < 0) throw LineError{"'within' cannot be negative"};
      if (c.seconds > kMaxScriptSeconds) throw LineError{"'within' is at most 1000000 seconds"};
      c.check = checkOf(t, 1, t.size() - 2);
      break;
    }
    case Command::Kind::Expect:
      c.check = checkOf(t, 1, t.size());
      break;
    case Command::Kind::Set:
      // There is no upper limit, because a value may be several numbers that make a vector.
      if (t.size() < 3) throw LineError{"usage: set PATH VALUE"};
      c.path = pathOf(t[1]);
      c.value = operandOf(t, 2, t.size());
      break;
    case Command::Kind::Store:
      expectCount(t, 4, 4, "store int|float KEY VALUE");
      c.word = t[1].text;
      if (c.word != "int" && c.word != "float") throw LineError{"store takes int or float"};
      c.key = t[2].text;
      c.value.kind = Operand::Kind::Number;
      c.value.number = numberOf(t[3], "value");
      c.value.written = t[3].text;
      // fabs lets both ends of 2147483648 through, and the last test then refuses the positive
      // one: -2147483648 passes, 2147483648 does not. A fraction is refused for `int` only.
      if (c.word == "int" &&
          (c.value.number != std::floor(c.value.number) ||
           std::fabs(c.value.number) > 2147483648.0 || c.value.number == 2147483648.0))
        throw LineError{"'" + t[3].text + "' is not a 32-bit integer"};
      break;
    case Command::Kind::Click:
      expectCount(t, 2, 2, "click PATH");
      c.path = pathOf(t[1]);
      break;
    case Command::Kind::Slide:
      expectCount(t, 3, 3, "slide PATH VALUE");
      c.path = pathOf(t[1]);
      // No range is tested here: the slider is not known until the script runs.
      c.value = numberOrKept(t[2], "slider value");
      break;
    case Command::Kind::Key:
      expectCount(t, 2, 2, "key back");
      if (t[1].text != "back") throw LineError{"the only key is 'back'"};
      c.word = "back";
      break;
    case Command::Kind::Hold: {
      expectCount(t, 3, 3, "hold INPUT VALUE");
      c.word = t[1].text;
      static const char* inputs[] = {"throttle", "brake", "steer", "accelerator", "gear"};
      bool ok = false;
      for (const char* in : inputs) ok = ok || c.word == in;
      if (!ok)
        throw LineError{"unknown input '" + c.word +
                        "' (throttle, brake, steer, accelerator, gear)"};
      c.value = numberOrKept(t[2], "input value");
      double lo = holdLow(c.word);
      // Only a literal can be tested now; a `$NAME` has no value until the script runs. `hold
      // steer -0.5` passes, while `hold brake -0.5` is refused.
      if (c.value.kind == Operand::Kind::Number && (c.value.number < lo || c.value.number > 1))
        throw LineError{"'" + c.word + "' goes from " + (lo < 0 ? "-1" : "0") + " to 1"};
      break;
    }
    case Command::Kind::Enter:
    case Command::Kind::Exit:
    case Command::Kind::Touch:
    case Command::Kind::Untouch:
      // The object stands alone or is followed by an unquoted `by` and the body. Without `by`,
      // c.by stays empty.
      if (t.size() != 2 && !(t.size() == 4 && t[2].text == "by" && !t[2].quoted))
        throw LineError{"usage: " + t[0].text + " PATH [by PATH]"};
      c.path = pathOf(t[1]);
      if (t.size() == 4) c.by = pathOf(t[3]);
      break;
    case Command::Kind::Event:
      expectCount(t, 3, 3, "event PATH METHOD");
      c.path = pathOf(t[1]);
      c.word = t[2].text;
      break;
    case Command::Kind::Call: {
      if (t.size() < 2 || t[1].quoted) throw LineError{"usage: call CLASS.METHOD [VALUE]"};
      auto dot = t[1].text.find('.');
      // Exactly one dot with text on both sides: `A.b` splits into class `A` and method `b`, while
      // `A`, `.b`, `A.` and `A.b.c` are refused.
      if (dot == std::string::npos || dot == 0 || dot + 1 == t[1].text.size() ||
          t[1].text.find('.', dot + 1) != std::string::npos)
        throw LineError{"usage: call CLASS.METHOD [VALUE]"};
      c.key = t[1].text.substr(0, dot);
      c.word = t[1].text.substr(dot + 1);
      if (t.size() > 2) {
        c.value = operandOf(t, 2, t.size());
        // The value field starts as the number 0, so only this flag tells `call A.b` from `call
        // A.b 0`.
        c.hasValue = true;
        // A `$NAME` is read as a path, so it has to be told apart from the other paths, which are
        // refused. Whether the kept value suits the call cannot be known yet.
        bool kept = c.value.kind == Operand::Kind::Path && c.value.path.root == Path::Root::Kept;
        if ((c.value.kind == Operand::Kind::Path && !kept) ||
            c.value.kind == Operand::Kind::Vector || c.value.kind == Operand::Kind::Absent)
          throw LineError{"call takes one number, boolean, string or none"};
      }
      break;
    }
    case Command::Kind::Screenshot:
      expectCount(t, 2, 2, "screenshot FILE");
      c.word = t[1].text;
      break;
    case Command::Kind::Print:
      expectCount(t, 2, 2, "print PATH");
      c.path = pathOf(t[1]);
      break;
    case Command::Kind::Keep:
      expectCount(t, 3, 3, "keep NAME PATH");
      // The name is written without its `$` here, since keptName refuses that character.
      if (t[1].quoted || !keptName(t[1].text))
        throw LineError{"bad name '" + t[1].text + "': a name is letters, digits and '_'"};
      c.key = t[1].text;
      c.path = pathOf(t[2]);
      break;
    case Command::Kind::When:
      // ruleOf builds the whole command itself, so the one begun here is dropped.
      return ruleOf(t);
    case Command::Kind::Press:
    case Command::Kind::Release:
      expectCount(t, 2, 2, c.kind == Command::Kind::Press ? "press KEY" : "release KEY");
      c.word = t[1].text;
      if (c.word.empty()) throw LineError{"a key has a name"};
      // Only names that begin with `Pad ` are looked up, without those four characters. Other key
      // names are kept as written and not tested here.
      if (c.word.starts_with("Pad ") && !engine::padKeyOf(std::string_view(c.word).substr(4)))
        throw LineError{"a pad's buttons are Pad A, Pad B, Pad X, Pad Y, Pad Start and Pad Back"};
      break;
    case Command::Kind::PointerDown:
    case Command::Kind::PointerMove:
    case Command::Kind::PointerUp: {
      const char* usage = "pointer down X Y | pointer move X Y | pointer up";
      if (t.size() < 2 || t[1].quoted) throw LineError{std::string("usage: ") + usage};
      // `up` takes no position, so it is settled before the count of four that `down` and `move`
      // need.
      if (t[1].text == "up") {
        expectCount(t, 2, 2, usage);
        c.kind = Command::Kind::PointerUp;
        break;
      }
      if (t[1].text != "down" && t[1].text != "move")
        throw LineError{std::string("usage: ") + usage};
      expectCount(t, 4, 4, usage);
      c.kind = t[1].text == "down" ? Command::Kind::PointerDown : Command::Kind::PointerMove;
      c.x = numberOf(t[2], "pointer position");
      c.y = numberOf(t[3], "pointer position");
      break;
    }
    case Command::Kind::FocusOut:
    case Command::Kind::FocusIn:
      expectCount(t, 2, 2, "focus out | focus in");
      if (t[1].quoted || (t[1].text != "out" && t[1].text != "in"))
        throw LineError{"usage: focus out | focus in"};
      c.kind = t[1].text == "out" ? Command::Kind::FocusOut : Command::Kind::FocusIn;
      break;
    case Command::Kind::Drive:
      if (t.size() != 2 || t[1].quoted || (t[1].text != "on" && t[1].text != "off"))
        throw LineError{"usage: drive on | drive off"};
      c.word = t[1].text;
      break;
  }
  return c;
}

// `when CHECK do LINE`: the check up to the first `do`, then a line of its own.
Command ruleOf(const std::vector<Token>& t) {
  // Token 1 always belongs to the check, so the search starts at 2. A quoted "do" is passed over,
  // which lets a check compare with that text.
  std::size_t at = 2;
  while (at < t.size() && (t[at].quoted || t[at].text != "do")) ++at;
  // Also refuses a `do` with nothing after it, so commandOf below gets at least one token.
  if (at >= t.size() || at + 1 >= t.size()) throw LineError{"usage: when CHECK do LINE"};
  Command c;
  c.kind = Command::Kind::When;
  c.check = checkOf(t, 1, at);
  // In `when PATH OP VALUE do click PATH` the `do` is token 4: the check is tokens 1 to 3 and the
  // action is tokens 5 and 6.
  std::vector<Token> line(t.begin() + long(at) + 1, t.end());
  Command action = commandOf(line);
  using K = Command::Kind;
  // `when` is not here, so rules do not nest; nor is `keep`, so a rule adds no kept name; nor are
  // `frames`, `wait` and `until`.
  static const K allowed[] = {K::Click, K::Call, K::Press, K::Release,
                              K::Set,   K::Hold, K::Drive, K::Print};
  bool ok = false;
  for (K k : allowed) ok = ok || action.kind == k;
  if (!ok)
    throw LineError{
        "a rule runs one of click, call, press, release, set, hold, drive, print; not '" +
        line[0].text + "'"};
  // A Command cannot contain another by value, so the action sits behind a pointer, and copies of
  // the rule share it.
  c.action = std::make_shared<const Command>(std::move(action));
  return c;
}

// The first `$NAME` the line uses that no earlier `keep` made; empty if none.
std::string unknownKept(const Command& c, const std::set<std::string>& kept) {
  // These are the places where a command holds a path. A new field with a path must be added here,
  // or an unknown `$NAME` in it would go unreported until the run.
  const Path* paths[] = {&c.path, c.by ? &*c.by : nullptr, &c.check.path, &c.check.expected.path,
                         &c.value.path};
  for (const Path* p : paths)
    if (p && p->root == Path::Root::Kept && !kept.count(p->rootName)) return p->rootName;
  // A rule's action can use kept values too. This goes one level deep, as an action is never
  // itself a rule.
  return c.action ? unknownKept(*c.action, kept) : std::string();
}

}  // namespace

// `out` is replaced but `errors` is only added to, and the result is whether it is empty, so pass
// an empty list. After a failure `out` still holds the lines that could be read.
bool parseScript(const std::string& file, const std::string& text, Script& out,
                 std::vector<std::string>& errors) {
  out = Script{file, {}};
  std::istringstream in(text);
  std::string line;
  int number = 0;
  std::vector<Token> tokens;
  std::set<std::string> kept;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so the numbers match those in an editor.
    ++number;
    // getline removes only the line feed; a file with CRLF endings would otherwise leave a
    // carriage return on each line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string error;
    if (!tokenize(line, tokens, error)) {
      errors.push_back(file + ":" + std::to_string(number) + ": " + error);
      continue;
    }
    if (tokens.empty()) continue;
    try {
      Command c = commandOf(tokens);
      c.line = number;
      // The action is const and its line is still 0, so a copy gets the number and takes its
      // place.
      if (c.action) {
        // A rule's line reports its failures at the rule.
        auto action = std::make_shared<Command>(*c.action);
        action->line = number;
        c.action = std::move(action);
      }
      if (std::string unknown = unknownKept(c, kept); !unknown.empty())
        throw LineError{"no value kept as $" + unknown + " before this line"};
      // Added after the test above, so `keep a $a` is refused unless an earlier line kept `a`. A
      // `keep` line that fails adds nothing, and later uses of its name are reported as well.
      if (c.kind == Command::Kind::Keep) kept.insert(c.key);
      out.commands.push_back(std::move(c));
    } catch (const LineError& e) {
      errors.push_back(file + ":" + std::to_string(number) + ": " + e.what);
    }
  }
  return errors.empty();
}

}  // namespace scenario
