// SDL's audio device feeding the mixer from its callback.
#include "engine/platform/SdlAudio.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

#include <SDL.h>

namespace engine {

SdlAudio::SdlAudio() = default;

SdlAudio::~SdlAudio() { Close(); }

bool SdlAudio::Open() {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("Audio: no audio device (", SDL_GetError(), "); the game is silent");
        return false;
    }
    // No changes allowed: SDL converts to the device, so the clips keep the mixer's rate.
    SDL_AudioSpec want{}, have{};
    want.freq = mixer_.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        Log::Info("Audio: cannot open a device (", SDL_GetError(), "); the game is silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::Close() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Play(int sound) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    mixer_.SetEnabled(Platform::IsSoundOn());
    mixer_.SetVolume(Platform::GetMasterVolume());
    mixer_.Play(sound);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::Callback(void* self, uint8_t* stream, int len) {
    auto* audio = static_cast<SdlAudio*>(self);
    // The switch and the volume may change while a sound rings (a full-screen advert mutes).
    audio->mixer_.SetEnabled(Platform::IsSoundOn());
    audio->mixer_.SetVolume(Platform::GetMasterVolume());
    audio->mixer_.Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float)));
}

} // namespace engine
