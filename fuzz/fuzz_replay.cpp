// Coverage-guided fuzzing of the replay file's reader: any bytes are a
// recording or one line naming the file, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/replay/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  replay::Recording recording;
  replay::ReadError why;
  if (!replay::parseRecording("fuzz.rec", text, SWITCHBACK_VERSION, recording, why) &&
      (why.line.rfind("fuzz.rec", 0) != 0 || why.line.find('\n') != std::string::npos))
    __builtin_trap();  // refused without one line naming the file
  return 0;
}
