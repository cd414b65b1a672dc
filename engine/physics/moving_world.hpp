#pragma once
// Bullet's world, with the walks it makes over every object each step narrowed to the
// objects that can move. A city's static boxes sleep from the moment they go in, and those
// walks would only confirm it for each of them every step. The moving objects are visited in
// the order Bullet keeps them in, so every step comes out exactly as Bullet's own would.
// Internal to engine/physics.

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::physics_detail {

class MovingWorld : public btDiscreteDynamicsWorld {
public:
    MovingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                btConstraintSolver* solver, btCollisionConfiguration* config);
    MovingWorld(const MovingWorld&) = delete;
    MovingWorld& operator=(const MovingWorld&) = delete;
    ~MovingWorld() override;

    void updateAabbs() override;
    // The objects that are not static, in the order of the world's object list.
    const std::vector<btCollisionObject*>& movingInWorldOrder();

protected:
    void saveKinematicState(btScalar timeStep) override;

private:
    std::vector<btCollisionObject*> moving_;
};

}  // namespace engine::physics_detail
