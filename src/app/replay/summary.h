#pragma once

#include <string>

namespace engine {
class Runtime;
}

namespace replay {

// The one line a recording and its replay both end with, so that the two can
// be compared: where the run ended, its outcome, the purse and the bus, e.g.
// `replay: level 3 complete, coins 1000, bus at 123.456 0.500 -45.600`.
std::string summaryLine(engine::Runtime& rt);

}  // namespace replay
