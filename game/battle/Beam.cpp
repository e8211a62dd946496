/*
 * Gives a beam its parts, its timing and its end. Aim takes the record and resets the timers, and
 * CreateParts makes the visible pieces; PlaceParts, ScrollTexture, TickDue and Age are separate
 * steps, so the derived beam chooses their order and the dt they get. Age may end the beam through
 * the virtual OnDestroyLottomr.
 */
#include "game/battle/Beam.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/battle/GameTra.h"
#include "game/battle/Turret.h"
#include "game/data/ConfigData.h"

#include <cmath>

namespace game {

void Beam::CreateParts() {
    GameTra* tra = GameTra::instance;
    engine::GameObject* anchor = tra ? tra->m_Bullet_Tra : nullptr;
    engine::Scene& s = scene();
    // The weak handle is tested, so a second call makes no duplicate of a part that still exists.
    if (beamStartTemplate && !beamStart.Get()) {
        engine::GameObject& o = s.Instantiate(*beamStartTemplate, anchor);
        o.transform().SetLocalScale(glm::vec3(beamScale));
        beamStart = engine::Weak<engine::GameObject>(&o);
    }
    if (beamEndTemplate && !beamEnd.Get()) {
        engine::GameObject& o = s.Instantiate(*beamEndTemplate, anchor);
        o.transform().SetLocalScale(glm::vec3(beamScale));
        beamEnd = engine::Weak<engine::GameObject>(&o);
    }
    if (beamLineTemplate && !beam.Get()) beam = engine::Weak<engine::GameObject>(&s.Instantiate(*beamLineTemplate, anchor));
}

void Beam::Aim(engine::GameObject* _startObj, Enemy* _endObj, const ButtleData& _data, int _turretType) {
    buttleData = &_data;
    startObj = engine::Weak<engine::GameObject>(_startObj);
    endObj = EnemyRef(_endObj);
    attack = curAttack = Turret::GetShotAttack(_data, _turretType);
    // The tick timer starts full, so the first TickDue is already true: with an interval of 0.5,
    // 0.5 + dt reaches it.
    attackInterval = attackTime = static_cast<float>(_data.speed);
    lifeTime = static_cast<float>(_data.lifeTime);
    life_time = 0;
    isStart = true;
}

void Beam::PlaceParts(const glm::vec3& a, const glm::vec3& b) {
    if (engine::GameObject* line = beam.Get()) PlaceLine(*line, a, b, lineWidth);
    if (engine::GameObject* s = beamStart.Get()) {
        s->transform().SetPosition(a);
        s->transform().LookAt(b);
    }
    if (engine::GameObject* e = beamEnd.Get()) {
        e->transform().SetPosition(b);
        e->transform().LookAt(a);
    }
}

void Beam::PlaceLine(engine::GameObject& line, const glm::vec3& a, const glm::vec3& b, float width) {
    if (auto* lr = line.GetComponent<engine::LineRenderer>()) {
        lr->SetPositions(a, b);
        lr->width = width;
        return;
    }
    float len = glm::length(b - a);
    line.transform().SetPosition((a + b) * 0.5f);
    // Coinciding ends give no direction to look in, so the old rotation is kept.
    if (len > 0.00001f) line.transform().LookAt(b);
    line.transform().SetLocalScale({width, width, len});
}

void Beam::ScrollTexture() {
    // fmod keeps the sign, so the offset stays between -1 and 0: at speed 8 and 0.05 s frames it
    // goes -0.4, -0.8, then -0.2.
    textureOffset = std::fmod(textureOffset - textureScrollSpeed * engine::Time::unscaledDeltaTime(), 1.0f);
}

bool Beam::TickDue(float dt) {
    attackTime += dt;
    if (attackTime < attackInterval) return false;
    // Time past the interval is dropped, so one call gives at most one tick.
    attackTime = 0;
    return true;
}

void Beam::Age(float dt) {
    life_time += dt;
    if (life_time >= lifeTime) OnDestroyLottomr();
}

void Beam::OnDestroyLottomr() {
    isStart = false;
    engine::Scene& s = scene();
    for (auto* w : {&beamStart, &beamEnd, &beam})
        if (engine::GameObject* o = w->Get()) s.Destroy(o);
    if (!gameObject().isDestroyed()) s.Destroy(&gameObject());
}

} // namespace game
