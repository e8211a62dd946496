// Seedable random numbers with the game's range rules.
#pragma once
#include <cstdint>
#include <random>

namespace engine {

/// A deterministic generator. Range(int a, int b) draws from [a, b); Range(float a, float b) from [a, b].
/// An empty integer range (b <= a) returns a, never an error.
class Random {
public:
    explicit Random(uint64_t seed = 0x5eed);
    void Seed(uint64_t seed);
    int Range(int a, int b);
    float Range(float a, float b);
    /// A float in [0, 1].
    float Value();

    /// The generator the game draws from; tests reseed it for repeatable runs.
    static Random& Shared();

private:
    std::mt19937_64 engine_;
};

} // namespace engine
