/*
 * Gives access to the current advertising platform, with a built-in fallback when none is
 * installed. A fallback advert puts itself on its platform's due list when loaded, and the next
 * Update raises the failure on those still alive. Initialize completes at once, inside the call.
 */
#include "engine/services/AdvertPlatform.h"

#include <vector>

namespace engine {

namespace {

// No advertising service on this machine: every load fails, delivered on the next Update.
class AbsentAdvert final : public RewardedAdvert {
public:
    // Keeps a reference to the platform's list, so the platform must outlive its adverts.
    AbsentAdvert(std::string unit, std::vector<std::weak_ptr<AbsentAdvert>>& due) : unit_(std::move(unit)), due_(due) {}
    const std::string& UnitId() const override { return unit_; }
    void Load() override { due_.push_back(self); }
    bool IsLoaded() const override { return false; }
    void Show() override {}
    void Destroy() override {}
    void Fail() { RaiseFailedToLoad("no advertising service"); }
    // Weak, since a shared pointer to itself would keep the advert alive forever; set right after
    // construction.
    std::weak_ptr<AbsentAdvert> self;

private:
    std::string unit_;
    std::vector<std::weak_ptr<AbsentAdvert>>& due_;
};

class AbsentPlatform final : public AdvertPlatform {
public:
    void Initialize(std::function<void()> onComplete) override {
        if (onComplete) onComplete();
    }
    std::shared_ptr<RewardedAdvert> CreateRewardedAdvert(const std::string& unitId) override {
        auto a = std::make_shared<AbsentAdvert>(unitId, due_);
        a->self = a;
        return a;
    }
    void Update(float) override {
        std::vector<std::weak_ptr<AbsentAdvert>> now;
        // Emptied before the handlers run: one that calls Load again adds to due_, not to the list
        // being walked, and is answered on the following Update.
        now.swap(due_);
        for (auto& w : now)
            if (auto a = w.lock()) a->Fail();
    }

private:
    std::vector<std::weak_ptr<AbsentAdvert>> due_;
};

AbsentPlatform& Absent() {
    static AbsentPlatform p;
    return p;
}
AdvertPlatform* current = nullptr;

} // namespace

AdvertPlatform& AdvertPlatform::Current() { return current ? *current : Absent(); }
void AdvertPlatform::SetCurrent(AdvertPlatform* platform) { current = platform; }

} // namespace engine
