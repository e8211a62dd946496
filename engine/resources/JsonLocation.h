// Where in a JSON text its parse fails, as a member path, for error messages that name record and field.
#pragma once
#include <string>
#include <vector>

namespace engine {

/// The place at which parsing a JSON text fails.
struct JsonLocation {
    /// Member names and array indices from the root down to the failing value: {"levels", "[3]",
    /// "enemyInterval"}. Empty when the text fails before its first member, or does not fail.
    std::vector<std::string> path;
    /// The library's own message (a syntax error, a number too large for a double); empty when it parses.
    std::string message;
    bool failed = false;

    /// The path written as levels[3].enemyInterval.
    std::string Dotted() const;
};

/// Reads the text once with a path-keeping reader and says where it fails.
JsonLocation LocateJsonError(const std::string& text);

} // namespace engine
