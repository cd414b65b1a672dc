/*
 * Replaces three of Bullet's walks over every object (bounds, kinematic state and island
 * bookkeeping) with walks over the non-static bodies. MovingIslands takes the place of Bullet's
 * island manager and gets its objects from movingInWorldOrder(), so it works only inside a
 * MovingWorld. Its two methods run around Bullet's island merging and must number the objects
 * alike.
 */
#include "engine/physics/moving_world.hpp"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <new>

namespace engine::physics_detail {

namespace {

// Bullet's island bookkeeping, over the moving objects only: static objects never join an
// island, and keep the "no island" marks they are made with.
class MovingIslands : public btSimulationIslandManager {
public:
    // Tags the dynamic bodies 0, 1, 2 and so on, then joins the tags of touching bodies. Kinematic
    // bodies are in the list too but take no number, so they never link two islands.
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        int index = 0;
        for (btCollisionObject* o : static_cast<MovingWorld*>(world)->movingInWorldOrder()) {
            if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
            o->setCompanionId(-1);
            o->setHitFraction(1);
        }
        initUnionFind(index);
        findUnions(dispatcher, world);
    }

    // Counts in the same order and with the same skip as updateActivationState, so that index
    // names the same body in the union-find; a different order would give bodies each other's
    // islands.
    void storeIslandActivationState(btCollisionWorld* world) override {
        int index = 0;
        for (btCollisionObject* o : static_cast<MovingWorld*>(world)->movingInWorldOrder()) {
            if (o->isStaticOrKinematicObject()) {
                o->setIslandTag(-1);
                o->setCompanionId(-2);
                continue;
            }
            o->setIslandTag(getUnionFind().find(index));
            // Bullet later reads the object's place in the world's array from this size slot. The
            // index will not do, as it counts dynamic bodies only: with statics at 0 and 1, the
            // first dynamic body has index 0 but place 2.
            getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
            o->setCompanionId(-1);
            ++index;
        }
    }
};

}  // namespace

MovingWorld::MovingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                         btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
    // Bullet made its own island manager and frees whatever stands there as it made it.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = new (btAlignedAlloc(sizeof(MovingIslands), 16)) MovingIslands();
}

MovingWorld::~MovingWorld() = default;

const std::vector<btCollisionObject*>& MovingWorld::movingInWorldOrder() {
    // Sorted in a copy, which leaves Bullet's own list as it was. Each call refills the same
    // vector, so a result must not be kept across another call. An empty list gives a null range,
    // as there is no element 0 to point at.
    moving_.assign(m_nonStaticRigidBodies.size() ? &m_nonStaticRigidBodies[0] : nullptr,
                   m_nonStaticRigidBodies.size()
                       ? &m_nonStaticRigidBodies[0] + m_nonStaticRigidBodies.size()
                       : nullptr);
    std::sort(moving_.begin(), moving_.end(),
              [](const btCollisionObject* a, const btCollisionObject* b) {
                  return a->getWorldArrayIndex() < b->getWorldArrayIndex();
              });
    return moving_;
}

// Static objects sleep, and Bullet updates the bounds of active objects only.
void MovingWorld::updateAabbs() {
    if (m_forceUpdateAllAabbs) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    for (btCollisionObject* o : movingInWorldOrder())
        if (o->isActive()) updateSingleAabb(o);
}

void MovingWorld::saveKinematicState(btScalar timeStep) {
    // Each body is handled by itself, so the order does not matter and the sort is spared.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

}  // namespace engine::physics_detail
