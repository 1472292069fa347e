#pragma once

// How many times the program has allocated with operator new so far; linked
// into a benchmark with allocation_counter.cpp, which replaces the global
// allocation functions to count.
long allocationCount();
