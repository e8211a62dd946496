#include "content/TurretLabelSync.h"

#include "engine/core/GameObject.h"
#include "engine/render/TextLabel3D.h"
#include "game/battle/Turret.h"

namespace content {

void TurretLabelSync::LateUpdate() {
    auto* turret = gameObject().GetComponentInParent<game::Turret>();
    auto* label = gameObject().GetComponent<engine::TextLabel3D>();
    if (turret && label && label->text != turret->levelText) label->text = turret->levelText;
}

} // namespace content
