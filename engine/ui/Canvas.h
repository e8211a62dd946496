// The root of an interface tree: reference resolution, scaling to the screen, drawing and layout.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <glm/glm.hpp>

namespace engine {

class Graphic;
class PointerReceiver;

/// Put on a root object (it adds its RectTransform). Its children are the interface; sibling order is
/// draw order, later siblings on top. Canvas space: canvas units, origin bottom-left, y up. A canvas
/// placed inside another covers the whole screen on its own and draws in its own sorting order (an
/// overlay layer for pop-ups), not as part of its parent.
class Canvas : public Behaviour {
public:
    enum class ScaleMode {
        MatchWidthOrHeight, ///< blend of width and height matching by matchWidthOrHeight (0 width, 1 height)
        Expand,             ///< the whole reference area always fits; the canvas grows on the other axis
        Shrink,             ///< the reference area always covers the screen
    };

    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    ScaleMode scaleMode = ScaleMode::Expand;
    float matchWidthOrHeight = 0; ///< 0..1, only for MatchWidthOrHeight
    /// Canvases draw and take presses in this order (higher on top); equal orders by creation.
    int sortingOrder = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Routes the pointer for every canvas of the scene, once per frame (the first canvas to update).
    void Update() override;

    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    /// The canvas size in canvas units (the reference resolution stretched on one axis).
    glm::vec2 size() const;
    /// The screen rectangle the canvas covers: the event system's screen size at (0, 0) unless set.
    Rect screenRect() const;
    /// Pins the canvas to part of the screen (pixels); a zero-size rect means the whole screen.
    void SetScreenRect(const Rect& r) { screenRect_ = r; }
    glm::vec2 ScreenToCanvas(glm::vec2 screenPixels) const;
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;
    /// Canvas space -> screen pixels as a matrix.
    glm::mat3 screenMatrix() const;
    RectTransform& rectTransform() const;

    /// Runs layout groups and size fitters over the tree when something they read changed since the
    /// last run (see LayoutRebuilder). The canvas runs it before routing and drawing; call it after
    /// building or changing a list when positions must be read in the same frame.
    void RebuildLayout();
    /// The same without comparing the plain settings of groups, fitters, elements and texts: for a
    /// caller that compared them once for every canvas (the event system, each frame).
    void RebuildLayoutIfChanged();
    /// Draws the tree (layout first). Sets the event system's screen size from the renderer.
    void Draw(Renderer& renderer);

    /// Visits the visible tree in draw order with the state the toolkit tracks.
    struct WalkState {
        glm::mat3 toCanvas{1.0f};                       ///< local -> canvas space, with the pressed scale of controls
        UiRect clip{glm::vec2(-1e9f), glm::vec2(2e9f)}; ///< canvas space, for hits
        Rect screenClip{};                              ///< pixels, for drawing
        bool clipped = false;
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
        glm::vec4 tint{1.0f};
    };
    /// Calls `visit(object, state)` for every active object below the canvas, parents before children;
    /// returning false from visit skips that object's children. `visual` adds the pressed-control scale.
    void Walk(const std::function<bool(GameObject&, const WalkState&)>& visit, bool visual) const;

private:
    friend class EventSystem;
    /// Draw, with the plain settings already compared by the caller when `settingsCompared`.
    void Draw(Renderer& renderer, bool settingsCompared);
    void WalkNode(GameObject& obj, WalkState state, const std::function<bool(GameObject&, const WalkState&)>& visit,
                  const std::function<void(GameObject&)>* leave, bool visual) const;
    Rect screenRect_{};
    bool registered_ = false;
    // What the last layout pass saw: it holds while none of these changed.
    bool laidOut_ = false;
    uint64_t laidOutVersion_ = 0, laidOutStructure_ = 0;
    glm::vec2 laidOutSize_{0.0f};
    float laidOutScale_ = 0;
    const Renderer* laidOutMeasurer_ = nullptr;
};

} // namespace engine
