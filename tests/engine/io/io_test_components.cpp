/*
 * Registers the test components under the type names that the tests' scene texts use, such as
 * 'IoSpeaker'. Each block ties a key in the scene file to the member that receives its value.
 * Fields that are required, given per level or name an asset get their marks from one small
 * helper.
 */
#include "tests/engine/io/io_test_components.hpp"

#include "engine/core/type_registry.hpp"

using iotest::Director;

namespace {
// Flags not named here keep their defaults. The two bools are easy to swap unnoticed: required
// comes first, then perLevel.
engine::FieldFlags flags(bool required, bool perLevel, std::string assetDir = {}) {
    engine::FieldFlags f;
    f.required = required;
    f.perLevel = perLevel;
    f.assetDir = std::move(assetDir);
    return f;
}
}  // namespace

TC_COMPONENT(iotest::Speaker, "IoSpeaker") {
    type.field("volume", &iotest::Speaker::volume)
        .field("clip", &iotest::Speaker::clip, flags(false, false, "audio"))
        .field("jingles", &iotest::Speaker::jingles, flags(false, false, "audio"));
}

TC_COMPONENT(iotest::Lamp, "IoLamp") {
    type.field("brightness", &iotest::Lamp::brightness)
        .field("color", &iotest::Lamp::color)
        .field("blinking", &iotest::Lamp::blinking);
}

// Its base Gadget has no block here, so Director's gadget field can be filled only through a
// registered subclass like this one.
TC_COMPONENT(iotest::Radio, "IoRadio") {
    type.field("channel", &iotest::Radio::channel);
}

TC_COMPONENT(Director, "IoDirector") {
    type.field("failPanel", &Director::failPanel, flags(true, false))
        .field("panels", &Director::panels)
        .field("levels", &Director::levels, flags(false, true))
        .field("trailers", &Director::trailers, flags(true, true))
        .field("speeds", &Director::speeds, flags(false, true))
        .field("music", &Director::music, flags(true, false))
        .field("horns", &Director::horns)
        .field("gadget", &Director::gadget)
        .field("env", &Director::env)
        .field("counts", &Director::counts)
        .field("names", &Director::names)
        .field("points", &Director::points)
        .field("offset", &Director::offset)
        .field("ok", &Director::ok)
        .field("level", &Director::level)
        .field("speed", &Director::speed)
        .field("title", &Director::title);
}
