/*
 * Judges a link by its case-sensitive scheme prefix and its bytes alone.
 */
#include "engine/services/url_opener.h"

#include <cctype>

namespace engine {

bool isOpenableUrl(const std::string& url) {
  auto startsWith = [&](const char* p) { return url.rfind(p, 0) == 0; };
  std::size_t rest;
  if (startsWith("https://"))
    rest = 8;
  else if (startsWith("http://"))
    rest = 7;
  else
    return false;
  if (url.size() <= rest) return false;
  // Unsigned, since iscntrl is undefined for negative char values.
  for (unsigned char c : url)
    if (std::iscntrl(c) || c == ' ') return false;
  return true;
}

}  // namespace engine
