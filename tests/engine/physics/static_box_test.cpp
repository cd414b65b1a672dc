// Boxes of no body are looked at only when something changed them. Every way a script can
// change one (moving it or a parent, re-parenting, scaling, its size or centre, switching
// it or its object off and on, making one) must still reach the world by the next step.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "proving_ground.hpp"

using namespace physicstest;

namespace {

constexpr engine::Vec3 kProbeAt{100, 0.5f, 0};

// A kinematic probe far down the X axis with a trigger box, and a box of no body under a
// holder at the origin, out of the probe's reach. "Elsewhere" stands at the probe.
void buildYard(engine::Scene& s) {
    engine::SceneObject& probe = s.createObject("Probe");
    probe.setPosition(kProbeAt);
    probe.addComponent<engine::RigidBody>().isKinematic = true;
    probe.addComponent<engine::BoxCollider>().setTrigger(true);

    engine::SceneObject& holder = s.createObject("Holder");
    engine::SceneObject& volume = s.createObject("Volume", &holder);
    volume.setLocalPosition({0, 0.5f, 0});
    volume.addComponent<engine::BoxCollider>().setTrigger(true);

    s.createObject("Elsewhere").setPosition(kProbeAt);
}

// Moves its object after the frame's physics step and asks for it to go, so that the object is
// gone before the world next looks at what moved.
class MoveAndVanish : public engine::Component {
public:
    void lateUpdate() override {
        object().setPosition({5, 0, 0});
        object().destroy();
    }
};

void buildYardWithTheVolumeAtTheProbe(engine::Scene& s) {
    buildYard(s);
    s.findPath("Holder/Volume")->setPosition(kProbeAt);
}

struct Yard {
    explicit Yard(void (*build)(engine::Scene&) = buildYard)
        : ground(build),
          probe(ground.object("Probe")),
          holder(ground.object("Holder")),
          volume(ground.object("Holder/Volume")) {}
    ProvingGround ground;
    engine::SceneObject& probe;
    engine::SceneObject& holder;
    engine::SceneObject& volume;
    engine::BoxCollider& box() const { return volume.get<engine::BoxCollider>(); }
    bool touching() const {
        return engine::PhysicsWorld::of(ground.scene()).inContact(probe, box());
    }
    void step() { ground.run(0.02f); }
};

struct Change {
    std::string name;
    std::function<void(Yard&)> apply;
};

void PrintTo(const Change& c, std::ostream* os) {
    *os << c.name;
}

class AStaticBoxFollows : public testing::TestWithParam<Change> {};

TEST_P(AStaticBoxFollows, ItsChangeByTheNextStep) {
    Yard y;
    y.step();
    y.step();  // long enough for the world to have stopped looking at the standing box
    ASSERT_FALSE(y.touching());
    GetParam().apply(y);
    y.step();
    EXPECT_TRUE(y.touching());
}

const Change kChanges[] = {
    {"ItsObjectMoved", [](Yard& y) { y.volume.setPosition(kProbeAt); }},
    {"ItsParentMoved",
     [](Yard& y) {
         y.holder.setPosition({100, 0, 0});
     }},
    {"ItsGrandparentMoved",
     [](Yard& y) {
         engine::SceneObject& top = y.ground.scene().createObject("Top");
         y.step();
         y.holder.setParent(&top);
         y.step();
         top.setPosition({100, 0, 0});
     }},
    {"ItsObjectReparented",
     [](Yard& y) { y.volume.setParent(&y.ground.object("Elsewhere"), false); }},
    {"ItsParentScaledUp",
     [](Yard& y) {
         y.holder.setLocalScale({210, 1, 1});
     }},
    {"ItsSizeGrown",
     [](Yard& y) {
         y.box().setSize({210, 1, 1});
     }},
    {"ItsCentreShifted",
     [](Yard& y) {
         y.box().setCenter(kProbeAt - engine::Vec3{0, 0.5f, 0});
     }},
    {"MovedWhileSwitchedOff",
     [](Yard& y) {
         y.box().setEnabled(false);
         y.step();
         y.volume.setPosition(kProbeAt);
         y.step();
         y.box().setEnabled(true);
     }},
    {"MovedWhileItsParentWasHidden",
     [](Yard& y) {
         y.holder.hide();
         y.step();
         y.holder.setPosition({100, 0, 0});
         y.step();
         y.holder.show();
     }},
    {"MovedAsAMovedObjectIsDestroyed",
     [](Yard& y) {
         y.ground.scene().createObject("Doomed").addComponent<MoveAndVanish>();
         y.step();
         y.volume.setPosition(kProbeAt);
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, AStaticBoxFollows, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<Change>& i) { return i.param.name; });

TEST(StaticBoxes, ABoxLoadedWithItsSceneStandsInPlaceAtTheFirstStep) {
    Yard y(buildYardWithTheVolumeAtTheProbe);
    y.step();
    EXPECT_TRUE(y.touching());
}

TEST(StaticBoxes, AStandingBoxThatMovesAwayEndsItsContact) {
    Yard y;
    y.volume.setPosition(kProbeAt);
    y.step();
    ASSERT_TRUE(y.touching());
    y.step();
    y.holder.setPosition({-50, 0, 0});
    y.volume.setLocalPosition({0, 0.5f, 0});
    y.step();
    EXPECT_FALSE(y.touching());
}

// Solid boxes of no body are Bullet's too, and the wheels stand on them: a road taken away
// under a parked truck lets it fall, and one put back under it catches it again.
TEST(StaticBoxes, TheRoadTakenAwayAndPutBackReachesTheWheels) {
    ProvingGround g;
    g.settle();
    const float parked = g.truck().position().y;
    engine::SceneObject& road = g.object("Road");
    const engine::Vec3 roadAt = road.position();
    road.setPosition(roadAt + engine::Vec3{1000, 0, 0});
    g.run(0.5f);
    const float fallen = g.truck().position().y;
    EXPECT_LT(fallen, parked - 0.5f);
    road.setPosition(roadAt + engine::Vec3{0, fallen - parked, 0});
    g.run(2.0f);
    EXPECT_NEAR(g.truck().position().y, fallen, 0.3f);
}

}  // namespace

TC_COMPONENT(MoveAndVanish, "TestMoveAndVanish") {}
