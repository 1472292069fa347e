// Reads damaged replay files over and over: mutations of a real recording and
// junk. The reader must never crash, must either accept a file or refuse it
// in one line naming it, and whatever it accepts must write back to the same.
//
//   fuzz_replay_reader          run the fixed-seed property test
//   fuzz_replay_reader FILE     read one file, to reproduce a case
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "app/replay/replay_file.h"

namespace {

constexpr int kIterations = 3000;
constexpr std::uint32_t kSeed = 20261224;
constexpr const char* kName = "fuzz.rec";
constexpr const char* kVersion = SWITCHBACK_VERSION;

// A recording of every kind of line the writer makes.
const std::string kSeedText =
    std::string("switchback-replay 1 ") + kVersion +
    "\n"
    "fps 60\n"
    "screen 1280 720\n"
    "store int levels 11\n"
    "store float control 1\n"
    "start levelNo 3\n"
    "start steering 1.25\n"
    "frames\n"
    "16666 load 0\n"
    "16667 press 6/0/2 slide 6/2/1 0.5 hold 0 0 0.200000003 0 0 auto 1\n"
    "16667 kd \"Up\" ku \"A \\\"B\\\\\" pd 0 640 360 pm 1 1.5 2.5 pu 0 640 360 fo fi\n"
    "16666 ax steer -0.5 back drive 0 1 0 -0.25 drive 1 0 1 0 size 384 216\n"
    "end 4\n"
    "summary \"replay: level 3 complete, coins 1000, bus at 1.000 2.000 3.000\"\n";

// Pieces that make mutations reach deeper than random bytes alone would.
const std::vector<std::string> kTokens = {
    " ",          "\n",
    "\"",         "\\",
    "/",          "-",
    "1e30",       "nan",
    "inf",        "0",
    "1",          "-1",
    "2",          "999999999999",
    "end ",       "frames\n",
    "kd ",        "pd ",
    "drive ",     "hold ",
    "press ",     "auto ",
    "load ",      "size ",
    "store int ", "start levelNo ",
    "summary ",
};

// Raw engine output only: the standard distributions differ between library
// versions, and a failing iteration must be reproducible everywhere.
class Random {
 public:
  explicit Random(std::uint32_t seed) : engine_(seed) {}
  std::size_t below(std::size_t n) { return n == 0 ? 0 : engine_() % n; }
  char byte() { return static_cast<char>(engine_() & 0xff); }

 private:
  std::mt19937 engine_;
};

std::string mutate(std::string text, Random& r) {
  int edits = 1 + int(r.below(6));
  for (int i = 0; i < edits; ++i) {
    std::size_t at = r.below(text.size() + 1);
    switch (r.below(5)) {
      case 0:
        if (at < text.size()) text.erase(at, 1 + r.below(12));
        break;
      case 1:
        text.insert(at, 1, r.byte());
        break;
      case 2:
        text.insert(at, kTokens[r.below(kTokens.size())]);
        break;
      case 3:
        if (at < text.size()) text[at] = r.byte();
        break;
      default:
        text.resize(at);  // cut short
        break;
    }
  }
  return text;
}

// What went wrong reading `text`, or empty.
std::string check(const std::string& text) {
  replay::Recording read;
  replay::ReadError why;
  if (!replay::parseRecording(kName, text, kVersion, read, why)) {
    if (why.line.rfind(kName, 0) != 0) return "refused without naming the file: " + why.line;
    if (why.line.find('\n') != std::string::npos) return "refused in more than one line";
    return {};
  }
  // Accepted: its frames written again read back to the same lines.
  std::string again = std::string(replay::kMagic) + " 1 " + kVersion + "\nframes\n";
  for (std::size_t i = 0; i < read.frames.size(); ++i)
    again += replay::frameLine(read.frames[i]) + "\n";
  again += "end " + std::to_string(read.frames.size()) + "\nsummary \"\"\n";
  replay::Recording reread;
  if (!replay::parseRecording(kName, again, kVersion, reread, why))
    return "accepted, but its frames written again are refused: " + why.line;
  for (std::size_t i = 0; i < read.frames.size(); ++i)
    if (replay::frameLine(read.frames[i]) != replay::frameLine(reread.frames[i]))
      return "frame " + std::to_string(i + 1) + " reads back otherwise";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    std::ifstream in(argv[1], std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    std::string problem = check(text);
    std::printf("%s\n", problem.empty() ? "ok" : problem.c_str());
    return problem.empty() ? 0 : 1;
  }
  {
    replay::Recording read;
    replay::ReadError why;
    if (!replay::parseRecording(kName, kSeedText, kVersion, read, why)) {
      std::printf("the seed recording is refused: %s\n", why.line.c_str());
      return 1;
    }
  }
  Random r(kSeed);
  int accepted = 0;
  for (int i = 0; i < kIterations; ++i) {
    std::string text = mutate(kSeedText, r);
    replay::Recording read;
    replay::ReadError why;
    accepted += replay::parseRecording(kName, text, kVersion, read, why) ? 1 : 0;
    std::string problem = check(text);
    if (!problem.empty()) {
      std::ofstream("fuzz_replay_failure.rec", std::ios::binary) << text;
      std::printf("iteration %d: %s (kept in fuzz_replay_failure.rec)\n", i, problem.c_str());
      return 1;
    }
  }
  std::printf("%d damaged recordings read, %d accepted, the rest refused in one line\n",
              kIterations, accepted);
  return 0;
}
