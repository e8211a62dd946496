// What the simulated advertising platform asks the interface to show: a full-screen advert.
#pragma once
#include <functional>
#include <string>

namespace engine {

/// The platform owns the countdown and the events; the presenter only draws and reports the close
/// button. Open, SetCountdown and Close come from the platform's Update.
class AdvertPresenter {
public:
    virtual ~AdvertPresenter() = default;
    /// Puts the advert above everything. onClose is what the close button calls; the player may press
    /// it during the countdown (closing early, no reward).
    virtual void Open(const std::string& unitId, float countdownSeconds, std::function<void()> onClose) = 0;
    /// Seconds left before the reward is earned; 0 once it is (the presenter shows "reward earned").
    virtual void SetCountdown(float secondsLeft) = 0;
    /// Takes the advert off the screen.
    virtual void Close() = 0;

    /// The presenter a platform without its own uses (the interface panel registers itself); nullptr
    /// when none.
    static AdvertPresenter* Current();
    /// Registers a presenter (not owned; nullptr clears).
    static void SetCurrent(AdvertPresenter* presenter);
};

} // namespace engine
