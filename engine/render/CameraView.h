// A camera placed in the scene: its object's transform gives position and rotation.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <cstdint>

namespace engine {

/// The field is drawn through the enabled main CameraView (the first one marked main). Other cameras
/// (turret previews in panels) are drawn by whoever asks RenderSystem::DrawCamera for them.
class CameraView : public Behaviour {
public:
    float fieldOfView = 60.0f;       ///< vertical, degrees
    float nearClip = 0.3f;
    float farClip = 500.0f;
    bool isMain = true;
    uint32_t cullingMask = ~0u;      ///< object layers this camera sees (bit per layer)
    bool onlyChildren = false;       ///< sees only objects below its own object (model previews)
    Color clearColor = Color::Hex(0x8FD3F4); ///< the horizon colour of the sky
    Color skyTop = Color::Clear();           ///< when its alpha is > 0 the sky fades to it at the top
    Lighting lighting;

    /// The camera as it stands now (world transform of the object).
    Camera camera() const;
    /// The main camera of the current scene; nullptr when there is none.
    static CameraView* main();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
