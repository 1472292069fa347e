/*
 * Turns strings into one-channel coverage textures with SDL_ttf and keeps them between frames.
 * Labels and the renderer's own note both pass through lookup, which finds or makes the entry for
 * a key and has rasterise redraw it only when what was asked for differs from what the entry
 * holds. endFrame is the clock: lookup stamps entries with its counter, and it drops those whose
 * stamp has grown old.
 */
#include "platform/gl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <vector>

#include "engine/components/text.h"
#include "engine/log.h"

namespace platform {

namespace {
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr std::uint64_t kKeepFrames = 300;
// All 64 bits set: a label's key equals this only if its index and its generation are both all
// ones.
constexpr std::uint64_t kNoteKey = ~std::uint64_t(0);
}  // namespace

std::vector<std::string> missingFonts() {
  std::vector<std::string> missing;
  for (const char* font : {kRegular, kBold})
    if (FILE* f = std::fopen(font, "rb"))
      std::fclose(f);
    else
      missing.push_back(std::string("the font ") + font + " is missing (fonts-dejavu-core)");
  return missing;
}

void TextCache::FontCloser::operator()(TTF_Font* f) const {
  if (f) TTF_CloseFont(f);
}

TextCache::TextCache() {
  // Counted by the library: each cache starts it and quits it once.
  if (TTF_Init() != 0) {
    engine::Log::get().error(std::string("text: cannot start the font engine: ") + TTF_GetError());
    return;
  }
  // Set only once the library has started, so that the destructor quits it just when this cache
  // started it. After the early return both fonts are null, ready() is false and lookup gives
  // empty images.
  ttfStarted_ = true;
  regular_.reset(TTF_OpenFont(kRegular, 24));
  bold_.reset(TTF_OpenFont(kBold, 24));
  if (!ready())
    engine::Log::get().error(
        std::string("text: cannot open the DejaVu fonts (fonts-dejavu-core): ") + TTF_GetError());
  if (regular_) TTF_SetFontHinting(regular_.get(), TTF_HINTING_LIGHT);
  if (bold_) TTF_SetFontHinting(bold_.get(), TTF_HINTING_LIGHT);
}

TextCache::~TextCache() {
  entries_.clear();
  // The fonts must close before TTF_Quit; left to the members' own destructors they would close
  // after it.
  regular_.reset();
  bold_.reset();
  if (ttfStarted_) TTF_Quit();
}

TextImage TextCache::image(const engine::Text& text, int pixelSize, int wrapWidth) {
  // Index in the high half, generation in the low: index 3, generation 2 gives 0x300000002. The
  // same index under another generation is thus another entry.
  std::uint64_t key = (std::uint64_t(text.handleIndex()) << 32) | text.handleGeneration();
  return lookup(key, text.text, pixelSize, text.bold, text.wrap ? wrapWidth : 0);
}

TextImage TextCache::note(const std::string& s, int pixelSize) {
  return lookup(kNoteKey, s, pixelSize, true, 0);
}

TextImage TextCache::lookup(std::uint64_t key, const std::string& s, int size, bool bold,
                            int wrap) {
  if (s.empty() || !ready() || size <= 0) return {};
  // A new entry holds an empty string and s is not empty here, so the comparison below always
  // sends it to rasterise.
  Entry& e = entries_[key];
  e.lastUsed = frame_;
  // A text that failed to rasterise (too large for memory) stays failed
  // until it changes: tried again every frame, it would stall the game.
  if (e.text != s || e.size != size || e.bold != bold || e.wrap != wrap) {
    e.text = s;
    e.size = size;
    e.bold = bold;
    e.wrap = wrap;
    rasterise(e);
  }
  return {e.texture.get(), e.width, e.height, e.drawing};
}

void TextCache::rasterise(Entry& e) {
  // Counted up before anything can fail, over all entries, so no two rasterisations share a
  // number; the first is 1, which leaves 0 for quads without a label.
  e.drawing = ++drawings_;
  TTF_Font* font = e.bold ? bold_.get() : regular_.get();
  // One font object serves every size, so the size is set before each rendering.
  TTF_SetFontSize(font, e.size);
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* raw =
      e.wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, e.text.c_str(), white, Uint32(e.wrap))
                 : TTF_RenderUTF8_Blended(font, e.text.c_str(), white);
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(raw, SDL_FreeSurface);
  e.width = e.height = 0;
  if (!surface) {
    engine::Log::get().warning("text: cannot draw \"" + e.text.substr(0, 40) + "\" at " +
                               std::to_string(e.size) + " px: " + TTF_GetError());
    return;
  }
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> argb(
      SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
  if (!argb) return;
  int w = argb->w, h = argb->h;
  // Only the coverage is kept; the colour is the text's own, given when drawn.
  std::vector<std::uint8_t> alpha(std::size_t(w) * h);
  SDL_LockSurface(argb.get());
  for (int y = 0; y < h; ++y) {
    // Rows are found by pitch, in bytes, as a surface may pad them beyond four bytes a pixel.
    const auto* row = reinterpret_cast<const Uint32*>(
        static_cast<const std::uint8_t*>(argb->pixels) + std::size_t(y) * argb->pitch);
    for (int x = 0; x < w; ++x) alpha[std::size_t(y) * w + x] = std::uint8_t(row[x] >> 24);
  }
  SDL_UnlockSurface(argb.get());
  if (!e.texture) e.texture = makeTexture();
  glBindTexture(GL_TEXTURE_2D, e.texture.get());
  // The rows are packed one byte a pixel. At GL's default alignment of 4 a label 5 wide would be
  // read as 8 bytes a row and come out slanted.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  e.width = w;
  e.height = h;
}

void TextCache::endFrame() {
  ++frame_;
  // Sweeps only every 60th frame: an entry last used at frame 0 is kept at 300, as 300 is not over
  // the limit, and goes at 360.
  if (frame_ % 60 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();)
    if (frame_ - it->second.lastUsed > kKeepFrames)
      it = entries_.erase(it);
    else
      ++it;
}

}  // namespace platform
