#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(RectTransform, Smoke) {
    Scene scene;
    auto& root = scene.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    EXPECT_EQ(root.GetComponent<Canvas>()->size(), glm::vec2(1080, 1920));
}
