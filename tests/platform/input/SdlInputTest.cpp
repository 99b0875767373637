/*
 * Checks how SDL events become the game's input events, first one at a time and then through SDL's
 * queue. A table of cases hands single events to mapSdlEvent with an 800 x 480 window. The queue
 * tests push several events and read them back with one poll, where SdlInput's own state matters:
 * which finger is the touch point and whether the game is in the foreground. That queue belongs to
 * the whole process, so it is flushed before each of those tests.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace quakemor::platform {
namespace {

using Type = InputEvent::Type;

// SDL also makes mouse events out of touches and marks them with SDL_TOUCH_MOUSEID in which; the
// default of 0 stands for a real mouse.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    event.button.which = which;
    return event;
}

// Positions are fractions of the window, as SDL reports touches, not pixels. The default touch id
// only has to differ from SDL_MOUSE_TOUCHID, which marks touches made from the mouse.
SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 1, SDL_TouchID touch = 7)
{
    SDL_Event event{};
    event.type = type;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.fingerId = id;
    event.tfinger.touchId = touch;
    return event;
}

// SDL sets repeat on the key-down events it sends while a key is held, so a non-zero value makes a
// held key.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0)
{
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = sym;
    event.key.repeat = repeat;
    return event;
}

SDL_Event plain(Uint32 type)
{
    SDL_Event event{};
    event.type = type;
    return event;
}

// SDL reports window changes under one event type and tells them apart in a one-byte field, hence
// the cast.
SDL_Event window(SDL_WindowEventID what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(what);
    return event;
}

// An empty expected value means the event must be dropped.
struct MappingCase {
    const char* name;
    SDL_Event event;
    std::optional<InputEvent> expected;
};

TEST(SdlInputMappingTest, MapsEachSdlEventTheGameUses)
{
    // Finger positions are multiplied by the window size: (0.25, 0.5) gives 0.25 * 800 = 200 and
    // 0.5 * 480 = 240. The far edge is not clamped, so 1.0 gives 800. Mouse positions are in
    // pixels already and pass through as they are.
    const std::vector<MappingCase> cases = {
        {"left button down presses at the pointer", mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 120, 45),
         InputEvent{Type::Press, 120, 45}},
        {"left button up releases", mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 3, 479),
         InputEvent{Type::Release, 3, 479}},
        {"right button is not a touch", mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10), std::nullopt},
        {"a mouse press made from a touch is dropped",
         mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID), std::nullopt},
        {"a mouse release made from a touch is dropped",
         mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID), std::nullopt},
        {"finger down presses, scaled to the window", finger(SDL_FINGERDOWN, 0.25f, 0.5f),
         InputEvent{Type::Press, 200, 240}},
        {"finger up releases, scaled to the window", finger(SDL_FINGERUP, 1.0f, 0.0f),
         InputEvent{Type::Release, 800, 0}},
        {"a touch made from the mouse is dropped", finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1, SDL_MOUSE_TOUCHID),
         std::nullopt},
        {"finger motion is not used", finger(SDL_FINGERMOTION, 0.5f, 0.5f), std::nullopt},
        {"escape is the back key", key(SDL_KEYDOWN, SDLK_ESCAPE), InputEvent{Type::Back}},
        {"the device's back key", key(SDL_KEYDOWN, SDLK_AC_BACK), InputEvent{Type::Back}},
        {"space", key(SDL_KEYDOWN, SDLK_SPACE), InputEvent{Type::Space}},
        {"a held space does not repeat", key(SDL_KEYDOWN, SDLK_SPACE, 1), std::nullopt},
        {"a held back key does not repeat", key(SDL_KEYDOWN, SDLK_ESCAPE, 1), std::nullopt},
        {"keys count on the way down only", key(SDL_KEYUP, SDLK_ESCAPE), std::nullopt},
        {"other keys do nothing", key(SDL_KEYDOWN, SDLK_a), std::nullopt},
        {"closing the window quits", plain(SDL_QUIT), InputEvent{Type::Quit}},
        {"the app going to the background", plain(SDL_APP_WILLENTERBACKGROUND), InputEvent{Type::Background}},
        {"the app coming back", plain(SDL_APP_DIDENTERFOREGROUND), InputEvent{Type::Foreground}},
        {"a minimised window is in the background", window(SDL_WINDOWEVENT_MINIMIZED), InputEvent{Type::Background}},
        {"a hidden window is in the background", window(SDL_WINDOWEVENT_HIDDEN), InputEvent{Type::Background}},
        {"a restored window is back", window(SDL_WINDOWEVENT_RESTORED), InputEvent{Type::Foreground}},
        {"a shown window is back", window(SDL_WINDOWEVENT_SHOWN), InputEvent{Type::Foreground}},
        {"a moved window changes nothing", window(SDL_WINDOWEVENT_MOVED), std::nullopt},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<InputEvent> mapped = mapSdlEvent(c.event, 800, 480);
        // If one side is empty the fields below cannot be compared, so the test stops here and
        // later rows do not run; the trace names the row.
        ASSERT_EQ(mapped.has_value(), c.expected.has_value());
        if (mapped) {
            EXPECT_EQ(mapped->type, c.expected->type);
            EXPECT_DOUBLE_EQ(mapped->x, c.expected->x);
            EXPECT_DOUBLE_EQ(mapped->y, c.expected->y);
        }
    }
}

class SdlInputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // SDL reads this variable when video starts, so it is set before SDL is; the dummy driver
        // needs no display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
    // Events left by an earlier test, or queued by SDL itself, would otherwise turn up in the next
    // poll.
    void SetUp() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

    // Queues all the events before the single poll, so the poll sees them as one batch.
    // SDL_PushEvent answers 1 when the event is queued, 0 when a filter drops it and a negative
    // number on failure.
    std::vector<InputEvent> deliver(SdlInput& input, std::vector<SDL_Event> events)
    {
        for (SDL_Event& event : events) {
            EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        }
        return input.poll(800, 480);
    }

    static std::vector<Type> types(const std::vector<InputEvent>& events)
    {
        std::vector<Type> out;
        for (const InputEvent& event : events) out.push_back(event.type);
        return out;
    }
};

TEST_F(SdlInputTest, DeliversQueuedEventsInOrderOnce)
{
    SdlInput input;
    const auto events = deliver(input, {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6),
                                        key(SDL_KEYDOWN, SDLK_SPACE),
                                        mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 7, 8), plain(SDL_QUIT)});
    EXPECT_EQ(types(events), (std::vector<Type>{Type::Press, Type::Space, Type::Release, Type::Quit}));
    ASSERT_EQ(events.size(), 4u);
    EXPECT_DOUBLE_EQ(events[2].x, 7);
    // The first poll emptied the queue, so nothing is delivered twice.
    EXPECT_TRUE(input.poll(800, 480).empty());
}

TEST_F(SdlInputTest, OnlyTheFirstFingerDownIsTheTouchPoint)
{
    SdlInput input;
    // Finger 1 presses at 0.5 * 800 = 400. Finger 2 goes down and up while finger 1 is held, so
    // both its events are dropped. Finger 1 lifts at 200, and only then can finger 2 press, at
    // 100.
    const auto events = deliver(input, {finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1),
                                        finger(SDL_FINGERDOWN, 0.125f, 0.125f, 2),
                                        finger(SDL_FINGERUP, 0.125f, 0.125f, 2), finger(SDL_FINGERUP, 0.25f, 0.5f, 1),
                                        finger(SDL_FINGERDOWN, 0.125f, 0.125f, 2)});
    // The positions are read by index below, so a wrong count must stop the test here.
    ASSERT_EQ(types(events), (std::vector<Type>{Type::Press, Type::Release, Type::Press}));
    EXPECT_DOUBLE_EQ(events[0].x, 400);
    EXPECT_DOUBLE_EQ(events[1].x, 200);
    EXPECT_DOUBLE_EQ(events[2].x, 100);
}

TEST_F(SdlInputTest, GoingAwayAndComingBackAreReportedOncePerChange)
{
    SdlInput input;
    // The window is shown at start: the game is already in the foreground.
    EXPECT_TRUE(deliver(input, {window(SDL_WINDOWEVENT_SHOWN)}).empty());
    // Three events say the game went away and two say it came back, but only the first of each run
    // changes the state. Finger 1 never sends its up event; if it were still remembered, finger 3
    // would count as a second finger and its press would be lost.
    const auto events =
        deliver(input, {finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1), window(SDL_WINDOWEVENT_MINIMIZED),
                        window(SDL_WINDOWEVENT_HIDDEN), plain(SDL_APP_WILLENTERBACKGROUND),
                        window(SDL_WINDOWEVENT_SHOWN), window(SDL_WINDOWEVENT_RESTORED),
                        // The finger lifted while away is forgotten: a new finger is the touch point.
                        finger(SDL_FINGERDOWN, 0.5f, 0.5f, 3)});
    EXPECT_EQ(types(events), (std::vector<Type>{Type::Press, Type::Background, Type::Foreground, Type::Press}));
}

} // namespace
} // namespace quakemor::platform
