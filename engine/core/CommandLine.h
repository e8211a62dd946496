// A strict command-line parser: declared flags only, unknown flags and bad values are errors.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// One declared flag: "--name VALUE" when it takes a value, "--name" when it is a switch.
struct FlagSpec {
    std::string name;
    std::string value; ///< the value's placeholder for --help ("N", "FILE"); empty for a switch
    std::string help;
};

/// The parsed flags of one command. Parse throws engine::Error with a message that names the flag.
class CommandLine {
public:
    CommandLine(std::vector<FlagSpec> flags) : flags_(std::move(flags)) {}

    /// Parses args (without the program and command names). Positional arguments are kept in order.
    void Parse(const std::vector<std::string>& args);

    bool Has(const std::string& name) const { return values_.count(name) != 0; }
    std::optional<std::string> Get(const std::string& name) const;
    std::string GetOr(const std::string& name, const std::string& def) const;
    /// Throws engine::Error naming the flag when the value is not a whole number in [min, max].
    long long GetInt(const std::string& name, long long def, long long min, long long max) const;
    /// Throws engine::Error naming the flag when the value is not a finite number in [min, max].
    double GetDouble(const std::string& name, double def, double min, double max) const;
    const std::vector<std::string>& positional() const { return positional_; }

    /// The flags' help lines, aligned.
    std::string Help() const;

private:
    std::vector<FlagSpec> flags_;
    std::map<std::string, std::string> values_;
    std::vector<std::string> positional_;
};

} // namespace engine
