// The game's one seeded random source.
#pragma once

#include <cstdint>
#include <random>

namespace ragbox::engine
{

/// Seeded random source. Integer draws exclude the upper bound; real draws include both bounds.
class Random
{
  public:
    explicit Random(std::uint32_t seed = 1) : m_gen(seed) {}

    /// Restarts the sequence from a seed.
    void seed(std::uint32_t s) { m_gen.seed(s); }
    /// An integer from lo to hi - 1; lo when hi <= lo.
    int range(int lo, int hiExclusive);
    /// A real number from lo to hi, both bounds possible.
    float range(float lo, float hi);
    /// -1 or +1 with equal chance.
    int sign() { return range(0, 2) == 0 ? -1 : 1; }

  private:
    std::mt19937 m_gen;
};

} // namespace ragbox::engine
