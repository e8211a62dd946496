// The desktop stand-in for a mobile advertising service: timed loads and an in-game full-screen advert.
#pragma once
#include "engine/core/Random.h"
#include "engine/services/AdvertPlatform.h"
#include "engine/services/AdvertPresenter.h"

#include <memory>
#include <vector>

namespace engine {

/// Defaults: every load fills after 1 s and every show succeeds.
struct SimulatedAdvertSettings {
    float loadLatencySeconds = 1; ///< real seconds from Load to its answer
    float fillRate = 1;           ///< 0..1: chance that a load yields an advert (else failed to load, "no fill")
    float failureRate = 0;        ///< 0..1: chance that a show fails (failed to show)
    float countdownSeconds = 5;   ///< real seconds the advert runs before the reward is earned
    uint64_t seed = 1;            ///< for the fill and failure draws
};

/// Events arrive from Update (real seconds, so they run while the game's time is frozen by the advert).
/// Showing: opening at once, the presenter's countdown, user earned reward when it ends, closed when the
/// player presses close (before the end: closed only). The presenter is the one given, else
/// AdvertPresenter::Current() looked up at every use; without one every show fails, and a presenter
/// that goes away during a show closes the advert.
class SimulatedAdvertPlatform final : public AdvertPlatform {
public:
    explicit SimulatedAdvertPlatform(SimulatedAdvertSettings settings = {}, AdvertPresenter* presenter = nullptr);
    ~SimulatedAdvertPlatform() override;

    /// A fixed presenter (not owned; nullptr: use AdvertPresenter::Current()). Must outlive its use.
    void SetPresenter(AdvertPresenter* presenter) { presenter_ = presenter; }
    const SimulatedAdvertSettings& settings() const { return settings_; }

    /// Completes on the next Update.
    void Initialize(std::function<void()> onComplete) override;
    std::shared_ptr<RewardedAdvert> CreateRewardedAdvert(const std::string& unitId) override;
    void Update(float unscaledDeltaSeconds) override;

    /// An advert is on the screen.
    bool IsShowing() const { return showing_ != nullptr; }
    /// Seconds of the countdown left (0 when earned or nothing shows).
    float CountdownLeft() const { return countdown_; }
    /// The close button: ends the advert being shown (delivered at the next Update).
    void CloseShowing();

    class Advert; ///< the platform's advert (defined in the source)

private:
    friend class Advert;
    enum class Kind { Loaded, FailedToLoad, Opening, Closed, FailedToShow, Earned };
    struct Event {
        std::shared_ptr<Advert> advert;
        Kind kind;
        std::string error;
    };
    struct Loading {
        std::weak_ptr<Advert> advert;
        float left;
    };
    void RequestLoad(const std::shared_ptr<Advert>& a);
    void RequestShow(const std::shared_ptr<Advert>& a);
    AdvertPresenter* Presenter() const { return presenter_ ? presenter_ : AdvertPresenter::Current(); }

    SimulatedAdvertSettings settings_;
    AdvertPresenter* presenter_ = nullptr;
    Random random_;
    std::function<void()> onInit_;
    std::vector<Loading> loading_;
    std::vector<Event> due_;
    std::shared_ptr<Advert> showing_;
    float countdown_ = 0;
    bool earned_ = false;
    bool closeRequested_ = false;
    AdvertPresenter* shownOn_ = nullptr; ///< the presenter the advert opened on
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace engine
