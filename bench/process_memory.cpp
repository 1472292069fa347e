/*
 * Scans the status file line by line; a line matching no pattern changes nothing, so a figure
 * never found stays 0.
 */
#include "process_memory.h"

#include <cstdio>

ProcessMemory processMemory() {
  ProcessMemory m;
  FILE* f = std::fopen("/proc/self/status", "r");
  char line[256];
  while (f && std::fgets(line, sizeof line, f)) {
    std::sscanf(line, "VmHWM: %ld", &m.peak);
    std::sscanf(line, "VmRSS: %ld", &m.resident);
    std::sscanf(line, "RssFile: %ld", &m.files);
    std::sscanf(line, "RssAnon: %ld", &m.own);
  }
  if (f) std::fclose(f);
  return m;
}
