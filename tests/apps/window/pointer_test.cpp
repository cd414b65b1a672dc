// The window's pointer from its own events: each press and release gets a frame of its own,
// in order, so that nothing a slow frame gathers merges two clicks into one hold.

#include <gtest/gtest.h>

#include <vector>

#include "apps/truckcity/play/pointer_input.hpp"

namespace {

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// What the next `frames` frames see, after all the events came within one frame.
std::vector<app::Pointer> framesAfter(const std::vector<SDL_Event>& events, int frames) {
    app::PointerInput input;
    for (const SDL_Event& e : events) input.event(e, 1000, 500);
    std::vector<app::Pointer> seen(static_cast<std::size_t>(frames));
    for (app::Pointer& p : seen) p = input.frame();
    return seen;
}

struct Seen {
    float x, y;
    bool down;
};

void expectFrames(const std::vector<app::Pointer>& got, const std::vector<Seen>& want,
                  const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].x, want[i].x) << what << ", frame " << i;
        EXPECT_EQ(got[i].y, want[i].y) << what << ", frame " << i;
        EXPECT_EQ(got[i].down, want[i].down) << what << ", frame " << i;
    }
}

TEST(PointerInput, EachPressAndReleaseOfASlowFrameGetsAFrameOfItsOwn) {
    expectFrames(framesAfter({mouse(SDL_MOUSEMOTION, 10, 20), mouse(SDL_MOUSEMOTION, 30, 40)}, 2),
                 {{30, 40, false}, {30, 40, false}}, "moves: the last place");
    expectFrames(framesAfter({mouse(SDL_MOUSEBUTTONDOWN, 5, 6), mouse(SDL_MOUSEBUTTONUP, 5, 6)}, 3),
                 {{5, 6, true}, {5, 6, false}, {5, 6, false}},
                 "a click shorter than a frame still presses");
    // The end of a drag and a click on a button elsewhere, all in one frame: the drag lets go
    // where it ended, then the button is pressed and let go where it is.
    expectFrames(
        framesAfter({mouse(SDL_MOUSEBUTTONUP, 100, 10), mouse(SDL_MOUSEMOTION, 300, 50),
                     mouse(SDL_MOUSEBUTTONDOWN, 300, 50), mouse(SDL_MOUSEBUTTONUP, 300, 50)},
                    4),
        {{100, 10, false}, {300, 50, true}, {300, 50, false}, {300, 50, false}},
        "a release and the next click");
    // A whole drag in one frame: pressed where it began, moved to where it went, let go.
    expectFrames(framesAfter({mouse(SDL_MOUSEBUTTONDOWN, 10, 10), mouse(SDL_MOUSEMOTION, 20, 10),
                              mouse(SDL_MOUSEMOTION, 90, 10), mouse(SDL_MOUSEBUTTONUP, 90, 10)},
                             4),
                 {{10, 10, true}, {90, 10, true}, {90, 10, false}, {90, 10, false}},
                 "a drag in one frame");
    // A finger, in the window's points; a second finger and SDL's mouse made from the touch
    // do not take the pointer.
    SDL_Event fromTouch = mouse(SDL_MOUSEMOTION, 1, 1);
    fromTouch.motion.which = SDL_TOUCH_MOUSEID;
    expectFrames(
        framesAfter(
            {finger(SDL_FINGERDOWN, 0.5f, 0.5f), fromTouch, finger(SDL_FINGERDOWN, 0.1f, 0.1f, 2),
             finger(SDL_FINGERMOTION, 0.6f, 0.5f), finger(SDL_FINGERUP, 0.6f, 0.5f)},
            3),
        {{500, 250, true}, {600, 250, true}, {600, 250, false}}, "a finger");
}

}  // namespace
