#pragma once

#include <string>

namespace vehicle {

// A distance as a driver reads it at a glance: to the metre when close
// ("8 m"), to ten metres from 100 m on, where single metres only flicker by
// ("240 m"), with a comma between thousands ("1,240 m").
std::string distanceLabel(float metres);

// The whole metres distanceLabel shows, so that a text is only rebuilt when
// what it shows changes.
long shownMetres(float metres);

}  // namespace vehicle
