// The one exception type of the engine: a failure that names what it was about.
#pragma once
#include <stdexcept>
#include <string>

namespace engine {

/// Thrown by engine calls that cannot do what was asked (unknown template, missing resource, damaged
/// data). The message always names the thing involved. The engine stays usable after it.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
