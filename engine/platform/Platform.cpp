// Desktop implementations of the device services.
#include "engine/platform/Platform.h"

#include "engine/core/Log.h"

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

// Device services kept as process-wide settings that the setters change and the getters report.
// Volume and sound switch are atomic because the audio callback reads them on the device thread;
// the other values are plain and have no such protection. The language comes from an override if
// there is one, otherwise from the environment at each call.
std::atomic<float> g_volume{1.0f};
bool InitialReachable() {
    // Read once, during static initialisation; a later change of the variable has no effect.
    // Values other than exactly 1 leave the network reachable.
    const char* off = std::getenv("BULWARK_OFFLINE");
    return !(off && std::string(off) == "1");
}
bool g_reachable = InitialReachable();
std::string g_lastUrl;
std::string g_languageOverride;

std::atomic<bool> g_soundOn{true};

} // namespace

float Platform::GetMasterVolume() { return g_volume.load(); }
void Platform::SetMasterVolume(float v) {
    // Must come before the clamp, which would let NaN through. Infinity becomes 0 as well, not 1.
    if (!std::isfinite(v)) v = 0;
    g_volume.store(std::clamp(v, 0.0f, 1.0f));
}

bool Platform::IsSoundOn() { return g_soundOn.load(); }
void Platform::SetSoundOn(bool on) { g_soundOn.store(on); }

bool Platform::IsInternetReachable() { return g_reachable; }
void Platform::SetInternetReachable(bool r) { g_reachable = r; }

void Platform::OpenURL(const std::string& url) {
    // rfind with position 0 tests the prefix only, and is case-sensitive. A refused address leaves
    // lastOpenedURL as it was.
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
        // Keeps just the language part: "zh_CN.UTF-8" and "zh-TW" both give "zh", hence Chinese.
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        // The cast matters because tolower is undefined for negative char values.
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
    // The order is the precedence: the first variable that is set and not empty decides, even when
    // its language turns out to be Unknown.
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
