#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace app {

// Validates each scene file, with the files it includes, and writes every
// error to `errors`, one "file:line:column: message" line each, then one
// line to `summary` ("3 files, 0 errors"). 0 when all are valid, 1
// otherwise; a file that cannot be read is an error naming it. The sounds a
// scene names are checked against the recipes of its content folder (the one
// holding its scenes/ folder) when that has a sounds/ folder, whose own
// errors are written too; a game's content folder (one with every scene of
// the build order) without a sounds/ folder is an error. `machine` holds
// what the game needs of the machine and does not find (its fonts): each is
// an error too.
int checkSceneFiles(const std::vector<std::string>& files, std::ostream& errors,
                    std::ostream& summary, const std::vector<std::string>& machine = {});

}  // namespace app
