// Desktop implementations of the device services; a tiny synthesised click instead of sound files.
#include "engine/platform/Platform.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace engine {

namespace {

std::atomic<float> g_volume{1.0f};
bool InitialReachable() {
    const char* off = std::getenv("BULWARK_OFFLINE");
    return !(off && std::string(off) == "1");
}
bool g_reachable = InitialReachable();
std::string g_lastUrl;
std::string g_languageOverride;

// Audio: the callback plays a decaying tone burst whenever a click was requested.
SDL_AudioDeviceID g_audio = 0;
std::atomic<int> g_clickSamplesLeft{0};
int g_sampleRate = 44100;
float g_phase = 0;

void AudioCallback(void*, Uint8* stream, int len) {
    float* out = reinterpret_cast<float*>(stream);
    int n = len / int(sizeof(float));
    int left = g_clickSamplesLeft.load();
    float vol = g_volume.load();
    const int total = g_sampleRate / 25; // 40 ms
    for (int i = 0; i < n; ++i) {
        float s = 0;
        if (left > 0) {
            float t = 1.0f - float(left) / float(total);
            float env = std::exp(-t * 9.0f);
            float freq = 1400.0f - 700.0f * t;
            g_phase += 2.0f * float(M_PI) * freq / float(g_sampleRate);
            s = std::sin(g_phase) * env * 0.25f * vol;
            --left;
        }
        out[i] = s;
    }
    g_clickSamplesLeft.store(left);
}

} // namespace

float Platform::GetMasterVolume() { return g_volume.load(); }
void Platform::SetMasterVolume(float v) {
    if (!std::isfinite(v)) v = 0;
    g_volume.store(std::clamp(v, 0.0f, 1.0f));
}

void Platform::PlayClick() {
    if (!g_audio) return;
    SDL_LockAudioDevice(g_audio);
    g_clickSamplesLeft.store(g_sampleRate / 25);
    g_phase = 0;
    SDL_UnlockAudioDevice(g_audio);
}

void Platform::InitAudio() {
    if (g_audio) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("Audio: no audio device (", SDL_GetError(), "); clicks are silent");
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = AudioCallback;
    g_audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!g_audio) {
        Log::Info("Audio: cannot open a device (", SDL_GetError(), "); clicks are silent");
        return;
    }
    g_sampleRate = have.freq;
    SDL_PauseAudioDevice(g_audio, 0);
}

void Platform::ShutdownAudio() {
    if (!g_audio) return;
    SDL_CloseAudioDevice(g_audio);
    g_audio = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Platform::IsInternetReachable() { return g_reachable; }
void Platform::SetInternetReachable(bool r) { g_reachable = r; }

void Platform::OpenURL(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        Log::Warn("OpenURL: refused '", url, "' (only http and https addresses are opened)");
        return;
    }
    g_lastUrl = url;
    std::printf("Open URL: %s\n", url.c_str());
    std::fflush(stdout);
}
const std::string& Platform::lastOpenedURL() { return g_lastUrl; }

std::string Platform::LanguageFromLocale(const std::string& locale) {
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return "English";
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        code += char(std::tolower(static_cast<unsigned char>(c)));
    }
    static const std::map<std::string, std::string> names = {
        {"en", "English"},   {"zh", "Chinese"},  {"ja", "Japanese"},   {"ko", "Korean"},     {"de", "German"},
        {"fr", "French"},    {"es", "Spanish"},  {"ru", "Russian"},    {"pt", "Portuguese"}, {"it", "Italian"},
        {"nl", "Dutch"},     {"pl", "Polish"},   {"tr", "Turkish"},    {"ar", "Arabic"},     {"th", "Thai"},
        {"vi", "Vietnamese"}, {"id", "Indonesian"}, {"sv", "Swedish"}, {"da", "Danish"},     {"fi", "Finnish"},
        {"nb", "Norwegian"}, {"no", "Norwegian"}, {"cs", "Czech"},     {"el", "Greek"},      {"he", "Hebrew"},
        {"hu", "Hungarian"}, {"uk", "Ukrainian"}, {"ro", "Romanian"}};
    auto it = names.find(code);
    return it == names.end() ? "Unknown" : it->second;
}

std::string Platform::SystemLanguage() {
    if (!g_languageOverride.empty()) return g_languageOverride;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return LanguageFromLocale(v);
    }
    return "English";
}
void Platform::SetSystemLanguage(const std::string& name) { g_languageOverride = name; }

void Platform::SetKeepScreenOn(bool) {}
void Platform::SetRunInBackground(bool) {}

} // namespace engine
