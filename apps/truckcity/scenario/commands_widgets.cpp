// The UI: pressing buttons, dragging sliders, and what labels, buttons, sliders, fill images
// and renderers show.

#include "apps/truckcity/scenario/commands.hpp"
#include "apps/truckcity/scenario/values.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/fill_image.hpp"
#include "engine/ui/renderer.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/vehicle/driving_control.hpp"

namespace scenario {

namespace {

// A path that leads to no Button ends in the LineError that componentAt throws, while a click the
// button refuses is just noted in the trace. A line that needs the press to have worked has to
// check its effect with a later `expect`.
void press(Session& s, const Args& a) {
    auto& button = componentAt<engine::Button>(s.paths(), a[0], "Button");
    if (!button.click())
        s.trace().note("the button ignored the press (hidden, off or not interactable)");
}

// A pedal or steering button, held down until `release`.
void hold(Session& s, const Args& a) {
    if (!componentAt<engine::DrivingControl>(s.paths(), a[0], "DrivingControl").hold())
        s.trace().note("the driving control ignored the touch (hidden, off or not interactable)");
}

// Unlike `hold`, this gets no result back from the control, so nothing is noted here.
void release(Session& s, const Args& a) {
    componentAt<engine::DrivingControl>(s.paths(), a[0], "DrivingControl").release();
}

// A player's drag: the handle is pressed, moved to V and let go.
void drag(Session& s, const Args& a) {
    auto& slider = componentAt<engine::Slider>(s.paths(), a[0], "Slider");
    const auto v = static_cast<float>(a.number(1));
    if (!slider.pressHandle()) {
        s.trace().note("the slider ignored the drag (hidden, off or not interactable)");
        // Without a pressed handle there is no drag to carry on, so the move and the let-go are
        // both skipped.
        return;
    }
    slider.drag(v);
    slider.releaseHandle();
}

void expectText(Session& s, const Args& a) {
    const auto& label = componentAt<engine::TextLabel>(s.paths(), a[0], "TextLabel");
    // The whole text must match exactly, capitals and spaces included; both sides are quoted so
    // that stray blanks show up in the message.
    expectThat(label.text == a[1], a[0] + " reading \"" + a[1] + "\"", "\"" + label.text + "\"");
}

// A button's flag, or a slider's when the object has no button.
void expectInteractable(Session& s, const Args& a) {
    // The object is fetched directly instead of through componentAt, because either of two kinds
    // will do. On an object with both, the button decides.
    engine::SceneObject& o = s.paths().object(a[0]);
    bool interactable = false;
    if (auto* button = o.find<engine::Button>())
        interactable = button->interactable;
    else if (auto* slider = o.find<engine::Slider>())
        interactable = slider->interactable;
    else
        throw LineError(a[0] + " is '" + o.path() + "', which has no Button or Slider");
    // The flag is compared with whether the word is exactly `true`, so `false` holds when the
    // widget is not interactable.
    expectThat(interactable == (a[1] == "true"), a[0] + " interactable " + a[1],
               trueFalse(interactable));
}

void expectSlider(Session& s, const Args& a) {
    const auto& slider = componentAt<engine::Slider>(s.paths(), a[0], "Slider");
    expectThat(nearlyEqual(slider.value, a.number(1)), "slider " + a[0] + " at " + a[1],
               formatNumber(slider.value));
}

// What is drawn: the renderer's own material once a script made one, else the shared one.
void expectOffset(Session& s, const Args& a) {
    const auto& renderer = componentAt<engine::Renderer>(s.paths(), a[0], "Renderer");
    const engine::TextureOffset o = renderer.drawnMaterial().mainTextureOffset;
    // Both coordinates have to match within the tolerance of nearlyEqual; the message prints the
    // pair, so one wrong axis is easy to spot.
    const bool holds = nearlyEqual(o.x, a.number(1)) && nearlyEqual(o.y, a.number(2));
    expectThat(holds, a[0] + " texture offset (" + a[1] + ", " + a[2] + ")",
               "(" + formatNumber(o.x) + ", " + formatNumber(o.y) + ")");
}

void expectFill(Session& s, const Args& a) {
    const auto& image = componentAt<engine::FillImage>(s.paths(), a[0], "FillImage");
    expectThat(nearlyEqual(image.fillAmount, a.number(1)), a[0] + " filled to " + a[1],
               formatNumber(image.fillAmount));
}

}  // namespace

// Handlers receive the placeholders by position, with the fixed words left out: in `expect offset
// PATH X Y`, PATH is a[0], X is a[1] and Y is a[2]. Reordering a pattern means renumbering its
// handler.
void addWidgetCommands(CommandTable& t) {
    t.add("press PATH", press);
    t.add("hold PATH", hold);
    t.add("release PATH", release);
    t.add("slider PATH V", drag);
    t.add("expect text PATH \"T\"", expectText);
    t.add("expect interactable PATH true|false", expectInteractable);
    t.add("expect slider PATH X", expectSlider);
    t.add("expect fill PATH X", expectFill);
    t.add("expect offset PATH X Y", expectOffset);
}

}  // namespace scenario
