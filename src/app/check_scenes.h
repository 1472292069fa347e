#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace app {

// Validates each scene file and prints every error, one "file:line:column:
// message" line each. 0 when all are valid, 1 otherwise; a file that cannot be
// read is an error naming it.
int checkSceneFiles(const std::vector<std::string>& files, std::ostream& out);

}  // namespace app
