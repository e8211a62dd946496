/*
 * Holds the timeline node's less frequent paths: killing by target, resolving the target handle
 * and finding the position within repeated rounds.
 */
#include "engine/tween/TweenNode.h"

#include "engine/core/Scene.h"

#include <cmath>

namespace engine::detail {

bool TweenNode::KillTarget(ObjectHandle h) {
    if (!hasTarget || !(target == h) || killed()) return false;
    MarkKilled();
    return true;
}

bool TweenNode::TargetAlive() const { return !hasTarget || scene->Resolve(target) != nullptr; }

double TweenNode::LoopPositionSlow(double local, long long& loop) const {
    const double d = loopLength_;
    const int loops = loops_;
    double pos;
    if (d <= 0) {
        loop = loops > 0 ? loops - 1 : 0;
        pos = 0;
    } else if (loops > 0 && local >= d * loops) {
        // At the very end the division would name a round too many: 6 s with d = 2 and 3 rounds
        // would give round 3 at 0 instead of round 2 at 2.
        loop = loops - 1;
        pos = d;
    } else {
        loop = static_cast<long long>(std::floor(local / d));
        pos = local - static_cast<double>(loop) * d;
    }
    // Odd rounds run backwards: 2.5 s with d = 2 is round 1 at 0.5, mirrored to 1.5.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) pos = d - pos;
    return pos;
}

GameObject* TweenNode::ResolveTarget() {
    GameObject* obj = scene->Resolve(target);
    if (!obj) MarkKilled(); // its object is gone: the tween ends without a word
    return obj;
}

} // namespace engine::detail
