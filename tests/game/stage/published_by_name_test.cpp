// Reaching a component of a folder above by its class name: what a live one answers, what an
// absent one answers, and the clear errors for a name that is wrong.

#include "game/stage/published_by_name.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"

namespace {

// Publishes itself in its start step, so adding it to an object is not enough: a frame has to run
// before it can be found by name.
class Crane : public engine::Component {
public:
    static inline engine::Published<Crane> instance;
    engine::ObjectRef PickBox;
    int started = 0;
    void start() override { instance.publish(*this); }
    void Go() { ++started; }
};

// Registered under a name but without a published reference, which is a different error from an
// unknown name. It also serves as the caller in the lookups.
class Unpublished : public engine::Component {};

}  // namespace

// Lookups use the quoted names given here, not the C++ identifiers.
TC_COMPONENT(Crane, "StageTestCrane") {
    type.published(Crane::instance).field("PickBox", &Crane::PickBox).op("Go", &Crane::Go);
}
TC_COMPONENT(Unpublished, "StageTestUnpublished") {}

namespace {

// Gives the message of an engine::Error. The fallback text contains none of the substrings
// expected below, so a call that fails to throw fails its check too.
std::string errorOf(auto&& call) {
    try {
        call();
    } catch (const engine::Error& e) {
        return e.what();
    }
    return "no error";
}

TEST(PublishedByName, ALiveComponentAnswersAndAnAbsentOneIsNothing) {
    engine::Engine engine;
    engine.scenes().registerScene("Yard", [](engine::Engine& e, const std::string& n) {
        auto s = std::make_unique<engine::Scene>(e, n);
        s->createObject("caller");
        return s;
    });
    engine.scenes().loadNow("Yard");
    engine::Scene& yard = *engine.activeScene();
    const engine::Component& caller = yard.findPath("caller")->addComponent<Unpublished>();
    // The name is known but no crane lives yet: the answers are null and false, without an error.
    EXPECT_EQ(game::publishedByName(caller, "StageTestCrane"), nullptr);
    EXPECT_FALSE(game::callPublished(caller, "StageTestCrane", "Go"));
    EXPECT_EQ(game::publishedObjectField(caller, "StageTestCrane", "PickBox"), nullptr);

    engine::SceneObject& box = yard.createObject("box");
    auto& crane = yard.createObject("crane").addComponent<Crane>();
    crane.PickBox = &box;
    engine.frame(0.02);  // its start step publishes it
    EXPECT_EQ(game::publishedByName(caller, "StageTestCrane"), &crane);
    EXPECT_EQ(game::publishedObjectField(caller, "StageTestCrane", "PickBox"), &box);
    EXPECT_TRUE(game::callPublished(caller, "StageTestCrane", "Go"));
    EXPECT_EQ(crane.started, 1);

    using testing::HasSubstr;
    // One letter off. With the crane live, each of these calls must fail for its wrong name and
    // not for an absent component.
    EXPECT_THAT(errorOf([&] { game::publishedByName(caller, "StageTestCrain"); }),
                HasSubstr("'StageTestCrain'"));
    EXPECT_THAT(errorOf([&] { game::publishedByName(caller, "StageTestUnpublished"); }),
                HasSubstr("publishes no reference"));
    EXPECT_THAT(errorOf([&] { game::publishedObjectField(caller, "StageTestCrane", "DropBox"); }),
                HasSubstr("'DropBox'"));
    EXPECT_THAT(errorOf([&] { game::callPublished(caller, "StageTestCrane", "Stop"); }),
                HasSubstr("'Stop'"));
}

}  // namespace
