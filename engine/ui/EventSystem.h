// Pointer routing for the interface: hit testing, press, click, drag, "is the pointer over the UI".
#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/ui/PointerReceiver.h"

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class Renderer;

/// The primary pointer as sampled for one frame.
struct PointerSample {
    glm::vec2 position{0.0f}; ///< screen pixels, top-left origin, y down
    bool down = false;        ///< went down this frame
    bool held = false;        ///< is down (also in the frame it went down)
    bool up = false;          ///< went up this frame
};

/// One per scene (Scene::GetSystem<EventSystem>() or EventSystem::Of). Rules:
/// - a press goes to the topmost (last drawn) visible raycast-target graphic under the pointer; a
///   graphic of a control that cannot take presses (not interactable, or in a non-interactable group)
///   is skipped and the press falls to what lies below; a graphic of no control absorbs the press;
/// - a click is a press and a release over the same control with no drag in between;
/// - moving more than dragThreshold pixels while held begins a drag on the nearest drag receiver above
///   the pressed graphic (scroll views); that cancels the click.
class EventSystem : public SceneSystem {
public:
    explicit EventSystem(Scene& scene);
    static EventSystem& Of(Scene& scene) { return scene.GetSystem<EventSystem>(); }
    /// The current scene's; throws engine::Error when there is no scene.
    static EventSystem& Current();

    /// Where the pointer comes from; the default reads the platform input.
    void SetPointerSource(std::function<PointerSample()> source) { source_ = std::move(source); }
    /// The full screen (drawing area) in pixels; canvases scale to it. It is the current renderer's
    /// drawing area when there is one, else the size set here (1080 x 1920 until set).
    void SetScreenSize(glm::vec2 pixels) { screenSize_ = pixels; }
    glm::vec2 screenSize() const;
    float dragThreshold = 10; ///< pixels of movement before a press becomes a drag

    /// Samples the pointer and routes it. Runs once per frame however often it is called (canvases call
    /// it from Update); ProcessSample routes a given sample at once (tests, replays).
    void Process();
    void ProcessSample(const PointerSample& sample);

    /// Visible raycast-target graphics under a screen point, topmost first.
    std::vector<Graphic*> RaycastAll(glm::vec2 screenPixels) const;
    /// True when a visible raycast-target interface graphic is under the point (the board ignores such
    /// presses). Live: it does not depend on whether routing ran yet this frame.
    bool IsPointerOverUI(glm::vec2 screenPixels) const;
    /// The same at the pointer's current position.
    bool IsPointerOverUI() const;
    /// The current scene's, false when there is no scene.
    static bool PointerOverUI();

    /// The control holding the current press (nullptr when none or once it was dragged away).
    PointerReceiver* pressed() const { return pressed_.Get(); }
    PointerReceiver* dragging() const { return dragging_.Get(); }
    /// The last sample routed.
    const PointerSample& pointer() const { return last_; }

    /// Draws every enabled canvas in sorting order (nothing on a renderer that skips the interface).
    void DrawAll(Renderer& renderer);

    // Used by Canvas.
    void Register(Canvas& c);
    void Unregister(Canvas& c);
    /// Canvases in draw order.
    std::vector<Canvas*> canvases() const;

private:
    struct Hit {
        Graphic* graphic;
        bool acceptsPress;      ///< false: a locked control, the press falls through
        PointerReceiver* press; ///< the control taking the press, if any
        PointerReceiver* drag;  ///< the nearest drag receiver, if any
    };
    std::vector<Hit> HitsAt(glm::vec2 screenPixels) const;
    PointerReceiver* PressTargetAt(glm::vec2 screenPixels) const;

    Scene& scene_;
    std::function<PointerSample()> source_;
    glm::vec2 screenSize_{1080.0f, 1920.0f};
    std::vector<Canvas*> canvases_;
    uint64_t processedFrame_ = ~uint64_t(0);
    PointerSample last_;
    Weak<PointerReceiver> pressed_;
    Weak<PointerReceiver> dragCandidate_;
    Weak<PointerReceiver> dragging_;
    bool pressActive_ = false;
    PointerEventData event_;
};

} // namespace engine
