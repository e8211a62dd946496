/*
 * Stands in for the advertising platform by holding the initialisation callback and a shared
 * reference to every advert it creates, until a caller asks for the next step.
 */
#include "engine/services/ScriptedAdvertPlatform.h"

namespace engine {

ScriptedAdvertPlatform::ScriptedAdvertPlatform() { AdvertPlatform::SetCurrent(this); }
ScriptedAdvertPlatform::~ScriptedAdvertPlatform() {
    if (&AdvertPlatform::Current() == this) AdvertPlatform::SetCurrent(nullptr);
}

void ScriptedAdvertPlatform::Initialize(std::function<void()> onComplete) {
    ++initializeCalls_;
    onInit_ = std::move(onComplete);
}

std::shared_ptr<RewardedAdvert> ScriptedAdvertPlatform::CreateRewardedAdvert(const std::string& unitId) {
    adverts_.push_back(std::make_shared<ScriptedRewardedAdvert>(unitId));
    return adverts_.back();
}

bool ScriptedAdvertPlatform::CompleteInitialize() {
    if (!onInit_) return false;
    // The member is emptied before the call, so a callback that calls Initialize again leaves its
    // new callback stored for the next CompleteInitialize.
    auto f = std::move(onInit_);
    onInit_ = nullptr;
    f();
    return true;
}

std::vector<ScriptedRewardedAdvert*> ScriptedAdvertPlatform::PendingLoads() const {
    std::vector<ScriptedRewardedAdvert*> out;
    for (auto& a : adverts_)
        if (a->loadRequests() > a->answeredLoads()) out.push_back(a.get());
    return out;
}

} // namespace engine
