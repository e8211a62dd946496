// Texts and number formats of UI_Config: languages, the dictionary, time texts and short numbers.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "game/data/SafeMath.h"
#include "game/data/TextNode.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace game {
namespace {

// Indexed by the saved language number, 0 for Chinese to 6 for Japanese, and also used as the file
// name under Language/. Reordering the names would change the meaning of existing saves.
constexpr const char* kLangNames[UI_Config::LangCount] = {
    "Chinese", "English", "TraditionalChinese", "Spain", "Portugal", "Russian", "Japanese"};

// "{0:D2}": at least two digits, a minus sign in front of negative values.
std::string D2(long long v) {
    char buf[32];
    // The sign is written apart from the digits so that it does not use up the width: -5 gives
    // "-05", where a plain %02lld would give "-5". The int callers widen to long long, so negating
    // INT_MIN still fits.
    std::snprintf(buf, sizeof buf, v < 0 ? "-%02lld" : "%02lld", v < 0 ? -v : v);
    return buf;
}

// The number format "N" with two decimals: "1,234,567.89".
std::string Grouped(const std::string& digits, const std::string& decimals, bool negative) {
    std::string out = negative ? "-" : "";
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three. For "1234567"
        // that is before index 1 (6 left) and index 4 (3 left), giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out + "." + decimals;
}

// Shortens a grouped number by counting its comma groups. "1,234,567.89" has three, so with
// _decimal 2 it becomes "1", then ".23" from the second group, then "M": "1.23M".
std::string ShortFromN(const std::string& n, int _decimal) {
    std::vector<std::string> groups;
    size_t start = 0;
    for (size_t comma; (comma = n.find(',', start)) != std::string::npos; start = comma + 1)
        groups.push_back(n.substr(start, comma - start));
    groups.push_back(n.substr(start));
    const size_t g = groups.size();
    // Below a thousand there is no suffix and the decimals are dropped: "999.99" gives "999".
    if (g == 1) return n.substr(0, n.find('.'));

    std::string out = groups[0];
    if (_decimal > 0) {
        // Only the digits of the second group count; the cut is not rounded.
        const std::string& second = groups[1];
        // With exactly two groups the second one still carries the decimals, as in "234.56" from
        // "1,234.56"; only the part before the dot may be used.
        size_t digits = second.find('.');
        if (digits == std::string::npos) digits = second.size();
        // At most three digits exist here, so a larger _decimal adds nothing. Trailing zeros are
        // then stripped: "1,050.00" gives "1.05K" with _decimal 2 and "1K" with 1.
        std::string frac = second.substr(0, std::min(static_cast<size_t>(_decimal), digits));
        while (!frac.empty() && frac.back() == '0') frac.pop_back();
        if (!frac.empty()) out += "." + frac;
    }
    // Indexed by the group count, so two groups give K and five give T. The first two entries are
    // only padding.
    static const char* suffixes[] = {"", "", "K", "M", "B", "T"};
    if (g <= 5) return out + suffixes[g];
    // Past T the exponent is three per group after the first: six groups give 3 * 6 - 3 = 15, so
    // 1,000,000,000,000,000 reads "1E+15".
    return out + "E+" + std::to_string(3 * g - 3);
}

// The no-break space keeps the amount and its unit on the same line when the text wraps.
std::string TimePart(int amount, const char* unitKey) {
    return std::to_string(amount) + UI_Config::kNoBreakSpace + UI_Config::GetTxt(unitKey);
}

} // namespace

std::vector<TextNode*> UI_Config::textnodes;

std::string UI_Config::GetLangName(int lang) {
    return lang >= 0 && lang < LangCount ? kLangNames[lang] : "";
}

std::string UI_Config::GetLangPath(int lang) { return "Language/" + GetLangName(lang); }

// The order matters: the choice is saved first because LoadLang reads it back from UserData, and
// the nodes refresh last so that they pick up the new dictionary.
void UI_Config::SetLang(int _lang) {
    UserData::SetLang(_lang);
    LoadLang();
    // Elements keyed in layouts resolve through the same dictionary, with the same line breaks.
    engine::Text::SetLookup([](const std::string& key) { return GetNodeText(key); });
    for (TextNode* node : textnodes)
        if (node) node->UpdateText();
}

// Fills the instance's dictionary from the saved language, falling back to English when that file
// is missing. Without an instance, or with both files missing, the dictionary is left as it was.
void UI_Config::LoadLang() {
    if (!instance) {
        engine::Log::Warn("language: no UI_Config instance to hold the texts");
        return;
    }
    const std::string path = GetLangPath(UserData::GetLang());
    std::optional<std::string> text = engine::Resources::TryLoadText(path);
    if (!text) {
        const std::string fallback = GetLangPath(static_cast<int>(Lang::English));
        engine::Log::Warn("language: \"", path, "\" is missing; using \"", fallback, "\"");
        text = engine::Resources::TryLoadText(fallback);
        if (!text) {
            engine::Log::Error("language: \"", fallback, "\" is missing too; every text is empty");
            return;
        }
    }
    ParseLang(*text, instance->langtxt);
}

// Reads lines of the form key=value. The first '=' splits, so a value may contain more of them; a
// repeated key keeps its last value, lines without '=' are skipped and nothing is trimmed.
void UI_Config::ParseLang(const std::string& text, std::unordered_map<std::string, std::string>& dic) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack a newline. Setting end to the text size makes the next start size
        // + 1, which ends the loop.
        if (end == std::string::npos) end = text.size();
        const size_t eq = text.find('=', start);
        // The search for '=' may run into a later line or return npos, the largest size_t. Both
        // fail eq < end, so the current line is skipped.
        if (eq < end) dic[text.substr(start, eq - start)] = text.substr(eq + 1, end - eq - 1);
        start = end + 1;
    }
}

// An unknown key and a missing instance both give an empty text rather than an error.
std::string UI_Config::GetTxt(const std::string& key) {
    if (!instance) return "";
    auto it = instance->langtxt.find(key);
    return it == instance->langtxt.end() ? "" : it->second;
}

// A '-' in the dictionary stands for a line break, so a translation cannot show a literal hyphen
// through this path; GetTxt returns the raw text.
std::string UI_Config::GetNodeText(const std::string& name) { return Replace(GetTxt(name), "-", "\n"); }

// The data goes in after the hyphens have become line breaks, so a minus sign in the data, such as
// "-5", is kept.
std::string UI_Config::GetText(const std::string& name, const std::string& data) {
    return Replace(GetNodeText(name), "%n", data);
}

// The dictionary key is the name of the text's game object, so renaming that object changes which
// text it shows.
void UI_Config::GetText(engine::Text& _text, const std::string& data) {
    _text.SetText(GetText(_text.gameObject().name(), data));
}

// The search resumes behind the inserted text, so a replacement that contains the pattern does not
// loop for ever. An empty pattern would match everywhere and is returned early.
std::string UI_Config::Replace(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string UI_Config::GetLevelText(int _level) { return D2(_level); }

// Lists only the units that are not zero: 90061 seconds gives 1 day, 1 hour, 1 minute and 1
// second, while 3605 gives 1 hour and 5 seconds. Zero or a negative time gives an empty text.
std::string UI_Config::OnTimeText(int _time) {
    const int d = _time / 86400, h = _time % 86400 / 3600, m = _time % 3600 / 60, s = _time % 60;
    std::string out;
    auto add = [&out](int amount, const char* unitKey) {
        if (!out.empty()) out += kNoBreakSpace;
        out += TimePart(amount, unitKey);
    };
    if (_time >= 86400) add(d, "txt_unit_day");
    if (h > 0) add(h, "txt_unit_hour");
    if (m > 0) add(m, "txt_unit_minute");
    if (s > 0) add(s, "txt_unit_second");
    return out;
}

// This and the three variants below show a single unit, cut down to whole ones: 119 seconds is 1
// minute. Unlike OnTimeText, they do show a zero amount.
std::string UI_Config::OnTimeText_1(int _time) { return _time < 0 ? "" : TimePart(_time, "txt_unit_second"); }
std::string UI_Config::OnTimeText_2(int _time) {
    return _time / 60 < 0 ? "" : TimePart(_time / 60, "txt_unit_minute");
}
std::string UI_Config::OnTimeText_3(int _time) {
    return _time / 3600 < 0 ? "" : TimePart(_time / 3600, "txt_unit_hour");
}
std::string UI_Config::OnTimeText_4(int _time) {
    return _time / 86400 < 0 ? "" : TimePart(_time / 86400, "txt_unit_day");
}

std::string UI_Config::GetTimeText_Second(float _time) { return D2(SafeMath::TruncToInt(_time)); }

// Minutes do not wrap at 60, so 3725 seconds reads "62:05".
std::string UI_Config::GetTimeText_Minute(float _time) {
    const int m = SafeMath::TruncToInt(_time / 60.0f);
    const int s = SafeMath::TruncToInt(_time - 60.0f * static_cast<float>(m));
    return D2(m) + ":" + D2(s);
}

// Takes off the hours first, then splits the rest: 3725 leaves 125 after 1 hour, giving
// "01:02:05". Hours do not wrap at 24.
std::string UI_Config::GetTimeText_Hour(float _time) {
    const int h = SafeMath::TruncToInt(_time / 3600.0f);
    const float rest = _time - 3600.0f * static_cast<float>(h);
    const int m = SafeMath::TruncToInt(rest / 60.0f);
    const int s = SafeMath::TruncToInt(rest - 60.0f * static_cast<float>(m));
    return D2(h) + ":" + D2(m) + ":" + D2(s);
}

std::string UI_Config::OnNumConversions(double _num, int _decimal) {
    if (!std::isfinite(_num)) return "0";
    // Fixed notation with two decimals, correctly rounded, then grouped as the "N" format groups it.
    char buf[400];
    // The largest double has 309 digits before the point, so 400 characters hold it with two
    // decimals. Rounding happens before grouping, so 999.999 becomes "1,000.00" and shows as "1K".
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(_num), std::chars_format::fixed, 2);
    if (ec != std::errc()) return "0";
    const std::string fixed(buf, p);
    const size_t dot = fixed.find('.');
    // The minus sign is kept only if a non-zero digit survives the rounding: -0.001 becomes "0.00"
    // and shows without a sign.
    const bool negative = _num < 0 && fixed.find_first_not_of("0.") != std::string::npos;
    return ShortFromN(Grouped(fixed.substr(0, dot), fixed.substr(dot + 1), negative), _decimal);
}

std::string UI_Config::OnNumConversions(const std::string& _num, int _decimal) {
    double v = 0;
    auto [p, ec] = std::from_chars(_num.data(), _num.data() + _num.size(), v);
    // The whole text has to parse. For "12abc" from_chars succeeds and stores 12 but stops early,
    // which is why v is set back to 0 below.
    if (_num.empty() || ec != std::errc() || p != _num.data() + _num.size()) {
        engine::Log::Warn("number text \"", _num, "\" does not parse; showing 0");
        v = 0;
    }
    return OnNumConversions(v, _decimal);
}

// Works on the integer's own digits, since a double would lose precision above 2^53. The largest
// value has seven groups and reads "18.44E+18" with _decimal 2.
std::string UI_Config::OnNumConversions(uint64_t _num, int _decimal) {
    return ShortFromN(Grouped(std::to_string(_num), "00", false), _decimal);
}

} // namespace game
