#include "engine/core/random.h"

#include <cmath>
#include <limits>

namespace ragbox::engine
{

int Random::range(int lo, int hiExclusive)
{
    if (hiExclusive <= lo)
    {
        return lo;
    }
    std::uniform_int_distribution<int> dist(lo, hiExclusive - 1);
    return dist(m_gen);
}

float Random::range(float lo, float hi)
{
    if (hi <= lo)
    {
        return lo;
    }
    // uniform_real_distribution excludes its upper bound; widen it by one ulp so that hi is possible.
    std::uniform_real_distribution<float> dist(lo, std::nextafter(hi, std::numeric_limits<float>::max()));
    float v = dist(m_gen);
    return v > hi ? hi : v;
}

} // namespace ragbox::engine
