// Number, time and language-text formats against worked examples.
#include "SaveWorld.h"

#include <cstdint>
#include <limits>

using game::UI_Config;

// Digits past the precision are cut, not rounded, and trailing zeros are dropped: 1299 is 1.29K,
// while 1005 is cut to 1.00 and shown as 1K. From 1e15 on, an exponent replaces the letter. A
// negative number is shortened by its size and keeps its sign, and NaN and infinity read as 0.
TEST(NumConversions, ShortFormsOfDoubles) {
    struct Case { double num; const char* text; };
    const Case cases[] = {
        {0, "0"}, {999, "999"}, {999.5, "999"}, {1000, "1K"}, {1005, "1K"}, {1050, "1.05K"},
        {1200, "1.2K"}, {1299, "1.29K"}, {1000.4, "1K"}, {12345678, "12.34M"}, {1000000000, "1B"},
        {2500000000000, "2.5T"}, {1e15, "1E+15"}, {1.5e15, "1.5E+15"}, {-1250, "-1.25K"},
        {std::numeric_limits<double>::quiet_NaN(), "0"}, {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(UI_Config::OnNumConversions(c.num, 2), c.text) << c.num;
}

// The 64-bit overload has to work on integers. As a double, 9999999999999999 becomes
// 10000000000000000 and would show as 10E+15, where cutting the exact digits gives 9.99E+15. The
// exponent moves in steps of three, hence 18.44E+18 for the maximum.
TEST(NumConversions, U64KeepsExactDigitsAndTextParsesFirst) {
    struct Case { uint64_t num; const char* text; };
    const Case cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1K"}, {1299, "1.29K"}, {999999, "999.99K"},
        // A double would round this up to ...616 and to 10.00E+15 style errors at the edges.
        {9999999999999999ull, "9.99E+15"}, {std::numeric_limits<uint64_t>::max(), "18.44E+18"},
    };
    for (const Case& c : cases) EXPECT_EQ(UI_Config::OnNumConversions(c.num, 2), c.text) << c.num;
    EXPECT_EQ(UI_Config::OnNumConversions(std::string("1200"), 2), "1.2K");
    EXPECT_EQ(UI_Config::OnNumConversions(std::string("0.5"), 2), "0");
    // The whole text must be a number: "12ab" gives 0 and not 12.
    EXPECT_EQ(UI_Config::OnNumConversions(std::string("12ab"), 2), "0");
    EXPECT_EQ(UI_Config::OnNumConversions(uint64_t{1234567}, 0), "1M");
}

// Fields are padded to two digits but not limited to two, so level 123 and 100 minutes keep all
// their digits.
TEST(ClockTexts, TwoDigitFieldsAndFreeMinutes) {
    EXPECT_EQ(UI_Config::GetLevelText(7), "07");
    EXPECT_EQ(UI_Config::GetLevelText(12), "12");
    EXPECT_EQ(UI_Config::GetLevelText(123), "123");
    // Fractions of a second are cut: 5.9 shows as 05.
    EXPECT_EQ(UI_Config::GetTimeText_Second(5.9f), "05");
    // 309 seconds are 5 * 60 + 9. The next line has 6000 seconds, which stay 100 minutes because
    // this form has no hour field to carry into.
    EXPECT_EQ(UI_Config::GetTimeText_Minute(309.0f), "05:09");
    EXPECT_EQ(UI_Config::GetTimeText_Minute(6000.0f), "100:00");
    EXPECT_EQ(UI_Config::GetTimeText_Hour(3725.0f), "01:02:05");
    // A negative time is not clamped: -5 splits into 0 minutes and -5 seconds, and the sign stands
    // before the padded digits.
    EXPECT_EQ(UI_Config::GetTimeText_Minute(-5.0f), "00:-05");
    EXPECT_EQ(UI_Config::GetTimeText_Second(std::numeric_limits<float>::quiet_NaN()), "00");
}

// Parsing adds to the map it is given, so "kept" survives, and a repeated key takes its last
// value. Nothing is trimmed: the carriage return and the spaces round " key " stay part of the
// data.
TEST(LanguageText, LinesSplitAtLfAndFirstEquals) {
    std::unordered_map<std::string, std::string> dic{{"kept", "from before"}};
    UI_Config::ParseLang("title=Big=Bonus\ncrlf=value\r\n no_equals\n\nrepeat=first\nrepeat=second\n"
                         " key = spaced \nempty=\n=nokey",
                         dic);
    EXPECT_EQ(dic.at("title"), "Big=Bonus");
    EXPECT_EQ(dic.at("crlf"), "value\r");
    EXPECT_EQ(dic.at("repeat"), "second");
    EXPECT_EQ(dic.at(" key "), " spaced ");
    EXPECT_EQ(dic.at("empty"), "");
    EXPECT_EQ(dic.at(""), "nokey");
    EXPECT_EQ(dic.at("kept"), "from before");
    EXPECT_EQ(dic.count(" no_equals"), 0u);
    // The seven are kept, title, crlf, repeat, " key ", empty and the empty key. The blank line
    // and the line without an equals sign add nothing.
    EXPECT_EQ(dic.size(), 7u);
}

// The replacement may contain the placeholder itself. "5%n" goes in twice and is not searched
// again; rescanning the inserted text would find %n without end.
TEST(LanguageText, PlaceholdersArePlainReplacement) {
    // A language text is never a format string: "%s" or "%d" in it stay as they are.
    EXPECT_EQ(UI_Config::Replace("Win %n gold, %n again %s %d", "%n", "5%n"), "Win 5%n gold, 5%n again %s %d");
    EXPECT_EQ(UI_Config::Replace("Lv.%", "%", "12"), "Lv.12");
    EXPECT_EQ(UI_Config::Replace("%m of %n", "%m", "3"), "3 of %n");
}

// A suite name of its own is needed because googletest does not let TEST and TEST_F share one
// suite. The LanguageText tests above call static functions and need no scene.
class TextsWithShell : public savetest::ShellWorld {};

TEST_F(TextsWithShell, DictionaryTimeWordsAndNodes) {
    Boot();
    EXPECT_EQ(UI_Config::GetTxt("title"), "Big=Bonus");
    EXPECT_EQ(UI_Config::GetTxt("no such key"), "");
    // Only %n is filled by this call; %m stays in the text for a later replacement.
    EXPECT_EQ(UI_Config::GetText("txt_gain_title", "500"), "Gain\n500 gold\n%m");
    EXPECT_EQ(node->text(), "Big=Bonus");

    // Units that are zero are left out: 86400 is just "1 d", while 90061 = 86400 + 3600 + 60 + 1
    // names all four. Zero and negative times give an empty text.
    struct Case { int seconds; const char* text; };
    // No-break spaces inside, nothing around: "(2 m 30 s)" closes its bracket on the same line.
    const Case full[] = {{0, ""},
                         {86400, "1\u00A0d"},
                         {90061, "1\u00A0d\u00A01\u00A0h\u00A01\u00A0m\u00A01\u00A0s"},
                         {3725, "1\u00A0h\u00A02\u00A0m\u00A05\u00A0s"},
                         {150, "2\u00A0m\u00A030\u00A0s"},
                         {59, "59\u00A0s"},
                         {-5, ""}};
    for (const Case& c : full) EXPECT_EQ(UI_Config::OnTimeText(c.seconds), c.text) << c.seconds;
    // The numbered variants show a single unit and, unlike the full form, print a zero.
    EXPECT_EQ(UI_Config::OnTimeText_1(0), "0\u00A0s");
    EXPECT_EQ(UI_Config::OnTimeText_1(-1), "");
    // The sign is judged after the division: -30 / 60 is 0 and shows as "0 m", while -60 / 60 is
    // -1 and shows nothing.
    EXPECT_EQ(UI_Config::OnTimeText_2(-30), "0\u00A0m");
    EXPECT_EQ(UI_Config::OnTimeText_2(-60), "");
    // 7300 seconds are two hours and 100 seconds; the remainder is dropped.
    EXPECT_EQ(UI_Config::OnTimeText_3(7300), "2\u00A0h");
    EXPECT_EQ(UI_Config::OnTimeText_4(172800), "2\u00A0d");
}

TEST_F(TextsWithShell, MissingLanguageFallsBackToEnglishAndBadIndexToDefault) {
    store.SetInt("FirstLoginGame", 1); // not a first start: the saved language is applied as it is
    store.SetInt("lang", static_cast<int>(UI_Config::Lang::Spain)); // not packaged in the fixture
    Boot();
    EXPECT_EQ(UI_Config::GetTxt("title"), "Big=Bonus");
    // The fallback must not be silent: the log names the language file that could not be loaded.
    EXPECT_NE(std::find_if(logs.begin(), logs.end(),
                           [](const std::string& l) { return l.find("Language/Spain") != std::string::npos; }),
              logs.end());

    // Without any language text the game still runs, with empty texts.
    engine::Resources::SetRoot(savetest::FixtureAssets() + "/Config");
    // Since parsing adds to an existing dictionary, the texts of the first load are removed, or
    // "title" could still be answered from them. Clearing the log makes the count below cover this
    // one LoadLang call.
    UI_Config::instance->langtxt.clear();
    logs.clear();
    UI_Config::LoadLang();
    EXPECT_EQ(UI_Config::GetTxt("title"), "");
    EXPECT_EQ(logs.size(), 2u) << "one line for the missing language, one for the missing fallback";

    // An index outside the list reads as 1, the English entry, so the path lookup receives a valid
    // index.
    store.SetInt("lang", 42);
    EXPECT_EQ(game::UserData::GetLang(), 1);
    EXPECT_EQ(UI_Config::GetLangPath(game::UserData::GetLang()), "Language/English");
    EXPECT_EQ(UI_Config::GetLangPath(6), "Language/Japanese");
}
