// Per-frame costs of the scene: 1000 behaviours, 1000 running tweens, a pooled spawn and despawn.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/pool/SpawnPool.h"
#include "engine/tween/Tween.h"

#include <benchmark/benchmark.h>

namespace {

// Walks forward like an enemy: a little transform work in Update and FixedUpdate.
struct Walker : engine::Behaviour {
    void FixedUpdate() override { distance += speed * 0.02f; }
    void Update() override { transform().SetLocalPosition({0, 0, distance}); }
    float speed = 1.5f;
    float distance = 0;
};

// One frame of 0.02 s (exactly one physics step) with 1000 behaviours on 1000 objects.
void BM_Frame1000Behaviours(benchmark::State& state) {
    engine::Scene scene;
    for (int i = 0; i < 1000; ++i) scene.CreateObject("walker").AddComponent<Walker>();
    scene.Frame(0.02f); // Start runs once, outside the measurement
    for (auto _ : state) scene.Frame(0.02f);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Frame1000Behaviours);

// One frame with 1000 position tweens looping forever.
void BM_Frame1000Tweens(benchmark::State& state) {
    engine::Scene scene;
    for (int i = 0; i < 1000; ++i) {
        auto& o = scene.CreateObject("coin");
        engine::Tween::LocalMove(o.transform(), {0, 1, 0}, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) scene.Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Frame1000Tweens);

// Spawning an idle pooled instance and despawning it again (one enemy's reuse).
void BM_PoolSpawnDespawn(benchmark::State& state) {
    engine::Scene scene;
    auto& pool = scene.GetSystem<engine::SpawnPool>();
    pool.RegisterTemplate(engine::Template{"Enemy", [](engine::GameObject& root) {
        root.AddComponent<Walker>();
        root.scene().CreateObject("HpBar", &root);
    }});
    pool.Preload("Enemy", 100);
    for (int i = 0; i < 100; ++i) pool.Spawn("Enemy"); // a busy level: 100 in use
    for (auto _ : state) {
        engine::GameObject& o = pool.Spawn("Enemy", nullptr, {1, 0, 20});
        pool.Despawn(&o);
    }
}
BENCHMARK(BM_PoolSpawnDespawn);

} // namespace
