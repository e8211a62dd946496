// Where the game's sound effects go: an effect id, fire and forget.
#pragma once

namespace engine {

/// Ids are the game's own; a sink that knows no sound for an id plays nothing. Sinks never block.
class SoundSink {
public:
    virtual ~SoundSink() = default;
    virtual void Play(int sound) = 0;

    /// The sink the game plays to; a built-in silent one until another is installed (headless runs
    /// and tests stay silent).
    static SoundSink& Current();
    /// Installs a sink (not owned; nullptr restores the silent one).
    static void SetCurrent(SoundSink* sink);
};

} // namespace engine
