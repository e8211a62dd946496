/*
 * Sets the collision layers, registers a template for each thing a level spawns, and builds the
 * battle scene itself. Build runs SetupLayers and RegisterTemplates before it creates objects,
 * because the pool and the controller look their templates up by path while they are being wired.
 * Registering stores a build function under a path; given a bare root object, that function adds
 * the colliders, the game components and the shapes from Looks. Enemy, turret and shot paths come
 * from the UI_Config tables, which must be loaded first, while gifts, coins and effects use the
 * fixed paths of FieldTemplates and the constants here.
 */
#include "content/Field.h"
#include "game/rewards/GameBox_Anim.h"
#include "game/rewards/GameBox_Anim_2.h"
#include "game/rewards/UFO_Anim.h"

#include "content/EnemyBob.h"
#include "content/Looks.h"
#include "content/TurretLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "game/battle/Buttle.h"
#include "game/battle/Cannon.h"
#include "game/battle/CreateEnemy.h"
#include "game/battle/Enemy.h"
#include "game/battle/Game.h"
#include "game/battle/GameTra.h"
#include "game/battle/Lottomr.h"
#include "game/battle/Lottomr_2.h"
#include "game/battle/ObjPool.h"
#include "game/battle/Player.h"
#include "game/battle/Turret.h"
#include "game/battle/UI_Blood.h"
#include "game/battle/Wall_Cube.h"
#include "game/board/Compound_Item.h"
#include "game/data/GameTools.h"
#include "game/data/StaticData.h"
#include "game/data/UI_Config.h"
#include "game/rewards/GameGlod_Anim.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>

namespace content {

using engine::GameObject;
using engine::Layers;
using engine::Resources;
using engine::Template;

namespace {

constexpr const char* kShot = "Shot";
constexpr const char* kSearch = "Search";
constexpr const char* kCoin = "Coin";
constexpr const char* kUFO = "UFO";
// RegisterEffects registers the beam effects under these constants and BuildShot looks them up by
// the same ones, so a path is changed in one place.
constexpr const char* kBeamLine = "Prefabs/Effect/BeamLine";
constexpr const char* kPierceLine = "Prefabs/Effect/PierceLine";
constexpr const char* kBeamEnd = "Prefabs/Effect/BeamEnd";
constexpr const char* kPierceEnd = "Prefabs/Effect/PierceEnd";

int Layer(const char* name) { return Layers::NameToLayer(name); }

// Every shot the pool builds asks for its effects: each path is made into a string once (kept by the
// address of its text, and compared), and looked up once.
const Template* Tpl(const char* path) {
    static std::unordered_map<const char*, std::string> made;
    std::string& p = made[path];
    // The map is keyed by pointer, so the same address could later hold other text; the comparison
    // rebuilds the string in that case and costs no allocation when nothing changed.
    if (p != path) p = path;
    return Resources::FindTemplate(p);
}

GameObject& Child(GameObject& parent, const char* name, glm::vec3 local = glm::vec3(0.0f)) {
    GameObject& c = parent.scene().CreateObject(name, &parent);
    c.transform().SetLocalPosition(local);
    return c;
}

// The last part of a resource path: the template's (and every instance's) name, the pool's key.
std::string NameOf(const std::string& path) {
    // "Prefabs/Other/UFO" becomes "UFO"; a path without a slash is returned whole. Two paths that
    // end in the same part therefore share a name.
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void Register(const std::string& path, std::function<void(GameObject&)> build) {
    Resources::RegisterTemplate(path, Template{NameOf(path), std::move(build)});
}

void RegisterEffects() {
    Register(FieldTemplates::Muzzle, [](GameObject& o) { Looks::Muzzle(o); });
    Register(FieldTemplates::Impact, [](GameObject& o) { Looks::Impact(o, false); });
    Register(FieldTemplates::ShellImpact, [](GameObject& o) { Looks::Impact(o, true); });
    Register(FieldTemplates::Trail, [](GameObject& o) { Looks::Trail(o); });
    Register(FieldTemplates::CritEffect, [](GameObject& o) { Looks::Crit(o); });
    Register(kBeamLine, [](GameObject& o) { Looks::BeamLine(o, false, 1); });
    Register(kPierceLine, [](GameObject& o) { Looks::BeamLine(o, true, 1); });
    Register(kBeamEnd, [](GameObject& o) { Looks::BeamEnd(o, false); });
    Register(kPierceEnd, [](GameObject& o) { Looks::BeamEnd(o, true); });
    // A coin bounces on the ground, then flies to the gold counter and credits its gold.
    Register(FieldTemplates::GoldDrop, [](GameObject& o) {
        Looks::Coin(o);
        // SetupLayers opens this layer to the ground alone, so a coin lands on Plane but passes
        // through enemies, walls, shots and other coins.
        o.SetLayer(Layer(kCoin));
        auto& body = o.AddComponent<engine::Rigidbody>();
        body.drag = 0.5f;
        o.AddComponent<engine::SphereCollider>(0.15f).bounciness = 0.4f;
        o.AddComponent<game::GameGlod_Anim>();
    });
    // The win gift: large, glowing and labelled where the eye rests after a win, and patient.
    Register(FieldTemplates::SuccessGift, [](GameObject& o) {
        GameObject& box = o.scene().CreateObject("Box", &o);
        // The scale sits on the child, so the glow and the label beside it keep their own sizes
        // and distances.
        box.transform().SetLocalScale(glm::vec3(2.2f));
        Looks::GiftBox(box, 2);
        GameObject& glow = Child(o, "Glow");
        Looks::GiftGlow(glow);
        GameObject& tap = Child(o, "Tap", {0.0f, 2.1f, 0.0f});
        Looks::TapLabel(tap);
        auto& gift = o.AddComponent<game::GameBox_Anim_2>();
        gift.m_Box_Obj = &box;
        gift.m_Glow_Obj = &glow;
        gift.m_Tap_Obj = &tap;
        gift.endPos = {0.0f, 5.0f, 0.0f};
        gift.autoOpenTime = 15;
        gift.tapRadius = 1.5f;
        gift.tapHeight = 0.7f;
    });
    // A slot's gift box: the visible box is a child, so that it can drop and wobble on its own.
    for (auto entry : {std::pair<const char*, int>{FieldTemplates::GiftBox_0, 0}, {FieldTemplates::GiftBox_1, 1}}) {
        const int kind = entry.second; // a named copy: lambdas cannot capture a structured binding in clang 14
        Register(entry.first, [kind](GameObject& o) {
            GameObject& box = o.scene().CreateObject("Box", &o);
            Looks::GiftBox(box, kind);
            // The component sits on the root but is given the child, which leaves the root free to
            // hold the slot position.
            o.AddComponent<game::GameBox_Anim>().m_Box_Obj = &box;
        });
    }
    // The flying gift: one collider on the layer the board's taps cast against.
    Register(FieldTemplates::UFO, [](GameObject& o) {
        o.SetLayer(Layer(kUFO));
        auto& c = o.AddComponent<engine::SphereCollider>(1.0f);
        c.isTrigger = true;
        GameObject& body = o.scene().CreateObject("Body", &o);
        // Only the drawn body is enlarged; the collider on the root keeps its radius of 1.
        body.transform().SetLocalScale(glm::vec3(1.25f));
        Looks::UFO(body);
        auto& ufo = o.AddComponent<game::UFO_Anim>();
        // Over the near half of the path, low enough to read as close; the ends lie outside the picture.
        ufo.startPos = {-7.0f, 4.6f, -5.0f};
        ufo.endPos = {7.0f, 4.6f, -5.0f};
        ufo.xSpeed = 2.0f;
        ufo.ySpeed = 0.35f;
        ufo.showSpeed = 10.0f;
    });
}

// Puts the Enemy component and its collider on the root, and the body and health bar on children.
// The body can then hop or sway without moving the collider, and the bar does not tilt with it.
void BuildEnemy(GameObject& root, int id, bool boss) {
    const float radius = boss ? 0.7f : 0.4f;
    root.SetLayer(Layer(game::StaticData::Enemy));
    auto& e = root.AddComponent<game::Enemy>();
    e.enemyCollider = game::EnemyCollider::SphereCollider;
    e.height = boss ? 0.7f : 0.5f;
    e.isHasDeathAnim = true;
    e.deathTime = 1.0f;
    // Gives -0.6 for an ordinary enemy and -0.9 for a boss. A sphere centred there has its top 0.2
    // under ground level, so it is fully out of sight.
    e.deathHeight = -radius - 0.2f; // below the ground: the body sinks
    root.AddComponent<engine::SphereCollider>(radius);
    GameObject& body = Child(root, "Body");
    Looks::EnemyBody(body, id, boss, radius);
    // The bob only moves the drawn body, so it is left out when there is nothing to draw.
    if (Looks::enabled()) body.AddComponent<EnemyBob>();
    GameObject& bar = Child(root, "Blood", {0.0f, radius + 0.35f, 0.0f});
    auto& blood = bar.AddComponent<game::UI_Blood>();
    GameObject& slider = Child(bar, "Slider");
    // The offset is half the 0.76 width that Looks::HealthBar gives the fill. It puts the pivot at
    // the bar's left end, so scaling the fill along x shortens it from the right; change both
    // numbers together.
    GameObject& fill = Child(slider, "Fill", {-0.38f, 0.0f, 0.0f});
    Looks::HealthBar(slider, fill);
    blood.m_Blood_Slider = &slider;
    blood.m_Fill_Obj = &fill;
    // Only the slider is hidden, not the bar above it, so the object that carries UI_Blood stays
    // active and can show the slider later.
    slider.SetActive(false);
    e.m_BloodUI_Obj = &bar;
}

// Builds the turret from a copy of its table record. The gun is a child with the launch points
// under it, so that they turn with it, while the search sphere and the level label hang on the
// root and do not.
void BuildTurret(GameObject& root, const game::TurretData& td, const TurretLook& look) {
    auto& t = root.AddComponent<game::Turret>();
    // A kinematic body gathers the search sphere's contacts on the turret's own object.
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    Looks::TurretBase(root, look);
    // One launch point per entry of bulletList, and at least one, so a turret whose list yields no
    // ids still has a point under Launch.
    int points = std::max<int>(1, static_cast<int>(game::GameTools::SplitInts(td.bulletList).size()));
    GameObject& gun = Child(root, "Gun", {0.0f, 0.55f, 0.0f});
    Looks::TurretGun(gun, look);
    GameObject& launch = Child(gun, "Launch");
    for (int k = 0; k < points; ++k) {
        // Centres the row of points on the gun: three points land at -0.16, 0 and 0.16, two at
        // -0.08 and 0.08, a single one at 0.
        float x = (static_cast<float>(k) - static_cast<float>(points - 1) / 2) * 0.16f;
        Child(launch, "Point", {x, -0.05f, 0.6f});
    }
    GameObject& search = Child(root, "Search");
    // The sphere has its own object because its layer must differ from the turret's: Search pairs
    // with Enemy alone, so shots, walls and the ground never register as contacts.
    search.SetLayer(Layer(kSearch));
    auto& sphere = search.AddComponent<engine::SphereCollider>(0.5f);
    sphere.isTrigger = true;
    // Starts disabled, so a fresh turret gathers no contacts until the collider is switched on.
    sphere.SetEnabled(false);
    GameObject& label = Child(root, "Label", {0.0f, 1.15f, 0.0f});
    Looks::TurretLabel(label);
    t.m_Gun_Obj = &gun;
    t.m_Launch_Tra = &launch;
    t.m_Collider_Obj = &search;
    t.m_Level_Label = &label;
}

// A template because Buttle and Cannon are handled alike here through fields of the same name. The
// lookups run when a shot is built, so RegisterEffects must have run by then.
template <class Shot> void SetEffects(Shot& s) {
    s.muzzleParticle = Tpl(FieldTemplates::Muzzle);
    s.projectileParticle = Tpl(FieldTemplates::Trail);
}

// Gives the root the component, bodies and colliders that its attack type needs. The level only
// changes the look of bullets and shells; beams take their look from the line and end templates,
// which are registered with a fixed level.
void BuildShot(GameObject& root, game::Turret::AttackType type, int level) {
    using AT = game::Turret::AttackType;
    root.SetLayer(Layer(kShot));
    if (type == AT::Bullet) {
        auto& b = root.AddComponent<game::Buttle>();
        SetEffects(b);
        b.impactParticle = Tpl(FieldTemplates::Impact);
        auto& body = root.AddComponent<engine::Rigidbody>();
        // Without gravity and drag the physics step leaves the bullet's velocity as it was set, so
        // it flies straight.
        body.useGravity = false;
        body.drag = 0;
        auto& c = root.AddComponent<engine::SphereCollider>(0.12f);
        c.isTrigger = true;
        Looks::Bullet(root, level);
    } else if (type == AT::Cannon) {
        auto& c = root.AddComponent<game::Cannon>();
        SetEffects(c);
        c.impactParticle = Tpl(FieldTemplates::ShellImpact);
        auto& body = root.AddComponent<engine::Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        GameObject& blast = Child(root, "Blast");
        // The blast is an object of its own and does not take the root's layer, so it needs the
        // Shot layer set again to meet enemies.
        blast.SetLayer(Layer(kShot));
        // This radius times colliderMaxScale gives the full blast, 0.2 * 5 = 1, so neither number
        // can change alone.
        auto& sphere = blast.AddComponent<engine::SphereCollider>(0.2f);
        sphere.isTrigger = true;
        c.m_Collider_obj = &blast;
        c.colliderMaxScale = 5; // a blast of radius 1 around the impact
        Looks::Shell(root, level);
    } else if (type == AT::Lottomr) {
        // This beam gets neither a body nor a collider, unlike the piercing one below, so no
        // physics contact comes from its template.
        auto& l = root.AddComponent<game::Lottomr>();
        l.beamLineTemplate = Tpl(kBeamLine);
        l.beamStartTemplate = Tpl(kBeamEnd);
        l.beamEndTemplate = Tpl(kBeamEnd);
        l.lineWidth = 0.25f;
    } else {
        // The last branch takes each type other than Bullet, Cannon and Lottomr, so a type added
        // to the enum ends up here until it gets its own branch.
        auto& l = root.AddComponent<game::Lottomr_2>();
        l.beamLineTemplate = Tpl(kPierceLine);
        l.beamStartTemplate = Tpl(kPierceEnd);
        l.beamEndTemplate = Tpl(kPierceEnd);
        l.lineWidth = 0.3f;
        auto& body = root.AddComponent<engine::Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        // The capsule is a separate child so that it can be moved or stretched along the beam
        // without touching the root.
        GameObject& cap = Child(root, "Capsule");
        cap.SetLayer(Layer(kShot));
        auto& capsule = cap.AddComponent<engine::CapsuleCollider>(0.1f, 2.0f, 2);
        capsule.isTrigger = true;
        l.m_Collider_Obj = &cap;
    }
}

} // namespace

void Field::SetupLayers() {
    // A layer left out of this list keeps whatever pairs it had before. UFO is listed but not
    // opened to anything below, so the flying gift touches none of these layers.
    const char* names[] = {game::StaticData::Plane, game::StaticData::Wall, game::StaticData::Player,
                           game::StaticData::Enemy, kShot, kSearch, kCoin, kUFO, "Default"};
    // Closes all pairs first, each layer with itself included, and then opens the few that are
    // wanted. The order matters: run after the allow calls, these loops would undo them. It also
    // makes a second call end in the same state.
    for (const char* a : names)
        for (const char* b : names) engine::Physics::IgnoreLayerCollision(Layer(a), Layer(b), true);
    auto allow = [](const char* a, const char* b) { engine::Physics::IgnoreLayerCollision(Layer(a), Layer(b), false); };
    allow(kShot, game::StaticData::Enemy);
    allow(kShot, game::StaticData::Wall);
    allow(kShot, game::StaticData::Plane);
    allow(kSearch, game::StaticData::Enemy);
    allow(kCoin, game::StaticData::Plane); // coins bounce on the ground, never on each other
    // Everything else on the default layer (coins, gift boxes, later bodies) keeps its ground and walls.
    allow("Default", "Default");
    allow("Default", game::StaticData::Plane);
    allow("Default", game::StaticData::Wall);
    allow(game::StaticData::Player, game::StaticData::Plane);
}

// Registers the effects, then the enemies, then each turret together with the shots it fires. A
// record with an empty prefab is logged and skipped, so one bad row does not stop the others.
void Field::RegisterTemplates() {
    RegisterEffects();
    using game::UI_Config;
    for (const game::EnemyData& e : UI_Config::enemyConfig.enemies) {
        if (e.prefab.empty()) {
            engine::Log::Error(game::StaticData::EnemyUrl, ": enemy ", e.id, " field prefab is empty");
            continue;
        }
        int id = e.id;
        bool boss = e.type == 1;
        // The lambda keeps copies of id and boss rather than a reference to the record, since it
        // can run after the tables have been reloaded.
        Register(e.prefab, [id, boss](GameObject& root) { BuildEnemy(root, id, boss); });
    }
    // A shot's look grows with the level of the turret that fires it.
    std::map<int, int> levelOfTurret;
    std::map<std::string, int> shotKind; // shot template -> the attack type it was built for
    // The first compound level that names a turret wins: if turret 7 is listed at level 3 and
    // again at level 5, it counts as level 3.
    for (const game::CompoundLevelData& c : UI_Config::compoundLevelConfig.compoundLevels)
        if (!levelOfTurret.count(c.turretId)) levelOfTurret[c.turretId] = c.level;
    for (const game::TurretData& td : UI_Config::turretConfig.turrets) {
        if (td.prefab.empty()) {
            engine::Log::Error(game::StaticData::TurretUrl, ": turret ", td.id, " field prefab is empty");
            continue;
        }
        // A turret that no compound level names uses its own id as its level.
        int level = levelOfTurret.count(td.id) ? levelOfTurret[td.id] : td.id;
        game::TurretData rec = td; // a copy: the tables may be loaded again later
        const TurretLook look = TurretLook::Of(td.id);
        Register(td.prefab, [rec, look](GameObject& root) { BuildTurret(root, rec, look); });
        // Brings a type from the table into 0 to 7 before the cast: -1 becomes 0 and 9 becomes 7.
        // Within that range BuildShot has a branch for every value.
        auto type = static_cast<game::Turret::AttackType>(std::clamp(td.type, 0, 7));
        for (int shotId : game::GameTools::SplitInts(td.bulletList).values) {
            const game::ButtleData* b = UI_Config::GetButtleData(shotId);
            // A shot id without a record, or with an empty prefab, is passed over without a log
            // entry; the turret itself is already registered.
            if (!b || b->prefab.empty()) continue;
            // One template carries one shot behaviour: a shot fired by two kinds of turret keeps the first.
            auto [it, fresh] = shotKind.emplace(b->prefab, td.type);
            // The emplace leaves an existing entry alone, so the first turret in table order
            // settles both the behaviour and the level of a shared shot. A second turret of the
            // same type is skipped silently; one of another type is also logged.
            if (!fresh) {
                if (it->second != td.type)
                    engine::Log::Error(game::StaticData::BulletUrl, ": shot ", shotId, " is fired by turrets of attack types ",
                                       it->second, " and ", td.type, " (turret ", td.id, "); it stays a shot of type ",
                                       it->second);
                continue;
            }
            Register(b->prefab, [type, level](GameObject& root) { BuildShot(root, type, level); });
        }
    }
}

// Creates the field in dependency order: anchors first, because the wall and the slots are
// parented to them, then pool, controller, spawner, ground, walls, board and camera. The returned
// pointers refer to objects that belong to the scene.
FieldObjects Field::Build(engine::Scene& scene) {
    SetupLayers();
    RegisterTemplates();
    FieldObjects out;
    // Components added during a batch wake when it ends, here on return. They therefore find their
    // pointers, templates and positions already set, although these are assigned after
    // AddComponent.
    engine::Scene::Batch batch(scene);

    GameObject& anchors = scene.CreateObject("GameTra");
    auto& tra = anchors.AddComponent<game::GameTra>();
    tra.m_Turret_Tra = &scene.CreateObject("TurretTra");
    tra.m_Box_Tra = &scene.CreateObject("BoxTra");
    tra.m_Wall_Tra = &scene.CreateObject("WallTra");
    tra.m_Other_Tra = &scene.CreateObject("OtherTra");
    tra.m_Enemy_Tra = &scene.CreateObject("EnemyTra");
    tra.m_DeathEnemy_Tra = &scene.CreateObject("DeathEnemyTra");
    tra.m_Bullet_Tra = &scene.CreateObject("BulletTra");
    tra.m_Effect_Tra = &scene.CreateObject("EffectTra");
    out.anchors = &anchors;

    GameObject& pool = scene.CreateObject("ObjPool");
    auto& objPool = pool.AddComponent<game::ObjPool>();
    // The check keeps a null out of the list if the coin template is not registered.
    if (const Template* coin = Tpl(FieldTemplates::GoldDrop)) objPool.objTra_List.push_back(coin);
    out.pool = &pool;

    GameObject& gameObj = scene.CreateObject("Game");
    auto& game = gameObj.AddComponent<game::Game>();
    game.m_CritEffect = Tpl(FieldTemplates::CritEffect);
    game.m_GoldDrop = Tpl(FieldTemplates::GoldDrop);
    game.m_SuccessGift = Tpl(FieldTemplates::SuccessGift);
    game.successGiftPos = {0.0f, 0.0f, -3.0f}; // in front of the wall, in the middle of the picture
    game.m_GiftBox_0 = Tpl(FieldTemplates::GiftBox_0);
    game.m_GiftBox_1 = Tpl(FieldTemplates::GiftBox_1);
    game.m_UFO = Tpl(FieldTemplates::UFO);
    out.game = &gameObj;

    GameObject& spawnerObj = scene.CreateObject("CreateEnemy");
    auto& spawner = spawnerObj.AddComponent<game::CreateEnemy>();
    // The spawn line and the upper end of sceneScopeZ share z 6.3, and the wall below stands at
    // the lower end, -6.3. The path in Looks::Ground is sized to this span too, so move them
    // together.
    spawner.startPos = {0.0f, 0.0f, 6.3f};
    spawner.Random_PosX = {-2.5f, 2.5f};
    spawner.sceneScopeZ = {-6.3f, 6.3f};
    out.spawner = &spawnerObj;

    GameObject& ground = scene.CreateObject("Ground");
    ground.SetLayer(Layer(game::StaticData::Plane));
    ground.AddComponent<engine::PlaneCollider>();
    Looks::Ground(ground, 40.0f, 60.0f);

    // The wall stands low enough for shots leaving the board to pass over it; it ends shots that turn
    // back. A second, unseen wall past the spawn line ends shots that missed.
    GameObject& wall = Child(*tra.m_Wall_Tra, "Wall", {0.0f, 0.0f, -6.3f});
    wall.SetLayer(Layer(game::StaticData::Wall));
    wall.AddComponent<game::Wall_Cube>();
    // The box is centred on ground level, so half its height of 0.5 rises above it: 0.25, the
    // height of the wall drawn below.
    wall.AddComponent<engine::BoxCollider>(glm::vec3(7.0f, 0.5f, 0.2f)).center = {0.0f, 0.0f, 0.0f};
    Looks::Wall(wall, 7.0f, 0.25f, 0.3f);
    GameObject& backstop = Child(*tra.m_Wall_Tra, "FarWall", {0.0f, 1.0f, 9.5f});
    backstop.SetLayer(Layer(game::StaticData::Wall));
    backstop.AddComponent<engine::BoxCollider>(glm::vec3(40.0f, 4.0f, 0.5f));

    for (int i = 0; i < kSlotCount; ++i) {
        bool attack = i < kAttackSlots;
        // The first five slots form row 0 and the rest fill rows of five behind it. Slot 12 gives
        // row 1 + 7 / 5 = 2 and column 7 % 5 = 2, so it stands at x -2.4 + 2.4 = 0 and z -7.2 -
        // 2.4 = -9.6.
        int row = i < kAttackSlots ? 0 : 1 + (i - kAttackSlots) / 5;
        int col = i < kAttackSlots ? i : (i - kAttackSlots) % 5;
        glm::vec3 p{-2.4f + kSlotPitch * static_cast<float>(col), 0.0f, -7.2f - kSlotPitch * static_cast<float>(row)};
        GameObject& slot = Child(*tra.m_Turret_Tra, "Slot", p);
        GameObject& prompt = Child(slot, "Prompt");
        GameObject& h1 = Child(prompt, "Prompt_1");
        GameObject& h2 = Child(prompt, "Prompt_2");
        Looks::Highlight(h1, 0);
        Looks::Highlight(h2, 1);
        Looks::Slot(slot, attack);
        auto& item = slot.AddComponent<game::Compound_Item>();
        item.isAttack = attack;
    }

    GameObject& player = scene.CreateObject("Player");
    player.AddComponent<game::Player>();
    // The position must be set before LookAt, which aims from where the object stands. The camera
    // is behind the board and looks down over it towards +z, which is why details meant to be seen
    // face -z.
    player.transform().SetPosition({0.0f, 12.5f, -17.5f});
    player.transform().LookAt({0.0f, 0.0f, -4.0f});
    Looks::Camera(player, 60.0f);
    out.camera = &player;
    return out;
}

} // namespace content
