// A small field scene shared by the screenshot test and a look at the renderer's output.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/CameraView.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"

namespace demo {

using namespace engine;

// Builds the pieces of the field scene, and BuildField below uses it for everything that is a
// mesh. The scale goes to the MeshRenderer and not to the transform, so objects later placed under
// the part do not get its size from the transform. The object is returned so that a caller can
// adjust it further, as the gun is turned by 90 degrees.
inline GameObject& Part(Scene& s, GameObject* parent, const char* name, MeshKind k, Color c, glm::vec3 pos,
                        glm::vec3 scale, int layer = 1) {
    GameObject& o = s.CreateObject(name, parent);
    o.transform().SetLocalPosition(pos);
    auto& m = o.AddComponent<MeshRenderer>(k, c, scale);
    m.sortLayer = layer;
    return o;
}

/// Camera, ground, wall, three turrets with level labels, enemies and a beam.
inline void BuildField(Scene& s, int enemies = 6) {
    GameObject& cam = s.CreateObject("Main Camera");
    // The same position and look-at point as FieldCamera in CameraTest.cpp.
    cam.transform().SetPosition({0, 12.5f, -17.5f});
    cam.transform().LookAt({0, 0, -4});
    auto& view = cam.AddComponent<CameraView>();
    view.lighting.fogStart = 18;
    view.lighting.fogEnd = 45;
    view.skyTop = Color::Hex(0x5AB8EE);

    // The flat pieces overlap, so they get rising layers -2, -1 and 0, below the default 1 of what
    // stands on them.
    Part(s, nullptr, "Ground", MeshKind::Plane, Color::Hex(0x8CCB6A), {0, 0, 0}, {40, 1, 60}, -2);
    Part(s, nullptr, "Road", MeshKind::Plane, Color::Hex(0xE9D8A6), {0, 0.01f, 2}, {6.5f, 1, 20}, -1);
    Part(s, nullptr, "Board", MeshKind::Box, Color::Hex(0x5C6F8C), {0, -0.05f, -8.4f}, {7.2f, 0.2f, 4.2f}, 0);
    Part(s, nullptr, "Wall", MeshKind::RoundedBox, Color::Hex(0xB9A48A), {0, 0.4f, -6.3f}, {7.0f, 0.8f, 0.4f});

    const Color turretColors[] = {Color::Hex(0x4F8DF7), Color::Hex(0xF2A93B), Color::Hex(0xD35FD0)};
    for (int i = 0; i < 3; ++i) {
        GameObject& t = s.CreateObject("Turret", nullptr);
        // Gives x = -2.4, 0 and 2.4.
        t.transform().SetPosition({-2.4f + 2.4f * float(i), 0.1f, -7.2f});
        Part(s, &t, "Base", MeshKind::Cylinder, Color::Hex(0x3B4252), {0, 0.15f, 0}, {0.8f, 0.3f, 0.8f});
        Part(s, &t, "Body", MeshKind::Sphere, turretColors[i], {0, 0.55f, 0}, {0.7f, 0.6f, 0.7f});
        Part(s, &t, "Gun", MeshKind::Cylinder, Color::Hex(0x2E3440), {0, 0.6f, 0.45f}, {0.18f, 0.18f, 0.6f})
            .transform()
            .SetLocalEulerAngles({90, 0, 0});
        GameObject& label = s.CreateObject("Level", &t);
        auto& l = label.AddComponent<TextLabel3D>();
        // Gives the levels 1, 5 and 9.
        l.text = std::to_string(i * 4 + 1);
        l.offset = {0, 1.3f, 0};
    }
    const Color enemyColors[] = {Color::Hex(0xE8574F), Color::Hex(0x58C27D), Color::Hex(0xF2C14E)};
    for (int i = 0; i < enemies; ++i) {
        GameObject& e = s.CreateObject("Enemy");
        // Rows of five, staggered in depth by i % 3: enemy 7 stands at x = -2.4 + 2 * 1.2 = 0 and
        // z = -1.5 + 1.3 + 0.6 = 0.4. A count of zero leaves the loop without enemies.
        float x = -2.4f + float(i % 5) * 1.2f;
        float z = -1.5f + float(i / 5) * 1.3f + float(i % 3) * 0.6f;
        e.transform().SetPosition({x, 0, z});
        Color c = enemyColors[i % 3];
        Part(s, &e, "Body", MeshKind::Capsule, c, {0, 0.45f, 0}, {0.7f, 0.9f, 0.7f});
        Part(s, &e, "Eye", MeshKind::Sphere, Color::White(), {0, 0.65f, -0.2f}, {0.28f, 0.28f, 0.2f});
    }
    GameObject& beam = s.CreateObject("Beam");
    auto& line = beam.AddComponent<LineRenderer>();
    // Both ends are fixed numbers, the first beside the third turret, so the beam does not follow
    // when turrets or enemies are moved.
    line.SetPositions({2.4f, 0.8f, -6.9f}, {1.2f, 0.6f, 0.1f});
    line.width = 0.12f;
    line.color = Color(255, 120, 240, 220);
    line.glow = true;
    Part(s, nullptr, "Coin", MeshKind::Gem, Color::Hex(0xFFD34E), {-1.0f, 0.5f, -4.5f}, {0.4f, 0.5f, 0.4f});
}

} // namespace demo
