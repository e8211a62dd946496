// The spawn pool on a real headless scene: reuse with lifecycle callbacks, preload, cull, bad calls.
#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/pool/SpawnPool.h"
#include "engine/tween/Tween.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using ::testing::HasSubstr;

namespace {

// Tallies shared by reference between a template's builder and the enemies it builds. They sum
// over all instances, so builds and awakes staying put while enables rises is the sign of reuse.
struct Counts {
    int builds = 0, awakes = 0, enables = 0, disables = 0;
    std::vector<glm::vec3> enabledAt; // world position seen by each OnEnable
};

// A pooled enemy: resets its health in OnEnable, as pooled behaviours must.
struct Enemy : Behaviour {
    explicit Enemy(Counts& c) : counts(c) {}
    void Awake() override { ++counts.awakes; }
    // Awake runs once per instance, so state that must be fresh for each life is set here. The
    // position is recorded at this moment to prove that the pool places an instance before it
    // activates it.
    void OnEnable() override {
        ++counts.enables;
        health = 10;
        counts.enabledAt.push_back(transform().position());
    }
    void OnDisable() override { ++counts.disables; }
    Counts& counts;
    int health = 0;
};

// The builder runs once for each instance built, not for each spawn, so builds tells construction
// from reuse. It captures c by reference and does not name the root; the name comes from the
// template.
Template EnemyTemplate(Counts& c, const std::string& name = "Enemy") {
    return Template{name, [&c](GameObject& root) {
                        ++c.builds;
                        // A scale other than the default 1 lets a test tell "restored to the
                        // template's scale" from "reset to one".
                        root.transform().SetLocalScale(glm::vec3(2.0f));
                        root.AddComponent<Enemy>(c);
                        root.scene().CreateObject("Hp", &root); // pooled whole, children included
                    }};
}

// Collects error lines while alive.
struct LogCapture {
    // Replaces the sink for the whole program and keeps lines of Warning and above without passing
    // them on, so expected complaints stay out of the test output. The sink holds this object's
    // address, so the object must stay where it is until the destructor puts the previous sink
    // back.
    LogCapture() {
        previous = Log::SetSink([this](LogLevel level, const std::string& text) {
            if (level >= LogLevel::Warning) lines.push_back(text);
        });
    }
    ~LogCapture() { Log::SetSink(previous); }
    Log::Sink previous;
    std::vector<std::string> lines;
};

TEST(SpawnPool, ReuseDeliversEnableAndDisableAndResetsThePlace) {
    Scene scene;
    Counts c;
    SpawnPool& pool = scene.GetSystem<SpawnPool>();
    GameObject& board = scene.CreateObject("board");

    // Spawning with a Template also registers it under its name, which is why the later calls can
    // pass just "Enemy".
    GameObject& a = pool.Spawn(EnemyTemplate(c), &board, {1, 2, 3});
    EXPECT_EQ(a.parent(), &board);
    ASSERT_EQ(c.enabledAt.size(), 1u);
    EXPECT_EQ(c.enabledAt[0], glm::vec3(1, 2, 3)) << "a new instance is placed before its behaviours wake";
    EXPECT_TRUE(pool.IsSpawned(&a));
    a.GetComponent<Enemy>()->health = 3;
    // Health and scale are spoiled on purpose, to show who repairs what on the next spawn:
    // OnEnable resets the health, the pool resets the scale.
    a.transform().SetLocalScale(glm::vec3(0.1f)); // e.g. a death animation shrank it

    EXPECT_TRUE(pool.Despawn(&a));
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(pool.IsSpawned(&a));
    EXPECT_EQ(c.disables, 1);
    EXPECT_EQ(pool.IdleCount("Enemy"), 1);

    // A null parent must take the instance out from under "board", where its first life left it.
    GameObject& b = pool.Spawn("Enemy", nullptr, {4, 0, 0});
    EXPECT_EQ(&b, &a) << "the idle instance is reused";
    EXPECT_EQ(c.builds, 1);
    EXPECT_EQ(c.awakes, 1);
    EXPECT_EQ(c.enables, 2);
    EXPECT_TRUE(b.activeInHierarchy());
    EXPECT_EQ(b.parent(), nullptr);
    // The second entry is from the second OnEnable: a reused instance is also moved before it is
    // enabled, so its behaviours don't see the place of the last life.
    EXPECT_EQ(c.enabledAt[1], glm::vec3(4, 0, 0));
    EXPECT_EQ(b.GetComponent<Enemy>()->health, 10);
    EXPECT_EQ(b.transform().localScale(), glm::vec3(2.0f)) << "the template's scale comes back";

    // The one instance is in use again, so this spawn has to build another.
    GameObject& second = pool.Spawn("Enemy");
    EXPECT_NE(&second, &a);
    EXPECT_EQ(pool.SpawnedCount("Enemy"), 2);
}

TEST(SpawnPool, SpawnByTemplateFollowsTheTemplatesNameAndResetsATurn) {
    Scene scene;
    Counts c;
    SpawnPool& pool = scene.GetSystem<SpawnPool>();
    Template kind = EnemyTemplate(c, "Walker");
    Template other = EnemyTemplate(c, "Runner");
    pool.RegisterTemplate(kind);
    pool.RegisterTemplate(other);

    GameObject* a = pool.TrySpawn(kind);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Walker");
    const glm::quat turned = glm::angleAxis(0.7f, glm::vec3(0, 1, 0));
    a->transform().SetLocalRotation(turned);
    // Despawned with the turn still applied, so the next spawn has to undo it. The template sets
    // no rotation, so the identity comes back.
    pool.Despawn(a);
    EXPECT_EQ(pool.TrySpawn(kind), a) << "the idle instance of the template is reused";
    EXPECT_EQ(a->transform().localRotation(), glm::quat(1, 0, 0, 0)) << "the template's rotation comes back";
    EXPECT_EQ(a->transform().localScale(), glm::vec3(2.0f));

    // The same template object under another name: the pool of that name, not the one found before.
    kind.name = "Runner";
    GameObject* b = pool.TrySpawn(kind);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), "Runner");
    EXPECT_EQ(pool.SpawnedCount("Runner"), 1);
    EXPECT_EQ(pool.SpawnedCount("Walker"), 1);
    // TrySpawn does not register the template it is given, unlike Spawn with a Template. An
    // unregistered name therefore gives null.
    kind.name = "Ghost";
    EXPECT_EQ(pool.TrySpawn(kind), nullptr) << "an unknown name spawns nothing";
    // The first Walker is still in use, so going back to the old name builds a second one.
    kind.name = "Walker";
    EXPECT_EQ(pool.TrySpawn(kind)->name(), "Walker");
}

TEST(SpawnPool, DespawnEndsTweensLeftFromTheLastLife) {
    Scene scene;
    Counts c;
    SpawnPool& pool = scene.GetSystem<SpawnPool>();
    GameObject& enemy = pool.Spawn(EnemyTemplate(c), nullptr, {0, 0, 10});
    int completed = 0;
    // A death animation frozen by time scale 0 while real time runs on to the despawn.
    Tween::Move(enemy.transform(), {0, -5, 10}, 1.0f).OnComplete([&] { ++completed; });
    Tween::Scale(enemy.GetChild(0)->transform(), 0.0f, 1.0f);
    // A quarter of each one-second tween plays, so both have changed their targets and have 0.75 s
    // left when the time scale stops them.
    scene.Frame(0.25f);
    scene.time().timeScale = 0;
    scene.Frame(0.25f);
    pool.Despawn(&enemy);
    scene.time().timeScale = 1;
    GameObject& again = pool.Spawn("Enemy", nullptr, {3, 0, 10});
    ASSERT_EQ(&again, &enemy);
    // The child was partly shrunk by its tween, so the test sets its scale by hand. A later change
    // can then only come from a tween that outlived the despawn.
    again.GetChild(0)->transform().SetLocalScale(glm::vec3(1.0f));
    // One second is more than the 0.75 s the tweens had left. A surviving one would pull the enemy
    // down to y = -5, shrink the child to zero or raise completed, so the despawn has to end them
    // without calling OnComplete.
    scene.RunFor(1.0f, 0.25f);
    EXPECT_EQ(again.transform().position(), glm::vec3(3, 0, 10));
    EXPECT_EQ(again.GetChild(0)->transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(completed, 0);
}

TEST(SpawnPool, RegisteringTwiceChangesNothingAndPreloadBuildsIdleInstances) {
    Scene scene;
    Counts c;
    SpawnPool& pool = scene.GetSystem<SpawnPool>();
    SpawnPool::Options options;
    options.preload = 1;
    EXPECT_TRUE(pool.RegisterTemplate(EnemyTemplate(c), options));
    options.preload = 5;
    // The name is taken, so the call returns false and its options are ignored too: a preload of 5
    // would have raised builds above 1.
    EXPECT_FALSE(pool.RegisterTemplate(EnemyTemplate(c), options));
    EXPECT_EQ(c.builds, 1);

    // The number is a total to reach, not an amount to add. One instance exists from the
    // registration, so asking for 3 builds two more and asking for 2 then builds none.
    pool.Preload("Enemy", 3);
    pool.Preload("Enemy", 2); // already has more
    EXPECT_EQ(c.builds, 3);
    EXPECT_EQ(c.awakes, 3) << "preloaded instances awake";
    EXPECT_EQ(c.enables, 0) << "but stay disabled";
    EXPECT_EQ(pool.IdleCount("Enemy"), 3);
    EXPECT_EQ(pool.SpawnedCount("Enemy"), 0);

    // Three spawns use up the idle instances, and their first OnEnable comes only now. The fourth
    // finds none idle and builds.
    for (int i = 0; i < 3; ++i) pool.Spawn("Enemy");
    EXPECT_EQ(c.builds, 3);
    EXPECT_EQ(c.enables, 3);
    pool.Spawn("Enemy");
    EXPECT_EQ(c.builds, 4);
}

TEST(SpawnPool, InstancesDestroyedByOthersDropOut) {
    Scene scene;
    Counts c;
    SpawnPool& pool = scene.GetSystem<SpawnPool>();
    pool.RegisterTemplate(EnemyTemplate(c));
    GameObject& shot = pool.Spawn("Enemy");
    GameObject& idle = pool.Spawn("Enemy");
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = pool.Spawn("Enemy", &parent);
    pool.Despawn(&idle);

    // The pool must stop counting the instance as spawned from the Destroy call on, before the
    // frame that removes the object has run.
    scene.Destroy(&shot); // ends by destroying itself, as shots do
    EXPECT_FALSE(pool.IsSpawned(&shot));
    {
        LogCapture log;
        EXPECT_FALSE(pool.Despawn(&shot));
    }
    // The idle instance is doomed but still present, and it is the only idle one, so the next
    // spawn has to pass over it and build.
    scene.Destroy(&idle);
    GameObject& fresh = pool.Spawn("Enemy");
    EXPECT_NE(&fresh, &idle) << "an idle instance being destroyed is not handed out";
    scene.Destroy(&parent); // takes the pooled child with it
    // Running a frame carries out the pending destroys. Of the four instances built, the shot, the
    // idle one and the parent's child are gone, which leaves only the fresh one.
    scene.Frame(0.1f);
    EXPECT_EQ(pool.SpawnedCount("Enemy"), 1);
    EXPECT_EQ(pool.IdleCount("Enemy"), 0);
    EXPECT_TRUE(pool.IsSpawned(&fresh));

    // Freed slots are reused by new objects; the pool must not take them for its own.
    GameObject& stranger = scene.CreateObject("stranger");
    LogCapture log;
    EXPECT_FALSE(pool.Despawn(&stranger));
    EXPECT_TRUE(stranger.activeSelf());
    (void)child;
}

TEST(SpawnPool, InstancesDestroyedByOthersDoNotCountTowardTheCull) {
    // Four instances, two of them idle spares and two destroyed by others, idle or in use: the two
    // spares are within the limit of two and must stay.
    for (bool destroyedWhileIdle : {true, false}) {
        SCOPED_TRACE(destroyedWhileIdle ? "destroyed while idle" : "destroyed while in use");
        Scene scene;
        Counts c;
        SpawnPool& pool = scene.GetSystem<SpawnPool>();
        // If the two destroyed instances still counted, the total would be 4 against a limit of 2,
        // and the pass would take both spares.
        SpawnPool::Options options;
        options.cull = true;
        options.cullAbove = 2;
        options.cullInterval = 1.0f;
        pool.RegisterTemplate(EnemyTemplate(c), options);
        std::vector<GameObject*> all;
        for (int i = 0; i < 4; ++i) all.push_back(&pool.Spawn("Enemy"));
        pool.Despawn(all[0]);
        pool.Despawn(all[1]);
        if (destroyedWhileIdle) {
            pool.Despawn(all[2]);
            pool.Despawn(all[3]);
        }
        scene.Frame(0.1f);
        scene.Destroy(all[2]);
        scene.Destroy(all[3]);
        // With the 0.1 s frame before it this ends at 1.3 s, past the pass at 1 s and well short
        // of the one at 2 s.
        scene.RunFor(1.2f, 0.05f); // one cull pass
        EXPECT_EQ(pool.IdleCount("Enemy"), 2);
        EXPECT_EQ(pool.SpawnedCount("Enemy"), 0);
    }
}

TEST(SpawnPool, BadCallsAreClearErrorsAndLeaveThePoolUsable) {
    Scene scene;
    Counts c;
    SpawnPool& pool = scene.GetSystem<SpawnPool>();

    // The unary plus turns each lambda into a plain function pointer. Two lambdas have two
    // different types, and the braced list needs a single one.
    for (auto call : {+[](SpawnPool& p) { p.Spawn("Ghost"); }, +[](SpawnPool& p) { p.Preload("Ghost", 2); }}) {
        try {
            call(pool);
            ADD_FAILURE() << "no error for an unknown template";
        } catch (const Error& e) {
            EXPECT_THAT(e.what(), HasSubstr("\"Ghost\""));
        }
    }

    GameObject& a = pool.Spawn(EnemyTemplate(c));
    GameObject& loose = scene.CreateObject("loose");
    {
        LogCapture log;
        EXPECT_FALSE(pool.Despawn(&loose));
        EXPECT_FALSE(pool.Despawn(a.GetChild(0))) << "a part of an instance is not an instance";
        EXPECT_FALSE(pool.Despawn(nullptr));
        EXPECT_TRUE(pool.Despawn(&a));
        EXPECT_FALSE(pool.Despawn(&a));
        // The four refused calls log one line each and the successful one logs none. Entry 2
        // belongs to the null call, which has no object name to look for.
        ASSERT_EQ(log.lines.size(), 4u);
        EXPECT_THAT(log.lines[0], HasSubstr("\"loose\""));
        EXPECT_THAT(log.lines[1], HasSubstr("\"Hp\""));
        EXPECT_THAT(log.lines[3], HasSubstr("already despawned"));
    }
    EXPECT_TRUE(loose.activeSelf());
    // The repeated Despawn was refused before it touched the instance, so OnDisable ran once.
    EXPECT_EQ(c.disables, 1);

    // A builder that fails leaves nothing behind, in the scene or in the pool.
    Template broken{"Broken", [](GameObject& root) {
                        // A child is added before the throw, so there is a half-built object tree
                        // for the pool to clear away.
                        root.scene().CreateObject("part", &root);
                        throw std::runtime_error("bad data");
                    }};
    // Taken before the failing calls, as the count both of them must come back to.
    const size_t objects = scene.objectCount();
    EXPECT_THROW(pool.Spawn(broken), std::runtime_error);
    SpawnPool::Options preload;
    // A preload makes registration itself run the builder, so the error comes out of
    // RegisterTemplate, and the name must not stay registered afterwards.
    preload.preload = 2;
    Template broken2 = broken;
    broken2.name = "Broken2";
    EXPECT_THROW(pool.RegisterTemplate(broken2, preload), std::runtime_error);
    EXPECT_FALSE(pool.HasTemplate("Broken2"));
    EXPECT_EQ(pool.SpawnedCount("Broken"), 0);
    // The count is compared after a frame, which gives the scene the chance to remove what was
    // marked for destruction.
    scene.Frame(0.1f);
    EXPECT_EQ(scene.objectCount(), objects);
    EXPECT_EQ(pool.TrySpawn("Ghost"), nullptr);
    EXPECT_EQ(scene.objectCount(), objects);
    // The instance given back before the failures is still idle and is handed out, so the errors
    // did not harm the pool's other entries.
    EXPECT_EQ(pool.TrySpawn("Enemy"), &a);

    EXPECT_THROW(pool.RegisterTemplate(Template{"", [](GameObject&) {}}), Error);
    // A missing builder is refused at registration, so it can't surface later at some spawn.
    EXPECT_THROW(pool.RegisterTemplate(Template{"NoBuilder", nullptr}), Error);
}

TEST(SpawnPool, CullDestroysIdleInstancesAboveTheLimitAFewPerPass) {
    Scene scene;
    Counts c;
    SpawnPool& pool = scene.GetSystem<SpawnPool>();
    SpawnPool::Options options;
    options.cull = true;
    options.cullAbove = 3;
    options.cullPerPass = 2;
    options.cullInterval = 1.0f;
    pool.RegisterTemplate(EnemyTemplate(c), options);
    std::vector<GameObject*> all;
    for (int i = 0; i < 8; ++i) all.push_back(&pool.Spawn("Enemy"));
    // Six idle and two in use. The limit of 3 here applies to the total of 8, not to the idle
    // ones.
    for (int i = 0; i < 6; ++i) pool.Despawn(all[static_cast<size_t>(i)]);
    scene.time().timeScale = 0; // culling runs on real time

    // The time is absolute, counted from the start of the scene, with the idle count expected by
    // then.
    struct Step {
        float until;
        int idle;
    };
    // 8 instances, 2 of them in use: passes at 1 s, 2 s, 3 s bring the total to 6, 4, 3.
    for (Step s : {Step{0.9f, 6}, Step{1.05f, 4}, Step{2.05f, 2}, Step{3.05f, 1}, Step{6.0f, 1}}) {
        // Runs just the remainder up to the wanted time. It is measured in unscaled time, since
        // scaled time stands still here. The third pass takes one instance although two are
        // allowed, because the total falls from 4 to the limit of 3; with two in use that leaves
        // one idle.
        scene.RunFor(s.until - static_cast<float>(scene.time().unscaledTime), 0.05f);
        EXPECT_EQ(pool.IdleCount("Enemy"), s.idle) << "at " << s.until << " s";
    }
    EXPECT_EQ(pool.SpawnedCount("Enemy"), 2) << "instances in use are never culled";
    EXPECT_TRUE(pool.IsSpawned(all[7]));
    GameObject& again = pool.Spawn("Enemy");
    EXPECT_FALSE(pool.IsSpawned(nullptr));
    EXPECT_TRUE(pool.IsSpawned(&again));
}

TEST(SpawnPool, CullOfIdleOnlyLeavesSparesBesideACrowdInUse) {
    Scene scene;
    Counts c;
    SpawnPool& pool = scene.GetSystem<SpawnPool>();
    SpawnPool::Options options;
    options.cull = true;
    options.cullAbove = 3;
    options.cullPerPass = 2;
    // Now the limit applies to the idle instances alone. With 3 idle against a limit of 3 nothing
    // goes, while the total of 10 would have cost the spares.
    options.cullIdleOnly = true;
    pool.RegisterTemplate(EnemyTemplate(c), options);
    std::vector<GameObject*> all;
    for (int i = 0; i < 10; ++i) all.push_back(&pool.Spawn("Enemy"));
    for (int i = 0; i < 3; ++i) pool.Despawn(all[static_cast<size_t>(i)]);
    scene.RunFor(2.5f, 0.05f);
    EXPECT_EQ(pool.IdleCount("Enemy"), 3) << "seven in use do not count against the three spares";
    const int builds = c.builds;
    for (int i = 0; i < 3; ++i) pool.Spawn("Enemy");
    EXPECT_EQ(c.builds, builds) << "the spares are handed out, nothing is built";

    // The first three are in use again, so giving back the other seven makes seven idle.
    for (int i = 3; i < 10; ++i) pool.Despawn(all[static_cast<size_t>(i)]);
    scene.RunFor(1.05f, 0.05f);
    EXPECT_EQ(pool.IdleCount("Enemy"), 5) << "two a pass";
    // Two more passes are due but the idle count goes from 5 to 3 and stops there, at the limit.
    scene.RunFor(2.0f, 0.05f);
    EXPECT_EQ(pool.IdleCount("Enemy"), 3);
    EXPECT_EQ(pool.SpawnedCount("Enemy"), 3);
}

TEST(SpawnPool, CullOfUnusedOnlyKeepsTheSparesAPoolKeepsHandingOut) {
    Scene scene;
    Counts c;
    SpawnPool& pool = scene.GetSystem<SpawnPool>();
    SpawnPool::Options options;
    options.cull = true;
    // A limit of 0 protects no spare and 10 per pass is more than the pool holds, so only the rule
    // about unused passes decides what stays.
    options.cullAbove = 0;
    options.cullPerPass = 10;
    options.cullIdleOnly = true;
    // A pass may take only what sat idle since the pass before it. With two of six taken at a time
    // the idle count falls to 4, so four count as unused although all six are idle when the pass
    // runs.
    options.cullUnusedPasses = 1;
    pool.RegisterTemplate(EnemyTemplate(c), options);
    std::vector<GameObject*> all;
    for (int i = 0; i < 6; ++i) all.push_back(&pool.Spawn("Enemy"));
    for (GameObject* o : all) pool.Despawn(o);
    // Shifts the turns off the whole seconds. They start at 0.85 s and 1.10 s, for example, and
    // the pair is back after 0.05 s, so the pass at 1 s falls between two turns.
    scene.RunFor(0.1f, 0.05f);
    // Every 0.25 s two are taken for a frame and given back, so a pass (on the whole second) finds
    // all six idle: four of them are never needed.
    auto churn = [&](float seconds) {
        // A turn takes 0.05 + 0.2 = 0.25 s, the same as the step of t. The small slack keeps a t
        // that lands on the end from adding a turn.
        for (float t = 0; t < seconds - 1e-4f; t += 0.25f) {
            GameObject& a = pool.Spawn("Enemy");
            GameObject& b = pool.Spawn("Enemy");
            scene.RunFor(0.05f, 0.05f);
            pool.Despawn(&a);
            pool.Despawn(&b);
            scene.RunFor(0.2f, 0.05f);
        }
    };
    // The pass at 1 s looks back to the registration, when none were idle; the one at 2 s culls.
    churn(2.1f);
    EXPECT_EQ(pool.IdleCount("Enemy"), 2) << "the four never needed go";
    const int builds = c.builds;
    churn(3.0f);
    EXPECT_EQ(pool.IdleCount("Enemy"), 2) << "the two in steady use stay";
    EXPECT_EQ(c.builds, builds) << "nothing is built again";
    // Several passes are needed here: the churn ended at about 5.35 s, so the pass at 6 s still
    // sees the pair used since 5 s, and the one at 7 s is the first to find it unused.
    scene.RunFor(3.0f, 0.05f);
    EXPECT_EQ(pool.IdleCount("Enemy"), 0) << "unused now, they go too";
}

TEST(SpawnPool, ADelayedDespawnEndsOnlyTheSpawnItWasAskedFor) {
    Scene scene;
    Counts c;
    SpawnPool& pool = scene.GetSystem<SpawnPool>();
    pool.RegisterTemplate(EnemyTemplate(c));
    GameObject& a = pool.Spawn("Enemy");
    GameObject& b = pool.Spawn("Enemy");
    // With a delay, true means that the despawn is planned; the instance stays spawned and active
    // until then.
    EXPECT_TRUE(pool.Despawn(&a, 0.5f));
    EXPECT_TRUE(pool.Despawn(&b, 0.5f));
    scene.RunFor(0.4f, 0.05f);
    EXPECT_TRUE(pool.IsSpawned(&a) && a.activeSelf()) << "not before its time";

    // b ends early and comes back as a new spawn: the old plan must not end the new life.
    pool.Despawn(&b);
    // b is the only idle instance, so it comes straight back at the same address. The plan
    // therefore has to be tied to the spawn and not just to the object.
    EXPECT_EQ(&pool.Spawn("Enemy"), &b);
    // At 0.6 s both plans have passed their 0.5 s: a is ended, while b's plan has lapsed with its
    // earlier life.
    scene.RunFor(0.2f, 0.05f);
    EXPECT_FALSE(pool.IsSpawned(&a));
    EXPECT_FALSE(a.activeSelf());
    EXPECT_TRUE(pool.IsSpawned(&b) && b.activeSelf());
    EXPECT_EQ(pool.IdleCount("Enemy"), 1);

    scene.time().timeScale = 0; // scaled time, as a delayed destroy
    EXPECT_TRUE(pool.Despawn(&b, 0.1f));
    // A whole second of real time passes without using up any of the 0.1 s delay, because scaled
    // time stands still.
    scene.RunFor(1.0f, 0.05f);
    EXPECT_TRUE(pool.IsSpawned(&b));
    scene.time().timeScale = 1;
    scene.RunFor(0.2f, 0.05f);
    EXPECT_FALSE(pool.IsSpawned(&b));

    LogCapture log;
    // A bad delayed call is refused when it is made, with false and a log line, and not when the
    // delay would have run out.
    EXPECT_FALSE(pool.Despawn(&b, 0.5f)) << "already idle";
    GameObject& loose = scene.CreateObject("Loose");
    EXPECT_FALSE(pool.Despawn(&loose, 0.5f));
    EXPECT_EQ(log.lines.size(), 2u);
}

} // namespace
