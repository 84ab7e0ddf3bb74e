/*
 * Feeds hand-built SDL events to an SdlInput and checks the engine event that comes back, a
 * variant whose monostate alternative means there is nothing for the game. Deliver then carries
 * such events to an Engine's listener lists or its renderer, and Handle takes an SDL event all the
 * way to the stage. The translator remembers the pressed mouse button, the finger numbers and the
 * opened controllers between events, so the order of steps inside a test matters and tests do not
 * share one. The last test attaches a virtual pad and therefore starts and stops SDL's controller
 * subsystem itself.
 */
#include "engine/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/headless/NullRenderer.h"

namespace {

using engine::ControlEvent;
using engine::InputEvent;
using engine::KeyEvent;
using engine::SdlInput;
using engine::TouchInput;
using engine::TouchPhase;

// The event starts zeroed, so repeat is 0 and it counts as a first press. With the default unknown
// scancode only sym can decide the result. Key-up and repeat events are made by changing the
// returned copy.
SDL_Event KeyDown(SDL_Keycode sym, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = scancode;
  e.key.keysym.mod = mod;
  return e;
}

// Checks the keycode table without an SdlInput. Left and right modifiers share one code, while
// keypad digits have codes of their own (96 for keypad 0 against 48 for the top row). A code of 0
// means the key has no place in the table.
TEST(SdlInput, KeyTable) {
  struct Case {
    SDL_Keycode sym;
    uint32_t code;
  } cases[] = {
      {SDLK_a, 65},
      {SDLK_w, 87},
      {SDLK_z, 90},
      {SDLK_0, 48},
      {SDLK_9, 57},
      {SDLK_SPACE, 32},
      {SDLK_ESCAPE, 27},
      {SDLK_RETURN, 13},
      {SDLK_BACKSPACE, 8},
      {SDLK_TAB, 9},
      {SDLK_LSHIFT, 16},
      {SDLK_RSHIFT, 16},
      {SDLK_LCTRL, 17},
      {SDLK_RCTRL, 17},
      {SDLK_LALT, 18},
      {SDLK_RALT, 18},
      {SDLK_LEFT, 37},
      {SDLK_UP, 38},
      {SDLK_RIGHT, 39},
      {SDLK_DOWN, 40},
      {SDLK_F1, 112},
      {SDLK_F5, 116},
      {SDLK_F12, 123},
      {SDLK_KP_0, 96},
      {SDLK_KP_5, 101},
      {SDLK_KP_9, 105},
      {SDLK_KP_MULTIPLY, 106},
      {SDLK_KP_PLUS, 107},
      {SDLK_KP_ENTER, 108},
      {SDLK_KP_MINUS, 109},
      {SDLK_KP_PERIOD, 110},
      {SDLK_KP_DIVIDE, 111},
      {SDLK_DELETE, 46},
      {SDLK_INSERT, 45},
      {SDLK_HOME, 36},
      {SDLK_END, 35},
      {SDLK_PAGEUP, 33},
      {SDLK_PAGEDOWN, 34},
      {SDLK_SEMICOLON, 186},
      {SDLK_EQUALS, 187},
      {SDLK_COMMA, 188},
      {SDLK_MINUS, 189},
      {SDLK_PERIOD, 190},
      {SDLK_SLASH, 191},
      {SDLK_BACKQUOTE, 192},
      {SDLK_LEFTBRACKET, 219},
      {SDLK_BACKSLASH, 220},
      {SDLK_RIGHTBRACKET, 221},
      {SDLK_QUOTE, 222},
      {SDLK_AC_BACK, 0x1000016},
      {SDLK_MENU, 0x1000012},
      {SDLK_VOLUMEUP, 0},
  };
  for (const Case& c : cases) {
    // The zeroed scancode is SDL_SCANCODE_UNKNOWN, so no row can pass through the fallback to the
    // key's place.
    SDL_Keysym key{};
    key.sym = c.sym;
    EXPECT_EQ(engine::TranslateKey(key), c.code) << SDL_GetKeyName(c.sym);
  }
  // Game code compares against these constants, so they must stay equal to the SDLK_AC_BACK and
  // SDLK_MENU rows above.
  EXPECT_EQ(engine::key::AndroidBack, 0x1000016u);
  EXPECT_EQ(engine::key::AndroidMenu, 0x1000012u);
}

// The keycode is tried first and the modifiers do not change it: D with caps lock is still 68. A
// keycode that has no code, such as 0x444, falls back to the scancode, so the A key gives 65
// whatever letter is printed on it.
TEST(SdlInput, LettersIgnoreShiftAndFallBackToTheirPlaceOnNonLatinLayouts) {
  SdlInput input;
  struct Case {
    SDL_Event event;
    uint32_t code;
  } cases[] = {
      {KeyDown(SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT), 65},
      {KeyDown(SDLK_d, SDL_SCANCODE_D, KMOD_CAPS), 68},
      {KeyDown(0x444, SDL_SCANCODE_A), 65},   // Cyrillic "ф" on the A key
      {KeyDown(0x446, SDL_SCANCODE_W), 87},   // "ц" on W
      {KeyDown(0x44B, SDL_SCANCODE_S), 83},   // "ы" on S
      {KeyDown(0x2116, SDL_SCANCODE_3), 51},  // "№" on the 3 key
  };
  for (const Case& c : cases) {
    InputEvent out = input.Translate(c.event);
    // An ASSERT, because std::get on the wrong alternative would throw and hide which check
    // failed.
    ASSERT_TRUE(std::holds_alternative<KeyEvent>(out));
    EXPECT_EQ(std::get<KeyEvent>(out).code, c.code);
    EXPECT_TRUE(std::get<KeyEvent>(out).down);
  }
}

// A release carries the same code as the press and differs only in the down flag. Two kinds of key
// event give nothing: auto-repeats and keys without a code.
TEST(SdlInput, KeyUpAndRepeats) {
  SdlInput input;
  SDL_Event up = KeyDown(SDLK_ESCAPE);
  up.type = SDL_KEYUP;
  InputEvent out = input.Translate(up);
  ASSERT_TRUE(std::holds_alternative<KeyEvent>(out));
  EXPECT_EQ(std::get<KeyEvent>(out).code, 27u);
  EXPECT_FALSE(std::get<KeyEvent>(out).down);

  SDL_Event repeat = KeyDown(SDLK_RIGHT);
  // SDL sets repeat on the extra key-downs of a held key. They are dropped, so a held key reaches
  // the game as one press.
  repeat.key.repeat = 1;
  EXPECT_TRUE(std::holds_alternative<std::monostate>(input.Translate(repeat)));
  // Volume up translates to code 0, which becomes no event at all and not a KeyEvent with code 0.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(input.Translate(KeyDown(SDLK_VOLUMEUP))));
}

// One SDL event fed in order, and the touch it must give (or nothing for the game).
struct TouchStep {
  SDL_Event event;
  // When false, Translate must give monostate and expected is not looked at.
  bool touch;
  TouchInput expected;
};

// N is deduced from the array, so a table can grow without a separate count. All steps go through
// the same input, which lets each one depend on the state the earlier ones left.
template <size_t N>
void ExpectTouches(SdlInput& input, const TouchStep (&steps)[N]) {
  for (size_t i = 0; i < N; ++i) {
    InputEvent out = input.Translate(steps[i].event);
    if (!steps[i].touch) {
      EXPECT_TRUE(std::holds_alternative<std::monostate>(out)) << "step " << i;
    } else {
      // A failed ASSERT leaves only this helper: the remaining steps are skipped, but the calling
      // test still runs its own checks.
      ASSERT_TRUE(std::holds_alternative<TouchInput>(out)) << "step " << i;
      EXPECT_EQ(std::get<TouchInput>(out), steps[i].expected) << "step " << i;
    }
  }
}

// Motion and button data are different members of the SDL_Event union, so the position must go
// into the one that belongs to the type. For a motion event the button argument is ignored.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
  }
  return e;
}

// Whether a motion is Hover or Moved depends on the left button: it hovers before the press at
// (10, 20), moves while held, and hovers again after the release. A release without a press, and
// the right button, give nothing.
TEST(SdlInput, MouseBecomesFingerZeroTouchPhases) {
  SdlInput input;
  // Equal window and stage sizes make the scale 1, so positions come out as they went in.
  input.SetSizes({800, 600}, {800, 600});
  TouchStep steps[] = {
      {Mouse(SDL_MOUSEMOTION, 5, 6), true, {0, TouchPhase::Hover, 5, 6}},
      {Mouse(SDL_MOUSEBUTTONUP, 5, 6), false, {}},  // released without a press in the window
      {Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), true, {0, TouchPhase::Began, 10, 20}},
      {Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT), false, {}},
      {Mouse(SDL_MOUSEMOTION, 15, 25), true, {0, TouchPhase::Moved, 15, 25}},
      // SDL's copy of a finger as a mouse: the finger itself counts
      {Mouse(SDL_MOUSEMOTION, 16, 26, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), false, {}},
      {Mouse(SDL_MOUSEBUTTONUP, 30, 40), true, {0, TouchPhase::Ended, 30, 40}},
      {Mouse(SDL_MOUSEMOTION, 31, 41), true, {0, TouchPhase::Hover, 31, 41}},
  };
  ExpectTouches(input, steps);
  // The accepted left release has cleared the pressed state, and the right-button press in between
  // left nothing behind.
  EXPECT_FALSE(input.MouseDown());
}

TEST(SdlInput, WindowCoordinatesScaleToStagePixels) {
  SdlInput input;
  input.SetSizes({640, 360}, {1280, 720});  // a high-density display: stage pixels are half points
  InputEvent out = input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
  ASSERT_TRUE(std::holds_alternative<TouchInput>(out));
  // Each axis is scaled by stage size over window size: 100 * 1280 / 640 = 200 and 50 * 720 / 360
  // = 100.
  EXPECT_EQ(std::get<TouchInput>(out), (TouchInput{0, TouchPhase::Began, 200, 100}));
}

// SDL gives finger positions as fractions of the window, not as pixels. The default touch id is an
// ordinary device, unlike SDL_MOUSE_TOUCHID, which marks fingers made up from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// SDL's finger ids can be any number, so each new finger takes the lowest free number from 1 up, 0
// being the mouse. Here 9001 gets 1 and 77 gets 2; lifting 9001 frees 1 for finger 5, and finger 6
// then gets 3 because 77 still holds 2.
TEST(SdlInput, FingersGetSmallNumbersFromOne) {
  SdlInput input;
  // Fractions are multiplied by the stage size: (0.5, 0.5) lands on (500, 250).
  input.SetSizes({1000, 500}, {1000, 500});
  TouchStep steps[] = {
      {Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f), true, {1, TouchPhase::Began, 500, 250}},
      {Finger(SDL_FINGERDOWN, 77, 0.1f, 0.2f), true, {2, TouchPhase::Began, 100, 100}},
      {Finger(SDL_FINGERMOTION, 9001, 0.6f, 0.5f), true, {1, TouchPhase::Moved, 600, 250}},
      {Finger(SDL_FINGERUP, 9001, 0.7f, 0.4f), true, {1, TouchPhase::Ended, 700, 200}},
      {Finger(SDL_FINGERMOTION, 9001, 0.7f, 0.4f), false, {}},                // already lifted
      {Finger(SDL_FINGERDOWN, 5, 0, 0), true, {1, TouchPhase::Began, 0, 0}},  // number 1 is free again
      {Finger(SDL_FINGERDOWN, 6, 1, 1), true, {3, TouchPhase::Began, 1000, 500}},
      {Finger(SDL_FINGERDOWN, 8, 0, 0, SDL_MOUSE_TOUCHID), false, {}},  // made up from the mouse
      {Finger(SDL_FINGERUP, 77, 0.1f, 0.2f), true, {2, TouchPhase::Ended, 100, 100}},
  };
  ExpectTouches(input, steps);
  // Fingers 5 and 6 are still down. 9001 and 77 were lifted, and the finger made from the mouse
  // was never counted.
  EXPECT_EQ(input.ActiveFingers(), 2);
}

// Buttons report 0 or 1 in the range 0 to 1, sticks and triggers report the raw value divided by
// 32767 in the range -1 to 1. The raw minimum of -32768 would give slightly less than -1, so it is
// clamped.
TEST(SdlInput, ControllerButtonsAndAxes) {
  SdlInput input;
  struct Case {
    Uint32 type;
    int control;
    int value;  // pressed or the raw axis value
    std::string id;
    // The upper end of the range is 1 for buttons and axes alike, so it is checked below without a
    // column.
    double expected, min;
  } cases[] = {
      {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP, 1, "BUTTON_16", 1, 0},
      {SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_UP, 0, "BUTTON_16", 0, 0},
      {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1, "BUTTON_17", 1, 0},
      {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1, "BUTTON_18", 1, 0},
      {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1, "BUTTON_19", 1, 0},
      {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X, 1, "BUTTON_4", 1, 0},
      {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A, 1, "BUTTON_5", 1, 0},
      {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y, 1, "BUTTON_6", 1, 0},
      {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START, 1, "BUTTON_7", 1, 0},
      {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B, 1, "BUTTON_8", 1, 0},
      {SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTX, 32767, "AXIS_0", 1, -1},
      {SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTY, -32768, "AXIS_1", -1, -1},  // clamped
      {SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_RIGHTX, 0, "AXIS_2", 0, -1},
      {SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_RIGHTY, -16384, "AXIS_3", -16384 / 32767.0, -1},
      {SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16711, "AXIS_5", 16711 / 32767.0, -1},
  };
  for (const Case& c : cases) {
    SDL_Event e{};
    e.type = c.type;
    if (c.type == SDL_CONTROLLERAXISMOTION) {
      // Axis and button events are separate union members, so which has to be set in both
      // branches. It must come back as the event's device number.
      e.caxis.which = 3;
      e.caxis.axis = static_cast<Uint8>(c.control);
      e.caxis.value = static_cast<Sint16>(c.value);
    } else {
      e.cbutton.which = 3;
      e.cbutton.button = static_cast<Uint8>(c.control);
      e.cbutton.state = c.value ? SDL_PRESSED : SDL_RELEASED;
    }
    InputEvent out = input.Translate(e);
    ASSERT_TRUE(std::holds_alternative<ControlEvent>(out)) << c.id;
    const ControlEvent& ce = std::get<ControlEvent>(out);
    EXPECT_EQ(ce.device, 3);
    EXPECT_EQ(ce.id, c.id);
    EXPECT_DOUBLE_EQ(ce.value, c.expected) << c.id;
    EXPECT_EQ(ce.minValue, c.min) << c.id;
    EXPECT_EQ(ce.maxValue, 1) << c.id;
  }
  // The default pad bindings' pause threshold: half a stick is not past 0.5.
  EXPECT_LE(engine::ScaleAxis(16383), 0.5);
  // 16383 / 32767 is just under 0.5. 16712 is the first raw value above 0.51, since 0.51 * 32767
  // is about 16711.2.
  EXPECT_GT(engine::ScaleAxis(16712), 0.51);
}

TEST(SdlInput, WheelTextAndLostContext) {
  SdlInput input;
  // The stage is twice the window in both directions, so the pointer at (10, 20) must be reported
  // at (20, 40).
  input.SetSizes({400, 300}, {800, 600});
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // The whole and the precise amount are set alike, so the expected delta holds whichever of them
  // is read.
  wheel.wheel.y = 2;
  wheel.wheel.preciseY = 2;
  wheel.wheel.mouseX = 10;
  wheel.wheel.mouseY = 20;
  InputEvent out = input.Translate(wheel);
  ASSERT_TRUE(std::holds_alternative<engine::WheelEvent>(out));
  EXPECT_EQ(std::get<engine::WheelEvent>(out).delta, 2);
  EXPECT_EQ(std::get<engine::WheelEvent>(out).x, 20);
  EXPECT_EQ(std::get<engine::WheelEvent>(out).y, 40);
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling reports it the other way round
  // Only the direction changed, so the same amount of 2 must come back with its sign turned.
  EXPECT_EQ(std::get<engine::WheelEvent>(input.Translate(wheel)).delta, -2);

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The text field is a fixed array inside the event. The three letters take six bytes in UTF-8,
  // so they fit whole with their terminator.
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "Жук");
  out = input.Translate(text);
  ASSERT_TRUE(std::holds_alternative<engine::TextEvent>(out));
  EXPECT_EQ(std::get<engine::TextEvent>(out).text, "Жук");

  // Both SDL reset events become the same ContextLost, which does not say which of the two came.
  for (Uint32 type : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
    SDL_Event reset{};
    reset.type = type;
    EXPECT_TRUE(std::holds_alternative<engine::ContextLost>(input.Translate(reset)));
  }
}

// Counts lost-context calls and inherits the rest from the headless renderer, so no graphics
// device is needed.
class SpyRenderer : public engine::NullRenderer {
 public:
  void OnContextLost() override { ++lost; }
  int lost = 0;
};

// All listeners write into one list, so the test checks the order across the different input lists
// as well as what each one received.
TEST(SdlInput, DeliverReachesTheInputListsAndTheRenderer) {
  engine::Engine e;
  auto spy = std::make_unique<SpyRenderer>();
  // Ownership moves into the engine on the next line. This plain pointer stays valid as long as
  // the engine keeps that renderer.
  SpyRenderer* renderer = spy.get();
  e.renderer = std::move(spy);
  std::vector<std::string> seen;
  auto listener1 = e.input.keys.Add([&](const KeyEvent& k) {
    seen.push_back("key " + std::to_string(k.code) + (k.down ? " down" : " up"));
  });
  auto listener2 = e.input.wheel.Add(
      [&](const engine::WheelEvent& w) { seen.push_back("wheel " + std::to_string(int(w.delta))); });
  auto listener3 = e.input.text.Add([&](const engine::TextEvent& t) { seen.push_back("text " + t.text); });
  auto listener4 = e.input.controls.Add([&](const ControlEvent& c) { seen.push_back("control " + c.id); });
  auto listener5 = e.input.controllerAdded.Add(
      [&](const engine::ControllerAdded& c) { seen.push_back("added " + c.name); });

  engine::Deliver(KeyEvent{65, true}, e);
  engine::Deliver(KeyEvent{65, false}, e);
  engine::Deliver(engine::WheelEvent{0, 0, -1}, e);
  engine::Deliver(engine::TextEvent{"a"}, e);
  engine::Deliver(engine::ControllerAdded{0, "pad"}, e);
  engine::Deliver(ControlEvent{0, "BUTTON_5", 1, 0, 1}, e);
  // A lost context goes to the renderer and not to a listener list, and monostate goes nowhere.
  // Eight deliveries therefore leave six lines in seen.
  engine::Deliver(engine::ContextLost{}, e);
  engine::Deliver(std::monostate{}, e);
  EXPECT_EQ(seen, (std::vector<std::string>{"key 65 down", "key 65 up", "wheel -1", "text a", "added pad",
                                            "control BUTTON_5"}));
  EXPECT_EQ(renderer->lost, 1);
}

// Handle runs the whole path from SDL event to a touch listener on a display object. The quad
// covers 50 to 150 on both axes, so the press at (60, 70) hits it and (200, 200) lies outside.
TEST(SdlInput, MouseAndFingersReachTheStage) {
  engine::Engine e;
  e.stage = std::make_shared<engine::NativeStage>(400, 300);
  auto target = engine::Quad::Create(100, 100);
  target->x = 50;
  target->y = 50;
  std::vector<std::string> seen;
  auto listener = target->OnTouch([&](engine::TouchEvent& t) {
    // Each line reads finger, phase number, then stage position. In the expected list 0 is Began,
    // 1 is Moved and 3 is Ended.
    seen.push_back(std::to_string(t.finger) + " " + std::to_string(static_cast<int>(t.phase)) + " " +
                   std::to_string(static_cast<int>(t.stageX)) + "," +
                   std::to_string(static_cast<int>(t.stageY)));
  });
  e.stage->AddChild(target);

  SdlInput input;
  input.SetSizes({400, 300}, {400, 300});
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 60, 70), e);
  input.Handle(Mouse(SDL_MOUSEMOTION, 200, 200), e);  // outside, but the finger stays with its target
  input.Handle(Mouse(SDL_MOUSEBUTTONUP, 200, 200), e);
  input.Handle(Finger(SDL_FINGERDOWN, 42, 0.25f, 0.4f), e);  // (100, 120): on the quad
  input.Handle(Finger(SDL_FINGERUP, 42, 0.25f, 0.4f), e);
  EXPECT_EQ(seen, (std::vector<std::string>{"0 0 60,70", "0 1 200,200", "0 3 200,200", "1 0 100,120",
                                            "1 3 100,120"}));
}

// A virtual pad through SDL's game-controller layer: the device-added event opens it once.
TEST(SdlInput, ControllerAddedOpensTheControllerOnce) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    GTEST_SKIP() << "no controller support: " << SDL_GetError();
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Test Pad";
  int index = SDL_JoystickAttachVirtualEx(&desc);
  // Attaching can succeed while SDL still does not see the device as a game controller. The
  // subsystem is already running by now, so this way out has to stop it too.
  if (index < 0 || !SDL_IsGameController(index)) {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    GTEST_SKIP() << "SDL does not offer a virtual game controller here";
  }
  {
    // The inner block destroys the input before the pad is detached and the subsystem stopped, so
    // a controller it opened is not held past SDL's own shutdown.
    SdlInput input;
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    // In a device-added event, which is a device index, unlike the instance id that button and
    // axis events carry.
    added.cdevice.which = index;
    InputEvent out = input.Translate(added);
    ASSERT_TRUE(std::holds_alternative<engine::ControllerAdded>(out));
    EXPECT_EQ(std::get<engine::ControllerAdded>(out).name, "Test Pad");
    EXPECT_TRUE(
        std::holds_alternative<std::monostate>(input.Translate(added)));  // announced twice at start-up
  }
  SDL_JoystickDetachVirtual(index);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
