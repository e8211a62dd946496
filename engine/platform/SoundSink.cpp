// The current sound sink and the silent default.
#include "engine/platform/SoundSink.h"

namespace engine {

namespace {
class SilentSink final : public SoundSink {
public:
    void Play(int) override {}
};
SilentSink g_silent;
SoundSink* g_current = &g_silent;
} // namespace

SoundSink& SoundSink::Current() { return *g_current; }
void SoundSink::SetCurrent(SoundSink* sink) { g_current = sink ? sink : &g_silent; }

} // namespace engine
