/*
 * Feeds hand-built SDL touch events to app::Fingers and checks which fingers it reports besides
 * the pointer's, and where they are. The after() helper passes a batch in order and returns what
 * others() then holds. The Fingers object keeps its state from one call to the next, so each test
 * is one running sequence of touches.
 */
#include "apps/truckcity/play/fingers.hpp"

#include <gtest/gtest.h>

namespace {

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

std::vector<render::TouchPoint> after(app::Fingers& fingers,
                                      std::initializer_list<SDL_Event> events) {
    // SDL gives touch positions as fractions of the window; against 1000 by 500, a finger at (0.9,
    // 0.8) is expected at (900, 400).
    for (const SDL_Event& e : events) fingers.take(e, 1000, 500);
    return fingers.others();
}

TEST(Fingers, EveryFingerButThePointersHoldsTheDrivingControls) {
    app::Fingers fingers;
    EXPECT_TRUE(after(fingers, {finger(SDL_FINGERDOWN, 7, 0.1f, 0.8f)}).empty());  // the pointer
    auto others = after(fingers, {finger(SDL_FINGERDOWN, 9, 0.9f, 0.8f)});
    ASSERT_EQ(others.size(), 1u);
    EXPECT_FLOAT_EQ(others[0].x, 900);
    EXPECT_FLOAT_EQ(others[0].y, 400);
    others = after(fingers, {finger(SDL_FINGERMOTION, 9, 0.8f, 0.7f)});
    EXPECT_FLOAT_EQ(others[0].x, 800);
    EXPECT_FLOAT_EQ(others[0].y, 350);
    EXPECT_TRUE(after(fingers, {finger(SDL_FINGERUP, 9, 0.8f, 0.7f)}).empty());
}

// As the pointer does, a finger still down when the pointer's lifts does not become the
// pointer: it goes on holding what it holds.
TEST(Fingers, WhenThePointersFingerLiftsTheOthersKeepTheirHold) {
    app::Fingers fingers;
    after(fingers, {finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f)});
    EXPECT_EQ(after(fingers, {finger(SDL_FINGERUP, 1, 0.1f, 0.1f)}).size(), 1u);
    // The next finger down is the pointer again.
    EXPECT_EQ(after(fingers, {finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)}).size(), 1u);
}

TEST(Fingers, OtherEventsAndUnknownFingersChangeNothing) {
    app::Fingers fingers;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // Finger 3 never went down here, so neither its motion nor its lift may add a point.
    EXPECT_TRUE(after(fingers, {key, finger(SDL_FINGERMOTION, 3, 0.2f, 0.2f),
                                finger(SDL_FINGERUP, 3, 0.2f, 0.2f)})
                    .empty());
}

}  // namespace
