/*
 * Plays a one-shot burst that grows to endScale while its meshes fade out, then destroys its own
 * object; scale, fade and removal share lifeTime, so they end together.
 */
#include "game/board/CompoundBurst.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace game {

void CompoundBurst::Start() {
    transform().SetLocalScale(glm::vec3(startScale));
    engine::Tween::Scale(transform(), endScale, lifeTime).SetEase(engine::Ease::OutQuad);
    std::vector<engine::MeshRenderer*> parts;
    gameObject().GetComponentsInChildren(parts);
    for (engine::MeshRenderer* m : parts) {
        // Each mesh fades from its own alpha, so parts that start half transparent do not jump to
        // opaque. The tween runs on a float and is cut back to a byte at each step.
        float a = static_cast<float>(m->color.a);
        engine::Tween::To(*this, std::function<void(float)>([m](float v) { m->color.a = static_cast<uint8_t>(v); }), a,
                          0.0f, lifeTime)
            .SetEase(engine::Ease::InQuad);
    }
    scene().Destroy(&gameObject(), lifeTime);
}

} // namespace game
