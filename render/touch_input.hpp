#pragma once
// What a touch screen and a phone add to the mouse: fingers beyond the first, which ImGui
// follows as its mouse, and the phone's lean. The window host fills it every frame.

#include <optional>
#include <vector>

namespace render {

struct TouchPoint {
    float x = 0, y = 0;  // window points, from the top-left corner
};

struct TouchInput {
    // Each further finger holds the pedal or the steering wheel under it, so one finger
    // steers while another holds the throttle. Buttons and sliders follow the first finger.
    std::vector<TouchPoint> otherFingers;
    // The phone's lean for the tilt scheme, -1 (left) to 1 (right); absent where the device
    // has no orientation sensor, and the mouse's place across the window stands in.
    std::optional<float> tilt;
    bool wheelUnderFinger = false;  // kept across frames: lifting the finger centres the wheel
};

}  // namespace render
