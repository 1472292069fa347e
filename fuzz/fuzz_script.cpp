// Coverage-guided fuzzing of the scenario parser: any bytes are a script or a
// list of errors naming their lines, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/scenario/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  scenario::Script script;
  std::vector<std::string> errors;
  if (!scenario::parseScript("fuzz.scenario", text, script, errors) && errors.empty())
    __builtin_trap();  // refused with nothing said
  return 0;
}
