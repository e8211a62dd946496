// The physics layers battle code tests contacts against, looked up by name once.
#pragma once

namespace game {

/// Layer numbers never change once named, so each is asked of the layer table on first use only.
class BattleLayers {
public:
    BattleLayers() = delete;
    /// The layer of StaticData::Enemy.
    static int Enemy();
    /// The layer of StaticData::Wall.
    static int Wall();
    /// The layer of StaticData::Plane.
    static int Plane();
};

} // namespace game
