/*
 * Builds projections, keeps a view matrix in step with the camera's place and target, and turns
 * viewport points back into world rays. Changes of place or direction end in updateView, so the
 * stored view matches the fields. A shared window camera is cached in static state with its own
 * reference and remade when the window size differs.
 */
#include "engine/3d/Camera.h"

#include "engine/3d/Vec3Math.h"
#include "engine/platform/Director.h"

#include <cmath>
#include <numbers>

namespace engine {

Camera* Camera::s_defaultCamera = nullptr;
Size Camera::s_defaultCameraSize;

namespace {

// The depth range of the window's 2-D drawing.
constexpr float DEFAULT_DEPTH = 1024.0f;

} // namespace

Camera* Camera::createPerspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
    auto* camera = new Camera();
    // Dividing by 360 halves the angle and converts it to radians: 90 degrees gives 1 / tan(45°) =
    // 1.
    const float f = 1.0f / std::tan(fovDegrees * std::numbers::pi_v<float> / 360.0f);
    Mat4& p = camera->m_projection;
    p = Mat4();
    p.m[0] = f / (aspect != 0 ? aspect : 1.0f);
    p.m[5] = f;
    // Together with m[14] this maps the near plane to depth -1 and the far plane to 1 after the
    // divide by w, so the two planes must differ.
    p.m[10] = (farPlane + nearPlane) / (nearPlane - farPlane);
    // Puts -z into w, which makes distant things smaller; m[15] has to be 0 so that nothing is
    // added to it.
    p.m[11] = -1.0f;
    p.m[14] = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
    p.m[15] = 0.0f;
    camera->updateView();
    camera->autorelease();
    return camera;
}

Camera* Camera::createOrthographic(float width, float height, float nearPlane, float farPlane) {
    auto* camera = new Camera();
    camera->m_projection = Mat4::orthographic(0, width, 0, height, nearPlane, farPlane);
    camera->updateView();
    camera->autorelease();
    return camera;
}

Camera* Camera::getDefaultCamera() {
    Director* director = Director::getInstance();
    if (!director->getRunningScene()) return nullptr;
    const Size win = director->getWinSize();
    if (!s_defaultCamera || !(s_defaultCameraSize == win)) {
        destroyDefaultCamera();
        // The negative near plane keeps nodes on both sides of z = 0 in view.
        s_defaultCamera = createOrthographic(win.width, win.height, -DEFAULT_DEPTH, DEFAULT_DEPTH);
        // The static pointer needs its own reference, as createOrthographic returns an
        // autoreleased camera. Callers get a borrowed pointer.
        s_defaultCamera->retain();
        s_defaultCameraSize = win;
    }
    return s_defaultCamera;
}

void Camera::destroyDefaultCamera() {
    if (s_defaultCamera) s_defaultCamera->release();
    // Cleared so that a repeated call does nothing and getDefaultCamera makes a new camera,
    // whatever size was remembered.
    s_defaultCamera = nullptr;
}

void Camera::setPosition3D(const Vec3& position) {
    // Taken before the position changes: the target moves along with the camera, so the direction
    // of view is kept.
    const Vec3 forward = v3::sub(m_target, m_position);
    m_position = position;
    m_target = v3::add(position, forward);
    updateView();
}

void Camera::lookAt(const Vec3& target, const Vec3& up) {
    m_target = target;
    m_up = up;
    updateView();
}

void Camera::updateView() {
    // The inverse of the camera's placement: rows are the camera's axes.
    const Vec3 back = v3::normalized(v3::sub(m_position, m_target));
    // Needs a target apart from the position and an up vector not parallel to the view direction;
    // otherwise the cross product has no direction to give.
    const Vec3 right = v3::normalized(v3::cross(m_up, back));
    const Vec3 up = v3::cross(back, right);
    Mat4& v = m_view;
    v = Mat4();
    v.m[0] = right.x, v.m[4] = right.y, v.m[8] = right.z;
    v.m[1] = up.x, v.m[5] = up.y, v.m[9] = up.z;
    v.m[2] = back.x, v.m[6] = back.y, v.m[10] = back.z;
    v.m[12] = -v3::dot(right, m_position);
    v.m[13] = -v3::dot(up, m_position);
    v.m[14] = -v3::dot(back, m_position);
}

Vec3 Camera::unproject(const Size& viewport, const Vec3& src) const {
    if (viewport.width <= 0 || viewport.height <= 0) return src;
    // Viewport to clip range, with y flipped: in an 800 by 600 viewport the point (400, 150)
    // becomes (0, 0.5), and depths 0 and 1 become -1 and 1.
    const float x = 2.0f * src.x / viewport.width - 1.0f;
    const float y = 1.0f - 2.0f * src.y / viewport.height;
    const float z = 2.0f * src.z - 1.0f;
    // transformPoint divides by w.
    return getViewProjectionMatrix().inverted().transformPoint(Vec3(x, y, z));
}

Ray Camera::rayThrough(const Size& viewport, const Vec2& pointInView) const {
    // Taking both ends through the inverse serves either projection: perspective rays spread out,
    // orthographic ones stay parallel.
    const Vec3 nearPoint = unproject(viewport, Vec3(pointInView.x, pointInView.y, 0));
    const Vec3 farPoint = unproject(viewport, Vec3(pointInView.x, pointInView.y, 1));
    return Ray(nearPoint, v3::sub(farPoint, nearPoint));
}

} // namespace engine
