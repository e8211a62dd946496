// Table reading and the one checked splitter for '/'-separated lists.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The result of splitting a '/'-separated list. A piece that does not parse keeps its place with the
/// value 0 (so parallel lists stay aligned) and is named in badPiece/badIndex; only the first is kept.
template <class T> struct SplitResult {
    std::vector<T> values;
    int badIndex = -1;     ///< index of the first piece that did not parse, -1 when all did
    std::string badPiece;  ///< that piece's text
    bool ok() const { return badIndex < 0; }
    size_t size() const { return values.size(); }
    /// Element i, or fallback when the list is shorter (never reads past the end).
    T At(size_t i, T fallback = T{}) const { return i < values.size() ? values[i] : fallback; }
};

class GameTools {
public:
    /// Loads the text resource at path (engine::Resources::LoadText) and fills a new root record T from its
    /// JSON. Members are matched by exact name; an absent or null member leaves the field 0 or empty.
    /// Throws engine::Error naming the file, the record (e.g. levels[3]) and the field when the text is not
    /// JSON, the root is not an object, or a member has the wrong JSON type or an integer is out of range.
    /// Members the record does not know are ignored; when notes is given, each is reported there.
    template <class T> static T readJson(const std::string& path, std::vector<std::string>* notes = nullptr);
    /// The same on a text already in memory; path only names the table in messages.
    template <class T>
    static T readJsonText(const std::string& text, const std::string& path, std::vector<std::string>* notes = nullptr);

    /// The text resource at path (engine::Resources::LoadText); throws engine::Error naming a missing path.
    static std::string readTxt(const std::string& path);

    /// Splits at every '/'. "" gives no pieces; a trailing empty piece ("1/2/") is dropped; inner empty
    /// pieces ("1//2") are kept as empty pieces.
    static std::vector<std::string> Split(std::string_view text);
    /// Split and parse each piece as a 32-bit signed integer, u64 or finite double. Pieces must be the bare
    /// number: no spaces, no sign on u64, no empty piece.
    static SplitResult<int> SplitInts(std::string_view text);
    static SplitResult<uint64_t> SplitU64s(std::string_view text);
    static SplitResult<double> SplitNumbers(std::string_view text);

    /// Strict parses of one piece (the whole text must be the number). False leaves out untouched.
    static bool TryParseInt(std::string_view text, int& out);
    static bool TryParseU64(std::string_view text, uint64_t& out);
    static bool TryParseDouble(std::string_view text, double& out);
};

} // namespace game
