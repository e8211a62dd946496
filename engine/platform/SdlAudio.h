// The audio device through SDL: a mixer of the game's clips played at the platform's volume and switch.
#pragma once
#include "engine/platform/AudioMixer.h"
#include "engine/platform/SoundSink.h"

#include <cstdint>

namespace engine {

/// Created by App when it has a real window; headless and off-screen runs never make one. Open() may
/// wait for the first tap where the platform requires it (browsers).
class SdlAudio final : public SoundSink {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// Opens the default output device; false (logged) when there is none. Clips may be loaded into
    /// mixer() before or after: SDL converts its rate to the device's.
    bool Open();
    void Close();
    bool isOpen() const { return device_ != 0; }
    /// Plays at Platform's master volume and sound switch; nothing before Open().
    void Play(int sound) override;
    AudioMixer& mixer() { return mixer_; }

private:
    static void Callback(void* self, uint8_t* stream, int len);
    AudioMixer mixer_;
    uint32_t device_ = 0; ///< SDL_AudioDeviceID
};

} // namespace engine
