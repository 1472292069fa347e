// Property test of the scene loader over malformed input: mutations of the
// depot fixture and YAML-ish junk must never crash it, every failure must come
// with placed errors, and whatever it accepts must build and clear cleanly.
//
//   fuzz_scene_loader          run the fixed-seed property test
//   fuzz_scene_loader FILE     parse (and build) one file, to reproduce a case
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/scene/scene_file.h"
#include "engine/world.h"
#include "support/scene_test_classes.h"

namespace {

using engine::SceneError;
using engine::SceneFile;

// check() parses under this name and then expects each reported error to carry it back, so the two
// uses have to stay the same.
constexpr const char* kName = "fuzz.yaml";

// Pieces of YAML and of this game's scenes that make mutations reach deeper
// than random bytes alone would.
const std::vector<std::string> kTokens = {"[",
                                          "]",
                                          "{",
                                          "}",
                                          ",",
                                          ":",
                                          ": ",
                                          "- ",
                                          "\n",
                                          "  ",
                                          "\t",
                                          "&a ",
                                          "*a",
                                          "&b ",
                                          "*b",
                                          "~",
                                          "null",
                                          "''",
                                          "\"",
                                          "'",
                                          "#",
                                          "---",
                                          "...",
                                          "!!",
                                          "? ",
                                          "|",
                                          ">",
                                          ".nan",
                                          "-.inf",
                                          "1e999",
                                          "0x",
                                          "-0",
                                          "99999999999999999999",
                                          "true",
                                          "no",
                                          "./",
                                          "../",
                                          "../..",
                                          "/",
                                          "A",
                                          "use: ",
                                          "name: ",
                                          "children: ",
                                          "components: ",
                                          "templates: ",
                                          "objects: ",
                                          "Stop",
                                          "TestDispatcher",
                                          "Button",
                                          "Material",
                                          "onClick: {target: ., method: Depart}",
                                          "\xff",
                                          "\xc3\xa9",
                                          std::string(1, '\0'),
                                          "\r\n",
                                          "<<: *a"};

// Makes test inputs, either by damaging a given text or by stringing tokens together. One
// generator feeds each choice, so an input depends on the seed and on the draws made before it:
// adding or dropping a single draw changes all later inputs of a run.
class Mutator {
 public:
  explicit Mutator(std::uint32_t seed) : rng_(seed) {}

  // Gives an index from 0 to n - 1. For n of 0 it gives 0 without drawing, since n - 1 would wrap
  // round to the largest size; callers that index with the result must rule out an empty container
  // themselves.
  std::size_t below(std::size_t n) {
    return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_) : 0;
  }

  // Works on its own copy, so the caller's text stays whole for the next call. One to four rounds
  // are stacked, each damaging what the last one left. A round may leave the text empty, which the
  // later ones have to accept.
  std::string mutate(std::string text) {
    int rounds = 1 + static_cast<int>(below(4));
    for (int i = 0; i < rounds; ++i) {
      switch (below(7)) {
        case 0:
          flipBytes(text);
          break;
        case 1:
          // The + 1 lets the cut fall at either end: a text of 10 bytes gets a new length from 0
          // to 10, so it can vanish or stay as it was.
          text.resize(below(text.size() + 1));
          break;
        case 2:
          duplicateLine(text);
          break;
        case 3:
          deleteLine(text);
          break;
        case 4:
          // An empty text still works here: below(1) is 0, a valid place to insert.
          text.insert(below(text.size() + 1), token());
          break;
        case 5:
          spliceOwnPiece(text);
          break;
        default:
          swapLines(text);
          break;
      }
    }
    return text;
  }

  std::string junk() {
    std::string out;
    // 0 to 59 pieces, so an empty document is among the inputs. Three picks in four are tokens,
    // the fourth is one byte of any value.
    std::size_t n = below(60);
    for (std::size_t i = 0; i < n; ++i)
      out += below(4) ? token() : std::string(1, char(below(256)));
    return out;
  }

 private:
  const std::string& token() { return kTokens[below(kTokens.size())]; }

  // Overwrites one to eight bytes in place and keeps the length. Positions may repeat and a new
  // byte may equal the old one, so a change is likely but not certain.
  void flipBytes(std::string& t) {
    if (t.empty()) return;
    for (std::size_t n = 1 + below(8); n > 0; --n) t[below(t.size())] = char(below(256));
  }

  // Splits at newlines and gives each line exactly one back, so the pieces can be reordered
  // freely. Joining them ends the text in a newline even where it had none: "a\nb" comes back as
  // "a\nb\n". A carriage return stays with its line, and an empty text gives no lines.
  std::vector<std::string> lines(const std::string& t) {
    std::vector<std::string> out;
    std::istringstream in(t);
    for (std::string l; std::getline(in, l);) out.push_back(l + "\n");
    return out;
  }
  static std::string join(const std::vector<std::string>& ls) {
    std::string out;
    for (const auto& l : ls) out += l;
    return out;
  }

  void duplicateLine(std::string& t) {
    auto ls = lines(t);
    if (ls.empty()) return;
    std::size_t i = below(ls.size());
    // The size + 1 allows a place after the last line. The inserted line is an element of the same
    // vector, which vector::insert has to handle for an argument passed by reference.
    ls.insert(ls.begin() + static_cast<long>(below(ls.size() + 1)), ls[i]);
    t = join(ls);
  }
  void deleteLine(std::string& t) {
    auto ls = lines(t);
    if (ls.empty()) return;
    // Without the + 1 used for inserting, because erase needs an existing line and not the end.
    // Removing the only line leaves an empty text.
    ls.erase(ls.begin() + static_cast<long>(below(ls.size())));
    t = join(ls);
  }
  void swapLines(std::string& t) {
    auto ls = lines(t);
    if (ls.size() < 2) return;
    // Both draws can hit the same line, which leaves the order alone. C++ does not fix which
    // argument is drawn first, but a swap gives the same result either way.
    std::swap(ls[below(ls.size())], ls[below(ls.size())]);
    t = join(ls);
  }
  // Copies a piece of the text elsewhere in it: names, paths and values
  // turn up where they do not belong.
  void spliceOwnPiece(std::string& t) {
    if (t.empty()) return;
    std::size_t from = below(t.size());
    // The start lies inside the text, so substr cannot throw, and a length of 1 to 24 is clipped
    // at the end: from byte 95 of 100, asking for 10 gives 5. The piece is a copy, so inserting it
    // into its own source is well defined.
    std::string piece = t.substr(from, 1 + below(24));
    t.insert(below(t.size() + 1), piece);
  }

  std::mt19937 rng_;
};

// Parses one text and checks what the loader promises; builds what it accepts.
// Returns a description of what went wrong, or nothing.
std::string check(const std::string& text, bool& accepted) {
  std::vector<SceneError> errors;
  std::shared_ptr<const SceneFile> file = SceneFile::parse(text, kName, errors);
  // Set before the first return, so the caller gets an answer on failing paths too.
  accepted = file != nullptr;
  // A parse must end in exactly one of two states: a file and no errors, or no file and at least
  // one error. These two lines rule out the mixed ones, so the loop below has work only for a
  // rejected text.
  if (!file && errors.empty()) return "parse failed without an error";
  if (file && !errors.empty()) return "parse succeeded but reported: " + errors[0].text();
  for (const SceneError& e : errors) {
    // Lines and columns count from 1; a 0 would mean that the error was never given a place.
    if (e.line < 1 || e.column < 1) return "error without a line and column: " + e.text();
    if (e.file != kName) return "error names another file: " + e.text();
    if (e.message.empty()) return "error without a message at " + e.text();
  }
  if (file) {
    // A new world for each input, so nothing left by one scene can affect the next. It is cleared
    // by hand, because its destructor would come too late for the count to be checked.
    engine::World world;
    file->instantiate(world);
    world.clear();
    if (world.objectCount() != 0) return "world not empty after clear";
  }
  return {};
}

// Reads in binary so that carriage returns and zero bytes arrive unchanged. False means the file
// could not be opened. An empty file inserts nothing and sets the fail bit on the string stream,
// yet its text is simply empty and the result is still true.
bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Binary again, so the saved input is byte for byte the one that failed. It goes to the working
// directory and replaces the file of an earlier failure.
void writeRepro(const std::string& text) {
  std::ofstream out("fuzz_scene_loader_failure.yaml", std::ios::binary);
  out << text;
}

}  // namespace

// Exits with 0 when the promises held, 1 when one was broken or the fixture was rejected, and 2
// when a file could not be read. A scene given by hand may be rejected and still exit with 0.
int main(int argc, char** argv) {
  scenetest::registerClasses();
  engine::Log::get().toNowhere();

  if (argc > 1) {
    std::string text;
    if (!readFile(argv[1], text)) {
      std::fprintf(stderr, "fuzz_scene_loader: cannot read %s\n", argv[1]);
      return 2;
    }
    std::vector<SceneError> errors;
    // This first parse is for the printed errors, which should name the real path. check() then
    // parses again under kName, the name it compares errors with.
    SceneFile::parse(text, argv[1], errors);
    for (const SceneError& e : errors) std::cout << e.text() << '\n';
    bool ok = false;
    std::string problem = check(text, ok);
    if (!problem.empty()) {
      std::fprintf(stderr, "fuzz_scene_loader: %s\n", problem.c_str());
      return 1;
    }
    std::cout << (ok ? "valid scene\n" : "rejected, as it should be\n");
    return 0;
  }

  std::string fixture;
  // The macro has to be a string literal, as it is joined to the rest of the path at compile time.
  const std::string fixturePath = SWITCHBACK_TEST_FIXTURES "/scenes/depot.yaml";
  if (!readFile(fixturePath, fixture)) {
    std::fprintf(stderr, "fuzz_scene_loader: cannot read %s\n", fixturePath.c_str());
    return 2;
  }
  // The unmutated fixture must pass, or every mutation below tests nothing.
  {
    std::vector<SceneError> errors;
    if (!SceneFile::parse(fixture, kName, errors)) {
      std::fprintf(stderr, "fuzz_scene_loader: the fixture itself is rejected: %s\n",
                   errors.empty() ? "?" : errors[0].text().c_str());
      return 1;
    }
  }

  constexpr int kIterations = 2000;
  // The fixed seed repeats the same sequence of inputs on each run of the same build.
  Mutator mutator(20240611u);
  auto start = std::chrono::steady_clock::now();
  int accepted = 0;
  for (int i = 0; i < kIterations; ++i) {
    // Each fifth input is junk, at i = 4, 9, 14 and so on: 400 of the 2000. The other 1600 each
    // start from the intact fixture, so damage does not pile up from one iteration to the next.
    std::string text = i % 5 == 4 ? mutator.junk() : mutator.mutate(fixture);
    bool ok = false;
    std::string problem = check(text, ok);
    if (!problem.empty()) {
      // The text itself is saved, since making it again would mean replaying all the draws before
      // it. The run stops at the first failure.
      writeRepro(text);
      std::fprintf(stderr,
                   "fuzz_scene_loader: iteration %d: %s\n(input saved to "
                   "fuzz_scene_loader_failure.yaml)\n",
                   i, problem.c_str());
      return 1;
    }
    // Adds 1 for an accepted text. The total is only printed, so a run in which no input was
    // accepted would still pass.
    accepted += ok;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("fuzz_scene_loader: %d inputs, %d accepted and built, %.2f s\n", kIterations,
              accepted, seconds);
  return 0;
}
