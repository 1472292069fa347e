#include "engine/audio/recipe_reader.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/audio/synth.h"
#include "engine/capped_file.h"

namespace engine {

namespace {

// What one recipe may ask of the synthesiser. The shipped clips stay far
// inside: 20 s at the longest, 167 notes and 95 note-seconds in the busiest.
constexpr float kMaxClipSeconds = 120;
constexpr float kMaxTime = 120;    // any time in a recipe, in seconds
constexpr float kMaxHz = 20000;    // pitches and filter corners: what an ear hears
constexpr float kMaxGain = 16;     // layers are brought under full scale after mixing
constexpr float kMaxTempo = 1000;  // beats a minute
constexpr int kMaxRepeat = 4096;
constexpr double kMaxNotes = 20000;       // notes struck in one clip
constexpr double kMaxNoteSeconds = 1200;  // oscillator time in one clip
// What all the clips together may come to: the shipped ones last 69 s and
// sound 230 note-seconds; past this the start-up and the memory would suffer.
constexpr double kMaxTotalSeconds = 600;
constexpr double kMaxTotalNoteSeconds = 3000;
// A sounds file is a page of recipes; anything much larger is not one.
constexpr std::size_t kMaxSoundsFileBytes = 1 << 20;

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

std::string shortNumber(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// A number from 0 to `most`: every value a recipe gives is bounded where it
// is read, so nothing derived from it can overflow or turn to NaN.
float upTo(const YAML::Node& n, const char* key, float most, const char* unit) {
  float v = positive(n, key);
  if (v > most) fail(n, std::string(key) + " must be at most " + shortNumber(most) + unit);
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
    if (float f = noteFrequency(n.Scalar()); f > 0) return f;
  }
  float f = upTo(n, key, kMaxHz, " Hz");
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
    if (!n[key]) return;
    out = positive(n[key], key) * beat;
    if (!(out <= kMaxTime))
      fail(n[key], std::string(key) + " must come to at most " + shortNumber(kMaxTime) + " s");
  };
  auto seconds = [&](const char* key, float& out) {
    if (n[key]) out = upTo(n[key], key, kMaxTime, " s");
  };
  auto hertz = [&](const char* key, float& out) {
    if (n[key]) out = upTo(n[key], key, kMaxHz, " Hz");
  };
  if (n["wave"]) v.wave = wave(n["wave"]);
  if (n["freq"]) v.freq = pitch(n["freq"], "freq");
  if (n["to"]) v.to = pitch(n["to"], "to");
  if (n["gain"]) v.gain = upTo(n["gain"], "gain", kMaxGain, "");
  seconds("attack", v.attack);
  seconds("decay", v.decay);
  seconds("release", v.release);
  hertz("lowpass", v.lowpass);
  hertz("highpass", v.highpass);
  if (n["sustain"]) v.sustain = upTo(n["sustain"], "sustain", 1, " (a level from 0 to 1)");
  time("hold", v.hold);
  time("at", v.at);
  time("every", v.every);
  time("step", v.step);
  if (n["repeat"]) {
    // Bounded before the cast: a float past int's range has no int value.
    v.repeat = int(upTo(n["repeat"], "repeat", kMaxRepeat, " times"));
    if (v.repeat < 1) fail(n["repeat"], "repeat must be 1 or more");
  }
  if (const YAML::Node p = n["pattern"]) {
    if (!p.IsSequence()) fail(p, "pattern is a list of steps");
    if (!(v.step > 0)) fail(n, "a pattern needs a step length above 0");
    for (const auto& s : p) v.steps.push_back(step(s, v.freq));
  }
  return v;
}

SoundRecipe recipe(const std::string& name, const YAML::Node& n) {
  if (!n.IsMap()) fail(n, "a recipe is a map of its fields");
  checkKeys(n, {"length", "tempo", "beats", "loop", "halfRate", "gain", "voices"}, "recipe");
  SoundRecipe r;
  r.name = name;
  float beat = 1;
  if (n["tempo"]) {
    float tempo = upTo(n["tempo"], "tempo", kMaxTempo, " beats a minute");
    if (tempo < 1) fail(n["tempo"], "tempo must be at least 1 beat a minute");
    beat = 60 / tempo;
    if (!n["beats"]) fail(n, "a recipe with a tempo gives its length in beats");
    r.length = upTo(n["beats"], "beats", kMaxClipSeconds * kMaxTempo / 60, " beats") * beat;
  } else if (n["beats"]) {
    fail(n["beats"], "beats need a tempo");
  } else if (n["length"]) {
    r.length = upTo(n["length"], "length", kMaxClipSeconds, " s");
  } else {
    fail(n, "a recipe needs a length (seconds) or a tempo and beats");
  }
  // Written so that NaN fails it too.
  if (!(r.length > 0 && r.length <= kMaxClipSeconds))
    fail(n, "a clip is longer than 0 s and at most " + shortNumber(kMaxClipSeconds) + " s");
  if (n["loop"]) {
    try {
      r.loop = n["loop"].as<bool>();
    } catch (const YAML::Exception&) {
      fail(n["loop"], "loop must be true or false");
    }
  }
  if (n["halfRate"]) {
    try {
      r.halfRate = n["halfRate"].as<bool>();
    } catch (const YAML::Exception&) {
      fail(n["halfRate"], "halfRate must be true or false");
    }
  }
  if (n["gain"]) r.gain = upTo(n["gain"], "gain", kMaxGain, "");
  const YAML::Node voices = n["voices"];
  if (!voices || !voices.IsSequence() || voices.size() == 0)
    fail(n, "a recipe needs a list of voices");
  for (const auto& v : voices) r.voices.push_back(voice(v, beat));
  // Counted before the costing walk, which is as long as the notes and steps.
  double notes = 0, steps = 0;
  for (const SoundVoice& v : r.voices) {
    double chords = 0;
    for (const auto& chord : v.steps) chords += double(chord.size());
    notes += v.repeat * (v.steps.empty() ? 1 : chords);
    steps += v.repeat * std::max<double>(1, double(v.steps.size()));
  }
  if (std::max(notes, steps) > kMaxNotes)
    fail(n, "strikes " + shortNumber(float(std::max(notes, steps))) +
                " notes and steps; a clip may strike at most " + shortNumber(float(kMaxNotes)));
  const RenderCost cost = renderCost(r);
  if (cost.noteSeconds > kMaxNoteSeconds)
    fail(n, "its notes sound for " + shortNumber(float(cost.noteSeconds)) +
                " s together; a clip's may for at most " + shortNumber(float(kMaxNoteSeconds)) +
                " s");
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
                                        std::vector<SceneError>& errors, RefusedRecipes* refused) {
  std::vector<SoundRecipe> out;
  YAML::Node root;
  try {
    root = YAML::Load(text);
  } catch (const YAML::Exception& e) {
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
      out.back().file = file;
      out.back().line = kv.first.Mark().line + 1;
      out.back().column = kv.first.Mark().column + 1;
    } catch (const RecipeProblem& p) {
      errors.push_back(
          {file, p.mark.line + 1, p.mark.column + 1, kv.first.Scalar() + ": " + p.message});
      if (refused) (*refused)[kv.first.Scalar()] = file + ":" + std::to_string(p.mark.line + 1);
    }
  }
  return out;
}

std::vector<SoundRecipe> readRecipes(const std::filesystem::path& file,
                                     std::vector<SceneError>& errors, RefusedRecipes* refused) {
  std::string text;
  const char* problem = nullptr;
  switch (readCappedFile(file, kMaxSoundsFileBytes, text)) {
    case FileRead::Ok:
      return readRecipeText(text, file.string(), errors, refused);
    case FileRead::Directory:
      problem = "cannot read: it is a directory";
      break;
    case FileRead::CannotOpen:
      problem = "cannot open the file";
      break;
    case FileRead::CannotRead:
      problem = "cannot read the file";
      break;
    case FileRead::TooLarge:
      problem = "too large for a sounds file (more than 1 MiB)";
      break;
  }
  errors.push_back({file.string(), 0, 0, problem});
  return {};
}

namespace {

void keepWithinBudget(std::vector<SoundRecipe>& recipes, std::vector<SceneError>& errors,
                      RefusedRecipes* refused) {
  double seconds = 0, noteSeconds = 0;
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    const SoundRecipe& r = recipes[i];
    seconds += r.length;
    noteSeconds += renderCost(r).noteSeconds;
    if (seconds <= kMaxTotalSeconds && noteSeconds <= kMaxTotalNoteSeconds) continue;
    // One line for all that is left out: hundreds of copies of a clip are
    // one mistake.
    std::ostringstream why;
    why << r.name << ": the game's clips would come to more than " << kMaxTotalSeconds
        << " s, or sound more than " << kMaxTotalNoteSeconds
        << " note-seconds, together; this clip";
    if (std::size_t after = recipes.size() - i - 1)
      why << " and the " << after << " after it are left out";
    else
      why << " is left out";
    errors.push_back({r.file, r.line, r.column, why.str()});
    if (refused)
      for (std::size_t j = i; j < recipes.size(); ++j)
        (*refused)[recipes[j].name] = recipes[j].file + ":" + std::to_string(recipes[j].line);
    recipes.resize(i);
    return;
  }
}

}  // namespace

std::vector<SoundRecipe> readRecipeFolder(const std::filesystem::path& folder,
                                          std::vector<SceneError>& errors,
                                          RefusedRecipes* refused) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.path().extension() == ".yaml") files.push_back(e.path());
  if (ec) errors.push_back({folder.string(), 0, 0, "cannot read the folder"});
  std::sort(files.begin(), files.end());
  std::vector<SoundRecipe> out;
  for (const auto& f : files) {
    auto some = readRecipes(f, errors, refused);
    std::move(some.begin(), some.end(), std::back_inserter(out));
  }
  keepWithinBudget(out, errors, refused);
  // A later file's recipe of the same name replaces a refused one.
  if (refused)
    for (const SoundRecipe& r : out) refused->erase(r.name);
  return out;
}

}  // namespace engine
