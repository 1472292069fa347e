#pragma once

#include <string>

#include "app/scenario/node.h"
#include "app/scenario/script.h"

namespace scenario {

class Walker;

// The outcome of one check, with what was found in words for the failure line.
struct Verdict {
  bool pass = false;
  std::string got;
};

Verdict evaluate(const Check& check, const Walker& walker);

// The check as a failure line shows what was expected.
std::string describe(const Check& check);

}  // namespace scenario
