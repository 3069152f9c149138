#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Float4.h"
#include "engine/base/Vec3.h"

namespace engine {

// A 4x4 matrix in column-major order, as GL takes it: m[col * 4 + row].
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static const Mat4 IDENTITY;

    static Mat4 fromAffine(const AffineTransform& t);
    static Mat4 orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
    static Mat4 translation(float x, float y, float z);
    static Mat4 scaling(float x, float y, float z);

    Mat4 operator*(const Mat4& o) const;
    // This × fromAffine(t), without the products by the affine's zeros.
    Mat4 multiplyAffine(const AffineTransform& t) const {
        Mat4 r;
        multiplyAffine(t, r);
        return r;
    }
    // The same into out, which may be this matrix.
    void multiplyAffine(const AffineTransform& t, Mat4& out) const {
        const Float4 c0 = loadFloat4(m), c1 = loadFloat4(m + 4), c2 = loadFloat4(m + 8), c3 = loadFloat4(m + 12);
        storeFloat4(out.m, c0 * t.a + c1 * t.b);
        storeFloat4(out.m + 4, c0 * t.c + c1 * t.d);
        storeFloat4(out.m + 8, c2);
        storeFloat4(out.m + 12, c0 * t.tx + c1 * t.ty + c3);
    }
    bool operator==(const Mat4& o) const;
    Vec3 transformPoint(const Vec3& p) const;
    Vec2 transformPoint(const Vec2& p) const;
    Mat4 inverted() const;
    // The 2-D part, for transforms without perspective.
    AffineTransform toAffine() const;
};

} // namespace engine
