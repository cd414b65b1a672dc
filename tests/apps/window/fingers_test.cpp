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

// One frame of the window: the events, then what ImGui and the driving controls get.
struct Frame {
    std::optional<app::Pointer> pointer;
    std::vector<render::TouchPoint> others;
};

Frame frame(app::Fingers& fingers, std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) fingers.take(e, 1000, 500);
    Frame f;
    if (const app::Pointer* p = fingers.primary()) f.pointer = *p;
    f.others = fingers.others();
    fingers.endFrame();
    return f;
}

TEST(Fingers, TheFirstFingerIsThePointerAndTheOthersHoldTheDrivingControls) {
    app::Fingers fingers;
    Frame f = frame(fingers, {finger(SDL_FINGERDOWN, 7, 0.1f, 0.8f)});
    ASSERT_TRUE(f.pointer);
    EXPECT_TRUE(f.pointer->down);
    EXPECT_FLOAT_EQ(f.pointer->x, 100);
    EXPECT_FLOAT_EQ(f.pointer->y, 400);
    EXPECT_TRUE(f.others.empty());

    f = frame(fingers, {finger(SDL_FINGERDOWN, 9, 0.9f, 0.8f)});
    ASSERT_EQ(f.others.size(), 1u);
    EXPECT_FLOAT_EQ(f.others[0].x, 900);
    EXPECT_FLOAT_EQ(f.pointer->x, 100);  // the first one still steers

    f = frame(fingers, {finger(SDL_FINGERMOTION, 9, 0.8f, 0.7f)});
    EXPECT_FLOAT_EQ(f.others[0].x, 800);
    EXPECT_FLOAT_EQ(f.others[0].y, 350);

    f = frame(fingers, {finger(SDL_FINGERUP, 9, 0.8f, 0.7f)});
    EXPECT_TRUE(f.others.empty());
    EXPECT_TRUE(f.pointer->down);
}

TEST(Fingers, ATapBetweenTwoFramesStillPressesForOneFrameThenLetsGo) {
    app::Fingers fingers;
    Frame f = frame(fingers,
                    {finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    ASSERT_TRUE(f.pointer);
    EXPECT_TRUE(f.pointer->down);
    f = frame(fingers, {});
    ASSERT_TRUE(f.pointer);
    EXPECT_FALSE(f.pointer->down);
    EXPECT_FALSE(frame(fingers, {}).pointer);  // then the mouse counts again
}

TEST(Fingers, WhenTheFirstFingerLiftsTheNextOneBecomesThePointer) {
    app::Fingers fingers;
    frame(fingers, {finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f)});
    Frame f = frame(fingers, {finger(SDL_FINGERUP, 1, 0.1f, 0.1f)});
    EXPECT_FALSE(f.pointer->down);  // ImGui sees the first one let go where it was
    EXPECT_FLOAT_EQ(f.pointer->x, 100);
    EXPECT_EQ(f.others.size(), 1u);
    f = frame(fingers, {});
    EXPECT_TRUE(f.pointer->down);
    EXPECT_FLOAT_EQ(f.pointer->x, 900);
    EXPECT_TRUE(f.others.empty());
}

TEST(Fingers, OtherEventsAndUnknownFingersChangeNothing) {
    app::Fingers fingers;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(frame(fingers, {key, finger(SDL_FINGERMOTION, 3, 0.2f, 0.2f),
                                 finger(SDL_FINGERUP, 3, 0.2f, 0.2f)})
                     .pointer);
}

}  // namespace
