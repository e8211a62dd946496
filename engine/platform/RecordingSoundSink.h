// A sound sink for tests: keeps every played id in order.
#pragma once
#include "engine/platform/SoundSink.h"

#include <algorithm>
#include <vector>

namespace engine {

/// Installs itself as the current sink while it lives.
class RecordingSoundSink final : public SoundSink {
public:
    RecordingSoundSink() { SoundSink::SetCurrent(this); }
    ~RecordingSoundSink() override {
        if (&SoundSink::Current() == this) SoundSink::SetCurrent(nullptr);
    }
    void Play(int sound) override { played.push_back(sound); }
    /// How often that id was played.
    int Count(int sound) const { return static_cast<int>(std::count(played.begin(), played.end(), sound)); }
    std::vector<int> played;
};

} // namespace engine
