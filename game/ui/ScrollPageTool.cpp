/*
 * Pages a horizontal scroll view by easing its normalised position towards a target. Start turns
 * the content's children into evenly spaced positions once, page changes only pick one of these as
 * the target, and Update does the moving while no drag is on. The two drag listeners bracket a
 * swipe and take its direction from the sign of the distance.
 */
#include "game/ui/ScrollPageTool.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace game {

void ScrollPageTool::Awake() {
    scrollRect = gameObject().GetComponent<engine::ScrollRect>();
    if (!scrollRect) return;
    scrollRect->onBeginDrag.AddListener([this](const engine::PointerEventData& e) { OnBeginDrag(e); });
    scrollRect->onEndDrag.AddListener([this](const engine::PointerEventData& e) { OnEndDrag(e); });
}

void ScrollPageTool::Start() {
    if (!uUIGrid && scrollRect && scrollRect->content) uUIGrid = &scrollRect->content->gameObject();
    items.clear();
    if (engine::GameObject* grid = uUIGrid.Get())
        for (engine::GameObject* c : grid->children()) items.emplace_back(c);
    pageCount = static_cast<int>(items.size());
    pageArray.assign(static_cast<size_t>(pageCount), 0.0f);
    // Five pages give 0, 0.25, 0.5, 0.75 and 1. A single page gets 0, which avoids a division by
    // zero.
    for (int i = 0; i < pageCount; ++i)
        pageArray[static_cast<size_t>(i)] = pageCount > 1 ? static_cast<float>(i) / static_cast<float>(pageCount - 1) : 0;
    if (currentPage >= 0 && currentPage < pageCount) targetPagePosition = pageArray[static_cast<size_t>(currentPage)];
}

void ScrollPageTool::Update() {
    if (isDrag || !scrollRect) return;
    float p = scrollRect->horizontalNormalizedPosition();
    // Share of the remaining distance covered this frame: speed 8 and 0.02 s give 0.16. The cap at
    // 1 keeps a long frame from overshooting the page.
    float t = std::clamp(scrollSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
    scrollRect->StopMovement(); // the page easing replaces the view's own glide
    scrollRect->SetHorizontalNormalizedPosition(p + (targetPagePosition - p) * t);
}

void ScrollPageTool::ToLeft() {
    if (currentPage >= 1) SetCurrentPageIndex(currentPage - 1);
}

void ScrollPageTool::ToRight() {
    if (currentPage < pageCount - 1) SetCurrentPageIndex(currentPage + 1);
}

void ScrollPageTool::SetCurrentPageIndex(int index) {
    // Until Start has counted the pages, pageCount is 0 and every index is refused.
    if (index < 0 || index >= pageCount) return;
    currentPage = index;
    targetPagePosition = pageArray[static_cast<size_t>(index)];
}

void ScrollPageTool::OnBeginDrag(const engine::PointerEventData& e) {
    isDrag = true;
    startMouse_x = e.position.x;
}

void ScrollPageTool::OnEndDrag(const engine::PointerEventData& e) {
    isDrag = false;
    endMouse_x = e.position.x;
    float d = endMouse_x - startMouse_x;
    // A shorter drag leaves the target alone, so the view eases back to the current page.
    if (std::abs(d) > kSwipePixels) {
        if (d > 0)
            ToLeft();
        else
            ToRight();
    }
}

} // namespace game
