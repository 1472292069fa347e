/*
 * Turns SDL's event queue into the engine's input events, and queues scripted events as SDL ones.
 * poll() drains the queue and applies each translated event to the input state. inject() builds
 * the SDL event a device would have sent, so a scripted key, press or pad button goes through the
 * same translation at the next poll(); axis events skip the queue. Mouse and finger positions both
 * reach the engine in drawable pixels.
 */
#include "platform/desktop/desktop_input.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

#include "engine/input/pad_buttons.h"
#include "engine/runtime.h"
#include "platform/desktop/window.h"

namespace platform {

namespace {

using engine::InputEvent;

// Window units to drawable pixels (they differ on high-DPI screens).
engine::Vec2 toPixels(const Window& w, float x, float y) {
  // With 1600 pixels over 800 window units the scale is 2, so a mouse at x 100 lands on pixel 200.
  // A logical size of zero gives scale 1 instead of a division by zero.
  engine::Vec2 px = w.pixelSize(), lg = w.logicalSize();
  float sx = lg.x > 0 ? px.x / lg.x : 1, sy = lg.y > 0 ? px.y / lg.y : 1;
  return {x * sx, y * sy};
}

InputEvent pointerEvent(InputEvent::Type type, int id, engine::Vec2 p) {
  InputEvent e;
  e.type = type;
  e.pointer = id;
  e.x = p.x;
  e.y = p.y;
  return e;
}

InputEvent keyEvent(InputEvent::Type type, const char* name) {
  InputEvent e;
  e.type = type;
  e.key = name;
  return e;
}

InputEvent focusEvent(bool gained) {
  InputEvent e;
  e.type = gained ? InputEvent::Type::FocusGained : InputEvent::Type::FocusLost;
  return e;
}

// The pad's buttons by the names the engine's pad layout gives them.
const char* padButtonName(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "A";
    case SDL_CONTROLLER_BUTTON_B:
      return "B";
    case SDL_CONTROLLER_BUTTON_BACK:
      return "Back";
    case SDL_CONTROLLER_BUTTON_Y:
      return "Y";
    case SDL_CONTROLLER_BUTTON_X:
      return "X";
    case SDL_CONTROLLER_BUTTON_START:
      return "Start";
    default:
      return nullptr;
  }
}

// The pad's button by its name; invalid for none.
int padButtonOf(const char* name) {
  // Searches through padButtonName() rather than a second table, so both directions agree. Buttons
  // without a name are skipped, and a null name matches none.
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    if (const char* n = padButtonName(Uint8(b)); n && name && std::string_view(n) == name) return b;
  return SDL_CONTROLLER_BUTTON_INVALID;
}

// Pad buttons stand for the keys that do the same (see kPadButtons).
const char* padKey(Uint8 button) {
  const char* name = padButtonName(button);
  return name ? engine::padKeyOf(name) : nullptr;
}

}  // namespace

DesktopInput::DesktopInput(Window& window, engine::Runtime& rt) : window_(window), rt_(rt) {
  // SDL also announces pads that are already plugged in as added devices, so poll() opens those
  // the same way as later ones.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

DesktopInput::~DesktopInput() {
  // SDL counts the starts of a subsystem; this gives back the one the constructor took.
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void DesktopInput::poll(engine::Input& input) {
  using T = InputEvent::Type;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        rt_.app().quit();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // A held key counts as one press; repeats would also flip fullscreen again and again while
        // F11 is down.
        if (e.key.repeat) break;
        const char* name = SDL_GetKeyName(e.key.keysym.sym);
        if (!*name) break;
        bool down = e.type == SDL_KEYDOWN;
        if (down && e.key.keysym.sym == SDLK_F11) window_.toggleFullscreen();
        input.apply(keyEvent(down ? T::KeyDown : T::KeyUp, name));
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // SDL can make mouse events out of touches. The finger cases below already report those,
        // so without this test one touch would press twice, as pointer 0 and under its own id.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        input.apply(pointerEvent(e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp, 0,
                                 toPixels(window_, float(e.button.x), float(e.button.y))));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.apply(pointerEvent(T::PointerMove, 0,
                                 toPixels(window_, float(e.motion.x), float(e.motion.y))));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        engine::Vec2 size = window_.pixelSize();
        T type = e.type == SDL_FINGERDOWN ? T::PointerDown
                 : e.type == SDL_FINGERUP ? T::PointerUp
                                          : T::PointerMove;
        // Finger ids are large and arbitrary; keep them apart from the mouse's 0.
        int id = 1 + int(e.tfinger.fingerId & 0x3fffffff);
        // SDL gives finger positions as fractions of the window, so 0.5 across 1920 pixels is 960.
        // The mask and the added 1 keep the id positive within an int.
        input.apply(pointerEvent(type, id, {e.tfinger.x * size.x, e.tfinger.y * size.y}));
        break;
      }
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            // Minimising can send more than one of these, so the input state may be told of the
            // same loss twice in a row.
            input.apply(focusEvent(false));
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            input.apply(focusEvent(true));
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            rt_.setScreenSize(window_.pixelSize());
            break;
        }
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // A pad sends its axis and button events only once it is opened.
        SDL_GameControllerOpen(e.cdevice.which);
        break;
      case SDL_CONTROLLERAXISMOTION: {
        // SDL's axes run from -32768 to 32767, so a stick gives about -1 to 1 and a trigger 0 to
        // 1.
        float v = e.caxis.value / 32767.0f;
        InputEvent a;
        a.type = T::Axis;
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
          a.key = "throttle";
        } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
          a.key = "brake";
        } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
          a.key = "steer";
          // Inside the zone the value is cut to 0, outside it is passed on unscaled: a raw 3000
          // (0.09) becomes 0, while 4000 stays 0.12.
          if (std::abs(v) < 0.12f) v = 0;  // the stick's dead zone
        } else {
          break;
        }
        a.x = v;
        input.apply(a);
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        // A button without a name here, or whose name has no key, is ignored.
        if (const char* key = padKey(e.cbutton.button)) {
          InputEvent k = keyEvent(e.type == SDL_CONTROLLERBUTTONDOWN ? T::KeyDown : T::KeyUp, key);
          k.fromPad = true;
          input.apply(k);
        }
        break;
    }
  }
}

void DesktopInput::inject(const engine::InputEvent& ev) {
  using T = InputEvent::Type;
  SDL_Event e;
  SDL_zero(e);
  Uint32 window = SDL_GetWindowID(window_.sdl());
  // The inverse of toPixels(): with 1600 pixels over 800 units, a script's x 300 is queued as 150
  // and poll() makes it 300 again.
  engine::Vec2 px = window_.pixelSize(), lg = window_.logicalSize();
  // Script pointers are in drawable pixels; SDL's mouse events are in window units.
  int x = int(ev.x * (px.x > 0 ? lg.x / px.x : 1)), y = int(ev.y * (px.y > 0 ? lg.y / px.y : 1));
  switch (ev.type) {
    case T::KeyDown:
    case T::KeyUp:
      if (ev.fromPad) {
        // A pad's button, queued as a pad sends it: its first button for the key.
        const int button = padButtonOf(engine::padButtonFor(ev.key));
        if (button == SDL_CONTROLLER_BUTTON_INVALID) return;
        e.type = ev.type == T::KeyDown ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = Uint8(button);
        e.cbutton.state = ev.type == T::KeyDown ? SDL_PRESSED : SDL_RELEASED;
        break;
      }
      e.type = ev.type == T::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.windowID = window;
      e.key.state = ev.type == T::KeyDown ? SDL_PRESSED : SDL_RELEASED;
      // An unknown name gives a key whose own name is empty, which poll() then drops.
      e.key.keysym.sym = SDL_GetKeyFromName(ev.key.c_str());
      e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
      break;
    case T::PointerDown:
    case T::PointerUp:
      // The zeroed event does not carry the touch-mouse id, so poll() accepts it, as pointer 0
      // whatever pointer the script named.
      e.type = ev.type == T::PointerDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.windowID = window;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = ev.type == T::PointerDown ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = x;
      e.button.y = y;
      break;
    case T::PointerMove:
      e.type = SDL_MOUSEMOTION;
      e.motion.windowID = window;
      e.motion.x = x;
      e.motion.y = y;
      break;
    case T::FocusLost:
    case T::FocusGained:
      e.type = SDL_WINDOWEVENT;
      e.window.windowID = window;
      e.window.event =
          ev.type == T::FocusLost ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
      break;
    case T::Axis:
      rt_.input().apply(ev);  // no device to speak for; straight to the input state
      return;
  }
  // SDL copies the event, so the local one may go; its effect shows only when poll() next runs.
  SDL_PushEvent(&e);
}

}  // namespace platform
