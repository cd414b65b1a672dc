#pragma once
// A button that the player presses by hand (a click, a tap, a key or a pad button) is heard:
// the window's inputs press buttons through here. Scripts and the campaign driver call
// Button::click, which stays silent, so a headless run hears what it always did.

namespace engine {

class Button;

// The clip every pressed button plays, a file under content/audio/.
inline constexpr const char* kButtonClickClip = "button_click";

// Clicks the button; when it took the click, starts the click clip through the audio service
// (none provided: nothing is heard). Returns what Button::click returned.
bool clickAudibly(Button& button);

}  // namespace engine
