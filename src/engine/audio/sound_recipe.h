#pragma once

#include <string>
#include <vector>

namespace engine {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// One layer of a sound: an oscillator shaped by its envelope and filters,
// struck once, repeated, or stepped through a pattern of notes.
struct SoundVoice {
  Wave wave = Wave::Sine;
  float freq = 440;  // Hz
  float to = 0;      // Hz the pitch sweeps to over each note; 0: no sweep
  float gain = 0.5f;
  float attack = 0.005f;  // seconds
  float decay = 0.1f;
  float sustain = 1;  // level held after the decay, 0..1
  float release = 0.05f;
  float hold = 0;  // time a note is held before its release; 0: to the end of the clip or step
  float at = 0;    // first note's start
  int repeat = 1;
  float every = 0;     // time between repeats
  float lowpass = 0;   // Hz, 0: none
  float highpass = 0;  // Hz, 0: none
  // Steps of a pattern, each a list of frequencies (empty: a rest); when
  // there are steps they replace the single note above.
  std::vector<std::vector<float>> steps;
  float step = 0;  // length of one step
};

// A clip the game synthesises instead of loading a recording.
struct SoundRecipe {
  std::string name;
  float length = 1;   // seconds
  bool loop = false;  // rendered to wrap round seamlessly
  // Kept at half the device's rate, read back between its samples: music,
  // long and soft, loses little of what the ear hears and half its memory.
  bool halfRate = false;
  float gain = 1;
  std::vector<SoundVoice> voices;
  // Where it was read, for what is said about it later.
  std::string file;
  int line = 0, column = 0;
};

}  // namespace engine
