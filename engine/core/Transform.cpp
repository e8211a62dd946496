#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

namespace engine {
namespace {
float Normalise360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // Rounding noise must not turn 359.99999 into a visible wrap or 360 itself.
    if (r >= 359.9995f || r < 0.0005f) r = 0.0f;
    return r;
}
} // namespace

void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    Replain();
    RotationMoved();
}

void Transform::RotationMoved() {
    if (stale_) return; // read later, as a whole
    const Transform* p = parent();
    // Under a fresh chain that only translates, a turn changes neither the world position nor the
    // world scale: the new world rotation is the local one (as Refresh computes it).
    if (p && (p->stale_ || !p->worldPlain_)) {
        MarkSubtreeStale();
        return;
    }
    worldRotation_ = localRotation_;
    worldPlain_ = plain_;
    linearStale_ = true;
    if (watcher_ && !mirrored()) watcher_->TransformChanged(*this, watchToken(), TransformChange::Rotation);
    MarkChildrenStale();
}

void Transform::MarkSubtreeStale() {
    stale_ = true;
    if (watcher_) watcher_->TransformChanged(*this, watchToken(), TransformChange::Other);
    MarkChildrenStale();
}

void Transform::TellPositionAndMarkChildren() {
    watcher_->TransformChanged(*this, watchToken(), TransformChange::Position);
    MarkChildrenStale();
}

void Transform::MarkEachChildStale() {
    childRefreshed_ = false;
    for (GameObject* c : owner_.children()) c->transform().Moved();
}

void Transform::Refresh() const {
    const Transform* p = parent();
    if (!p) {
        worldPlain_ = plain_;
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    } else {
        const Transform& w = p->World();
        w.childRefreshed_ = true;
        worldPosition_ = w.worldPlain_ ? w.worldPosition_ + localPosition_ : w.worldPosition_ + w.Linear() * localPosition_;
        if (plain_) {
            worldPlain_ = w.worldPlain_;
            worldRotation_ = w.worldRotation_;
            worldScale_ = w.worldScale_;
        } else if (w.worldPlain_) {
            worldPlain_ = false;
            worldRotation_ = localRotation_;
            worldScale_ = localScale_;
        } else {
            worldPlain_ = false;
            worldRotation_ = w.worldRotation_ * localRotation_;
            worldScale_ = w.worldScale_ * localScale_;
        }
    }
    linearStale_ = true;
    stale_ = false;
}

const glm::mat3& Transform::Linear() const {
    World();
    glm::mat3& worldLinear_ = owner_.worldLinear_;
    if (!linearStale_) return worldLinear_;
    if (worldPlain_) {
        worldLinear_ = glm::mat3(1.0f);
    } else {
        const Transform* p = parent();
        const glm::mat3* up = p && !p->worldPlain_ ? &p->Linear() : nullptr;
        if (plain_) {
            worldLinear_ = *up; // a plain level under a plain chain would be plain itself
        } else {
            glm::mat3 local = glm::mat3_cast(localRotation_);
            local[0] *= localScale_.x;
            local[1] *= localScale_.y;
            local[2] *= localScale_.z;
            worldLinear_ = up ? *up * local : local;
        }
    }
    linearStale_ = false;
    return worldLinear_;
}

glm::quat Transform::FromEuler(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    glm::mat4 m = glm::mat4_cast(glm::normalize(q));
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(m, y, x, z);
    return {Normalise360(glm::degrees(x)), Normalise360(glm::degrees(y)), Normalise360(glm::degrees(z))};
}

glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) {
    localRotation_ = FromEuler(d);
    Replain();
    Moved();
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
    const Transform& w = World();
    glm::mat4 m(w.Linear());
    m[3] = glm::vec4(w.worldPosition_, 1.0f);
    return m;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

namespace {
bool HasZeroScale(const Transform* t) {
    for (; t; t = t->parent()) {
        const glm::vec3& s = t->localScale();
        if (s.x == 0 || s.y == 0 || s.z == 0) return true;
    }
    return false;
}
} // namespace

// The inverse of UpTheChain, applied from the root down; needs every scale non-zero.
glm::vec3 Transform::DownTheChain(const Transform* t, glm::vec3 p) {
    const Transform* chain[64];
    int n = 0;
    for (; t && n < 64; t = t->parent()) chain[n++] = t;
    for (int i = n - 1; i >= 0; --i) {
        if (chain[i]->plain_)
            p = p - chain[i]->localPosition_;
        else
            p = (glm::inverse(chain[i]->localRotation_) * (p - chain[i]->localPosition_)) / chain[i]->localScale_;
    }
    return p;
}

void Transform::SetPosition(const glm::vec3& pos) {
    Transform* p = parent();
    if (!p) {
        localPosition_ = pos;
    } else if (p->World().worldPlain_) {
        localPosition_ = pos - p->worldPosition_;
    } else if (HasZeroScale(p)) {
        localPosition_ = glm::vec3(p->worldToLocalMatrix() * glm::vec4(pos, 1.0f));
    } else {
        localPosition_ = DownTheChain(p, pos);
    }
    PositionMoved();
}

void Transform::Translate(const glm::vec3& worldOffset) {
    // Under a chain that only translates, a world offset is the same offset locally.
    const Transform* p = parent();
    if (!p || p->World().worldPlain_) {
        localPosition_ += worldOffset;
        PositionMoved();
    } else {
        SetPosition(position() + worldOffset);
    }
}

void Transform::SetRotation(const glm::quat& q) {
    Transform* p = parent();
    localRotation_ = glm::normalize(p && !p->World().worldPlain_ ? glm::inverse(p->worldRotation_) * q : q);
    Replain();
    RotationMoved();
}

#if defined(__GNUC__)
namespace {
/// Four floats of one register.
typedef float Lanes __attribute__((vector_size(16)));
} // namespace

glm::quat Transform::TurnedUnit(const glm::quat& q, const glm::vec3& av, float dt) {
    // Lanes x, y, z, w; each lane does the operations of Turned and normalize in their order (a - b*c
    // as a + (-b)*c, which is the same number), so the results are the same bits in about half the
    // instructions: every coin turns at every step.
    const Lanes Q = {q.x, q.y, q.z, q.w};
    const Lanes A = {av.x, av.y, av.z, 0.0f};
    const Lanes N = -A;
    const Lanes a1 = __builtin_shufflevector(A, N, 0, 1, 2, 4); // ( ax,  ay,  az, -ax)
    const Lanes a2 = __builtin_shufflevector(A, N, 1, 2, 0, 5); // ( ay,  az,  ax, -ay)
    const Lanes a3 = __builtin_shufflevector(N, N, 2, 0, 1, 2); // (-az, -ax, -ay, -az)
    const Lanes b1 = __builtin_shufflevector(Q, Q, 3, 3, 3, 0); // ( qw,  qw,  qw,  qx)
    const Lanes b2 = __builtin_shufflevector(Q, Q, 2, 0, 1, 1); // ( qz,  qx,  qy,  qy)
    const Lanes b3 = __builtin_shufflevector(Q, Q, 1, 2, 0, 2); // ( qy,  qz,  qx,  qz)
    const Lanes spin = ((0.0f * Q + a1 * b1) + a2 * b2) + a3 * b3;
    const Lanes t = Q + (0.5f * dt) * spin;
    // The length as glm's dot adds the squares: (w² + x²) + (y² + z²).
    const Lanes sq = t * t;
    const Lanes pairs = sq + __builtin_shufflevector(sq, sq, 3, 2, 1, 0);
    const float len = std::sqrt(pairs[0] + pairs[1]);
    if (len <= 0.0f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const Lanes r = t * (1.0f / len);
    return glm::quat(r[3], r[0], r[1], r[2]);
}
#else
glm::quat Transform::TurnedUnit(const glm::quat& q, const glm::vec3& av, float dt) {
    return glm::normalize(Turned(q, av, dt));
}
#endif

void Transform::Spin(const glm::vec3& av, float dt) {
    // q' = q + dt/2 * (0, w) * q, renormalised: the usual first-order step, without the sine and cosine
    // of an exact turn (a step turns by a few degrees at most).
    const Transform* p = parent();
    const bool inPlace = !p || p->World().worldPlain_;
    if (!inPlace) {
        SetRotation(Turned(rotation(), av, dt));
        return;
    }
    TurnInPlace(av, dt);
    RotationMoved();
}

void Transform::TranslateAndSpin(bool moves, const glm::vec3& offset, bool spins, const glm::vec3& av, float dt) {
    const Transform* p = parent_;
    if (stale_ || (p && (p->stale_ || !p->worldPlain_))) {
        if (moves) Translate(offset);
        if (spins) Spin(av, dt);
        return;
    }
    // Fresh under a fresh chain that only translates: Translate, PositionMoved, Spin and RotationMoved
    // would each find so again. Watchers change nothing of this transform or its chain but its mirror
    // flag, which is read after them as there.
    if (moves) {
        localPosition_ += offset;
        worldPosition_ = p ? p->worldPosition_ + localPosition_ : localPosition_;
        if (watcher_) TellPosition();
        MarkChildrenStale();
    }
    if (spins) {
        TurnInPlace(av, dt);
        worldRotation_ = localRotation_;
        worldPlain_ = plain_;
        linearStale_ = true;
        if (watcher_ && !mirrored()) watcher_->TransformChanged(*this, watchToken(), TransformChange::Rotation);
        MarkChildrenStale();
    }
}

glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(FromEuler(d)); }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    const Transform& w = World();
    return w.worldPlain_ ? w.worldPosition_ + p : w.worldPosition_ + w.Linear() * p;
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    if (HasZeroScale(this)) return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
    return DownTheChain(this, p);
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }

void Transform::Rotate(const glm::vec3& degrees) {
    localRotation_ = glm::normalize(localRotation_ * FromEuler(degrees));
    Replain();
    RotationMoved();
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    float len = glm::length(dir);
    if (len < 1e-6f) return;
    dir /= len;
    glm::vec3 up = worldUp;
    // Looking straight along the up axis: any perpendicular up will do.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    SetRotation(glm::quatLookAtLH(dir, up));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    glm::vec3 pos = position();
    glm::quat rot = rotation();
    glm::vec3 scale = lossyScale();
    owner_.SetParent(newParent ? &newParent->gameObject() : nullptr);
    if (!worldPositionStays) return;
    SetPosition(pos);
    SetRotation(rot);
    glm::vec3 ps = parent() ? parent()->lossyScale() : glm::vec3(1.0f);
    localScale_ = glm::vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                            ps.z != 0 ? scale.z / ps.z : scale.z);
    Replain();
    Moved();
}

int Transform::childCount() const { return static_cast<int>(owner_.childCount()); }

Transform* Transform::GetChild(int index) const {
    const auto& c = owner_.children();
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return &c[static_cast<size_t>(index)]->transform();
}

Transform* Transform::Find(const std::string& path) const {
    const GameObject* cur = &owner_;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (GameObject* c : cur->children())
            if (c->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return &const_cast<GameObject*>(cur)->transform();
}

int Transform::GetSiblingIndex() const { return owner_.GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { owner_.SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { owner_.SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { owner_.SetSiblingIndex(0); }

} // namespace engine
