/*
 * Turns the laid-out UI into textured quads and draws them in as few calls as their order allows.
 * prepare builds the layout that gather later walks, so it has to come before draw or drawKept in
 * a frame. gather appends each node's quads in paint order to three lists that must stay in step:
 * vertices, batches and label drawing numbers. draw then paints them straight to the target,
 * drawKept repaints only the changed areas of a kept layer, and drawHeld replaces them with a
 * pause note that needs no layout.
 */
#include "platform/gl/ui_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/components/button.h"
#include "engine/components/image.h"
#include "engine/components/slider.h"
#include "engine/components/text.h"
#include "engine/digest.h"
#include "engine/log.h"
#include "engine/object.h"
#include "platform/gl/icon_painter.h"
#include "platform/gl/ui_shaders.h"

namespace platform {

namespace {

using engine::Color;
using engine::Rect;

Color times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// How a button looks in its state: disabled over pressed over hovered.
Color buttonTint(const engine::Button& b) {
  if (!b.interactable) return b.disabledTint;
  if (b.held) return b.pressedTint;
  if (b.hovered) return b.hoverTint;
  return {1, 1, 1, 1};
}

}  // namespace

bool UiPass::create(bool gles, std::string& error) {
  // Set before variant(0), which builds its program with it.
  gles_ = gles;
  // The plain quad is the one every screen has: built now, so that a
  // shader that does not build is known at start-up.
  if (!variant(0)) {
    error = "the UI shader does not build";
    return false;
  }
  IconAtlas atlas = paintIcons();
  iconCellU_ = float(IconAtlas::kCell) / atlas.width;
  iconCellV_ = float(IconAtlas::kCell) / atlas.height;
  icons_ = makeTexture();
  glBindTexture(GL_TEXTURE_2D, icons_.get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Mip levels made here rather than by the driver, which would build a
  // shader of its own for it.
  std::vector<std::uint8_t> level = std::move(atlas.pixels), next;
  int w = atlas.width, h = atlas.height, l = 0;
  for (;; ++l) {
    glTexImage2D(GL_TEXTURE_2D, l, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, level.data());
    if (w == 1 && h == 1) break;
    // The longer side goes on halving while the shorter stays at 1: 8 x 2, 4 x 1, 2 x 1, 1 x 1.
    // The loop leaves l at the last level made, which GL is told below.
    int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1);
    next.assign(std::size_t(nw) * nh, 0);
    for (int y = 0; y < nh; ++y)
      for (int x = 0; x < nw; ++x) {
        // The clamp matters only where a side is already 1: the same pixel is then counted twice
        // and the mean still holds.
        int x1 = std::min(2 * x + 1, w - 1), y1 = std::min(2 * y + 1, h - 1);
        int sum = level[std::size_t(2 * y) * w + 2 * x] + level[std::size_t(2 * y) * w + x1] +
                  level[std::size_t(y1) * w + 2 * x] + level[std::size_t(y1) * w + x1];
        next[std::size_t(y) * nw + x] = std::uint8_t((sum + 2) / 4);
      }
    level.swap(next);
    w = nw;
    h = nh;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, l);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  vao_ = makeVertexArray();
  vertices_ = makeBuffer();
  indices_ = makeBuffer();
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
  for (int a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    // Sixteen floats a vertex in four groups, at bytes 0, 16, 32 and 48: position and corner,
    // colour, kind with radius and half size, then fill, amount and atlas place. The order must
    // match the rows quad() pushes.
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)(std::size_t(a) * 16));
  }
  // The vertex array remembers its index buffer, so this is bound while the array is, and not
  // unbound before it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
  glBindVertexArray(0);
  return true;
}

// Builds a shader variant the first time a batch needs it. It is marked built before the attempt,
// so a variant that fails is logged once and then gives null on later calls, and its batches are
// skipped.
const ShaderProgram* UiPass::variant(int index) {
  Variant& v = variants_[index];
  if (!v.built) {
    v.built = true;
    // Ordered as quad() numbers them, shape times two plus one if filled: index 5 is KIND 2 with
    // FILL 1.
    static const char* const kDefines[kVariants] = {
        "#define KIND 0\n#define FILL 0\n", "#define KIND 0\n#define FILL 1\n",
        "#define KIND 1\n#define FILL 0\n", "#define KIND 1\n#define FILL 1\n",
        "#define KIND 2\n#define FILL 0\n", "#define KIND 2\n#define FILL 1\n",
        "#define KIND 3\n#define FILL 0\n", "#define KIND 3\n#define FILL 1\n"};
    std::string error;
    if (!v.program.build(gles_, shaders::kUiVertex, shaders::kUiFragment, error, kDefines[index])) {
      engine::Log::get().error("ui: " + error);
      return nullptr;
    }
    v.program.use();
    // Uniforms stay with their program, so the texture units are set once; they must match those
    // drawBatches binds, icons in 0 and the label in 1.
    glUniform1i(v.program.uniform("uIcons"), 0);
    glUniform1i(v.program.uniform("uText"), 1);
    glUniform2f(v.program.uniform("uIconCell"), iconCellU_, iconCellV_);
    v.screen = v.program.uniform("uScreen");
  }
  return v.program.id() ? &v.program : nullptr;
}

void UiPass::quad(const Rect& r, Color c, Kind kind, float radius, Fill fill, float amount,
                  int icon, GLuint text, std::uint64_t drawing, float soft) {
  // Invisible quads go before any list is touched, which keeps one drawing number to every four
  // vertices.
  if (r.w <= 0 || r.h <= 0 || c.a <= 0.001f) return;
  drawings_.push_back(drawing);
  // Rounded and oval quads share shape 1, and so a batch; their kind still travels in each vertex.
  int shape = kind == kPlain ? 0 : kind == kIcon ? 2 : kind == kText ? 3 : 1;
  int want = shape * 2 + (fill != kNoFill ? 1 : 0);
  // Only the last batch can be joined, since reaching further back would change what covers what.
  // Two neighbouring labels with different textures make two batches, two plain quads one.
  if (batches_.empty() || batches_.back().variant != want ||
      (kind == kText && batches_.back().text != text && batches_.back().text))
    batches_.push_back({int(quads_.size() / 4), 0, 0, want});
  Batch& b = batches_.back();
  if (kind == kText) b.text = text;
  ++b.quads;
  // For icons this pair is the cell's corner in the atlas; for other kinds its first half carries
  // the width of the soft edge instead.
  float au = soft, av = 0;
  if (kind == kIcon) {
    int cells = IconAtlas::kColumns;
    // Rounded up, so a part-filled last row counts: ten icons in four columns would make (10 + 3)
    // / 4 = 3 rows.
    int rows = (int(iconNames().size()) + cells - 1) / cells;
    au = float(icon % cells) / cells;
    av = float(icon / cells) / rows;
  }
  const float hw = r.w * 0.5f, hh = r.h * 0.5f, fm = float(fill);
  const float k = float(kind);
  // Corner 0 is the rectangle's origin and corner 3 the one opposite. The indices in upload() and
  // the rectangles read back in clearBackdrop, drawKept and drawBatches all rely on this order.
  quads_.push_back({r.x, r.y, 0, 0, c.r, c.g, c.b, c.a, k, radius, hw, hh, fm, amount, au, av});
  quads_.push_back(
      {r.x + r.w, r.y, 1, 0, c.r, c.g, c.b, c.a, k, radius, hw, hh, fm, amount, au, av});
  quads_.push_back(
      {r.x, r.y + r.h, 0, 1, c.r, c.g, c.b, c.a, k, radius, hw, hh, fm, amount, au, av});
  quads_.push_back(
      {r.x + r.w, r.y + r.h, 1, 1, c.r, c.g, c.b, c.a, k, radius, hw, hh, fm, amount, au, av});
}

void UiPass::image(const engine::GameObject& o, const engine::UiNode& n) {
  const engine::Image* img = o.getComponent<engine::Image>().tryGet();
  if (!img) return;
  Color c = img->color;
  // A button on the same object tints its image, alpha included, so a tint can also fade it.
  if (const engine::Button* b = o.getComponent<engine::Button>().tryGet())
    c = times(c, buttonTint(*b));
  Fill fill = kNoFill;
  if (img->fillMethod == "horizontal")
    fill = kHorizontal;
  else if (img->fillMethod == "vertical")
    fill = kVertical;
  else if (img->fillMethod == "radial")
    fill = kRadial;
  float amount = img->fill();
  if (!img->sprite.empty()) {
    int icon = iconIndex(img->sprite);
    if (icon >= 0) {
      // Icons are square: the largest square the rectangle holds, centred.
      float side = std::min(n.rect.w, n.rect.h);
      Rect sq{n.rect.x + (n.rect.w - side) * 0.5f, n.rect.y + (n.rect.h - side) * 0.5f, side, side};
      quad(sq, c, kIcon, 0, fill, amount, icon);
      return;
    }
    // The last unknown name is remembered so that one sprite without an icon is not logged every
    // frame.
    if (warnedSprite_ != img->sprite) {
      warnedSprite_ = img->sprite;
      engine::Log::get().warning("ui: no icon named \"" + img->sprite + "\"; drawn as its shape");
    }
  }
  Kind kind = kPlain;
  if (img->shape == "rounded")
    kind = kRounded;
  else if (img->shape == "circle")
    kind = kOval;
  const engine::Button* button = o.getComponent<engine::Button>().tryGet();
  if (button && kind != kPlain && fill == kNoFill && c.a > 0.5f) {
    // Buttons stand a little off the screen: a soft shadow under them, less
    // when pressed.
    float lift = (button->held ? 1.0f : 3.0f) * n.scale, soft = 6 * n.scale;
    // At scale 1 the shadow stands out 1.5 on either side. It starts 3 below the button's top and
    // ends 6 below its foot, or 1 and 4 while held.
    Rect s{n.rect.x - soft * 0.25f, n.rect.y + lift, n.rect.w + soft * 0.5f,
           n.rect.h + soft * 0.5f};
    // Pushed before the button itself, which then covers all but its edge.
    quad(s, {0, 0, 0, 0.22f * c.a}, kind, img->radius * n.scale + soft * 0.25f, kNoFill, 1, 0, 0, 0,
         soft);
  }
  quad(n.rect, c, kind, img->radius * n.scale, fill, amount);
}

void UiPass::slider(const engine::Slider& s, const engine::UiNode& n) {
  float span = s.maxValue - s.minValue;
  // Equal ends give 0 instead of a division by zero. A reversed range works too: from 10 to 0, the
  // value 4 gives -6 / -10 = 0.6.
  float t = span != 0 ? std::clamp((s.value() - s.minValue) / span, 0.0f, 1.0f) : 0;
  const Rect& r = n.rect;
  bool across = r.w >= r.h;
  float thick = std::max(4.0f, (across ? r.h : r.w) * 0.28f);
  float knob = std::min(across ? r.h : r.w, 44 * n.scale);
  float alpha = s.interactable ? 1.0f : 0.5f;
  // Half a knob is left free at each end so that the knob stays inside the rectangle. At scale 1 a
  // slider of 200 by 40 has a knob of 40 and a track of 160 starting at 20, so t = 0.25 centres
  // the knob at 60.
  Rect track = across ? Rect{r.x + knob * 0.5f, r.y + (r.h - thick) * 0.5f, r.w - knob, thick}
                      : Rect{r.x + (r.w - thick) * 0.5f, r.y + knob * 0.5f, thick, r.h - knob};
  quad(track, {0.1f, 0.12f, 0.16f, 0.55f * alpha}, kRounded, thick * 0.5f);
  // An upright slider fills from its foot, hence 1 - t.
  Rect done = across ? Rect{track.x, track.y, track.w * t, track.h}
                     : Rect{track.x, track.y + track.h * (1 - t), track.w, track.h * t};
  quad(done, {0.25f, 0.7f, 1.0f, alpha}, kRounded, thick * 0.5f);
  float kx = across ? track.x + track.w * t : r.x + r.w * 0.5f;
  float ky = across ? r.y + r.h * 0.5f : track.y + track.h * (1 - t);
  float shadow = knob * 0.08f;
  quad({kx - knob * 0.5f, ky - knob * 0.5f + shadow, knob, knob}, {0, 0, 0, 0.25f * alpha}, kOval);
  quad({kx - knob * 0.5f, ky - knob * 0.5f, knob, knob}, {1, 1, 1, alpha}, kOval);
}

void UiPass::text(const engine::GameObject& o, const engine::UiNode& n) {
  const engine::Text* t = o.getComponent<engine::Text>().tryGet();
  if (!t || t->text.empty() || t->color.a <= 0.001f) return;
  int px = std::max(1, int(std::lround(t->size * n.scale)));
  // At least 1, because the cache takes a wrap width of 0 to mean no wrapping.
  TextImage img = texts_.image(*t, px, std::max(1, int(n.rect.w)));
  if (!img.texture) return;
  float x = n.rect.x;
  if (t->alignment == "center")
    x += (n.rect.w - img.width) * 0.5f;
  else if (t->alignment == "right")
    x += n.rect.w - img.width;
  float y = n.rect.y + (n.rect.h - img.height) * 0.5f;
  // Whole pixels keep the glyphs as sharp as they were rasterised.
  Rect r{std::round(x), std::round(y), float(img.width), float(img.height)};
  // The drawing number goes along so that drawKept notices a label rasterised again into the same
  // texture at the same size.
  quad(r, t->color, kText, 0, kNoFill, 1, 0, img.texture, img.drawing);
}

// Lays out the frame's UI and tells whether one opaque, plain rectangle hides everything beneath
// the UI. Images on buttons do not count, as a tint may make them translucent, nor do those with a
// fill, a sprite or another shape.
bool UiPass::prepare(const engine::World& world, engine::Vec2 screen) {
  layout_.build(world, screen);
  float width = screen.x, height = screen.y;
  for (const engine::UiNode& n : layout_.nodes()) {
    const engine::Image* img = n.object->getComponent<engine::Image>().tryGet();
    if (img && img->sprite.empty() && img->shape == "rect" && img->fillMethod == "none" &&
        img->color.a >= 1 && !n.object->getComponent<engine::Button>().tryGet() && n.rect.x <= 0 &&
        n.rect.y <= 0 && n.rect.x + n.rect.w >= width && n.rect.y + n.rect.h >= height)
      return true;
  }
  return false;
}

void UiPass::clearQuads() {
  quads_.clear();
  batches_.clear();
  drawings_.clear();
}

void UiPass::gather() {
  clearQuads();
  for (const engine::UiNode& n : layout_.nodes()) {
    const engine::GameObject& o = *n.object;
    image(o, n);
    if (const engine::Slider* s = o.getComponent<engine::Slider>().tryGet()) slider(*s, n);
    text(o, n);
  }
  // Once per gather, after the labels were asked for: those carry this frame's stamp, so the sweep
  // cannot take a texture the batches are about to use.
  texts_.endFrame();
}

void UiPass::draw(int width, int height) {
  gather();
  // Has to come before upload(), as it may take the first quad out of the lists.
  clearBackdrop(layout_.screen());
  if (upload()) drawBatches(width, height, layout_.screen(), nullptr);
}

// A screen whose lowest quad is a plain, opaque one over all of it (the
// splash's and the loading screens' backdrops) has it cleared in, not
// drawn: the same pixels, and no program built for it. The splash then
// builds only the text's, which on a first start ever, with the driver's
// shader cache empty, is what its first frame waits for.
void UiPass::clearBackdrop(engine::Vec2 units) {
  if (batches_.empty() || batches_.front().variant != 0 || quads_.size() < 4) return;
  const Vertex& a = quads_[0];
  const Vertex& d = quads_[3];
  const bool soft = a.atlasU > 0;  // a plain quad's soft edge, as a shadow has
  if (a.a < 1 || soft || a.x > 0 || a.y > 0 || d.x < units.x || d.y < units.y) return;
  glClearColor(a.r, a.g, a.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  quads_.erase(quads_.begin(), quads_.begin() + 4);
  drawings_.erase(drawings_.begin());
  // The later batches start one quad sooner, and the first keeps its start but loses a quad: 3
  // quads from 0 and 2 from 3 become 2 from 0 and 2 from 2.
  for (Batch& b : batches_)
    if (&b != &batches_.front()) --b.firstQuad;
  if (--batches_.front().quads == 0) batches_.erase(batches_.begin());
}

// Draws the UI into a kept layer and returns its texture. Each quad is reduced to a print, its
// rectangle in pixels and a digest, and the layer answers with the areas to repaint; when there
// are none, nothing is uploaded or drawn.
GLuint UiPass::drawKept(int width, int height) {
  gather();
  engine::Vec2 units = layout_.screen();
  const float sx = units.x > 0 ? width / units.x : 1, sy = units.y > 0 ? height / units.y : 1;
  std::vector<QuadPrint> prints(quads_.size() / 4);
  for (std::size_t q = 0; q < prints.size(); ++q) {
    const Vertex* v = &quads_[q * 4];
    // The quad's four corners and its label's drawing.
    engine::Digest d;
    // Takes in whole vertices, so a change of colour, radius or fill counts as much as a move.
    d.mix(v, 4 * sizeof(Vertex));
    d.mix(drawings_[q]);
    prints[q] = {v[0].x * sx, v[0].y * sy, v[3].x * sx, v[3].y * sy, d.value()};
  }
  const std::vector<LayerArea>& areas = layer_.update(std::move(prints), width, height);
  if (!areas.empty()) {
    // With no quads left the areas are still begun below, only nothing is drawn into them.
    bool any = upload();
    for (const LayerArea& area : areas) {
      layer_.begin(area);
      if (any) drawBatches(width, height, units, &area);
    }
    layer_.end();
  }
  return layer_.texture();
}

void UiPass::drawHeld(int width, int height) {
  // Works in pixels, not layout units, and leaves out gather(), so the text cache's clock stands
  // still while only this is drawn.
  clearQuads();
  float w = float(width), h = float(height);
  quad({0, 0, w, h}, {0.02f, 0.03f, 0.05f, 0.55f}, kPlain);
  // Relative to 1280 by 720, by the tighter side: at 1920 by 1080 it is 1.5 and the note is set at
  // 45 pixels.
  float scale = std::min(w / 1280.0f, h / 720.0f);
  static const std::string kNote = "Paused";
  TextImage img = texts_.note(kNote, std::max(8, int(std::lround(30 * scale))));
  if (img.texture) {
    // Room of 32 at each side and 14 above and below, times the scale; a radius of half the height
    // makes the ends round.
    float pw = img.width + 64 * scale, ph = img.height + 28 * scale;
    quad({(w - pw) * 0.5f, (h - ph) * 0.5f, pw, ph}, {0.08f, 0.09f, 0.12f, 0.85f}, kRounded,
         ph * 0.5f);
    quad({std::round((w - img.width) * 0.5f), std::round((h - img.height) * 0.5f), float(img.width),
          float(img.height)},
         {1, 1, 1, 0.95f}, kText, 0, kNoFill, 1, 0, img.texture);
  }
  if (upload()) drawBatches(width, height, {w, h}, nullptr);
}

bool UiPass::upload() {
  if (quads_.empty()) return false;
  int quadCount = int(quads_.size() / 4);
  glBindVertexArray(vao_.get());
  // The index pattern is the same for any quads, so it is written again only when more are needed
  // than ever before: 100 quads make room for 256, 300 then for 600.
  if (quadCount > indexQuads_) {
    indexQuads_ = std::max(quadCount * 2, 256);
    std::vector<std::uint32_t> idx;
    idx.reserve(std::size_t(indexQuads_) * 6);
    for (int q = 0; q < indexQuads_; ++q) {
      std::uint32_t b = std::uint32_t(q) * 4;
      // Two triangles that share the diagonal between corners 1 and 2.
      idx.insert(idx.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(std::uint32_t)),
                 idx.data(), GL_STATIC_DRAW);
  }
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
  // Counted in vertices, not quads. Doubling the room keeps a slowly growing UI from reallocating
  // every frame.
  if (quads_.size() > vertexCapacity_) {
    vertexCapacity_ = quads_.size() * 2;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCapacity_ * sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(quads_.size() * sizeof(Vertex)), quads_.data());
  glBindVertexArray(0);
  return true;
}

void UiPass::drawBatches(int width, int height, engine::Vec2 units, const LayerArea* area) {
  const float sx = units.x > 0 ? width / units.x : 1, sy = units.y > 0 ? height / units.y : 1;
  glBindVertexArray(vao_.get());
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha is added up on its own terms so that a cleared target ends with the true coverage: a
  // quad of 0.5 over 0 leaves 0.5, where the colour's factors would leave 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, icons_.get());
  // Unit 1 stays active through the loop, so binding a label does not push the icons out of unit
  // 0.
  glActiveTexture(GL_TEXTURE1);
  for (const Batch& b : batches_) {
    if (area) {
      // Only the draws that reach into the area: a draw outside the
      // scissor costs its setting up all the same.
      bool reaches = false;
      // Tests the batch's quads in pixels, as the areas are, and stops at the first that reaches
      // in.
      for (int q = b.firstQuad; q < b.firstQuad + b.quads && !reaches; ++q) {
        const Vertex* v = &quads_[std::size_t(q) * 4];
        reaches = area->overlaps({v[0].x * sx, v[0].y * sy, v[3].x * sx, v[3].y * sy, 0}, height);
      }
      if (!reaches) continue;
    }
    const ShaderProgram* program = variant(b.variant);
    if (!program) continue;
    program->use();
    // Set for every batch, as the same program serves layout units in one call and pixels in
    // drawHeld.
    glUniform2f(variants_[b.variant].screen, units.x, units.y);
    if (b.text) glBindTexture(GL_TEXTURE_2D, b.text);
    // The offset is in bytes, six indices of four bytes a quad: a batch from quad 10 starts at
    // 240.
    glDrawElements(GL_TRIANGLES, b.quads * 6, GL_UNSIGNED_INT,
                   (void*)(std::size_t(b.firstQuad) * 6 * sizeof(std::uint32_t)));
  }
  // Unit 0 and blending are put back, but the depth test and face culling stay off for whatever
  // draws next.
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace platform
