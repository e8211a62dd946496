// A headless scene with physics and a behaviour that records the contact events it receives.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

/// Appends "enter A", "exit A" or "hit A" (A = the other object's name) to a shared log, prefixed
/// with the receiving object's name when `prefix` is set; optional hooks run inside the callbacks.
class Recorder : public engine::Behaviour {
public:
    Recorder(std::vector<std::string>& log, bool prefix = false) : log_(log), prefix_(prefix) {}
    std::function<void(engine::Collider&)> onEnter;
    std::function<void(const engine::Collision&)> onHit;
    std::vector<engine::Collision> hits;

    void OnTriggerEnter(engine::Collider& other) override {
        Add("enter ", other.gameObject());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(engine::Collider& other) override { Add("exit ", other.gameObject()); }
    void OnCollisionEnter(const engine::Collision& c) override {
        Add("hit ", *c.other);
        hits.push_back(c);
        if (onHit) onHit(c);
    }

private:
    void Add(const char* what, const engine::GameObject& other) {
        log_.push_back((prefix_ ? gameObject().name() + ": " : std::string()) + what + other.name());
    }
    std::vector<std::string>& log_;
    bool prefix_;
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { engine::Physics::ResetLayerCollisions(); }
    ~PhysicsTest() override { engine::Physics::ResetLayerCollisions(); }

    engine::GameObject& Make(const std::string& name, const glm::vec3& pos, engine::GameObject* parent = nullptr) {
        engine::GameObject& o = scene.CreateObject(name, parent);
        o.transform().SetPosition(pos);
        return o;
    }
    template <class C, class... A> C& Add(engine::GameObject& o, bool trigger, A&&... a) {
        C& c = o.AddComponent<C>(std::forward<A>(a)...);
        c.isTrigger = trigger;
        return c;
    }
    /// One frame of exactly one physics step.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) scene.Frame(scene.time().fixedDeltaTime);
    }

    engine::Scene scene;
    engine::PhysicsWorld& world = scene.GetSystem<engine::PhysicsWorld>();
    std::vector<std::string> log;
};
