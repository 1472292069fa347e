// Every screen of the shipped game, laid out the way a 16:9 phone, a 4:3
// tablet, a 21:9 phone and a small desktop window show it, and at the
// smallest window the game opens at each of those shapes (a level's moments
// also with the player's HUD at its smallest and largest): what the player is
// shown must be on the screen, two controls shown at once must not share a
// spot, nothing of one screen may lie partly over another thing of it, a note
// laid over the screen (the first level start's controls note) must cover no
// control and no pop-up, each text must fit its box, and no text may be drawn
// smaller than the floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/window_host.h"
#include "engine/components/button.h"
#include "engine/components/image.h"
#include "engine/components/slider.h"
#include "engine/components/text.h"
#include "engine/input/key_prompt.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"
#include "engine/world.h"
#include "frontend/main_menu.h"
#include "level/first_run_guide.h"
#include "packages/vehicle/touch_control.h"
#include "state/keys.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::UiNode;
using engine::Vec2;

// One moment of play: a scene as it starts, with these objects shown (+) or
// hidden (-), as the game's own flow shows and hides them, and the player's
// HUD size.
struct Moment {
  int scene;  // build index: 0 loader, 1 menu, 2 level
  std::string what;
  std::vector<std::string> changes;
  float hud = 1;
};

const std::vector<Moment>& moments() {
  static const std::vector<Moment> all = {
      {0, "the splash", {}},

      {1, "the main menu", {}},
      {1,
       "the main menu with the music off",
       {"-Canvas/mainMenuPanel/MusicOn", "+Canvas/mainMenuPanel/MusicOff"}},
      {1, "the settings", {"-Canvas/mainMenuPanel", "+Canvas/settingPanel"}},
      {1, "the graphics settings", {"-Canvas/mainMenuPanel", "+Canvas/GraphicsPanel"}},
      {1, "the keys and HUD panel", {"-Canvas/mainMenuPanel", "+Canvas/ControlsPanel"}},
      {1, "the mode choice", {"-Canvas/mainMenuPanel", "+Canvas/ModeSelectionPanel"}},
      {1, "the garage during its intro", {"-Canvas/mainMenuPanel", "+Canvas/BusSelectionPanel"}},
      {1,
       "the garage showing a bus's figures",
       {"-Canvas/mainMenuPanel", "+Canvas/BusSelectionPanel", "+Canvas/BusSelectionPanel/NextBtns",
        "+Canvas/BusSelectionPanel/NextBtns/Left"}},
      {1,
       "the garage on a bus for sale",
       {"-Canvas/mainMenuPanel", "+Canvas/BusSelectionPanel", "+Canvas/BusSelectionPanel/NextBtns",
        "+Canvas/BusSelectionPanel/NextBtns/Left", "-Canvas/BusSelectionPanel/SelectButton",
        "+Canvas/BusSelectionPanel/BuyButton", "+Canvas/BusSelectionPanel/PriceTag"}},
      {1,
       "the garage with too few coins",
       {"-Canvas/mainMenuPanel", "+Canvas/BusSelectionPanel", "+Canvas/BusSelectionPanel/NextBtns",
        "-Canvas/BusSelectionPanel/SelectButton", "+Canvas/BusSelectionPanel/BuyButton",
        "+Canvas/BusSelectionPanel/PriceTag", "+Canvas/BusSelectionPanel/PopUpEnough"}},
      {1,
       "the garage after a purchase",
       {"-Canvas/mainMenuPanel", "+Canvas/BusSelectionPanel", "+Canvas/BusSelectionPanel/NextBtns",
        "+Canvas/BusSelectionPanel/NextBtns/Left", "+Canvas/BusSelectionPanel/PopUpSuccess"}},
      {1, "the level choice", {"-Canvas/mainMenuPanel", "+Canvas/levelSelectionPanel"}},
      {1,
       "the level choice with records",
       {"-Canvas/mainMenuPanel", "+Canvas/levelSelectionPanel",
        "+Canvas/levelSelectionPanel/Levels/Level1/Record",
        "-Canvas/levelSelectionPanel/Levels/Level10/Lock",
        "+Canvas/levelSelectionPanel/Levels/Level10/Record"}},
      {1, "the quit dialog", {"-Canvas/mainMenuPanel", "+Canvas/exitPanel"}},
      {1, "the wait for an ad", {"-Canvas/mainMenuPanel", "+Canvas/adsLoadingPanel"}},
      {1, "the loading screen", {"+Canvas/loadingPanel"}},

      {2, "an opening view", {"+Canvas/SkipView"}},
      {2, "driving with the arrows", {"+Canvas/ControlBtn"}},
      {2,
       "driving to a stop at the check-post's hold",
       {"+Canvas/ControlBtn", "+Canvas/Guidance", "+Canvas/CheckpostWait"}},
      {2,
       "driving while saves are refused",
       {"+Canvas/ControlBtn", "+Canvas/Guidance", "+Canvas/SaveWarning/Note"}},
      {2,
       "driving with the dashboard, an indicator lit and the riders counted",
       {"+Canvas/ControlBtn", "+Canvas/Guidance", "+Canvas/Riders/Pill", "+ZephCanvas/Dash"}},
      {2,
       "driving with the wheel",
       {"+Canvas/ControlBtn", "-Canvas/ControlBtn/SteerArrows",
        "+Canvas/ControlBtn/SteeringWheel"}},
      {2,
       "driving in reverse",
       {"+Canvas/ControlBtn", "-Canvas/ControlBtn/GearSelector/Forward",
        "+Canvas/ControlBtn/GearSelector/Backward"}},
      {2, "the level-1 pop-up", {"+Canvas/ControlBtn", "+Canvas/PortParkingPanel"}},
      {2, "the level-2 pop-up", {"+Canvas/ControlBtn", "+Canvas/PortToTerminal"}},
      {2, "the level-8 pop-up", {"+Canvas/ControlBtn", "+Canvas/Panel8th"}},
      {2, "the pick-up pop-up", {"+Canvas/ControlBtn", "+Canvas/PickPassenegrs"}},
      {2, "the second pick-up pop-up", {"+Canvas/ControlBtn", "+Canvas/PickPassenegrs5th"}},
      {2, "the level-10 pop-up", {"+Canvas/ControlBtn", "+Canvas/TowardsPort"}},
      {2, "the check-post pop-up", {"+Canvas/ControlBtn", "+Canvas/CheckpostPanel"}},
      {2, "the open barrier", {"+Canvas/ControlBtn", "+Canvas/SecurityPanel"}},
      {2,
       "the fuel stop",
       {"+Canvas/ControlBtn", "+Canvas/FuelPumpPanel",
        "+Canvas/FuelPumpPanel/FuelPumpFrame/FuelPumpDone"}},
      {2, "a bus stop", {"+Canvas/DoorPopUp", "+Canvas/DoorOpenBtn"}},
      {2, "boarding", {"+Canvas/DoorWait"}},
      {2, "boarding done", {"+Canvas/DoorCloseBtn"}},
      {2, "the finish", {"+Canvas/DropPanel", "+Canvas/DoorOpenBtn"}},
      {2, "the pause screen", {"+Canvas/ControlBtn", "+Canvas/pausePanel"}},
      {2, "the failure screen", {"+Canvas/ControlBtn", "+Canvas/levelFailPanel"}},
      {2, "the success screen", {"+Canvas/ControlBtn", "+Canvas/levelCompletePanel"}},
      {2,
       "the success screen of the last level",
       {"-Canvas/levelCompletePanel/NextButton", "+Canvas/levelCompletePanel"}},
      {2, "the ending", {"+FinaleCanvas/finalePanel"}},
      {2,
       "the ending, saves refused",
       {"+FinaleCanvas/finalePanel", "+FinaleCanvas/finalePanel/SaveWarning/Note"}},
      {2, "the cover", {"+Canvas/ControlBtn", "+Canvas/adsLoadingPanel"}},
      {2, "the loading screen", {"+Canvas/loadingPanel"}},
  };
  // Every moment of a level again with the HUD at its smallest and largest.
  static const std::vector<Moment> sized = [] {
    std::vector<Moment> out = all;
    for (float hud : {0.8f, 1.3f})
      for (const Moment& m : all)
        if (m.scene == 2)
          out.push_back(
              {m.scene,
               m.what + " with the HUD at " + std::to_string(std::lround(hud * 100)) + " %",
               m.changes, hud});
    return out;
  }();
  return sized;
}

GameObject* findPath(const engine::World& world, const std::string& path) {
  std::stringstream in(path);
  std::string step;
  GameObject* at = nullptr;
  while (std::getline(in, step, '/')) {
    GameObject* next = nullptr;
    if (!at) {
      for (std::uint32_t i : world.roots())
        if (world.objectAt(i).name() == step) next = &world.objectAt(i);
    } else {
      for (int i = 0; i < at->childCount(); ++i)
        if (at->child(i).name() == step) next = &at->child(i);
    }
    if (!next) return nullptr;
    at = next;
  }
  return at;
}

std::string pathOf(const GameObject& o) {
  std::string p = o.name();
  for (GameObject* a = o.parent().tryGet(); a; a = a->parent().tryGet()) p = a->name() + "/" + p;
  return p;
}

// Something a finger presses: a button, a slider or an on-screen driving control.
bool isControl(const GameObject& o) {
  return o.getComponent<engine::Button>().tryGet() || o.getComponent<engine::Slider>().tryGet() ||
         o.getComponent<vehicle::TouchControl>().tryGet();
}

// The control the object is part of (itself, or the nearest one above it); null for none.
const GameObject* controlOf(const GameObject* o) {
  for (; o; o = o->parent().tryGet())
    if (isControl(*o)) return o;
  return nullptr;
}

bool isWithin(const GameObject* inner, const GameObject* outer) {
  for (const GameObject* a = inner; a; a = a->parent().tryGet())
    if (a == outer) return true;
  return false;
}

bool offScreen(const Rect& r, Vec2 screen) {
  const float e = 0.5f;
  return r.x < -e || r.y < -e || r.x + r.w > screen.x + e || r.y + r.h > screen.y + e;
}

bool overlap(const Rect& a, const Rect& b) {
  const float e = 0.5f;
  return a.x + e < b.x + b.w && b.x + e < a.x + a.w && a.y + e < b.y + b.h && b.y + e < a.y + a.h;
}

// How wide the game's sans-serif face sets a text, in ems: a little wider
// than it really is, so that what passes here fits on screen.
float emWidth(const std::string& s, bool bold) {
  float w = 0;
  for (unsigned char c : s) {
    if (c == ' ')
      w += 0.33f;
    else if (std::isupper(c))
      w += 0.74f;
    else
      w += 0.6f;
  }
  return bold ? w * 1.1f : w;
}

// The lines a text takes in a box of that width (one unless it wraps; a
// wrapping text also breaks at each newline), and its widest line.
std::vector<std::string> linesOf(const engine::Text& t, float width, float px) {
  if (!t.wrap) return {t.text};
  std::vector<std::string> lines;
  std::stringstream paragraphs(t.text);
  std::string paragraph;
  while (std::getline(paragraphs, paragraph, '\n')) {
    std::stringstream in(paragraph);
    std::string word, line;
    while (in >> word) {
      std::string longer = line.empty() ? word : line + " " + word;
      if (!line.empty() && emWidth(longer, t.bold) * px > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = longer;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

// The player's input as it is, after a pad's button was pressed.
engine::Input padInput(const engine::Input& now) {
  engine::Input pad = now;
  engine::InputEvent button;
  button.key = "Return";
  button.fromPad = true;
  pad.apply(button);
  return pad;
}

const game::FirstRunGuide* firstRunGuide(const engine::World& world) {
  const auto& guides = world.componentsOf(game::FirstRunGuide::staticClass());
  return guides.empty() ? nullptr : static_cast<const game::FirstRunGuide*>(guides.front());
}

bool contains(const Rect& outer, const Rect& inner) {
  const float e = 0.5f;
  return inner.x + e >= outer.x && inner.y + e >= outer.y &&
         inner.x + inner.w <= outer.x + outer.w + e && inner.y + inner.h <= outer.y + outer.h + e;
}

bool fillsScreen(const Rect& r, Vec2 screen) {
  return contains(r, {0, 0, screen.x, screen.y});
}

std::string describe(const Rect& r) {
  std::ostringstream s;
  s << "(" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ")";
  return s.str();
}

// The whole game on a store in memory, as the screens' checks play it.
std::unique_ptr<app::Game> quietGame() {
  app::GameOptions options;
  options.memoryStore = true;
  options.openLinks = false;
  std::string error;
  auto game = app::Game::create(options, error);
  EXPECT_TRUE(game) << error;
  return game;
}

TEST(ShippedScreens, ShowEverythingOnScreenWithoutControlsOverlapping) {
  engine::Log::get().toNowhere();
  const std::int32_t levelBefore = game::MainMenu::levelNo;
  auto game = quietGame();
  ASSERT_TRUE(game);
  engine::Runtime& rt = game->runtime();
  // Records with the widest times, for the level list and the ending.
  for (int level = 1; level <= 10; ++level) {
    rt.store().setInt(state::keys::levelStars(level), 3);
    rt.store().setFloat(state::keys::levelBest(level), 298.9f);
  }
  const float least = app::WindowRequest::kMinHeight;
  const Vec2 screens[] = {{1280, 720},
                          {960, 720},
                          {1680, 720},
                          {800, 600},
                          {least * 16 / 9, least},
                          {app::WindowRequest::kMinWidth, app::WindowRequest::kMinWidth * 3.0f / 4},
                          {least * 21 / 9, least},
                          // A tablet, a wide desktop and a phone held sideways.
                          {1024, 768},
                          {2520, 1080},
                          {844, 390}};

  for (const Moment& m : moments()) {
    // The level as it is before a level's own steps: no pop-up, no controls.
    game::MainMenu::levelNo = 0;
    rt.store().setFloat(state::keys::hudScale, m.hud);
    ASSERT_TRUE(rt.scenes().load(m.scene));
    rt.frame();
    rt.frame();
    // A frame with the moment's objects lets what answers them (the note
    // that waits for a pop-up) answer, as the player sees it; the moment's
    // objects are then set again, should that frame have changed them.
    for (int pass = 0; pass < 2; ++pass) {
      for (const std::string& change : m.changes) {
        GameObject* o = findPath(rt.world(), change.substr(1));
        ASSERT_TRUE(o) << m.what << ": no object " << change.substr(1);
        o->setActive(change[0] == '+');
      }
      if (pass == 0) rt.frame();
    }
    for (Vec2 screen : screens) {
      engine::UiLayout layout;
      layout.build(rt.world(), screen);
      std::ostringstream at;
      at << m.what << " at " << screen.x << "x" << screen.y << ": ";
      ASSERT_FALSE(layout.nodes().empty()) << at.str() << "nothing is shown";

      std::vector<const UiNode*> controls;
      for (const UiNode& n : layout.nodes()) {
        const engine::Text* text = n.object->getComponent<engine::Text>().tryGet();
        bool control = isControl(*n.object);
        if (control) controls.push_back(&n);
        if ((control || (text && !text->text.empty())) && offScreen(n.rect, screen))
          ADD_FAILURE() << at.str() << pathOf(*n.object) << " lies partly off the screen at "
                        << describe(n.rect);
        if (text && !text->text.empty() &&
            text->size * n.scale < engine::kSmallestTextPixels - 0.01f)
          ADD_FAILURE() << at.str() << pathOf(*n.object) << ": \"" << text->text << "\" is drawn "
                        << text->size * n.scale << " px high";
        if (text && !text->text.empty()) {
          // The first-run note says the controls of whichever device the
          // player uses: each must fit where one of them shows.
          std::vector<std::string> texts{text->text};
          if (const game::FirstRunGuide* guide = firstRunGuide(rt.world());
              guide && guide->controls.tryGet() == text)
            texts = {engine::keyPrompt(guide->keyboard, rt.input()), guide->mouse, guide->touch,
                     engine::keyPrompt(guide->gamepad, padInput(rt.input()))};
          for (const std::string& shown : texts) {
            engine::Text t = *text;
            t.text = shown;
            float px = t.size * n.scale;
            std::vector<std::string> lines = linesOf(t, n.rect.w, px);
            float widest = 0;
            for (const std::string& l : lines) widest = std::max(widest, emWidth(l, t.bold) * px);
            float tall = float(lines.size()) * px * 1.17f;
            if (widest > n.rect.w + 0.5f || tall > n.rect.h + 0.5f)
              ADD_FAILURE() << at.str() << pathOf(*n.object) << ": \"" << t.text
                            << "\" needs about " << widest << " x " << tall << " but has "
                            << n.rect.w << " x " << n.rect.h;
          }
        }
      }
      for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
          const UiNode& a = *controls[i];
          const UiNode& b = *controls[j];
          // A pedal made of two parts is one control.
          if (isWithin(a.object, b.object) || isWithin(b.object, a.object)) continue;
          if (overlap(a.rect, b.rect))
            ADD_FAILURE() << at.str() << pathOf(*a.object) << " " << describe(a.rect)
                          << " overlaps " << pathOf(*b.object) << " " << describe(b.rect);
        }
      // What a screen shows, each in its layer: the screen itself, the
      // topmost panel over the whole of it that the thing lies on (a pop-up
      // covers what is under it, so only the pop-up's own things meet), or a
      // canvas shown over the others as a pop-up is.
      struct Piece {
        const UiNode* node;
        const GameObject* layer;
      };
      std::vector<const UiNode*> panels;
      std::vector<Piece> pieces;
      for (const UiNode& n : layout.nodes()) {
        const engine::Text* text = n.object->getComponent<engine::Text>().tryGet();
        const bool seen = n.object->getComponent<engine::Image>().tryGet() ||
                          (text && !text->text.empty()) || isControl(*n.object);
        if (!seen) continue;
        if (fillsScreen(n.rect, screen)) {
          panels.push_back(&n);
          continue;
        }
        const GameObject* layer = nullptr;
        const GameObject* root = n.object;
        while (root->parent().tryGet()) root = root->parent().tryGet();
        if (const engine::Canvas* c = root->getComponent<engine::Canvas>().tryGet(); c && c->popUp)
          layer = root;
        for (const UiNode* p : panels)
          if (isWithin(n.object, p->object)) layer = p->object;
        pieces.push_back({&n, layer});
      }
      // Two things of one layer either lie apart or one lies on the other
      // (the bar in its frame, the button on its card); partly over one
      // another, one hides a piece of the other.
      for (std::size_t i = 0; i < pieces.size(); ++i)
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
          const UiNode& a = *pieces[i].node;
          const UiNode& b = *pieces[j].node;
          if (pieces[i].layer != pieces[j].layer) continue;
          if (isWithin(a.object, b.object) || isWithin(b.object, a.object)) continue;
          // A control's own parts (an icon and its badge) are one thing.
          if (const GameObject* c = controlOf(a.object); c && c == controlOf(b.object)) continue;
          if (!overlap(a.rect, b.rect) || contains(a.rect, b.rect) || contains(b.rect, a.rect))
            continue;
          ADD_FAILURE() << at.str() << pathOf(*a.object) << " " << describe(a.rect)
                        << " lies partly over " << pathOf(*b.object) << " " << describe(b.rect);
        }
      // A note that lets presses through to what is under it still must not
      // hide it: the level shows the first-run note whenever no pop-up is up,
      // as nothing presses a key to close it; with a pop-up up it waits.
      for (const UiNode& n : layout.nodes()) {
        const engine::Image* image = n.object->getComponent<engine::Image>().tryGet();
        if (!image || image->takesPresses) continue;
        for (const UiNode* c : controls)
          if (overlap(n.rect, c->rect))
            ADD_FAILURE() << at.str() << "the note " << pathOf(*n.object) << " " << describe(n.rect)
                          << " covers " << pathOf(*c->object) << " " << describe(c->rect);
        for (const UiNode* p : panels)
          if (p < &n && !isWithin(n.object, p->object))
            ADD_FAILURE() << at.str() << "the note " << pathOf(*n.object) << " covers the pop-up "
                          << pathOf(*p->object);
      }
    }
  }
  game::MainMenu::levelNo = levelBefore;
  engine::Log::get().toStderr();
}

// How large the player's HUD is really drawn at each window: the whole of
// a small request everywhere, and all of a large one on a tablet, a desktop
// and a phone held sideways; in the smallest window, whose text is at its
// floor already, at least as much of it as the level's layout gives today
// (the arrows meet the first-run note), so that no layout change quietly
// takes it back.
// A shortfall names the two elements that would meet (or the one that would
// leave the screen) just past the factor reached.
TEST(ShippedScreens, HudReachesItsSize) {
  engine::Log::get().toNowhere();
  const std::int32_t levelBefore = game::MainMenu::levelNo;
  auto game = quietGame();
  ASSERT_TRUE(game);
  engine::Runtime& rt = game->runtime();
  struct Case {
    Vec2 screen;
    float hud, least;
  } cases[] = {
      {{1280, 720}, 0.8f, 0.8f}, {{1024, 768}, 0.8f, 0.8f},  {{2520, 1080}, 0.8f, 0.8f},
      {{844, 390}, 0.8f, 0.8f},  {{640, 360}, 0.8f, 0.8f},   {{1280, 720}, 1.3f, 1.3f},
      {{1024, 768}, 1.3f, 1.3f}, {{2520, 1080}, 1.3f, 1.3f}, {{844, 390}, 1.3f, 1.3f},
      {{640, 360}, 1.3f, 1.15f},
  };
  for (const Case& k : cases) {
    game::MainMenu::levelNo = 0;
    rt.store().setFloat(state::keys::hudScale, k.hud);
    ASSERT_TRUE(rt.scenes().load(2));
    rt.frame();
    rt.frame();
    engine::UiLayout layout;
    layout.build(rt.world(), k.screen);
    GameObject* hud = findPath(rt.world(), "Canvas");
    ASSERT_TRUE(hud);
    const engine::FitLimit fit = layout.fitOf(*hud);
    std::ostringstream held;
    held << "the HUD at " << k.hud << " on " << k.screen.x << "x" << k.screen.y << " reaches "
         << fit.factor;
    if (fit.first)
      held << ", held by " << pathOf(*fit.first)
           << (fit.second ? " meeting " + pathOf(*fit.second) : std::string(" at the edge"));
    if (k.hud > 1)
      EXPECT_TRUE(fit.factor >= k.least - 0.001f && fit.factor <= k.hud + 0.001f) << held.str();
    else
      EXPECT_NEAR(fit.factor, k.hud, 0.001f) << held.str();
  }
  game::MainMenu::levelNo = levelBefore;
  engine::Log::get().toStderr();
}

}  // namespace
