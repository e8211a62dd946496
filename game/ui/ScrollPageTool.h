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
    engine::ScrollRect* scrollRect = nullptr;
    std::vector<float> pageArray;
    float targetPagePosition = 0;
    bool isDrag = false;
    int pageCount = 0;
    int currentPage = 0;
    std::vector<engine::Weak<engine::GameObject>> items;
    float startMouse_x = 0, endMouse_x = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ToLeft();
    void ToRight();
    /// Ignored unless the index names a page.
    void SetCurrentPageIndex(int index);
    int GetCurrentPageIndex() const { return currentPage; }
    int GetTotalPages() const { return pageCount; }
    void OnShowCurPages() {}

    void OnBeginDrag(const engine::PointerEventData& e);
    void OnEndDrag(const engine::PointerEventData& e);

    static constexpr float kSwipePixels = 70;
};

} // namespace game
