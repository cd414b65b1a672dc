/*
 * Steps a raycast vehicle: wheels get their world frames, cast rays to the ground, push the
 * chassis through their springs, then grip and spin. The passes share m_wheelInfo and read what
 * earlier ones wrote, so their order matters. The step ends by remembering the chassis pose, and a
 * wheel frame asked for later reuses the step's mounts while that pose is unchanged to the bit.
 */
#include "engine/physics/wheel_vehicle.hpp"

#include <cstdint>
#include <cstring>

namespace engine::physics_detail {

// Bullet's vehicle step, line for line: mounts and wheel frames, suspension rays, spring
// impulses, friction, wheel spin. Bullet's speed in km/h is left out: nothing reads it.
void WheelVehicle::updateVehicle(btScalar step) {
    // Must come before the rays: it sets the mount and direction they start from, and clears
    // m_isInContact, which a ray that misses leaves alone.
    for (int i = 0; i < getNumWheels(); i++) updateWheelTransform(i, false);

    // The ground that every wheel's friction pushes against: Bullet's one still body, which
    // its every call puts back to the same state.
    btRigidBody& ground = getFixedBody();
    for (int i = 0; i < m_wheelInfo.size(); i++) castWheelRay(m_wheelInfo[i], ground);

    updateSuspension(step);

    for (int i = 0; i < m_wheelInfo.size(); i++) {
        btWheelInfo& wheel = m_wheelInfo[i];
        btScalar suspensionForce = wheel.m_wheelsSuspensionForce;
        // Only the local copy is capped; updateFriction works out the grip from the uncapped
        // m_wheelsSuspensionForce.
        if (suspensionForce > wheel.m_maxSuspensionForce)
            suspensionForce = wheel.m_maxSuspensionForce;
        // Force times time: 6000 N over 0.02 s is 120 N s. The lever arm from the centre of mass
        // lets an off-centre wheel tilt the chassis too.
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
            // Takes out the part of the chassis's forward axis that points into the ground, so
            // only motion along the surface rolls the wheel. Steering plays no part here.
            btScalar proj = fwd.dot(wheel.m_raycastInfo.m_contactNormalWS);
            fwd -= wheel.m_raycastInfo.m_contactNormalWS * proj;
            btScalar proj2 = fwd.dot(vel);
            // Distance over radius gives radians: 10 m/s for 0.02 s on a 0.5 m wheel turns it 0.4.
            wheel.m_deltaRotation = (proj2 * step) / (wheel.m_wheelsRadius);
            wheel.m_rotation += wheel.m_deltaRotation;
        } else {
            wheel.m_rotation += wheel.m_deltaRotation;
        }
        wheel.m_deltaRotation *= btScalar(0.99);  // spin dies away while the wheel is in the air
    }
    // The impulses above change velocities, not the pose, so this is still the pose the mounts
    // were worked out from.
    steppedChassis_ = getChassisWorldTransform();
    stepped_ = true;
}

namespace {
std::uint32_t bitsOf(btScalar f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Stricter than ==, which takes 0.0 and -0.0 as equal: mounts are reused only for the very same
// input bits.
bool sameBits(const btVector3& a, const btVector3& b) {
    return bitsOf(a.x()) == bitsOf(b.x()) && bitsOf(a.y()) == bitsOf(b.y()) &&
           bitsOf(a.z()) == bitsOf(b.z());
}

bool sameBits(const btTransform& a, const btTransform& b) {
    return sameBits(a.getOrigin(), b.getOrigin()) && sameBits(a.getBasis()[0], b.getBasis()[0]) &&
           sameBits(a.getBasis()[1], b.getBasis()[1]) && sameBits(a.getBasis()[2], b.getBasis()[2]);
}
}  // namespace

void WheelVehicle::updateFrameAfterStep(int index) {
    if (!stepped_ || !sameBits(getChassisWorldTransform(), steppedChassis_)) {
        updateWheelTransform(index, false);
        return;
    }
    btWheelInfo& wheel = m_wheelInfo[index];
    // Read contact before this call, or from m_groundObject, which keeps the step's answer.
    wheel.m_raycastInfo.m_isInContact = false;  // as Bullet's own leaves it
    updateFrameFromMount(wheel);
}

// The second half of Bullet's updateWheelTransform: the wheel's frame from its mount,
// steering, spin and suspension.
void WheelVehicle::updateFrameFromMount(btWheelInfo& wheel) const {
    btVector3 up = -wheel.m_raycastInfo.m_wheelDirectionWS;
    const btVector3& right = wheel.m_raycastInfo.m_wheelAxleWS;
    btVector3 fwd = up.cross(right);
    fwd = fwd.normalize();

    btScalar steering = wheel.m_steering;
    btQuaternion steeringOrn(up, steering);
    btMatrix3x3 steeringMat(steeringOrn);
    btQuaternion rotatingOrn(right, -wheel.m_rotation);
    btMatrix3x3 rotatingMat(rotatingOrn);

    const int rightAxis = getRightAxis();
    const int upAxis = getUpAxis();
    const int forwardAxis = getForwardAxis();
    btMatrix3x3 basis2;
    // The columns are -right, up and fwd. With axes 0, 1 and 2, -right cross up equals fwd, so the
    // minus sign makes this a rotation and not a mirror image.
    basis2[0][rightAxis] = -right[0];
    basis2[1][rightAxis] = -right[1];
    basis2[2][rightAxis] = -right[2];
    basis2[0][upAxis] = up[0];
    basis2[1][upAxis] = up[1];
    basis2[2][upAxis] = up[2];
    basis2[0][forwardAxis] = fwd[0];
    basis2[1][forwardAxis] = fwd[1];
    basis2[2][forwardAxis] = fwd[2];

    // Applied from right to left: the wheel spins about its unsteered axle first, then steering
    // turns the result. Swapped, a steered wheel would wobble.
    wheel.m_worldTransform.setBasis(steeringMat * rotatingMat * basis2);
    wheel.m_worldTransform.setOrigin(wheel.m_raycastInfo.m_hardPointWS +
                                     wheel.m_raycastInfo.m_wheelDirectionWS *
                                         wheel.m_raycastInfo.m_suspensionLength);
}

// Bullet's suspension ray for one wheel, with the mount and direction the step's wheel
// frames have just worked out (Bullet works them out again here, to the same values).
void WheelVehicle::castWheelRay(btWheelInfo& wheel, btRigidBody& ground) {
    btScalar raylen = wheel.getSuspensionRestLength() + wheel.m_wheelsRadius;
    btVector3 rayvector = wheel.m_raycastInfo.m_wheelDirectionWS * (raylen);
    const btVector3& source = wheel.m_raycastInfo.m_hardPointWS;
    // Set to the ray's end now, and it stays there if nothing is hit. `target` refers to this same
    // field, so it changes once the hit point is stored below.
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
    // The object that was hit is only tested for null. Friction sees the still ground instead,
    // even under a wheel that stands on something moving.
    wheel.m_raycastInfo.m_groundObject = &ground;

    btScalar hitDistance = param * raylen;
    // With a rest length of 0.3 and a radius of 0.5 the ray is 0.8 long; a hit at 0.75 of it is
    // 0.6 away and leaves 0.1 of suspension.
    wheel.m_raycastInfo.m_suspensionLength = hitDistance - wheel.m_wheelsRadius;
    btScalar minSuspensionLength =
        wheel.getSuspensionRestLength() - wheel.m_maxSuspensionTravelCm * btScalar(0.01);
    btScalar maxSuspensionLength =
        wheel.getSuspensionRestLength() + wheel.m_maxSuspensionTravelCm * btScalar(0.01);
    // A hit nearer than the radius gives a negative length; with a rest length of 0.3 and 30 cm of
    // travel it is raised to 0.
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
    // On flat ground under an upright wheel the denominator is -1 and the factor 1; on a 60 degree
    // slope they are -0.5 and 2. Near a right angle the factor would grow without bound, so it
    // stops at 10 and the damper gets no speed.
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
