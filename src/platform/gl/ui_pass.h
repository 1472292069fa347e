#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ui/ui_layout.h"
#include "platform/gl/gl_handle.h"
#include "platform/gl/kept_layer.h"
#include "platform/gl/shader_program.h"
#include "platform/gl/text_cache.h"

namespace engine {
class World;
class GameObject;
class Slider;
}  // namespace engine

namespace platform {

// The UI over the 3D view: images (plain, rounded, round, icons, gauges),
// texts, buttons in their pressed and disabled looks, sliders; in layout
// order, gathered into as few draws as the texts allow.
class UiPass {
 public:
  bool create(bool gles, std::string& error);
  // Lays the UI out for this frame on the screen as pointer presses see it;
  // true when an opaque image covers it whole, so that the 3D view under it
  // need not be drawn.
  bool prepare(const engine::World& world, engine::Vec2 screen);
  // Draws what prepare laid out over the framebuffer of that size.
  void draw(int width, int height);
  // Draws what prepare laid out into the kept layer of that size, only
  // where it changed since the layer was last drawn; the layer's texture,
  // its colours premultiplied by their cover, for the 3D view's stretch to
  // lay over itself.
  GLuint drawKept(int width, int height);
  // The picture of a held game: dimmed, with a small note in the middle.
  void drawHeld(int width, int height);

 private:
  enum Kind { kPlain = 0, kRounded = 1, kOval = 2, kIcon = 3, kText = 4 };
  enum Fill { kNoFill = 0, kHorizontal = 1, kVertical = 2, kRadial = 3 };
  struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
    float kind, radius, halfW, halfH;
    float fillMethod, fillAmount, atlasU, atlasV;
  };
  struct Batch {
    int firstQuad = 0, quads = 0;
    GLuint text = 0;
    int variant = 0;
  };
  // A shader per kind of quad and fill, built the first time one is drawn.
  struct Variant {
    ShaderProgram program;
    GLint screen = -1;
    bool built = false;
  };
  static constexpr int kVariants = 8;
  const ShaderProgram* variant(int index);
  void quad(const engine::Rect& r, engine::Color c, Kind kind, float radius = 0,
            Fill fill = kNoFill, float amount = 1, int icon = 0, GLuint text = 0,
            std::uint64_t drawing = 0, float soft = 0);
  void image(const engine::GameObject& o, const engine::UiNode& n);
  void slider(const engine::Slider& s, const engine::UiNode& n);
  void text(const engine::GameObject& o, const engine::UiNode& n);
  // Empties the quads, their batches and their drawings, which go together.
  void clearQuads();
  // Gathers the quads of what prepare laid out.
  void gather();
  // Clears in, and takes out of the gathered quads, a backdrop that a plain
  // clear draws the same.
  void clearBackdrop(engine::Vec2 units);
  // Puts the gathered quads in the vertex buffer; false when there are none.
  bool upload();
  // Draws the uploaded quads, those reaching into area if there is one;
  // their coordinates run over units (pixels of the screen they were laid
  // out on).
  void drawBatches(int width, int height, engine::Vec2 units, const LayerArea* area);

  std::array<Variant, kVariants> variants_;
  bool gles_ = false;
  float iconCellU_ = 0, iconCellV_ = 0;
  GlVertexArray vao_;
  GlBuffer vertices_, indices_;
  GlTexture icons_;
  std::size_t vertexCapacity_ = 0;
  int indexQuads_ = 0;
  engine::UiLayout layout_;
  TextCache texts_;
  std::vector<Vertex> quads_;
  // Each quad's label drawing (0 for none), for the kept layer to see a
  // label changed.
  std::vector<std::uint64_t> drawings_;
  KeptLayer layer_;
  std::vector<Batch> batches_;
  std::string warnedSprite_;
};

}  // namespace platform
