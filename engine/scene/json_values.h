// Engine-internal: numbers from authored JSON, checked after conversion to the type that holds them.
#pragma once

#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>

namespace ragbox::engine
{

/// The JSON number as a float, or nothing when it is not a number or no float holds it: out of range
/// (1e300 would become infinity) or too small to keep (1e-40 would lose its precision or become 0).
inline std::optional<float> jsonFloat(const nlohmann::json& v)
{
    if (!v.is_number())
    {
        return std::nullopt;
    }
    const double d = v.get<double>();
    const double magnitude = std::fabs(d);
    if (!std::isfinite(d) || magnitude > FLT_MAX || (d != 0.0 && magnitude < FLT_MIN))
    {
        return std::nullopt;
    }
    return static_cast<float>(d);
}

/// The JSON number as an int from `min` to `max`, or nothing when it is not a whole number in that range.
inline std::optional<int> jsonInt(const nlohmann::json& v, int min, int max)
{
    if (v.is_number_unsigned())
    {
        const auto u = v.get<std::uint64_t>();
        return max >= 0 && u <= static_cast<std::uint64_t>(max) && static_cast<std::int64_t>(u) >= min
                   ? std::optional<int>(static_cast<int>(u))
                   : std::nullopt;
    }
    if (v.is_number_integer())
    {
        const auto i = v.get<std::int64_t>();
        return i >= min && i <= max ? std::optional<int>(static_cast<int>(i)) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace ragbox::engine
