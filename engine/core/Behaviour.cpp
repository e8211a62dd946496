/*
 * Passes a component's requests on to the scene of its owning object, which does the work for
 * steps, sequences and registration.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Behaviour::~Behaviour() {
    // Without an owner there is no scene to sign off from.
    if (owner_) {
        owner_->scene().StopSequences(*this);
        owner_->scene().UnregisterBehaviour(*this);
    }
}

// Reached only when a class has no such step: it leaves that walk of the scene.
void Behaviour::FixedUpdate() {
    if (owner_) owner_->scene().LeaveStep(*this, Scene::Step::Fixed);
}
void Behaviour::Update() {
    if (owner_) owner_->scene().LeaveStep(*this, Scene::Step::Update);
}
void Behaviour::LateUpdate() {
    if (owner_) owner_->scene().LeaveStep(*this, Scene::Step::Late);
}

Transform& Behaviour::transform() const { return owner_->transform(); }
Scene& Behaviour::scene() const { return owner_->scene(); }

void Behaviour::SetEnabled(bool on) {
    // Setting the same state again stops here and does not reach the scene.
    if (enabled_ == on) return;
    // The new state is stored first, so that code run by the calls below already sees it.
    enabled_ = on;
    owner_->StructureChanged();
    owner_->scene().RefreshEnabled(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !owner_->isDestroyed();
}

// Unlike isActiveAndEnabled, these four calls do not test owner_, so they need a behaviour that is
// attached to an object.
SequenceId Behaviour::StartSequence(Sequence seq) { return owner_->scene().StartSequence(*this, std::move(seq)); }
void Behaviour::StopSequence(SequenceId id) { owner_->scene().StopSequence(id); }
void Behaviour::StopAllSequences() { owner_->scene().StopSequences(*this); }
void Behaviour::SetUpdatePaused(bool paused) { owner_->scene().PauseUpdate(*this, paused); }

} // namespace engine
