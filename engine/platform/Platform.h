// What the device offers the game: volume, network, URLs, language, screen and background flags.
#pragma once
#include <string>

namespace engine {

/// Static device services. On the desktop most of them are settings or log lines; headless runs and
/// tests set them directly.
class Platform {
public:
    /// Master volume 0..1 (clamped) applied to every sound.
    static float GetMasterVolume();
    static void SetMasterVolume(float volume);
    /// The sound switch of the settings: off silences every sound whatever the volume (default on).
    static bool IsSoundOn();
    static void SetSoundOn(bool on);

    /// Whether the internet is reachable (a setting on the desktop; default reachable, the environment
    /// variable BULWARK_OFFLINE=1 starts unreachable).
    static bool IsInternetReachable();
    static void SetInternetReachable(bool reachable);

    /// Opens a web address; the desktop prints it. Only http(s) addresses are accepted (others logged).
    static void OpenURL(const std::string& url);
    /// The last address passed to OpenURL (for tests).
    static const std::string& lastOpenedURL();

    /// The system language as an English name ("English", "Chinese", "Japanese", ...), from LC_ALL,
    /// LC_MESSAGES or LANG; "English" when none is set or it is "C"/"POSIX", "Unknown" for others.
    static std::string SystemLanguage();
    /// Overrides SystemLanguage (empty restores the environment's).
    static void SetSystemLanguage(const std::string& name);
    /// The language name for a locale code such as "zh_CN.UTF-8".
    static std::string LanguageFromLocale(const std::string& locale);

    /// Keep the display awake while playing (no effect on the desktop).
    static void SetKeepScreenOn(bool on);
    /// Keep running while in the background (no effect on the desktop).
    static void SetRunInBackground(bool on);
};

} // namespace engine
