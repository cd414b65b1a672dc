// Scene changes, published references, background loads, copies and bad input.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "fixtures.hpp"

using namespace coretest;

namespace {

// Checks how one scene replaces another and what becomes of the things that pointed into the old
// one. Two small scenes are registered, a change is asked for, and stepping a frame carries it
// out. The tests then look at the active scene, the published handle, kept references or the
// persistent scene. Copies of a template and the exact wording of errors are checked too.
// References to objects of the first scene must not be used once the change has happened, except
// through the checked reference types.
class Publisher : public engine::Component {
public:
    // This static handle outlives scenes and engines, so it has to read as empty once the
    // component it points to is gone.
    static inline engine::Published<Publisher> instance;
    void awake() override { instance.publish(*this); }
};

// Notes the active scene's name straight after asking for another, which shows whether the change
// was put off.
class SceneChanger : public engine::Component {
public:
    std::string sceneSeenAfterAsking;
    void Change() {
        engine().scenes().load("Second");
        sceneSeenAfterAsking = engine().activeScene()->name();
    }
};

}  // namespace

// Ties the handle to the type's registry entry, so that code knowing only the class can reach the
// live instance.
TC_COMPONENT(Publisher, "Publisher") {
    type.published(Publisher::instance);
}
TC_COMPONENT(SceneChanger, "SceneChanger") {
    type.op("Change", &SceneChanger::Change);
}

namespace {

// Registers "Second" without loading it and opens "First". The publisher lives only in "First", so
// loading "Second" takes it away. The returned scene is valid until that change.
engine::Scene& addTwoScenes(SceneFixture& f) {
    f.engine.scenes().registerScene("Second", [](engine::Engine& e, const std::string& n) {
        auto s = std::make_unique<engine::Scene>(e, n);
        s->createObject("second");
        return s;
    });
    return f.open("First", [](engine::Scene& s) {
        s.createObject("pub").addComponent<Publisher>();
        s.createObject("changer").addComponent<SceneChanger>();
    });
}

TEST(SceneTest, LoadAskedForInAStepTakesEffectAfterIt) {
    SceneFixture f;
    auto& first = addTwoScenes(f);
    auto& changer = first.findPath("changer")->get<SceneChanger>();
    changer.call("Change");
    EXPECT_EQ(changer.sceneSeenAfterAsking, "First");
    EXPECT_EQ(f.engine.activeScene()->name(), "First");
    // The change is carried out by the next frame, so the component that asked for it can finish
    // its step in its own scene.
    f.engine.frame(0.016);
    EXPECT_EQ(f.engine.activeScene()->name(), "Second");
}

TEST(SceneTest, PublishedReferenceReadsAbsentOnceItsSceneIsUnloaded) {
    SceneFixture f;
    addTwoScenes(f);
    const engine::TypeInfo& type = engine::TypeRegistry::global().get<Publisher>();
    EXPECT_TRUE(Publisher::instance);
    EXPECT_EQ(type.published(f.engine), Publisher::instance.get()) << "tools find it by class";
    f.engine.scenes().load("Second");
    f.engine.frame(0.016);
    EXPECT_FALSE(Publisher::instance);
    EXPECT_EQ(type.published(f.engine), nullptr);
    EXPECT_EQ(Publisher::instance.get(), nullptr);
    // get() gives null, which a caller can test, while the arrow throws an Error instead of
    // following a null pointer.
    EXPECT_THROW((void)Publisher::instance->object(), engine::Error);
}

TEST(SceneTest, ReloadBuildsTheActiveSceneAfresh) {
    SceneFixture f;
    auto& first = addTwoScenes(f);
    // The new name marks the old object. Finding "pub" after the reload proves that the scene was
    // built again and not kept.
    first.findPath("pub")->name = "renamed";
    f.engine.scenes().reloadActive();
    f.engine.frame(0.016);
    EXPECT_NE(f.engine.activeScene()->findPath("pub"), nullptr);
}

TEST(SceneTest, BackgroundLoadHoldsAtExactlyNinetyPercentUntilAllowed) {
    SceneFixture f;
    addTwoScenes(f);
    auto load = f.engine.scenes().loadInBackground("Second");
    float last = load->progress;
    EXPECT_EQ(last, 0.0f);
    for (int i = 0; i < 30; ++i) {
        f.engine.frame(0.016);
        // Progress may stand still but must not fall back.
        EXPECT_GE(load->progress, last);
        last = load->progress;
    }
    // This compares floats exactly, so the held value has to be 0.9f itself and not a sum that
    // comes close to it.
    EXPECT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->done);
    EXPECT_EQ(f.engine.activeScene()->name(), "First");
    // The permission alone changes nothing at once; the next frame finishes the load and makes the
    // scene active.
    load->allowActivation = true;
    f.engine.frame(0.016);
    EXPECT_TRUE(load->done);
    EXPECT_EQ(load->progress, 1.0f);
    EXPECT_EQ(f.engine.activeScene()->name(), "Second");
}

// A component that, as it goes, still tries to start a sequence and to add to the scene.
class LastWords : public engine::Component {
public:
    // Static, because the component itself is gone by the time the test reads the count.
    static inline int stepsAfterDeath = 0;
    // The first step only waits, so the count rises only if the sequence is resumed after it was
    // started during destruction.
    engine::TimedSequence Haunt() {
        for (;;) {
            co_await engine::nextFrame();
            ++stepsAfterDeath;
        }
    }
    // Adds many objects while the engine is busy disabling this one. If it were walking a growing
    // container by iterator or reference, the additions could invalidate its place.
    void onDisable() override {
        for (int i = 0; i < 64; ++i) scene().createObject("latecomer");
    }
    void onDestroy() override {
        startSequence(Haunt(), "Haunt");
        // Adds to the component list of the very object that is being taken down.
        for (int i = 0; i < 16; ++i) object().addComponent<Recorder>();
    }
};

TEST(SceneTest, WhatGoesStartsNothingAndMayAddToTheSceneWhileItGoes) {
    static bool registered =
        engine::TypeRegistry::global().add<LastWords>("TestLastWords", nullptr);
    (void)registered;
    SceneFixture f;
    addTwoScenes(f);
    auto& first = *f.engine.activeScene();
    first.createObject("doomed").addComponent<LastWords>();
    first.createObject("unloaded").addComponent<LastWords>();
    // One object goes by destroy and the other with its scene, so both ways out run the same
    // hooks.
    first.findPath("doomed")->destroy();
    f.engine.frame(0.016);  // destroyed at the end of this frame
    f.engine.scenes().load("Second");
    f.engine.runFrames(5, 0.016);  // unloaded at the start of the next
    EXPECT_EQ(LastWords::stepsAfterDeath, 0);
}

// A reference outliving its object (or a component on it) is an error that names the object,
// whether the object went alone, with its parent, or with its scene; the registry's reading of
// the field says so too.
TEST(SceneTest, AReferenceReadAfterItsObjectWentIsAnErrorNamingTheObject) {
    SceneFixture f;
    addTwoScenes(f);
    engine::Scene& first = *f.engine.activeScene();
    engine::SceneObject& crate = first.createObject("crate");
    engine::SceneObject& lid = first.createObject("lid", &crate);
    // The keeper lives in the persistent scene, so its references outlast both the crate and the
    // scene "First".
    auto& kept = f.engine.persistentScene().createObject("keeper").addComponent<Linker>();
    kept.target = &crate;
    // The entries cover three fates: the lid goes with its parent, the second was never set, and
    // "pub" goes with its scene.
    kept.list = {&lid, nullptr, first.findPath("pub")};
    kept.waiter = &lid.addComponent<Waiter>();
    EXPECT_EQ(kept.target, &crate);
    EXPECT_EQ(kept.list[1], nullptr) << "an unset entry reads as nothing";

    crate.destroy();
    EXPECT_EQ(kept.target.get(), &crate) << "it goes at the end of the frame";
    f.engine.frame(0.016);
    // destroyed() can be asked without an error, unlike the reads below.
    EXPECT_TRUE(kept.target.destroyed());
    // Runs a read and returns the text of its error. A read that succeeds gives "no error", which
    // contains none of the expected parts, so the check fails.
    const auto message = [](auto&& read) {
        try {
            read();
        } catch (const engine::Error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_THAT(message([&] { (void)kept.target.get(); }), testing::HasSubstr("'crate'"));
    // The message gives the path the lid had under its parent, although both objects are gone by
    // now.
    EXPECT_THAT(message([&] { (void)kept.list[0]->name; }), testing::HasSubstr("'crate/lid'"));
    EXPECT_THAT(message([&] { (void)kept.waiter->steps; }), testing::HasSubstr("'crate/lid'"));
    const engine::FieldInfo& field = *kept.type().field("target");
    EXPECT_THAT(message([&] { (void)field.get(kept); }), testing::HasSubstr("destroyed"));

    f.engine.scenes().load("Second");
    f.engine.frame(0.016);
    EXPECT_THAT(message([&] { (void)kept.list[2].get(); }), testing::HasSubstr("'pub'"));
    // Assigning null clears the destroyed state, so the next read complains of a reference never
    // set and no longer names "pub".
    kept.list[2] = nullptr;
    EXPECT_FALSE(kept.list[2].destroyed()) << "set again, it is a reference like any other";
    EXPECT_THAT(message([&] { (void)kept.list[2]->name; }), testing::HasSubstr("never set"));
}

TEST(SceneTest, ObjectsOfThePersistentSceneSurviveSceneChanges) {
    SceneFixture f;
    // Created before a normal scene is open, then kept through the opening of "First" and the
    // change to "Second".
    auto& keeper = f.engine.persistentScene().createObject("ads").addComponent<Recorder>();
    addTwoScenes(f);
    f.engine.scenes().load("Second");
    f.engine.frame(0.016);
    EXPECT_TRUE(keeper.isActiveAndEnabled());
    EXPECT_TRUE(keeper.started());
}

TEST(SceneTest, CopyOfATemplateRemapsReferencesInsideTheCopy) {
    SceneFixture f;
    auto& s = f.open("Copy", [](engine::Scene& s) {
        auto& env = s.createObject("ENV");
        env.setLocalPosition({1, 2, 3});
        auto& inner = s.createObject("lamp", &env);
        auto& outside = s.createObject("outside");
        auto& link = env.addComponent<Linker>();
        link.target = &inner;
        // One entry points inside the template and one outside, since a copy must treat the two
        // differently.
        link.list = {&inner, &outside};
        link.waiter = &inner.addComponent<Waiter>();
        link.number = 7;
        env.hide();
    });
    const engine::SceneObject& env = *s.findPath("ENV");
    engine::SceneObject& copy = s.instantiate(env);
    EXPECT_EQ(copy.name, "ENV(Clone)");
    EXPECT_FALSE(copy.activeSelf()) << "a copy keeps the template's own flag";
    copy.show();
    auto& link = copy.get<Linker>();
    // The lamp is the template's only child, so child 0 of the copy is the copied lamp. Still
    // pointing at the original lamp would mean the reference was not remapped.
    EXPECT_EQ(link.target, &copy.child(0));
    EXPECT_EQ(link.waiter, &copy.child(0).get<Waiter>());
    EXPECT_EQ(link.list[1], s.findPath("outside")) << "references outside the copy stay";
    EXPECT_EQ(link.number, 7);
    EXPECT_EQ(copy.position(), (engine::Vec3{1, 2, 3}));
}

TEST(SceneTest, BadIndexesAndMissingComponentsAreClearErrors) {
    SceneFixture f;
    auto& s =
        f.open("Bad", [](engine::Scene& s) { s.createObject("root").addComponent<Waiter>(); });
    engine::SceneObject& root = *s.findPath("root");
    struct Case {
        std::function<void()> act;
        std::string message;
    };
    // These errors come from the call itself; even the unknown scene is refused when asked for,
    // not at the next frame.
    const std::vector<Case> cases = {
        {[&] { root.child(2); }, "object 'root' has 0 children; there is no child 2"},
        {[&] { root.component(5); }, "object 'root' has 1 components; there is no component 5"},
        {[&] { root.get<Linker>(); }, "object 'root' has no Linker component"},
        {[&] { root.get<Waiter>().call("Nope"); },
         "component Waiter on 'root' has no operation named 'Nope'"},
        {[&] { f.engine.scenes().load("Nowhere"); }, "there is no scene named 'Nowhere'"},
        {[&] { root.setParent(&root); },
         "cannot put 'root' under 'root': that is the object itself or one of its children"},
        {[&] { s.instantiate(root, &root); },
         "cannot copy 'root' into 'root': that is the original itself or one of its children"},
    };
    for (const auto& c : cases) {
        try {
            c.act();
            // Records a failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const engine::Error& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

}  // namespace
