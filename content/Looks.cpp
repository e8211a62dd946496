/*
 * Gives field objects their visible form by stacking coloured primitive shapes on them, and adds
 * the lines, labels and camera. The shapes go through Add, which reads the shared g_enabled flag;
 * with looks off it returns a scratch renderer, so callers can set sortLayer, unlit or localEuler
 * on the result without a check. BeamLine tests the flag itself because it adds a LineRenderer,
 * while the labels and the camera are added either way. Sizes here are independent of the
 * colliders in Field, so the two have to be matched by hand.
 */
#include "content/Looks.h"

#include "content/TurretLabelSync.h"
#include "content/TurretLook.h"
#include "engine/core/GameObject.h"
#include "engine/render/CameraView.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content {

using engine::Color;
using engine::MeshKind;
using engine::MeshRenderer;

namespace {
constexpr std::array<uint32_t, 8> kEnemyColors{0x6BBF59, 0xE0A040, 0x5C8DD6, 0xC85C8E,
                                               0x8E6CCF, 0x4DB6AC, 0xD9694A, 0x9CA34B};

bool g_enabled = true;

// With looks off the shape goes to a scratch renderer that no object carries.
MeshRenderer& Add(engine::GameObject& o, MeshKind k, Color c, glm::vec3 scale, glm::vec3 offset = glm::vec3(0.0f)) {
    // Every caller writes to the same scratch object, so its values are whatever was set last and
    // must not be read back.
    if (!g_enabled) {
        static MeshRenderer* scratch = new MeshRenderer(); // never attached, never freed
        return *scratch;
    }
    return o.AddComponent<MeshRenderer>(k, c, scale, offset);
}
} // namespace

// The flag is read when a shape is added, so a change affects objects built afterwards and leaves
// existing ones as they are.
void Looks::SetEnabled(bool on) { g_enabled = on; }
bool Looks::enabled() { return g_enabled; }

// The path is 13 deep around z 0 and so reaches 6.5 each way, just past the spawn line and the
// wall at 6.3. The yard spans z -10.8 to -6.2 and holds the slot rows from -7.2 to -9.6. Both lie
// 0.005 above the ground so that the surfaces do not coincide.
void Looks::Ground(engine::GameObject& obj, float width, float depth) {
    Add(obj, MeshKind::Plane, Color::Hex(0x7CB861), {width, 1, depth}).sortLayer = -1; // under the path and the yard whatever the depth
    // A path for the enemies, a shade lighter.
    Add(obj, MeshKind::Plane, Color::Hex(0xC9B27C), {6.4f, 1, 13.0f}, {0, 0.005f, 0.0f}).sortLayer = 0;
    // The yard of the board behind the wall.
    Add(obj, MeshKind::Plane, Color::Hex(0x9A9A8E), {7.2f, 1, 4.6f}, {0, 0.005f, -8.5f}).sortLayer = 0;
}

void Looks::Wall(engine::GameObject& obj, float width, float height, float depth) {
    // Raised by half its height so that its base stands on the object's origin. For a width of 7
    // the loop below sets nine battlements, from x -3.2 to 3.2 in steps of 0.8.
    Add(obj, MeshKind::Box, Color::Hex(0xA8A39A), {width, height, depth}, {0, height / 2, 0});
    // Battlements along the top.
    for (float x = -width / 2 + 0.3f; x < width / 2; x += 0.8f)
        Add(obj, MeshKind::Box, Color::Hex(0x8C877E), {0.35f, 0.18f, depth * 1.05f}, {x, height + 0.09f, 0});
}

void Looks::Slot(engine::GameObject& obj, bool attack) {
    Add(obj, MeshKind::RoundedBox, attack ? Color::Hex(0xD9B45A) : Color::Hex(0x7D8A99), {1.0f, 0.08f, 1.0f},
        {0, 0.04f, 0});
}

// Draws one of the two parts of a slot's prompt: 0 is the ring, any other value the translucent
// sheet. The sheet lies at 0.09, just above the slot plate, whose top is at 0.08.
void Looks::Highlight(engine::GameObject& obj, int part) {
    if (part == 0)
        Add(obj, MeshKind::Torus, Color::Hex(0x7CFFB2), {1.15f, 0.5f, 1.15f}, {0, 0.1f, 0});
    else
        Add(obj, MeshKind::Plane, Color::Hex(0x7CFFB2, 120), {1.05f, 1, 1.05f}, {0, 0.09f, 0});
}

void Looks::EnemyBody(engine::GameObject& obj, int enemyId, bool boss, float radius) {
    // A negative id counts as 0 and ids beyond the palette wrap round: id 10 takes entry 10 % 8 =
    // 2. A boss ignores the palette.
    Color c = Color::Hex(kEnemyColors[static_cast<size_t>(std::max(enemyId, 0)) % kEnemyColors.size()]);
    if (boss) c = Color::Hex(0x7A2E3A);
    // All parts are sized as fractions of the diameter, so a boss and an ordinary enemy keep the
    // same proportions.
    float d = radius * 2;
    Add(obj, boss ? MeshKind::RoundedBox : MeshKind::Sphere, c, {d, d, d});
    // Eyes on the side that faces the wall (-z).
    Add(obj, MeshKind::Sphere, Color::White(), glm::vec3(d * 0.22f), {-d * 0.18f, d * 0.15f, -d * 0.42f});
    Add(obj, MeshKind::Sphere, Color::White(), glm::vec3(d * 0.22f), {d * 0.18f, d * 0.15f, -d * 0.42f});
    // The pupils must stick out of the whites to be seen: a white reaches 0.42 + 0.11 = 0.53 d
    // forward, a pupil 0.52 + 0.05 = 0.57 d.
    Add(obj, MeshKind::Sphere, Color::Black(), glm::vec3(d * 0.1f), {-d * 0.18f, d * 0.15f, -d * 0.52f});
    Add(obj, MeshKind::Sphere, Color::Black(), glm::vec3(d * 0.1f), {d * 0.18f, d * 0.15f, -d * 0.52f});
    if (boss) {
        Add(obj, MeshKind::Cone, Color::Hex(0xF2C94C), {d * 0.25f, d * 0.35f, d * 0.25f}, {-d * 0.25f, d * 0.6f, 0});
        Add(obj, MeshKind::Cone, Color::Hex(0xF2C94C), {d * 0.25f, d * 0.35f, d * 0.25f}, {d * 0.25f, d * 0.6f, 0});
        Add(obj, MeshKind::Cone, Color::Hex(0xF2C94C), {d * 0.25f, d * 0.45f, d * 0.25f}, {0, d * 0.65f, 0});
    } else {
        Add(obj, MeshKind::Cylinder, c.Scaled(0.7f), {d * 0.25f, d * 0.3f, d * 0.25f}, {-d * 0.2f, -d * 0.5f, 0});
        Add(obj, MeshKind::Cylinder, c.Scaled(0.7f), {d * 0.25f, d * 0.3f, d * 0.25f}, {d * 0.2f, -d * 0.5f, 0});
    }
}

void Looks::HealthBar(engine::GameObject& slider, engine::GameObject& fill) {
    // The fill is shifted right by half its width, which cancels the -0.38 at which Field places
    // its pivot, so a full bar is centred on this backing. At half scale along x the fill runs
    // from -0.38 to 0.
    Add(slider, MeshKind::Box, Color::Hex(0x302020), {0.8f, 0.1f, 0.04f});
    // The fill's pivot is the bar's left end; its shape stretches to the right.
    Add(fill, MeshKind::Box, Color::Hex(0xE04848), {0.76f, 0.07f, 0.05f}, {0.38f, 0, -0.01f});
}

void Looks::TurretBase(engine::GameObject& obj, const TurretLook& look) {
    const float s = look.size;
    // Any glow above 0 brings the halo and the light ring; above 1 the halo is denser and
    // TurretGun adds a gem on top.
    if (look.glow > 0) {
        // A halo on the ground in the body's colour: the upper tiers glow.
        const float d = std::min(1.1f * s, 1.05f); // within the slot plate
        auto& halo = Add(obj, MeshKind::Disc, look.body.WithAlpha(look.glow > 1 ? 150 : 95), {d, 1, d}, {0, 0.02f, 0});
        halo.unlit = true;
        halo.sortLayer = 0;
    }
    // The three tiers overlap by 0.02 in height (0 to 0.2, 0.18 to 0.3, 0.28 to 0.44), so no gap
    // shows between them. Only their widths follow the size.
    Add(obj, MeshKind::Cylinder, look.dark, {0.8f * s, 0.2f, 0.8f * s}, {0, 0.1f, 0});
    Add(obj, MeshKind::Cylinder, look.body.Scaled(0.8f), {0.66f * s, 0.12f, 0.66f * s}, {0, 0.24f, 0});
    Add(obj, MeshKind::Cylinder, look.body, {0.56f * s, 0.16f, 0.56f * s}, {0, 0.36f, 0});
    if (look.glow > 0)
        Add(obj, MeshKind::Torus, look.light, {0.84f * s, 0.6f, 0.84f * s}, {0, 0.21f, 0}).unlit = true;
    // Rank pips along the plinth's rear edge, the side the field camera looks at.
    const int n = look.pips();
    for (int k = 0; k < n; ++k) {
        // Spreads the pips in an arc centred on the rear: three pips get the angles -0.42, 0 and
        // 0.42 radians, and angle 0 lies straight at -z. The radius 0.4 * s is that of the lowest
        // tier.
        const float a = (static_cast<float>(k) - static_cast<float>(n - 1) / 2) * 0.42f;
        const float r = 0.4f * s;
        Add(obj, MeshKind::Gem, look.trim, glm::vec3(0.13f), {r * std::sin(a), 0.2f, -r * std::cos(a)}).unlit = true;
    }
}

// Draws the gun along +z, the direction in which Field places the launch points. Cylinders, cones
// and tori stand along y by default, hence the turns of 90 degrees about x.
void Looks::TurretGun(engine::GameObject& gun, const TurretLook& look) {
    const float s = look.size;
    const Color c = look.body.Scaled(1.08f);
    const int n = look.barrels;
    // Centres n barrels on the gun: two at a pitch of 0.15 stand at -0.075 and 0.075. The count
    // and the pitch belong to the look and are separate from the launch points that BuildTurret
    // lays out from bulletList.
    auto barrelX = [n](int k, float pitch) { return (static_cast<float>(k) - static_cast<float>(n - 1) / 2) * pitch; };
    switch (look.shape()) {
    case 0: // box gun with thin barrels
        Add(gun, MeshKind::RoundedBox, c, {0.46f * s, 0.32f * s, 0.5f * s});
        // At size 1 a barrel ends at 0.35 + 0.25 = 0.6, exactly where the launch points are. Those
        // do not scale with the size.
        for (int k = 0; k < n; ++k)
            Add(gun, MeshKind::Cylinder, look.dark, {0.09f, 0.5f * s, 0.09f}, {barrelX(k, 0.15f), 0, 0.35f * s}).localEuler = {90, 0, 0};
        break;
    case 1: // round cannon with thick, ringed barrels
        Add(gun, MeshKind::Sphere, c, glm::vec3(0.56f * s));
        for (int k = 0; k < n; ++k) {
            const float x = barrelX(k, 0.2f);
            Add(gun, MeshKind::Cylinder, look.dark, {0.17f, 0.42f * s, 0.17f}, {x, 0, 0.36f * s}).localEuler = {90, 0, 0};
            Add(gun, MeshKind::Torus, look.trim, {0.22f, 1.2f, 0.22f}, {x, 0, 0.56f * s}).localEuler = {90, 0, 0};
        }
        break;
    case 2: // beam crystal in a ring, one emitter per launch point
        Add(gun, MeshKind::Gem, c, {0.36f * s, 0.52f * s, 0.36f * s}, {0, 0.06f, 0});
        // The ring stands upright round the crystal, facing along the aim.
        Add(gun, MeshKind::Torus, look.dark, {0.6f * s, 0.6f, 0.6f * s}, {0, 0.06f, 0}).localEuler = {90, 0, 0};
        for (int k = 0; k < n; ++k)
            Add(gun, MeshKind::Cone, look.light, {0.12f, 0.3f, 0.12f}, {barrelX(k, 0.15f), 0, 0.32f * s})
                .localEuler = {90, 0, 0};
        break;
    default: // piercing lance with fins
        Add(gun, MeshKind::Cone, c, {0.34f * s, 0.8f * s, 0.34f * s}, {0, 0, 0.15f * s}).localEuler = {90, 0, 0};
        Add(gun, MeshKind::Box, look.body.Scaled(0.7f), {0.56f * s, 0.05f, 0.2f * s}, {0, 0, -0.12f * s});
        for (int k = 0; k < n; ++k)
            Add(gun, MeshKind::Sphere, look.light, glm::vec3(0.1f), {barrelX(k, 0.14f), 0.12f, 0.3f * s})
                .unlit = true;
        break;
    }
    if (look.fission())
        // Two bright cores float beside the gun: the fission form of the family.
        for (float side : {-1.0f, 1.0f})
            Add(gun, MeshKind::Gem, look.light, glm::vec3(0.17f), {side * 0.38f * s, 0.1f, -0.05f})
                .unlit = true;
    if (look.glow > 1) Add(gun, MeshKind::Gem, look.light, glm::vec3(0.2f), {0, 0.34f * s, -0.05f}).unlit = true;
}

void Looks::TurretLabel(engine::GameObject& label) {
    auto& t = label.AddComponent<engine::TextLabel3D>();
    t.offset = {0, 0.1f, 0};
    label.AddComponent<TurretLabelSync>();
}

void Looks::Bullet(engine::GameObject& obj, int level) {
    // Bullets turn a deeper gold from level 4 on.
    Add(obj, MeshKind::Sphere, level > 3 ? Color::Hex(0xFFD15C) : Color::Hex(0xFFF2A8), glm::vec3(0.3f));
}

void Looks::Shell(engine::GameObject& obj, int level) {
    Add(obj, MeshKind::Capsule, level > 8 ? Color::Hex(0x2B2B2B) : Color::Hex(0x4A4A4A), {0.3f, 0.5f, 0.3f})
        .localEuler = {90, 0, 0};
}

void Looks::BeamLine(engine::GameObject& obj, bool piercing, int level) {
    // With looks off no LineRenderer is added at all, so code that asks this object for one must
    // accept that there is none.
    if (!g_enabled) return;
    auto& l = obj.AddComponent<engine::LineRenderer>();
    l.color = piercing ? Color::Hex(0x6FE3FF) : Color::Hex(0xFF6FD8);
    if (level > 25) l.color = Color::Hex(0xFFE36F);
    // Set after the level check so that the far end fades in the final colour.
    l.endColor = l.color.WithAlpha(90);
    l.glow = true;
    l.width = 0.5f;
}

void Looks::BeamEnd(engine::GameObject& obj, bool piercing) {
    Add(obj, MeshKind::Sphere, piercing ? Color::Hex(0xBFF4FF) : Color::Hex(0xFFC4F1), glm::vec3(0.45f));
}

void Looks::Trail(engine::GameObject& obj) {
    // Shifted back along -z so that the streak follows an object flying towards its +z.
    Add(obj, MeshKind::Capsule, Color::Hex(0xFFF6D0, 150), {0.12f, 0.5f, 0.12f}, {0, 0, -0.25f}).localEuler = {90, 0, 0};
}

void Looks::Muzzle(engine::GameObject& obj) { Add(obj, MeshKind::Gem, Color::Hex(0xFFE08A), glm::vec3(0.35f)); }

void Looks::Impact(engine::GameObject& obj, bool big) {
    Add(obj, MeshKind::Sphere, big ? Color::Hex(0xFF9A3C, 200) : Color::Hex(0xFFF0B0, 200), glm::vec3(big ? 1.2f : 0.35f));
}

void Looks::Crit(engine::GameObject& obj) { Add(obj, MeshKind::Gem, Color::Hex(0xFF4040), glm::vec3(0.3f)); }

void Looks::Coin(engine::GameObject& obj) {
    Add(obj, MeshKind::Cylinder, Color::Hex(0xF5C542), {0.3f, 0.06f, 0.3f}).localEuler = {90, 0, 0};
}

void Looks::GiftBox(engine::GameObject& obj, int kind) {
    // Kind 1 is the big violet box, kind 2 the pink win gift, and any other value the plain red
    // one. Only kind 1 is enlarged, by 1.25.
    Color body = kind == 1 ? Color::Hex(0x9B59B6) : kind == 2 ? Color::Hex(0xFF4FA3) : Color::Hex(0xE74C3C);
    const float k = kind == 1 ? 1.25f : 1.0f;
    Add(obj, MeshKind::RoundedBox, body, {0.6f * k, 0.45f * k, 0.6f * k}, {0, 0.225f * k, 0});
    // The lid overhangs a little and is a shade lighter.
    Add(obj, MeshKind::RoundedBox, body.Scaled(1.15f), {0.68f * k, 0.14f * k, 0.68f * k}, {0, 0.5f * k, 0});
    const Color ribbon = Color::Hex(0xF5C542);
    // The bands are slightly larger than what they wrap, or they would vanish inside it: 0.7 wide
    // against the lid's 0.68, with their top at 0.6 against the lid's 0.57, before scaling by k.
    Add(obj, MeshKind::Box, ribbon, {0.7f * k, 0.62f * k, 0.12f * k}, {0, 0.29f * k, 0});
    Add(obj, MeshKind::Box, ribbon, {0.12f * k, 0.62f * k, 0.7f * k}, {0, 0.29f * k, 0});
    // A bow of two loops on the lid.
    for (float side : {-1.0f, 1.0f}) {
        auto& loop = Add(obj, MeshKind::Torus, ribbon, {0.26f * k, 0.9f * k, 0.26f * k}, {side * 0.12f * k, 0.66f * k, 0});
        loop.localEuler = {90, 0, side * 35.0f};
    }
    Add(obj, MeshKind::Sphere, ribbon.Scaled(0.9f), glm::vec3(0.12f * k), {0, 0.62f * k, 0});
    if (kind == 1) Add(obj, MeshKind::Gem, Color::Hex(0xFFF3B0), glm::vec3(0.22f), {0, 0.95f, 0});
}

void Looks::GiftGlow(engine::GameObject& obj) {
    Add(obj, MeshKind::Disc, Color::Hex(0xFFE066, 110), {2.2f, 1, 2.2f}, {0, 0.02f, 0});
    Add(obj, MeshKind::Torus, Color::Hex(0xFFD23F), {2.0f, 0.3f, 2.0f}, {0, 0.04f, 0});
}

void Looks::TapLabel(engine::GameObject& label) {
    auto& t = label.AddComponent<engine::TextLabel3D>();
    t.style.size = 40;
    t.style.color = Color::Hex(0xFFE066);
    t.style.outline = Color::Hex(0x8A2B5A);
    t.style.outlineWidth = 3;
}

void Looks::UFO(engine::GameObject& obj) {
    Add(obj, MeshKind::Sphere, Color::Hex(0xB8C4D6), {1.7f, 0.38f, 1.7f});
    Add(obj, MeshKind::Torus, Color::Hex(0x7A8799), {1.75f, 1.0f, 1.75f}, {0, -0.02f, 0});
    Add(obj, MeshKind::Sphere, Color::Hex(0x8FE6FF, 220), {0.8f, 0.62f, 0.8f}, {0, 0.2f, 0});
    // The pilot peeks out of the dome.
    Add(obj, MeshKind::Sphere, Color::Hex(0x6BBF59), glm::vec3(0.3f), {0, 0.26f, 0});
    // The eyes sit on the -z side because the field camera looks from there.
    Add(obj, MeshKind::Sphere, Color::Black(), glm::vec3(0.07f), {-0.06f, 0.3f, -0.13f});
    Add(obj, MeshKind::Sphere, Color::Black(), glm::vec3(0.07f), {0.06f, 0.3f, -0.13f});
    constexpr std::array<uint32_t, 4> lights{0xFFD23F, 0xF25C54, 0x4ED8E8, 0x6BE36B};
    for (int i = 0; i < 8; ++i) {
        // Steps of 45 degrees put eight lights round the rim. The four colours repeat after half a
        // turn, so opposite lights match.
        float a = static_cast<float>(i) * 0.785398f;
        Add(obj, MeshKind::Sphere, Color::Hex(lights[static_cast<size_t>(i) % lights.size()]), glm::vec3(0.14f),
            {0.78f * std::cos(a), -0.02f, 0.78f * std::sin(a)});
    }
    // A tractor beam holds the gift under the saucer.
    Add(obj, MeshKind::Cone, Color::Hex(0xFFF6B0, 90), {0.7f, 0.55f, 0.7f}, {0, -0.42f, 0});
    // The gift's top at -0.61 reaches into the beam, whose lower end is near -0.7, so the two look
    // joined. The ribbon bands are 0.04 wider than the box so that they show on its faces.
    Add(obj, MeshKind::RoundedBox, Color::Hex(0xE74C3C), glm::vec3(0.34f), {0, -0.78f, 0});
    Add(obj, MeshKind::Box, Color::Hex(0xF5C542), {0.38f, 0.36f, 0.07f}, {0, -0.78f, 0});
    Add(obj, MeshKind::Box, Color::Hex(0xF5C542), {0.07f, 0.36f, 0.38f}, {0, -0.78f, 0});
}

void Looks::Camera(engine::GameObject& obj, float fieldOfView) {
    auto& cam = obj.AddComponent<engine::CameraView>();
    cam.fieldOfView = fieldOfView;
    // Added even when looks are off, so the scene has a main camera in either case.
    cam.isMain = true;
}

} // namespace content
