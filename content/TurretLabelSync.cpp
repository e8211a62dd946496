/*
 * Finds the turret and the label once in Start, then copies the level text across whenever the two
 * differ.
 */
#include "content/TurretLabelSync.h"

#include "engine/core/GameObject.h"
#include "engine/render/TextLabel3D.h"
#include "game/battle/Turret.h"

namespace content {

void TurretLabelSync::Start() {
    turret_ = gameObject().GetComponentInParent<game::Turret>();
    label_ = gameObject().GetComponent<engine::TextLabel3D>();
}

void TurretLabelSync::LateUpdate() {
    // Either look-up may have found nothing.
    if (turret_ && label_ && label_->text != turret_->levelText) label_->text = turret_->levelText;
}

} // namespace content
