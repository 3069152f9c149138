#pragma once

#include "engine/3d/Ray.h"
#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"

namespace engine {

// A view of the 3-D nodes: a place, a direction and a projection. Looks down -z from its place until
// lookAt turns it.
class Camera : public Ref {
public:
    // fov in degrees, vertical.
    static Camera* createPerspective(float fovDegrees, float aspect, float nearPlane, float farPlane);
    // x from 0 to width, y from 0 to height, as the 2-D drawing of the window.
    static Camera* createOrthographic(float width, float height, float nearPlane, float farPlane);

    // The camera that 3-D nodes use when they have none: an orthographic one that sees the window as
    // the 2-D drawing does. Null while no scene runs. Remade when the window size changes.
    static Camera* getDefaultCamera();
    static void destroyDefaultCamera();

    void setPosition3D(const Vec3& position);
    const Vec3& getPosition3D() const { return m_position; }
    void lookAt(const Vec3& target, const Vec3& up);

    const Mat4& getViewMatrix() const { return m_view; }
    const Mat4& getProjectionMatrix() const { return m_projection; }
    Mat4 getViewProjectionMatrix() const { return m_projection * m_view; }

    // A point of the viewport (origin top-left, y down) at depth z (0 near, 1 far) in world space.
    Vec3 unproject(const Size& viewport, const Vec3& src) const;
    // The ray from the near plane through a viewport point.
    Ray rayThrough(const Size& viewport, const Vec2& pointInView) const;

protected:
    Camera() = default;
    void updateView();

    Vec3 m_position;
    Vec3 m_target{0, 0, -1};
    Vec3 m_up{0, 1, 0};
    Mat4 m_view;
    Mat4 m_projection;

private:
    static Camera* s_defaultCamera;
    static Size s_defaultCameraSize;
};

} // namespace engine
