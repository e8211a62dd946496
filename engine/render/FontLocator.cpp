// Font discovery.
#include "engine/render/FontLocator.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <cstdio>

namespace engine {

#ifdef __EMSCRIPTEN__
// A browser has no font service: the page's data carries the UI font at a fixed path.
std::string FontLocator::UiFont(bool bold) { return bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf"; }
// There is no font list to search here, so the answer is empty whatever the characters are.
std::string FontLocator::FontWithChars(std::initializer_list<uint32_t>) { return ""; }
#else
namespace {
// Asks fontconfig for the nearest match, so the path may belong to another family than the pattern
// names; empty when any step fails.
std::string FindFont(const char* pattern) {
    std::string found;
    if (FcInit()) {
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
        if (pat) {
            // Both substitutions must come before the match, which expects a pattern completed
            // with the configured rules and defaults.
            FcConfigSubstitute(nullptr, pat, FcMatchPattern);
            FcDefaultSubstitute(pat);
            FcResult res;
            FcPattern* match = FcFontMatch(nullptr, pat, &res);
            if (match) {
                FcChar8* file = nullptr;
                // The string belongs to match, so it is copied into found before match is
                // destroyed.
                if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                    found = reinterpret_cast<const char*>(file);
                FcPatternDestroy(match);
            }
            FcPatternDestroy(pat);
        }
    }
    return found;
}

} // namespace

std::string FontLocator::UiFont(bool bold) {
    std::string found = FindFont(bold ? "DejaVu Sans:bold" : "DejaVu Sans");
    // Opening the file proves that the fixed path exists and is readable before it is returned.
    if (found.empty()) {
        const char* known = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                 : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        if (FILE* f = std::fopen(known, "rb")) {
            std::fclose(f);
            found = known;
        }
    }
    return found;
}

// Lets fontconfig rank the sans-serif fonts, then takes the first in that order that passes the
// checks on characters and file type.
std::string FontLocator::FontWithChars(std::initializer_list<uint32_t> chars) {
    std::string found;
    if (!FcInit()) return found;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    FcCharSet* want = FcCharSetCreate();
    for (FcChar32 c : chars) FcCharSetAddChar(want, c);
    // The wanted characters only influence the ranking; a listed font may still lack some, hence
    // the check per font below.
    FcPatternAddCharSet(pat, FC_CHARSET, want);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    // FcFalse turns trimming off: otherwise a font adding no new characters after earlier ones
    // would be dropped, even if those earlier ones are refused below for their file type.
    if (FcFontSet* set = FcFontSort(nullptr, pat, FcFalse, nullptr, &res)) {
        for (int i = 0; i < set->nfont && found.empty(); ++i) {
            FcCharSet* have = nullptr;
            FcChar8* file = nullptr;
            if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &have) != FcResultMatch ||
                FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
                continue;
            // With an empty character list this stays true, and the first outline font wins.
            bool all = true;
            for (FcChar32 c : chars) all = all && FcCharSetHasChar(have, c);
            std::string f = reinterpret_cast<const char*>(file);
            // SDL_ttf reads TrueType and OpenType outlines only.
            bool outline = f.ends_with(".ttf") || f.ends_with(".otf") || f.ends_with(".ttc");
            if (all && outline) found = f;
        }
        FcFontSetDestroy(set);
    }
    // The pattern holds its own reference to the set; this releases the one from FcCharSetCreate.
    FcCharSetDestroy(want);
    FcPatternDestroy(pat);
    return found;
}
#endif

// fontconfig leaks a little while it parses its configuration, once per process; keep that out of the
// leak reports of sanitizer builds.
#ifndef __EMSCRIPTEN__
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

} // namespace engine
