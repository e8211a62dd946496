// The primary pointer (mouse or first touch) as game code reads it, and the way tests drive it.
#pragma once
#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

/// Pointer events (from the window or simulated) are queued and take effect at the start of the next
/// frame of the current scene, in the order they came: a press and a release queued for the same frame
/// are both seen (down and up true in that frame, held false). Down and up last exactly one frame.
/// Positions are canvas pixels: the drawing area of the renderer, (0, 0) top-left, as the camera's
/// ScreenPointToRay and the interface expect.
class Input {
public:
    /// True in the frame the pointer went down.
    static bool GetPointerDown();
    /// True while the pointer is held (from its down frame to the frame before its up frame).
    static bool GetPointer();
    /// True in the frame the pointer was released.
    static bool GetPointerUp();
    /// The last known pointer position in canvas pixels.
    static glm::vec2 pointerPosition();
    /// The same position in window pixels (equal to the canvas position headless).
    static glm::vec2 pointerWindowPosition();

    /// Queues a press at a canvas position (moves the pointer there first).
    static void SimulatePress(glm::vec2 canvasPos);
    /// Queues a move (a drag while held).
    static void SimulateMove(glm::vec2 canvasPos);
    /// Queues a release at the current position.
    static void SimulateRelease();
    /// Queues a release at a canvas position.
    static void SimulateRelease(glm::vec2 canvasPos);

    /// The same three events in window pixels, for the platform layer: converted with the canvas mapping.
    static void WindowPress(glm::vec2 windowPos);
    static void WindowMove(glm::vec2 windowPos);
    static void WindowRelease(glm::vec2 windowPos);
    /// Where the canvas lies in the window: canvas = (window - origin) * scale.
    static void SetCanvasMapping(glm::vec2 origin, float scale);
    /// The window point of a canvas point (the inverse of the mapping above).
    static glm::vec2 CanvasToWindow(glm::vec2 canvasPos);

    /// Forgets every state and queued event (between tests).
    static void Reset();
    /// Applies the queued events now if a new frame has started; game code never needs it (every read
    /// does it).
    static void Update();
};

} // namespace engine
