/*
 * Turns YAML text into SoundRecipe values, checking each field as it is read. The path runs from
 * folder to file to text, then down through a recipe, its voices and their pattern steps. A bad
 * value at any of those inner levels throws RecipeProblem through fail, and readRecipeText catches
 * it clip by clip. Errors are appended to the caller's vector, which is never cleared here.
 */
#include "engine/audio/recipe_reader.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {

namespace {

// A bad value in a recipe: thrown to the recipe's own loop, which keeps the rest.
struct RecipeProblem {
  YAML::Mark mark;
  std::string message;
};

// Being noreturn, it lets number() end in its catch block without returning a value.
[[noreturn]] void fail(const YAML::Node& at, const std::string& message) {
  throw RecipeProblem{at.Mark(), message};
}

float number(const YAML::Node& n, const char* key) {
  try {
    return n.as<float>();
  } catch (const YAML::Exception&) {
    fail(n, std::string(key) + " must be a number");
  }
}

float positive(const YAML::Node& n, const char* key) {
  float v = number(n, key);
  // Written as !(v >= 0) because NaN fails every comparison and would slip past v < 0. Zero
  // passes; callers that need more check for it themselves.
  if (!(v >= 0) || !std::isfinite(v)) fail(n, std::string(key) + " must be 0 or more");
  return v;
}

Wave wave(const YAML::Node& n) {
  static const std::map<std::string, Wave> names{{"sine", Wave::Sine},
                                                 {"square", Wave::Square},
                                                 {"saw", Wave::Saw},
                                                 {"triangle", Wave::Triangle},
                                                 {"noise", Wave::Noise}};
  auto it = n.IsScalar() ? names.find(n.Scalar()) : names.end();
  if (it == names.end()) fail(n, "wave must be sine, square, saw, triangle or noise");
  return it->second;
}

// A frequency given in Hz or as a note name.
float pitch(const YAML::Node& n, const char* key) {
  if (n.IsScalar()) {
    // Text that is no note gives 0 and falls through to be read as Hz: "A4" returns here, "440"
    // does not.
    if (float f = noteFrequency(n.Scalar()); f > 0) return f;
  }
  float f = positive(n, key);
  if (f <= 0) fail(n, std::string(key) + " must be above 0 Hz");
  return f;
}

// One pattern step: "-" rests, "x" plays the voice's own pitch, else notes
// apart by spaces sound together.
std::vector<float> step(const YAML::Node& n, float own) {
  if (!n.IsScalar()) fail(n, "a pattern step is a note, a chord, x or -");
  std::istringstream words(n.Scalar());
  std::vector<float> notes;
  for (std::string w; words >> w;) {
    // A rest adds nothing, so a step of "-" alone gives the empty list that stands for silence,
    // while "C4 E4 G4" gives three frequencies.
    if (w == "-") continue;
    float f = w == "x" ? own : noteFrequency(w);
    if (f <= 0) fail(n, "'" + w + "' is not a note (like C4, F#3 or Bb2), x or -");
    notes.push_back(f);
  }
  return notes;
}

// Refuses unknown fields, so that a misspelt one is reported instead of leaving its default in
// place unnoticed.
void checkKeys(const YAML::Node& map, std::initializer_list<const char*> known, const char* what) {
  for (const auto& kv : map) {
    const std::string key = kv.first.Scalar();
    if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; }))
      fail(kv.first, "unknown " + std::string(what) + " field '" + key + "'");
  }
}

SoundVoice voice(const YAML::Node& n, float beat) {
  if (!n.IsMap()) fail(n, "a voice is a map of its fields");
  checkKeys(n,
            {"wave", "freq", "to", "gain", "attack", "decay", "sustain", "release", "hold", "at",
             "repeat", "every", "lowpass", "highpass", "pattern", "step"},
            "voice");
  SoundVoice v;
  // With a tempo the clip's times count beats; envelopes stay in seconds.
  auto time = [&](const char* key, float& out) {
    // At tempo 120 a beat is 0.5 s, so a hold of 2 becomes 1 s; without a tempo beat is 1 and the
    // value is already seconds. A missing field keeps the default from SoundVoice.
    if (n[key]) out = positive(n[key], key) * beat;
  };
  auto seconds = [&](const char* key, float& out) {
    if (n[key]) out = positive(n[key], key);
  };
  if (n["wave"]) v.wave = wave(n["wave"]);
  if (n["freq"]) v.freq = pitch(n["freq"], "freq");
  if (n["to"]) v.to = pitch(n["to"], "to");
  // The same helper serves gain, sustain and the filter cutoffs: it copies a number of 0 or more
  // without scaling it by the beat.
  seconds("gain", v.gain);
  seconds("attack", v.attack);
  seconds("decay", v.decay);
  seconds("sustain", v.sustain);
  seconds("release", v.release);
  seconds("lowpass", v.lowpass);
  seconds("highpass", v.highpass);
  time("hold", v.hold);
  time("at", v.at);
  time("every", v.every);
  time("step", v.step);
  if (v.sustain > 1) fail(n["sustain"], "sustain is a level from 0 to 1");
  if (n["repeat"]) {
    // The fraction is cut off: 2.9 repeats twice, and 0.5 becomes 0 and is refused below.
    v.repeat = int(positive(n["repeat"], "repeat"));
    if (v.repeat < 1) fail(n["repeat"], "repeat must be 1 or more");
  }
  // Read last, since the steps need v.step checked and v.freq known: an "x" is stored as the
  // frequency itself.
  if (const YAML::Node p = n["pattern"]) {
    if (!p.IsSequence()) fail(p, "pattern is a list of steps");
    if (!(v.step > 0)) fail(n, "a pattern needs a step length above 0");
    for (const auto& s : p) v.steps.push_back(step(s, v.freq));
  }
  return v;
}

SoundRecipe recipe(const std::string& name, const YAML::Node& n) {
  if (!n.IsMap()) fail(n, "a recipe is a map of its fields");
  checkKeys(n, {"length", "tempo", "beats", "loop", "gain", "voices"}, "recipe");
  SoundRecipe r;
  r.name = name;
  float beat = 1;
  if (n["tempo"]) {
    float tempo = positive(n["tempo"], "tempo");
    if (tempo <= 0) fail(n["tempo"], "tempo must be above 0 beats a minute");
    // Seconds in one beat: tempo 120 gives 0.5, so 16 beats make a clip of 8 s.
    beat = 60 / tempo;
    if (!n["beats"]) fail(n, "a recipe with a tempo gives its length in beats");
    r.length = positive(n["beats"], "beats") * beat;
  } else if (n["beats"]) {
    fail(n["beats"], "beats need a tempo");
  } else if (n["length"]) {
    r.length = positive(n["length"], "length");
  } else {
    fail(n, "a recipe needs a length (seconds) or a tempo and beats");
  }
  // Checked after the beats are converted, so the limit is in seconds for both ways of giving a
  // length.
  if (r.length <= 0 || r.length > 120) fail(n, "a clip is longer than 0 s and at most 120 s");
  if (n["loop"]) {
    try {
      r.loop = n["loop"].as<bool>();
    } catch (const YAML::Exception&) {
      fail(n["loop"], "loop must be true or false");
    }
  }
  if (n["gain"]) r.gain = positive(n["gain"], "gain");
  const YAML::Node voices = n["voices"];
  // The missing case must be tested first: yaml-cpp throws its own exception when a missing node
  // is asked for its type, and the loop over the clips catches only RecipeProblem.
  if (!voices || !voices.IsSequence() || voices.size() == 0)
    fail(n, "a recipe needs a list of voices");
  for (const auto& v : voices) r.voices.push_back(voice(v, beat));
  return r;
}

}  // namespace

float noteFrequency(const std::string& name) {
  static const int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
  int semitone = semitones[name[0] - 'A'];
  std::size_t i = 1;
  if (name[i] == '#')
    ++semitone, ++i;
  else if (name[i] == 'b')
    --semitone, ++i;
  // After the optional sharp or flat exactly one digit from 0 to 8 must remain. The length is
  // compared first, so "A#" is turned down before a digit is looked for past its end.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return 0;
  int octave = name[i] - '0';
  // Semitones above A4, where A is 9 above C. Bb2 has semitone 10, so (2 - 4) * 12 + 10 - 9 = -23,
  // about 116.5 Hz; A4 itself gives 0 and 440 Hz.
  int fromA4 = (octave - 4) * 12 + semitone - 9;
  return 440.0f * std::pow(2.0f, float(fromA4) / 12.0f);
}

std::vector<SoundRecipe> readRecipeText(const std::string& text, const std::string& file,
                                        std::vector<SceneError>& errors) {
  std::vector<SoundRecipe> out;
  YAML::Node root;
  try {
    root = YAML::Load(text);
  } catch (const YAML::Exception& e) {
    // yaml-cpp counts lines and columns from 0, the errors from 1. Text that does not parse yields
    // no recipes at all.
    errors.push_back({file, e.mark.line + 1, e.mark.column + 1, e.msg});
    return out;
  }
  if (!root.IsMap()) {
    errors.push_back({file, root.Mark().line + 1, root.Mark().column + 1,
                      "a sounds file is a map of clip names to recipes"});
    return out;
  }
  for (const auto& kv : root) {
    try {
      out.push_back(recipe(kv.first.Scalar(), kv.second));
    } catch (const RecipeProblem& p) {
      errors.push_back(
          {file, p.mark.line + 1, p.mark.column + 1, kv.first.Scalar() + ": " + p.message});
    }
  }
  return out;
}

std::vector<SoundRecipe> readRecipes(const std::filesystem::path& file,
                                     std::vector<SceneError>& errors) {
  std::ifstream in(file);
  if (!in) {
    // Line and column 0 mark a problem with the whole file, as real places start at 1.
    errors.push_back({file.string(), 0, 0, "cannot read the file"});
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  return readRecipeText(text.str(), file.string(), errors);
}

std::vector<SoundRecipe> readRecipeFolder(const std::filesystem::path& folder,
                                          std::vector<SceneError>& errors) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With ec given, a folder that cannot be opened yields an empty loop and sets ec instead of
  // throwing.
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.path().extension() == ".yaml") files.push_back(e.path());
  if (ec) errors.push_back({folder.string(), 0, 0, "cannot read the folder"});
  // Directory iteration has no specified order; sorting keeps the order of the recipes the same
  // from run to run.
  std::sort(files.begin(), files.end());
  std::vector<SoundRecipe> out;
  for (const auto& f : files) {
    auto some = readRecipes(f, errors);
    std::move(some.begin(), some.end(), std::back_inserter(out));
  }
  return out;
}

}  // namespace engine
