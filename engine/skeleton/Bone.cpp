/*
 * Turns a bone's local pose into a 2x2 matrix and an origin in the skeleton's space, and converts
 * points and angles with the result. updateWorldTransform reads the parent's finished matrix, so
 * parents must be computed first. The skeleton's own scale and position enter at the root and
 * reach the other bones through their parents. The conversions and getters use the last computed
 * matrix, so a changed local pose shows only after another update.
 */
#include "engine/skeleton/Bone.h"

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonMath.h"

namespace engine::skeleton {

Bone::Bone(const BoneData& data, Skeleton& skeleton, Bone* parent)
    : m_data(&data), m_skeleton(&skeleton), m_parent(parent) {
    setToSetupPose();
}

void Bone::setToSetupPose() {
    x = m_data->x;
    y = m_data->y;
    rotation = m_data->rotation;
    scaleX = m_data->scaleX;
    scaleY = m_data->scaleY;
    shearX = m_data->shearX;
    shearY = m_data->shearY;
}

void Bone::updateWorldTransform() {
    const float sx = m_skeleton->scaleX, sy = m_skeleton->scaleY;
    // The local matrix: x axis at rotation + shearX, y axis at rotation + 90 + shearY.
    const float rotationY = rotation + 90.0f + shearY;
    const float la = cosDeg(rotation + shearX) * scaleX, lb = cosDeg(rotationY) * scaleY;
    const float lc = sinDeg(rotation + shearX) * scaleX, ld = sinDeg(rotationY) * scaleY;

    if (!m_parent) {
        m_a = la * sx;
        m_b = lb * sx;
        m_c = lc * sy;
        m_d = ld * sy;
        m_worldX = x * sx + m_skeleton->x;
        m_worldY = y * sy + m_skeleton->y;
        return;
    }

    float pa = m_parent->m_a, pb = m_parent->m_b, pc = m_parent->m_c, pd = m_parent->m_d;
    // The origin goes through the parent's full matrix in every mode; the transform mode affects
    // only the axes.
    m_worldX = pa * x + pb * y + m_parent->m_worldX;
    m_worldY = pc * x + pd * y + m_parent->m_worldY;

    switch (m_data->transformMode) {
    case BoneData::TransformMode_e::NORMAL:
        m_a = pa * la + pb * lc;
        m_b = pa * lb + pb * ld;
        m_c = pc * la + pd * lc;
        m_d = pc * lb + pd * ld;
        // Returns rather than breaks: the parent's matrix already contains the skeleton's scale,
        // and the lines after the switch would apply it twice.
        return;
    case BoneData::TransformMode_e::ONLY_TRANSLATION:
        m_a = la;
        m_b = lb;
        m_c = lc;
        m_d = ld;
        break;
    case BoneData::TransformMode_e::NO_ROTATION_OR_REFLECTION: {
        // Keep the parent's scale and shear but take out its rotation (and any reflection).
        float s = pa * pa + pc * pc;
        float prx;
        if (s > 0.0001f) {
            // The ratio of the parent's y extent, measured at right angles to its x axis, to its x
            // length; the absolute value drops a reflection. A parent with scale (2, 3) gives 6 /
            // 4 = 1.5, and 2 * 1.5 restores the 3.
            s = std::fabs(pa * pd - pb * pc) / s;
            pa /= sx;
            pc /= sy;
            pb = pc * s;
            pd = pa * s;
            prx = atan2Deg(pc, pa);
        } else {
            // The parent's x axis is at most 0.01 long here, too short to divide by or take an
            // angle from, so the angle comes from its y axis.
            pa = 0;
            pc = 0;
            prx = 90.0f - atan2Deg(pd, pb);
        }
        // Taking off the parent's angle cancels its turn. Under a parent turned 90 degrees with
        // scale (2, 3), an unrotated child of scale 1 gets the x axis (3, 0): level, but stretched
        // by the parent's y scale, along which it lies.
        const float rx = rotation + shearX - prx;
        const float ry = rotation + shearY - prx + 90.0f;
        const float ra = cosDeg(rx) * scaleX, rb = cosDeg(ry) * scaleY;
        const float rc = sinDeg(rx) * scaleX, rd = sinDeg(ry) * scaleY;
        m_a = pa * ra - pb * rc;
        m_b = pa * rb - pb * rd;
        m_c = pc * ra + pd * rc;
        m_d = pc * rb + pd * rd;
        break;
    }
    case BoneData::TransformMode_e::NO_SCALE:
    case BoneData::TransformMode_e::NO_SCALE_OR_REFLECTION: {
        // Follow the parent's rotation, but with unit axes: the parent's scale is not inherited.
        const float cr = cosDeg(rotation), sr = sinDeg(rotation);
        float za = (pa * cr + pb * sr) / sx;
        float zc = (pc * cr + pd * sr) / sy;
        float s = std::sqrt(za * za + zc * zc);
        // The check avoids dividing by zero; an axis that has collapsed stays close to zero
        // instead of becoming a unit vector.
        if (s > 0.00001f) s = 1.0f / s;
        za *= s;
        zc *= s;
        s = std::sqrt(za * za + zc * zc);
        // NO_SCALE keeps a mirroring that comes from the parent bones: the y axis flips when the
        // sign of the parent's determinant differs from the sign the skeleton's scale alone would
        // give.
        if (m_data->transformMode == BoneData::TransformMode_e::NO_SCALE &&
            ((pa * pd - pb * pc < 0) != ((sx < 0) != (sy < 0))))
            s = -s;
        const float r = kPi / 2.0f + std::atan2(zc, za);
        const float zb = std::cos(r) * s, zd = std::sin(r) * s;
        // Only shear and scale are left to apply, since the bone's rotation is already part of za
        // and zc.
        const float sa = cosDeg(shearX) * scaleX, sb = cosDeg(90.0f + shearY) * scaleY;
        const float sc = sinDeg(shearX) * scaleX, sd = sinDeg(90.0f + shearY) * scaleY;
        m_a = za * sa + zb * sc;
        m_b = za * sb + zb * sd;
        m_c = zc * sa + zd * sc;
        m_d = zc * sb + zd * sd;
        break;
    }
    }
    // The modes that break out of the switch leave out the skeleton's scale, so it is applied
    // here, x scale to the first row and y scale to the second.
    m_a *= sx;
    m_b *= sx;
    m_c *= sy;
    m_d *= sy;
}

float Bone::getWorldRotationX() const { return atan2Deg(m_c, m_a); }
float Bone::getWorldRotationY() const { return atan2Deg(m_d, m_b); }
// A length is not negative, so a mirrored bone cannot be recognised from the two scale getters.
float Bone::getWorldScaleX() const { return std::sqrt(m_a * m_a + m_c * m_c); }
float Bone::getWorldScaleY() const { return std::sqrt(m_b * m_b + m_d * m_d); }

Vec2 Bone::localToWorld(const Vec2& local) const {
    return {m_a * local.x + m_b * local.y + m_worldX, m_c * local.x + m_d * local.y + m_worldY};
}

Vec2 Bone::worldToLocal(const Vec2& world) const {
    float det = m_a * m_d - m_b * m_c;
    float dx = world.x - m_worldX, dy = world.y - m_worldY;
    if (det == 0.0f) return {dx, dy};
    float inv = 1.0f / det;
    return {(dx * m_d - dy * m_b) * inv, (dy * m_a - dx * m_c) * inv};
}

float Bone::localToWorldRotation(float localDegrees) const {
    float s = sinDeg(localDegrees), c = cosDeg(localDegrees);
    return atan2Deg(c * m_c + s * m_d, c * m_a + s * m_b);
}

float Bone::worldToLocalRotation(float worldDegrees) const {
    float s = sinDeg(worldDegrees), c = cosDeg(worldDegrees);
    float det = m_a * m_d - m_b * m_c;
    if (det == 0.0f) return worldDegrees;
    // Direction (c, s) brought into the bone's local frame by the inverse matrix.
    float lx = (c * m_d - s * m_b) / det, ly = (s * m_a - c * m_c) / det;
    // Dividing by the determinant matters even though only the direction is used: a negative one
    // would otherwise turn the result by 180 degrees. For a bone turned 90 degrees at unit scale,
    // world 90 gives (1, 0) and so local 0.
    return atan2Deg(ly, lx);
}

} // namespace engine::skeleton
