/*
 * Converts vectors and poses between the engine's types and Bullet's, component by component, with
 * no change of axes, scale or handedness; a pose maps to a rotation and an origin.
 */
#pragma once

#include <LinearMath/btTransform.h>

#include "platform/physics/PhysicsEngine.h"

namespace tk::backends {

inline btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

inline btTransform ToBullet(const Pose& pose) {
    const Quat& q = pose.rotation;
    return btTransform({q.x, q.y, q.z, q.w}, ToBullet(pose.position));
}

inline Pose FromBullet(const btTransform& transform) {
    const btQuaternion q = transform.getRotation();
    return {FromBullet(transform.getOrigin()), {q.x(), q.y(), q.z(), q.w()}};
}

}  // namespace tk::backends
