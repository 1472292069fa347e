#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gl/gl_handle.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {
class Text;
}

namespace platform {

// The font files the text is drawn with that are not on this machine, each
// named with the package that provides them; empty when all are there.
std::vector<std::string> missingFonts();

// A label rasterised into a texture: its coverage, white, tinted when drawn.
struct TextImage {
  GLuint texture = 0;
  int width = 0, height = 0;
  // New each time a texture is rasterised again: a kept picture of the UI
  // knows by it that a label changed though its texture is the same one.
  std::uint64_t drawing = 0;
};

// Rasterises each shown text once, when its string, size, style or wrap
// width changes (never per frame), and lets go of texts no longer shown.
class TextCache {
 public:
  TextCache();
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;
  bool ready() const { return regular_ && bold_; }
  // The image of this text at that pixel size; empty for an empty string.
  TextImage image(const engine::Text& text, int pixelSize, int wrapWidth);
  // A text of the renderer's own (the held note), cached under its own key.
  TextImage note(const std::string& s, int pixelSize);
  // Drops what was not asked for in the last few hundred frames.
  void endFrame();

 private:
  struct Entry {
    std::string text;
    int size = 0, wrap = 0;
    bool bold = false;
    GlTexture texture;
    int width = 0, height = 0;
    std::uint64_t lastUsed = 0, drawing = 0;
  };
  TextImage lookup(std::uint64_t key, const std::string& s, int size, bool bold, int wrap);
  void rasterise(Entry& e);

  struct FontCloser {
    void operator()(TTF_Font* f) const;
  };
  std::unique_ptr<TTF_Font, FontCloser> regular_, bold_;
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::uint64_t frame_ = 0, drawings_ = 0;
  bool ttfStarted_ = false;
};

}  // namespace platform
