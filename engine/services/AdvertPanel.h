// The simulated advert on screen: a canvas above every other with a countdown and a close button.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/services/AdvertPresenter.h"

#include <functional>
#include <string>

namespace engine {

class Button;
class Scene;
class Text;

/// Put it on a root object (it adds its canvas and builds its elements in Awake, hidden) and it
/// becomes AdvertPresenter::Current() until destroyed. While open, a dark backdrop covers the whole
/// screen and takes every press; the close button reads "Skip" during the countdown and "Close" after.
class AdvertPanel : public Behaviour, public AdvertPresenter {
public:
    /// Draw order of its canvas: above any panel of the game.
    static constexpr int kSortingOrder = 100000;
    /// Makes a root object "AdvertPanel" in the scene with the panel on it.
    static AdvertPanel& Create(Scene& scene);

    void Awake() override;
    void OnDestroy() override;

    void Open(const std::string& unitId, float countdownSeconds, std::function<void()> onClose) override;
    void SetCountdown(float secondsLeft) override;
    void Close() override;

    bool isOpen() const;
    /// The elements (valid while the panel lives).
    Button& closeButton() const { return *close_; }
    Text& countdownText() const { return *countdown_; }

private:
    GameObject* content_ = nullptr;
    Button* close_ = nullptr;
    Text* closeLabel_ = nullptr;
    Text* countdown_ = nullptr;
    Text* unit_ = nullptr;
    std::function<void()> onClose_;
};

} // namespace engine
