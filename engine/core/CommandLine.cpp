/*
 * Sorts arguments into positional ones and flags checked against flags_, then hands flag values
 * out as text or as range-checked numbers. Parse must run before the getters, since they read what
 * it stored. Bad input throws an Error that names the flag, while an absent flag yields the
 * caller's default.
 */
#include "engine/core/CommandLine.h"

#include "engine/core/Error.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine {

void CommandLine::Parse(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        // A bare "--" is kept as a positional argument and does not end the flags.
        if (a.rfind("--", 0) != 0 || a == "--") {
            positional_.push_back(a);
            continue;
        }
        std::string name = a.substr(2), value;
        bool inlineValue = false;
        // Splits at the first '=', so --a=b=c gives a the value "b=c".
        if (auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        const FlagSpec* flag = nullptr;
        for (const auto& s : flags_)
            if (s.name == name) flag = &s;
        if (!flag) throw Error("unknown flag --" + name + " (see --help)");
        // An empty value text in the spec marks a switch: it takes no value, not even an empty one
        // after '=', and is stored as "1".
        if (flag->value.empty()) {
            if (inlineValue) throw Error("flag --" + name + " takes no value");
            values_[name] = "1";
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) throw Error("flag --" + name + " needs a value (" + flag->value + ")");
            // Takes the next argument whatever it looks like, even one that starts with "--", and
            // skips it in the loop.
            value = args[++i];
        }
        // A repeated flag keeps its last value.
        values_[name] = value;
    }
}

std::optional<std::string> CommandLine::Get(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string CommandLine::GetOr(const std::string& name, const std::string& def) const {
    auto v = Get(name);
    return v ? *v : def;
}

long long CommandLine::GetInt(const std::string& name, long long def, long long min, long long max) const {
    auto v = Get(name);
    if (!v) return def;
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    long long n = std::strtoll(v->c_str(), &end, 10);
    // Empty text needs its own test because end then already points at the terminator. Trailing
    // characters, as in "12x", are refused.
    if (v->empty() || *end != '\0' || errno == ERANGE || n < min || n > max)
        throw Error("flag --" + name + ": \"" + *v + "\" is not a whole number from " + std::to_string(min) +
                    " to " + std::to_string(max));
    return n;
}

double CommandLine::GetDouble(const std::string& name, double def, double min, double max) const {
    auto v = Get(name);
    if (!v) return def;
    char* end = nullptr;
    double d = std::strtod(v->c_str(), &end);
    // isfinite refuses "inf", "nan" and numbers too large for a double.
    if (v->empty() || *end != '\0' || !std::isfinite(d) || d < min || d > max) {
        std::ostringstream s;
        s << "flag --" << name << ": \"" << *v << "\" is not a number from " << min << " to " << max;
        throw Error(s.str());
    }
    return d;
}

std::string CommandLine::Help() const {
    size_t width = 0;
    for (const auto& s : flags_) width = std::max(width, s.name.size() + (s.value.empty() ? 0 : s.value.size() + 1));
    std::ostringstream out;
    for (const auto& s : flags_) {
        std::string left = "--" + s.name + (s.value.empty() ? "" : " " + s.value);
        // The width leaves out the two dashes, so adding 4 puts two spaces after the longest flag.
        out << "  " << left << std::string(width + 4 - left.size(), ' ') << s.help << '\n';
    }
    return out.str();
}

} // namespace engine
