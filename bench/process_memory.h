#pragma once

// The process's memory as the kernel counts it now (/proc/self/status), in
// kB: the peak resident, the resident, and of that the pages of files (the
// program's and the driver's libraries) and the process's own.
struct ProcessMemory {
  long peak = 0, resident = 0, files = 0, own = 0;
};

ProcessMemory processMemory();
