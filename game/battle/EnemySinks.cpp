#include "game/battle/EnemySinks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace game {

namespace {
// Frame deltas are floats: a move of 1 s run in 60 steps of 1/60 s ends on the 60th step.
constexpr double kEndSlack = 1e-6;
} // namespace

void EnemySinks::Start(engine::GameObject& obj, const glm::vec3& to, float seconds) {
    const engine::ObjectHandle h = obj.handle();
    if (Move* running = Find(h)) {
        running->t = nullptr;
        --listed_[h.index];
    }
    Move m;
    m.t = &obj.transform();
    m.h = h;
    m.to = to;
    m.length = seconds < 0 ? 0 : seconds;
    moves_.push_back(m);
    if (h.index >= listed_.size()) listed_.resize(std::max<size_t>(h.index + 1, listed_.size() * 2), 0);
    ++listed_[h.index];
}

EnemySinks::Move* EnemySinks::Find(engine::ObjectHandle h) {
    if (!Listed(h)) return nullptr;
    for (Move& m : moves_)
        if (m.t && m.h == h) return &m;
    return nullptr;
}

void EnemySinks::Stop(const engine::GameObject& obj) {
    const engine::ObjectHandle h = obj.handle();
    if (Move* m = Find(h)) {
        m->t = nullptr;
        --listed_[h.index];
    }
}

bool EnemySinks::IsMoving(const engine::GameObject& obj) const { return Listed(obj.handle()); }

void EnemySinks::ObjectGone(const engine::GameObject& obj) {
    // Its handle no longer resolves: the move ends without another write.
    Stop(obj);
}

void EnemySinks::Advance(const engine::TimeState& t) {
    const double dt = t.deltaTime;
    if (moves_.empty() || !(dt > 0)) return;
    size_t kept = 0;
    // Past a thousand sinking enemies their transforms have left the caches since the last frame:
    // each is fetched a few moves ahead.
    const bool fetchAhead = moves_.size() >= engine::kFetchAheadFrom;
    for (size_t i = 0; i < moves_.size(); ++i) {
        if (fetchAhead && i + 8 < moves_.size()) __builtin_prefetch(moves_[i + 8].t, 1);
        Move& m = moves_[i];
        if (!m.t) continue;
        m.elapsed += dt;
        const double at = m.elapsed;
        if (at + kEndSlack >= m.length) {
            m.t->SetLocalPosition(m.to);
            --listed_[m.h.index];
            continue;
        }
        if (!m.started) {
            m.started = true;
            m.from = m.t->localPosition();
        }
        // 0 <= e < 1 here; the same three cases as a tween's step, so the values are its values.
        const float e = static_cast<float>((at < m.length ? at : m.length) / m.length);
        m.t->SetLocalPosition(e == 0 ? m.from : e == 1 ? m.to : m.from + (m.to - m.from) * e);
        if (kept != i) moves_[kept] = m;
        ++kept;
    }
    moves_.resize(kept);
}

} // namespace game
