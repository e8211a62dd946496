// One physics step with N walking trigger spheres (enemies) and 12 growing search spheres (turrets).
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

using namespace engine;

namespace {
class Counter : public Behaviour {
public:
    int* enters = nullptr;
    void OnTriggerEnter(Collider&) override { ++*enters; }
};

void BM_PhysicsStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Physics::ResetLayerCollisions();
    const int enemyLayer = Layers::NameToLayer("Enemy");
    Physics::IgnoreLayerCollision(enemyLayer, enemyLayer); // enemies walk through each other
    Scene scene;
    PhysicsWorld& world = scene.GetSystem<PhysicsWorld>();
    std::mt19937 rng(7);
    // A column of enemies 8 wide at one enemy per 2 square units, so density stays the same as n grows.
    const float length = n * 2.0f / 8.0f;
    std::uniform_real_distribution<float> xs(-4, 4), zs(0, length), speed(0.5f, 1.5f);
    std::vector<Transform*> enemies;
    std::vector<float> speeds;
    for (int i = 0; i < n; ++i) {
        GameObject& e = scene.CreateObject("enemy");
        e.SetLayer(enemyLayer);
        e.transform().SetPosition({xs(rng), 0.5f, zs(rng)});
        e.AddComponent<SphereCollider>(0.5f).isTrigger = true;
        enemies.push_back(&e.transform());
        speeds.push_back(speed(rng));
    }
    int enters = 0;
    std::vector<Transform*> spheres;
    for (int i = 0; i < 12; ++i) {
        GameObject& turret = scene.CreateObject("turret");
        turret.transform().SetPosition({-3.0f + 2.0f * (i % 4), 0.5f, -2.0f - float(i / 4)});
        GameObject& search = scene.CreateObject("search", &turret);
        search.AddComponent<SphereCollider>(0.5f).isTrigger = true;
        search.AddComponent<Counter>().enters = &enters;
        spheres.push_back(&search.transform());
    }
    const float dt = 0.02f;
    auto step = [&] {
        for (size_t i = 0; i < enemies.size(); ++i) {
            glm::vec3 p = enemies[i]->localPosition();
            p.z -= speeds[i] * dt;
            if (p.z < -6.3f) p.z += length + 6.3f; // back to the spawn end, as the pool does
            enemies[i]->SetLocalPosition(p);
        }
        for (Transform* s : spheres) {
            float k = s->localScale().x + 2.0f; // the radius grows 1 unit per step up to 7, then restarts
            s->SetLocalScale(glm::vec3(k > 14.0f ? 1.0f : k));
        }
        world.FixedStep(dt);
    };
    for (int i = 0; i < 20; ++i) step();
    for (auto _ : state) {
        step();
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(n);
    state.counters["pairs"] = static_cast<double>(world.pairCount());
    state.counters["ns_per_collider"] =
        benchmark::Counter(static_cast<double>(n + 12), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(enters);
    Physics::ResetLayerCollisions();
}
} // namespace

BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond)->Complexity();
