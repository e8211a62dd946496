/*
 * Plays the part of an advertising service with timers and a queue of events. Load and Show on an
 * advert hand the request to the platform, which only records it; Update advances the timers,
 * turns finished ones into events and delivers the queue at its end. Adverts can outlive the
 * platform, so they check a shared life token before calling it. One advert at most is on the
 * screen at a time.
 */
#include "engine/services/SimulatedAdvertPlatform.h"

#include <algorithm>

namespace engine {

class SimulatedAdvertPlatform::Advert final : public RewardedAdvert {
public:
    // The weak copy of the platform's token expires when the platform is destroyed, which tells
    // the advert that its raw pointer may no longer be used.
    Advert(SimulatedAdvertPlatform& p, std::string unit) : platform_(&p), alive_(p.alive_), unit_(std::move(unit)) {}
    const std::string& UnitId() const override { return unit_; }
    void Load() override {
        if (destroyed_ || !PlatformAlive()) return;
        platform_->RequestLoad(self.lock());
    }
    bool IsLoaded() const override { return loaded_ && !destroyed_; }
    void Show() override {
        if (!PlatformAlive()) return;
        platform_->RequestShow(self.lock());
    }
    void Destroy() override {
        destroyed_ = true;
        loaded_ = false;
    }
    void Deliver(Kind k, const std::string& error) {
        switch (k) {
            // An advert destroyed by an earlier handler in the same batch still gets the event but
            // stays not loaded.
            case Kind::Loaded: loaded_ = !destroyed_; RaiseLoaded(); break;
            case Kind::FailedToLoad: RaiseFailedToLoad(error); break;
            case Kind::Opening: RaiseOpening(); break;
            case Kind::Closed: RaiseClosed(); break;
            case Kind::FailedToShow: RaiseFailedToShow(error); break;
            case Kind::Earned: RaiseUserEarnedReward(); break;
        }
    }
    bool PlatformAlive() const { return !alive_.expired(); }
    std::weak_ptr<Advert> self;
    bool loaded_ = false;
    bool destroyed_ = false;

private:
    SimulatedAdvertPlatform* platform_;
    std::weak_ptr<bool> alive_;
    std::string unit_;
};

SimulatedAdvertPlatform::SimulatedAdvertPlatform(SimulatedAdvertSettings settings, AdvertPresenter* presenter)
    : settings_(settings), presenter_(presenter), random_(settings.seed) {}

SimulatedAdvertPlatform::~SimulatedAdvertPlatform() {
    // The stored presenter is compared before it is used, so one that has been replaced or has
    // gone is not called.
    if (showing_ && shownOn_ && shownOn_ == Presenter()) shownOn_->Close();
    if (&AdvertPlatform::Current() == this) AdvertPlatform::SetCurrent(nullptr);
}

void SimulatedAdvertPlatform::Initialize(std::function<void()> onComplete) { onInit_ = std::move(onComplete); }

std::shared_ptr<RewardedAdvert> SimulatedAdvertPlatform::CreateRewardedAdvert(const std::string& unitId) {
    auto a = std::make_shared<Advert>(*this, unitId);
    // The advert needs a weak link to itself to pass shared ownership to the platform; a strong
    // one would keep it alive forever.
    a->self = a;
    return a;
}

void SimulatedAdvertPlatform::RequestLoad(const std::shared_ptr<Advert>& a) {
    if (!a) return;
    loading_.push_back({a, std::max(0.0f, settings_.loadLatencySeconds)});
}

void SimulatedAdvertPlatform::RequestShow(const std::shared_ptr<Advert>& a) {
    if (!a) return;
    const char* error = nullptr;
    // The random draw comes last and only for a rate above 0, so refused shows and the default
    // settings leave the seeded sequence untouched.
    if (!a->IsLoaded()) error = "the advert is not loaded";
    else if (showing_) error = "another advert is showing";
    else if (!Presenter()) error = "nothing can present the advert";
    else if (settings_.failureRate > 0 && random_.Value() < settings_.failureRate) error = "simulated show failure";
    // A show uses up the load even when it fails, so another Load is needed before the next try.
    a->loaded_ = false;
    if (error) {
        due_.push_back({a, Kind::FailedToShow, error});
        return;
    }
    // All show state is set before Open, so a close request made from inside Open is not
    // overwritten. The shared pointer also keeps the advert alive if the game drops it during the
    // show.
    showing_ = a;
    countdown_ = std::max(0.0f, settings_.countdownSeconds);
    earned_ = false;
    closeRequested_ = false;
    due_.push_back({a, Kind::Opening, {}});
    std::weak_ptr<bool> alive = alive_;
    shownOn_ = Presenter();
    shownOn_->Open(a->UnitId(), countdown_, [this, alive] {
        if (!alive.expired()) CloseShowing();
    });
}

void SimulatedAdvertPlatform::CloseShowing() {
    if (showing_) closeRequested_ = true;
}

void SimulatedAdvertPlatform::Update(float dt) {
    dt = std::max(0.0f, dt);
    if (onInit_) {
        auto f = std::move(onInit_);
        onInit_ = nullptr;
        f();
    }
    // With a latency of 1 and updates of 0.4 s, the time left goes 0.6, 0.2, -0.2, and the third
    // update answers. Dropped or destroyed adverts leave the list without an answer.
    for (auto it = loading_.begin(); it != loading_.end();) {
        it->left -= dt;
        auto a = it->advert.lock();
        if (!a || a->destroyed_) {
            it = loading_.erase(it);
            continue;
        }
        if (it->left > 0) {
            ++it;
            continue;
        }
        const bool fills = settings_.fillRate >= 1 || random_.Value() < settings_.fillRate;
        due_.push_back({a, fills ? Kind::Loaded : Kind::FailedToLoad, fills ? "" : "no fill"});
        it = loading_.erase(it);
    }
    if (showing_) {
        // The screen went away under the advert: as if the player closed it.
        const bool onScreen = shownOn_ && shownOn_ == Presenter();
        if (!onScreen) closeRequested_ = true;
        if (!earned_) {
            countdown_ = std::max(0.0f, countdown_ - dt);
            if (onScreen) shownOn_->SetCountdown(countdown_);
            // A close requested before this update wins over a countdown ending in it, so no
            // reward is earned.
            if (countdown_ <= 0 && !closeRequested_) {
                earned_ = true;
                due_.push_back({showing_, Kind::Earned, {}});
            }
        }
        if (closeRequested_) {
            if (onScreen) shownOn_->Close();
            shownOn_ = nullptr;
            due_.push_back({showing_, Kind::Closed, {}});
            showing_ = nullptr;
            countdown_ = 0;
        }
    }
    // Handlers may load or show again; what they ask for is delivered at a later Update.
    std::vector<Event> now;
    // Swapping gives the loop its own list, since a handler that calls Show adds to the queue and
    // could invalidate the iteration.
    now.swap(due_);
    for (auto& e : now) e.advert->Deliver(e.kind, e.error);
}

} // namespace engine
