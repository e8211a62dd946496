#include "engine/render/Camera.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
Camera FieldCamera() {
    Camera c;
    c.position = {0, 12.5f, -17.5f};
    c.fieldOfView = 60;
    c.LookAt({0, 0, -4});
    return c;
}
} // namespace

TEST(Camera, ScreenPointToRayHitsTheGroundPointThatProjectsThere) {
    const Camera cam = FieldCamera();
    const glm::vec2 size(540, 960);
    // Board slots, the wall line, far spawn points and off-centre points.
    const glm::vec3 points[] = {{0, 0, -7.2f}, {-2.4f, 0, -9.6f}, {2.4f, 0, -8.4f}, {0, 0, -6.3f},
                                {-2.5f, 0, 6.3f}, {2.5f, 0, 6.3f},  {1.3f, 0, 0.7f}};
    for (const glm::vec3& p : points) {
        glm::vec3 s = cam.WorldToScreen(p, size);
        ASSERT_GT(s.z, 0) << p.x << "," << p.z;
        EXPECT_TRUE(s.x >= 0 && s.x <= size.x && s.y >= 0 && s.y <= size.y) << "off screen: " << p.x << "," << p.z;
        glm::vec3 hit;
        ASSERT_TRUE(Camera::IntersectPlaneY(cam.ScreenPointToRay({s.x, s.y}, size), 0, hit));
        EXPECT_NEAR(hit.x, p.x, 1e-3f);
        EXPECT_NEAR(hit.z, p.z, 1e-3f);
    }
    // And the other way: a pixel's ray hit projects back onto that pixel.
    for (glm::vec2 px : {glm::vec2(270, 700), glm::vec2(10, 950), glm::vec2(530, 500)}) {
        glm::vec3 hit;
        ASSERT_TRUE(Camera::IntersectPlaneY(cam.ScreenPointToRay(px, size), 0, hit));
        glm::vec3 back = cam.WorldToScreen(hit, size);
        EXPECT_NEAR(back.x, px.x, 1e-2f);
        EXPECT_NEAR(back.y, px.y, 1e-2f);
    }
}

TEST(Camera, OrientationMatchesTheScreen) {
    const Camera cam = FieldCamera();
    const glm::vec2 size(540, 960);
    // +x is to the right, far (+z) is higher up the screen, the look-at point is the centre.
    glm::vec3 centre = cam.WorldToScreen({0, 0, -4}, size);
    EXPECT_NEAR(centre.x, 270, 1e-3f);
    EXPECT_NEAR(centre.y, 480, 1e-3f);
    EXPECT_GT(cam.WorldToScreen({1, 0, -4}, size).x, centre.x);
    EXPECT_LT(cam.WorldToScreen({0, 0, 3}, size).y, centre.y);
    // Behind the camera reads as negative depth; a ray pointing at the sky misses the ground.
    EXPECT_LT(cam.WorldToScreen({0, 12.5f, -30}, size).z, 0);
    glm::vec3 hit;
    Camera up = cam;
    up.LookAt({0, 30, 0});
    EXPECT_FALSE(Camera::IntersectPlaneY(up.ScreenPointToRay({270, 100}, size), 0, hit));
}
