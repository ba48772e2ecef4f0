// SDL events as the game sees them: mouse and the first finger drive the primary pointer in
// screen pixels (y up), presses in the letterbox bars reach nothing, keys map to the game's
// keys, focus, minimising, the background and quitting become application events once each.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/platform/window/WindowEvents.h"
#include "engine/view/View.h"

namespace {

using Engine::WindowScreenMap;
using Engine::Vec2;

// Feeds hand-built SDL events through the translator and compares each effect, written out as one
// line of text, with the expected line. The small builders zero an event and fill the union member
// that belongs to its type. A case is a list of steps that share one state, so a step's result
// depends on the steps before it. The last test stands apart and checks the window size chosen for
// a desktop.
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
// SDL gives finger positions as fractions of the window with y down: 0.5, 0.25 in a 540x960 window
// is point 270,240, which becomes 540,1440 on the screen with y up.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
// A non-zero repeat marks the key-downs SDL sends while a key is held; the translator drops them.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  e.key.repeat = repeat;
  return e;
}
// Window events share one SDL type and differ in the event byte. The two data values matter for a
// size change, where they hold the new width and height.
SDL_Event WindowEvent(SDL_WindowEventID id, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}
SDL_Event Plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// "PointerDown 540,960 | focus lost | suspend": what one event did, in a line.
std::string Describe(const Engine::WindowEventEffect& effect) {
  std::vector<std::string> parts;
  if (const auto& in = effect.input) {
    // A value without a name prints as "?", so it fails the comparison instead of reading from an
    // empty optional.
    const auto kind = std::string(Engine::EnumName(in->kind).value_or("?"));
    const bool isKey = in->kind == Engine::InputEventKind::KeyDown || in->kind == Engine::InputEventKind::KeyUp;
    parts.push_back(isKey ? fmt::format("{} {}", kind, Engine::EnumName(in->key).value_or("?"))
                          : fmt::format("{} {},{}", kind, in->screen.x, in->screen.y));
  }
  // The order of the parts is fixed and the expected strings rely on it. Quitting gives "quit |
  // quit": first the application event's name, then the flag that ends the loop.
  if (effect.app) parts.emplace_back(Engine::AppEventName(*effect.app));
  if (effect.quit) parts.emplace_back("quit");
  if (effect.suspend) parts.emplace_back("suspend");
  if (effect.resume) parts.emplace_back("resume");
  if (effect.resizedTo) parts.push_back(fmt::format("resized {}x{}", effect.resizedTo->x, effect.resizedTo->y));
  std::string line;
  // An event without effect leaves the line empty, which is how the table writes "ignored".
  for (const auto& part : parts) line += (line.empty() ? "" : " | ") + part;
  return line;
}

// One event and the line its effect must give; an empty line means that nothing may happen.
struct Step {
  SDL_Event event;
  std::string expected;
};
struct EventCase {
  std::string name;
  Vec2 window;  // points; the drawable is the same size
  std::vector<Step> steps;
};

// gtest finds this by argument lookup and prints the case's name in failures instead of the
// object's raw bytes.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class WindowEventsTest : public ::testing::TestWithParam<EventCase> {};

TEST_P(WindowEventsTest, EachEventHasItsEffect) {
  const auto& c = GetParam();
  const WindowScreenMap fit(c.window, c.window, Engine::View::kReferenceScreen);
  // Carries the held pointer, the finger that owns it and the paused state from step to step. It
  // must live outside the loop, and a new one for each case keeps the cases independent.
  Engine::WindowEventState state;
  for (size_t i = 0; i < c.steps.size(); ++i)
    EXPECT_EQ(Describe(Engine::TranslateWindowEvent(c.steps[i].event, fit, state)), c.steps[i].expected) << "step " << i;
}

// A 540x960 window shows the 1080x1920 screen at half size; a 1000x960 one has 230-point
// bars left and right of a 540-point wide screen.
constexpr Vec2 kPortrait{540, 960};
// The screen covers x 230 to 770 here. A press at 100 is in the bar and is dropped, as is a finger
// at 0.05 (point 50), but a drag that began inside is clamped: x 900 gives 1080, and a release at
// 100,1200 gives 0,0.
constexpr Vec2 kWide{1000, 960};

// Step order matters within a case. After focus is lost the pointer is already up, so the later
// mouse release gives nothing. Once minimised, hiding or entering the background must not pause
// again, and only the first restore resumes. A second finger is ignored until the first lifts, and
// may then take the pointer. The lambda at the end names the tests, so case names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowEventsTest,
    ::testing::Values(
        EventCase{"MouseDownMoveUp", kPortrait,
                  {{Mouse(SDL_MOUSEBUTTONDOWN, 270, 480), "PointerDown 540,960"},
                   {Mouse(SDL_MOUSEMOTION, 0, 0), "PointerMove 0,1920"},
                   {Mouse(SDL_MOUSEBUTTONUP, 540, 960), "PointerUp 1080,0"},
                   {Mouse(SDL_MOUSEBUTTONUP, 10, 10), ""}}},  // no press to end
        EventCase{"OtherButtonsAndTouchMadeMouseEventsAreIgnored", kPortrait,
                  {{Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), ""},
                   {Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, ~Uint32{0}), ""},
                   {Mouse(SDL_MOUSEMOTION, 10, 10, 0, ~Uint32{0}), ""}}},
        EventCase{"TheFirstFingerDrivesThePointer", kPortrait,
                  {{Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), "PointerDown 540,1440"},
                   {Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), ""},
                   {Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), ""},
                   {Mouse(SDL_MOUSEMOTION, 0, 0), ""},  // the finger owns the pointer
                   {Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), "PointerMove 540,960"},
                   {Finger(SDL_FINGERUP, 8, 0.2f, 0.2f), ""},
                   {Finger(SDL_FINGERUP, 7, 1.0f, 1.0f), "PointerUp 1080,0"},
                   {Finger(SDL_FINGERDOWN, 8, 0.0f, 0.0f), "PointerDown 0,1920"}}},
        EventCase{"PressesInTheBarsReachNothingAndDragsStopAtTheEdge", kWide,
                  {{Mouse(SDL_MOUSEBUTTONDOWN, 100, 480), ""},
                   {Finger(SDL_FINGERDOWN, 1, 0.05f, 0.5f), ""},
                   {Mouse(SDL_MOUSEBUTTONDOWN, 230, 960), "PointerDown 0,0"},
                   {Mouse(SDL_MOUSEMOTION, 900, 480), "PointerMove 1080,960"},
                   {Mouse(SDL_MOUSEBUTTONUP, 100, 1200), "PointerUp 0,0"}}},
        EventCase{"LosingFocusLetsGoOfAHeldPointer", kPortrait,
                  {{Mouse(SDL_MOUSEBUTTONDOWN, 270, 480), "PointerDown 540,960"},
                   {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), "PointerUp 540,960 | focus lost"},
                   {Mouse(SDL_MOUSEBUTTONUP, 270, 480), ""},
                   {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), "focus lost"},
                   {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), "focus gained"}}},
        EventCase{"MinimisingPausesOnceAndRestoringResumesOnce", kPortrait,
                  {{WindowEvent(SDL_WINDOWEVENT_SHOWN), ""},
                   {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), "paused | suspend"},
                   {WindowEvent(SDL_WINDOWEVENT_HIDDEN), ""},
                   {Plain(SDL_APP_WILLENTERBACKGROUND), ""},
                   {WindowEvent(SDL_WINDOWEVENT_RESTORED), "resumed | resume"},
                   {WindowEvent(SDL_WINDOWEVENT_SHOWN), ""},
                   {WindowEvent(SDL_WINDOWEVENT_RESTORED), ""}}},
        EventCase{"TheBackgroundPausesAndTheForegroundResumes", kPortrait,
                  {{Plain(SDL_APP_WILLENTERBACKGROUND), "paused | suspend"},
                   {Plain(SDL_APP_DIDENTERFOREGROUND), "resumed | resume"}}},
        EventCase{"QuitAndTermination", kPortrait,
                  {{Plain(SDL_QUIT), "quit | quit"}, {Plain(SDL_APP_TERMINATING), "quit | quit"}}},
        EventCase{"KeysWithoutRepeats", kPortrait,
                  {{KeyEvent(SDL_KEYDOWN, SDLK_a), "KeyDown A"},
                   {KeyEvent(SDL_KEYDOWN, SDLK_a, 1), ""},
                   {KeyEvent(SDL_KEYUP, SDLK_a), "KeyUp A"},
                   {KeyEvent(SDL_KEYDOWN, SDLK_z), "KeyDown Z"},
                   {KeyEvent(SDL_KEYDOWN, SDLK_9), "KeyDown Digit9"},
                   {KeyEvent(SDL_KEYDOWN, SDLK_KP_ENTER), "KeyDown Enter"},
                   {KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), "KeyDown Escape"},
                   {KeyEvent(SDL_KEYDOWN, SDLK_F1), ""}}},
        EventCase{"Resizing", kPortrait, {{WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 720, 1280), "resized 720x1280"}}}),
    [](const ::testing::TestParamInfo<EventCase>& p) { return p.param.name; });

struct SizeCase {
  Vec2 desktop;
  Vec2 expected;
};

TEST(DefaultWindowSize, PortraitAndInsideTheDesktop) {
  // The sizes are whole multiples of 9x16. For 1366x768, 90 % of the height is 691.2, which holds
  // 43 steps of 16: 688 high and 387 wide. For 600x1000 the limit is 900, giving 56 steps:
  // 504x896.
  const SizeCase cases[] = {
      {{1920, 1080}, {540, 960}},  // a common desktop: the preferred size fits under its panels
      {{2560, 1440}, {540, 960}},
      {{1366, 768}, {387, 688}},   // shorter: 9:16 inside 90 % of the height, whole pixels
      {{600, 1000}, {504, 896}},   // narrow and tall
      {{0, 0}, {180, 320}},        // unknown (offscreen): the smallest
  };
  for (const auto& c : cases) {
    const Vec2 size = Engine::DefaultWindowSize(c.desktop);
    EXPECT_EQ(size, c.expected) << c.desktop.x << "x" << c.desktop.y;
    // Multiplying crosswise checks the 9:16 shape without dividing: 387 * 16 and 688 * 9 are both
    // 6192.
    EXPECT_FLOAT_EQ(size.x * 16, size.y * 9);
  }
}

}  // namespace
