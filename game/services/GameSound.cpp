// Forwarding to the engine's sink.
#include "game/services/GameSound.h"

#include "engine/platform/SoundSink.h"

namespace game {

void GameSound::Play(SoundId id) { engine::SoundSink::Current().Play(static_cast<int>(id)); }

} // namespace game
