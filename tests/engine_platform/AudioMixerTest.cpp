// The mixer: master volume and sound switch on every sample, voices that add, end and do not pile up.
#include "engine/platform/AudioMixer.h"
#include "engine/platform/SoundSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using engine::AudioMixer;

namespace {

// A low rate keeps the arithmetic short: a millisecond is one sample, so clip lengths, the guard
// and the times below can be compared as plain sample counts.
constexpr int kRate = 1000; // samples per second: 30 ms of retrigger guard is 30 samples

// Fills the buffer with 99 before mixing, so a frame that Mix leaves unwritten, or adds to instead
// of overwriting, shows up as a wrong sample. Each call also moves the sounding voices on by that
// many frames, so the order and size of calls set the time in a test.
std::vector<float> MixOut(AudioMixer& m, int frames) {
    std::vector<float> out(static_cast<size_t>(frames), 99.0f);
    m.Mix(out.data(), frames);
    return out;
}

} // namespace

TEST(AudioMixer, EverySampleFollowsTheVolumeAndTheSwitchSilences) {
    struct Case {
        float set, applied;
    };
    // Values outside 0 to 1 are clamped, so 3 gives 1 and -1 gives 0. NaN has to end as 0, since
    // it would otherwise spread to each mixed sample.
    const Case cases[] = {{1, 1}, {0.5f, 0.5f}, {0.25f, 0.25f}, {0, 0}, {3, 1}, {-1, 0},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        AudioMixer m(kRate);
        m.Load(1, std::vector<float>(50, 0.8f));
        m.SetVolume(c.set);
        EXPECT_EQ(m.volume(), c.applied);
        m.Play(1);
        // Forty frames stay inside the 50-sample clip, so no trailing silence gets into the
        // comparison. At volume 0.25 each sample is 0.8 * 0.25 = 0.2.
        for (float s : MixOut(m, 40)) EXPECT_FLOAT_EQ(s, 0.8f * c.applied);
    }

    AudioMixer m(kRate);
    m.Load(1, std::vector<float>(50, 0.8f));
    m.Play(1);
    MixOut(m, 10);
    m.SetEnabled(false); // a ringing sound stops at once
    EXPECT_FALSE(m.enabled());
    for (float s : MixOut(m, 10)) EXPECT_EQ(s, 0.0f);
    m.Play(1); // and nothing starts while off
    EXPECT_EQ(m.playing(), 0);
    // The clip had 40 samples left when the sound was switched off. Silence after switching on
    // shows that its voice was dropped and not just paused.
    m.SetEnabled(true);
    for (float s : MixOut(m, 10)) EXPECT_EQ(s, 0.0f) << "switching on replays nothing";
    // Only 10 samples have been mixed since the Play refused while off, so a refused call must not
    // start the guard for this one.
    m.Play(1);
    EXPECT_FLOAT_EQ(MixOut(m, 1)[0], 0.8f);
}

TEST(AudioMixer, VoicesAddClampEndAndASoundRestartedAtOnceIsDropped) {
    AudioMixer m(kRate);
    m.Load(1, std::vector<float>(20, 0.5f));
    m.Load(2, std::vector<float>(10, 0.7f));
    m.Play(1);
    m.Play(2);
    m.Play(1); // the same sound within the guard: one voice, not two
    m.Play(99); // unknown: nothing
    EXPECT_EQ(m.playing(), 2);
    // Thirty frames run past both clips: 0 to 9 hold the sum, 10 to 19 the longer clip alone, and
    // from 20 on there is silence.
    std::vector<float> out = MixOut(m, 30);
    EXPECT_FLOAT_EQ(out[0], 1.0f) << "0.5 + 0.7 clamps to full scale";
    EXPECT_FLOAT_EQ(out[9], 1.0f);
    EXPECT_FLOAT_EQ(out[10], 0.5f) << "the shorter clip has ended";
    EXPECT_FLOAT_EQ(out[19], 0.5f);
    EXPECT_EQ(out[20], 0.0f);
    EXPECT_EQ(m.playing(), 0);

    // Within the guard a restart is dropped; after it the sound plays again.
    m.Play(1);
    MixOut(m, 15);
    m.Play(1);
    EXPECT_EQ(m.playing(), 1) << "15 samples is within the 30-sample guard";
    // Now 35 samples have passed since the Play that sounded. Had the dropped one restarted the
    // guard, only 20 would count and the next Play would be refused.
    MixOut(m, 20);
    m.Play(1);
    EXPECT_EQ(m.playing(), 1) << "the first voice ended at 20 samples";
}

TEST(AudioMixer, ABurstOfSoundsKeepsTheNewestVoices) {
    AudioMixer m(kRate);
    // Each clip has its own level, so the mixed sum tells which voices survived. The ids differ,
    // which keeps the retrigger guard out of it.
    for (int id = 0; id < AudioMixer::kMaxVoices + 3; ++id) m.Load(id, std::vector<float>(100, 0.01f * float(id + 1)));
    for (int id = 0; id < AudioMixer::kMaxVoices + 3; ++id) m.Play(id);
    EXPECT_EQ(m.playing(), AudioMixer::kMaxVoices);
    // Leaves out ids 0 to 2, worth 0.01 + 0.02 + 0.03 = 0.06. This comparison needs a sum below 1,
    // where the mixer starts to clamp.
    float expected = 0;
    for (int id = 3; id < AudioMixer::kMaxVoices + 3; ++id) expected += 0.01f * float(id + 1);
    EXPECT_NEAR(MixOut(m, 1)[0], expected, 1e-5f) << "the three oldest gave way";
}

TEST(SoundSynth, NotesSlideDecayAndLayer) {
    engine::SoundSynth::Note n;
    // Equal start and end pitch means no slide, so a change in level comes from the decay alone.
    n.startHz = n.endHz = 100;
    n.seconds = 0.5f;
    n.decay = 6;
    n.gain = 1;
    std::vector<float> a = engine::SoundSynth::Render(n, kRate);
    ASSERT_EQ(a.size(), 500u);
    // The wave passes through zero, so single samples say little about loudness. A window of 50
    // samples spans five periods of 100 Hz at this rate, and its peak follows the envelope.
    auto peak = [&](size_t from, size_t to) {
        float p = 0;
        for (size_t i = from; i < to; ++i) p = std::max(p, std::fabs(a[i]));
        return p;
    };
    EXPECT_GT(peak(0, 50), 0.7f);
    EXPECT_LT(peak(400, 450), 0.15f) << "exp(-6 * 0.4) of the start";
    EXPECT_LT(std::fabs(a.back()), 0.01f) << "faded out at the cut: no click";
    std::vector<float> mix(10, 0.1f);
    // The offset of 0.008 s is 8 samples, so the 5 new ones land on 8 to 12 and the mix grows from
    // 10 to 13. Samples 8 and 9 overlap and add up to 0.3.
    engine::SoundSynth::Layer(mix, std::vector<float>(5, 0.2f), 0.008f, kRate);
    ASSERT_EQ(mix.size(), 13u);
    EXPECT_FLOAT_EQ(mix[7], 0.1f);
    EXPECT_FLOAT_EQ(mix[8], 0.3f);
    EXPECT_FLOAT_EQ(mix[12], 0.2f);
    // The loudest sample is 0.3, so reaching a peak of 0.6 doubles the whole mix.
    engine::SoundSynth::Normalise(mix, 0.6f);
    EXPECT_FLOAT_EQ(mix[8], 0.6f);
}
