#include "game/battle/Lottomr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/battle/Game.h"
#include "game/battle/GameTra.h"
#include "game/battle/Turret.h"
#include "game/data/ConfigData.h"

#include <cmath>

namespace game {

void Lottomr::CreateParts(engine::Behaviour& owner, const engine::Template* line, const engine::Template* start,
                          const engine::Template* end, float beamScale, engine::Weak<engine::GameObject>& beam,
                          engine::Weak<engine::GameObject>& beamStart, engine::Weak<engine::GameObject>& beamEnd) {
    GameTra* tra = GameTra::instance;
    engine::GameObject* anchor = tra ? tra->m_Bullet_Tra : nullptr;
    engine::Scene& s = owner.scene();
    if (start && !beamStart.Get()) {
        engine::GameObject& o = s.Instantiate(*start, anchor);
        o.transform().SetLocalScale(glm::vec3(beamScale));
        beamStart = engine::Weak<engine::GameObject>(&o);
    }
    if (end && !beamEnd.Get()) {
        engine::GameObject& o = s.Instantiate(*end, anchor);
        o.transform().SetLocalScale(glm::vec3(beamScale));
        beamEnd = engine::Weak<engine::GameObject>(&o);
    }
    if (line && !beam.Get()) beam = engine::Weak<engine::GameObject>(&s.Instantiate(*line, anchor));
}

void Lottomr::PlaceParts(const engine::Weak<engine::GameObject>& beam, const engine::Weak<engine::GameObject>& beamStart,
                         const engine::Weak<engine::GameObject>& beamEnd, const glm::vec3& a, const glm::vec3& b,
                         float width) {
    if (engine::GameObject* line = beam.Get()) PlaceLine(*line, a, b, width);
    if (engine::GameObject* s = beamStart.Get()) {
        s->transform().SetPosition(a);
        s->transform().LookAt(b);
    }
    if (engine::GameObject* e = beamEnd.Get()) {
        e->transform().SetPosition(b);
        e->transform().LookAt(a);
    }
}

void Lottomr::PlaceLine(engine::GameObject& line, const glm::vec3& a, const glm::vec3& b, float width) {
    if (auto* lr = line.GetComponent<engine::LineRenderer>()) {
        lr->SetPositions(a, b);
        lr->width = width;
        return;
    }
    float len = glm::length(b - a);
    line.transform().SetPosition((a + b) * 0.5f);
    if (len > 0.00001f) line.transform().LookAt(b);
    line.transform().SetLocalScale({width, width, len});
}

void Lottomr::Init(engine::GameObject* _startObj, Enemy* _endObj, const ButtleData& _data, int _turretType) {
    CreateParts(*this, beamLineTemplate, beamStartTemplate, beamEndTemplate, beamScale, beam, beamStart, beamEnd);
    buttleData = &_data;
    startObj = engine::Weak<engine::GameObject>(_startObj);
    endObj = EnemyRef(_endObj);
    attack = curAttack = Turret::GetShotAttack(_data, _turretType);
    attackInterval = attackTime = static_cast<float>(_data.speed);
    lifeTime = static_cast<float>(_data.lifeTime);
    life_time = 0;
    isStart = true;
}

void Lottomr::Update() {
    if (!isStart) return;
    Enemy* target = endObj.GetAlive();
    engine::GameObject* from = startObj.Get();
    if (!target || !from) {
        OnDestroyLottomr();
        return;
    }
    glm::vec3 a = from->transform().position();
    glm::vec3 t = target->transform().position();
    glm::vec3 b{t.x, t.y, t.z - 0.4f};
    PlaceParts(beam, beamStart, beamEnd, a, b, lineWidth);
    textureTiling = glm::length(b - a) / textureLengthScale;
    textureOffset = std::fmod(textureOffset - textureScrollSpeed * engine::Time::unscaledDeltaTime(), 1.0f);

    float dt = Game::instance ? Game::instance->GetDeltaTime() : 0.0f;
    attackTime += dt;
    if (attackTime >= attackInterval) {
        attackTime = 0;
        target->OnHarm(curAttack);
    }
    life_time += dt;
    if (life_time >= lifeTime) OnDestroyLottomr();
}

void Lottomr::OnDestroyLottomr() {
    isStart = false;
    engine::Scene& s = scene();
    for (auto* w : {&beamStart, &beamEnd, &beam})
        if (engine::GameObject* o = w->Get()) s.Destroy(o);
    if (!gameObject().isDestroyed()) s.Destroy(&gameObject());
}

} // namespace game
