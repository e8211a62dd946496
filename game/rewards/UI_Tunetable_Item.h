// One prize segment of the lucky wheel.
#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Text;
class UiImage;
} // namespace engine

namespace game {

struct TunetableData;

class UI_Tunetable_Item : public engine::Behaviour {
public:
    int id = 0; ///< the prize record shown (scene value); its segment stands 60 x id degrees clockwise
    engine::UiImage* m_Gold_Img_Obj = nullptr;
    engine::Text* m_Text_Obj = nullptr;
    int itemType = 0;
    const TunetableData* itemData = nullptr;

    /// Icon and text hidden until Init.
    void OnEnable() override;
    /// The record's icon and amount (a gold prize at the current level).
    void Init();
};

} // namespace game
