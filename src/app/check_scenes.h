#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace app {

// Validates each scene file, with the files it includes, and prints every
// error, one "file:line:column: message" line each. 0 when all are valid, 1
// otherwise; a file that cannot be read is an error naming it. The sounds a
// scene names are checked against the recipes of its content folder (the one
// holding its scenes/ folder) when that has a sounds/ folder, whose own
// errors are printed too.
int checkSceneFiles(const std::vector<std::string>& files, std::ostream& out);

}  // namespace app
