// Turns a horizontal scroll view into a paged one that glides to the previous or next page.
#pragma once
#include "engine/core/GameObject.h"

#include <vector>

namespace engine {
class ScrollRect;
struct PointerEventData;
} // namespace engine

namespace game {

/// Sits on the scroll view's object. A swipe longer than 70 screen pixels turns the page; the view eases
/// towards the current page every frame unless a finger is dragging it.
class ScrollPageTool : public engine::Behaviour {
public:
    engine::Weak<engine::GameObject> m_Parent_Obj; ///< kept for the scene data; not used
    float scrollSpeed = 8;                         ///< easing rate per second
    engine::Weak<engine::GameObject> uUIGrid;      ///< the content whose children are the pages
    engine::ScrollRect* scrollRect = nullptr; ///< the view on this object (found on creation)
    std::vector<float> pageArray; ///< normalised horizontal position of each page, 0 to 1
    float targetPagePosition = 0; ///< where the view eases to
    bool isDrag = false; ///< a finger is dragging the view
    int pageCount = 0;
    int currentPage = 0; ///< index into the pages
    std::vector<engine::Weak<engine::GameObject>> items; ///< the pages, read on the first frame
    float startMouse_x = 0, endMouse_x = 0; ///< screen x where the last drag began and ended

    void Awake() override;
    void Start() override;
    void Update() override;

    /// One page back / forward; nothing at either end.
    void ToLeft();
    void ToRight();
    /// Ignored unless the index names a page.
    void SetCurrentPageIndex(int index);
    int GetCurrentPageIndex() const { return currentPage; }
    int GetTotalPages() const { return pageCount; }
    /// Hook for a page indicator; none is drawn.
    void OnShowCurPages() {}

    /// Drag listeners of the view: a swipe right turns back, a swipe left turns forward.
    void OnBeginDrag(const engine::PointerEventData& e);
    void OnEndDrag(const engine::PointerEventData& e);

    static constexpr float kSwipePixels = 70; ///< shortest swipe that turns the page, screen pixels
};

} // namespace game
