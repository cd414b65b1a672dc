#include "engine/physics/wheel_vehicle.hpp"

namespace engine::physics_detail {

// Bullet's vehicle step, line for line: mounts and wheel frames, suspension rays, spring
// impulses, friction, wheel spin. Bullet's speed in km/h is left out: nothing reads it.
void WheelVehicle::updateVehicle(btScalar step) {
    for (int i = 0; i < getNumWheels(); i++) updateWheelTransform(i, false);

    // The ground that every wheel's friction pushes against: Bullet's one still body, which
    // its every call puts back to the same state.
    btRigidBody& ground = getFixedBody();
    for (int i = 0; i < m_wheelInfo.size(); i++) castWheelRay(m_wheelInfo[i], ground);

    updateSuspension(step);

    for (int i = 0; i < m_wheelInfo.size(); i++) {
        btWheelInfo& wheel = m_wheelInfo[i];
        btScalar suspensionForce = wheel.m_wheelsSuspensionForce;
        if (suspensionForce > wheel.m_maxSuspensionForce)
            suspensionForce = wheel.m_maxSuspensionForce;
        btVector3 impulse = wheel.m_raycastInfo.m_contactNormalWS * suspensionForce * step;
        btVector3 relpos =
            wheel.m_raycastInfo.m_contactPointWS - getRigidBody()->getCenterOfMassPosition();
        getRigidBody()->applyImpulse(impulse, relpos);
    }

    updateFriction(step);

    const int forward = getForwardAxis();
    for (int i = 0; i < m_wheelInfo.size(); i++) {
        btWheelInfo& wheel = m_wheelInfo[i];
        btVector3 relpos =
            wheel.m_raycastInfo.m_hardPointWS - getRigidBody()->getCenterOfMassPosition();
        btVector3 vel = getRigidBody()->getVelocityInLocalPoint(relpos);
        if (wheel.m_raycastInfo.m_isInContact) {
            const btTransform& chassis = getChassisWorldTransform();
            btVector3 fwd(chassis.getBasis()[0][forward], chassis.getBasis()[1][forward],
                          chassis.getBasis()[2][forward]);
            btScalar proj = fwd.dot(wheel.m_raycastInfo.m_contactNormalWS);
            fwd -= wheel.m_raycastInfo.m_contactNormalWS * proj;
            btScalar proj2 = fwd.dot(vel);
            wheel.m_deltaRotation = (proj2 * step) / (wheel.m_wheelsRadius);
            wheel.m_rotation += wheel.m_deltaRotation;
        } else {
            wheel.m_rotation += wheel.m_deltaRotation;
        }
        wheel.m_deltaRotation *= btScalar(0.99);  // spin dies away while the wheel is in the air
    }
}

// Bullet's suspension ray for one wheel, with the mount and direction the step's wheel
// frames have just worked out (Bullet works them out again here, to the same values).
void WheelVehicle::castWheelRay(btWheelInfo& wheel, btRigidBody& ground) {
    btScalar raylen = wheel.getSuspensionRestLength() + wheel.m_wheelsRadius;
    btVector3 rayvector = wheel.m_raycastInfo.m_wheelDirectionWS * (raylen);
    const btVector3& source = wheel.m_raycastInfo.m_hardPointWS;
    wheel.m_raycastInfo.m_contactPointWS = source + rayvector;
    const btVector3& target = wheel.m_raycastInfo.m_contactPointWS;

    btVehicleRaycaster::btVehicleRaycasterResult rayResults;
    void* object = rays_.castRay(source, target, rayResults);
    wheel.m_raycastInfo.m_groundObject = nullptr;
    if (!object) {
        // the wheel hangs at rest
        wheel.m_raycastInfo.m_suspensionLength = wheel.getSuspensionRestLength();
        wheel.m_suspensionRelativeVelocity = btScalar(0.0);
        wheel.m_raycastInfo.m_contactNormalWS = -wheel.m_raycastInfo.m_wheelDirectionWS;
        wheel.m_clippedInvContactDotSuspension = btScalar(1.0);
        return;
    }

    btScalar param = rayResults.m_distFraction;
    wheel.m_raycastInfo.m_contactNormalWS = rayResults.m_hitNormalInWorld;
    wheel.m_raycastInfo.m_isInContact = true;
    wheel.m_raycastInfo.m_groundObject = &ground;

    btScalar hitDistance = param * raylen;
    wheel.m_raycastInfo.m_suspensionLength = hitDistance - wheel.m_wheelsRadius;
    btScalar minSuspensionLength =
        wheel.getSuspensionRestLength() - wheel.m_maxSuspensionTravelCm * btScalar(0.01);
    btScalar maxSuspensionLength =
        wheel.getSuspensionRestLength() + wheel.m_maxSuspensionTravelCm * btScalar(0.01);
    if (wheel.m_raycastInfo.m_suspensionLength < minSuspensionLength)
        wheel.m_raycastInfo.m_suspensionLength = minSuspensionLength;
    if (wheel.m_raycastInfo.m_suspensionLength > maxSuspensionLength)
        wheel.m_raycastInfo.m_suspensionLength = maxSuspensionLength;

    wheel.m_raycastInfo.m_contactPointWS = rayResults.m_hitPointInWorld;
    btScalar denominator =
        wheel.m_raycastInfo.m_contactNormalWS.dot(wheel.m_raycastInfo.m_wheelDirectionWS);
    btVector3 relpos =
        wheel.m_raycastInfo.m_contactPointWS - getRigidBody()->getCenterOfMassPosition();
    btVector3 chassisVelocityAtContact = getRigidBody()->getVelocityInLocalPoint(relpos);
    btScalar projVel = wheel.m_raycastInfo.m_contactNormalWS.dot(chassisVelocityAtContact);
    if (denominator >= btScalar(-0.1)) {
        wheel.m_suspensionRelativeVelocity = btScalar(0.0);
        wheel.m_clippedInvContactDotSuspension = btScalar(1.0) / btScalar(0.1);
    } else {
        btScalar inv = btScalar(-1.) / denominator;
        wheel.m_suspensionRelativeVelocity = projVel * inv;
        wheel.m_clippedInvContactDotSuspension = inv;
    }
}

}  // namespace engine::physics_detail
