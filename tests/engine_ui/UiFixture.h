// A headless interface scene: one canvas on a 1080 x 1920 screen, elements by hand, the real pointer.
#pragma once
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

namespace uitest {

using namespace engine;

class UiFixture : public ::testing::Test {
public:
    UiFixture() {
        Input::Reset();
        events().SetScreenSize({1080, 1920});
        canvasObj = &scene.CreateObject("Canvas");
        canvas = &canvasObj->AddComponent<Canvas>();
    }
    ~UiFixture() override { Input::Reset(); }

    EventSystem& events() { return EventSystem::Of(scene); }

    /// An element with a point anchor at `anchor`, centred pivot, the size and offset given.
    RectTransform& Element(const std::string& name, GameObject* parent, glm::vec2 size, glm::vec2 pos = {0, 0},
                           glm::vec2 anchor = {0.5f, 0.5f}) {
        auto& o = scene.CreateObject(name, parent ? parent : canvasObj);
        auto& rt = o.AddComponent<RectTransform>();
        rt.SetAnchors(anchor, anchor);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(pos);
        return rt;
    }
    /// A button that counts its clicks.
    Button& MakeButton(const std::string& name, glm::vec2 size, glm::vec2 pos, GameObject* parent = nullptr) {
        auto& rt = Element(name, parent, size, pos);
        rt.gameObject().AddComponent<UiImage>();
        auto& b = rt.gameObject().AddComponent<Button>();
        b.onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }

    /// Canvas point -> screen pixel for this 1:1 screen (y flips).
    static glm::vec2 Screen(glm::vec2 canvasPoint) { return {canvasPoint.x, 1920 - canvasPoint.y}; }
    /// The screen pixel of the canvas centre plus an offset in canvas units.
    static glm::vec2 AtCentre(glm::vec2 offset = {0, 0}) { return Screen(glm::vec2(540, 960) + offset); }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) scene.Frame(1.0f / 60.0f);
    }
    void Press(glm::vec2 screen) {
        Input::SimulatePress(screen);
        Frame();
    }
    void MoveTo(glm::vec2 screen) {
        Input::SimulateMove(screen);
        Frame();
    }
    void Release(glm::vec2 screen) {
        Input::SimulateRelease(screen);
        Frame();
    }
    void Tap(glm::vec2 screen) {
        Press(screen);
        Release(screen);
    }
    /// Press at `from`, move in `steps` equal frames to `to`, release there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 6, bool release = true) {
        Press(from);
        for (int i = 1; i <= steps; ++i)
            MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        if (release) Release(to);
    }

    Scene scene;
    GameObject* canvasObj = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::string> clicks;
};

} // namespace uitest
