/*
 * Converts between a platform kind and its lower-case text; name() and parse() use the same three
 * words, so a kind survives the round trip.
 */
#include "engine/platform/platform.h"

namespace ragbox::engine
{

std::string Platform::name() const
{
    switch (m_kind)
    {
    case Kind::Android:
        return "android";
    case Kind::Ios:
        return "ios";
    case Kind::Desktop:
        break;
    }
    return "desktop";
}

std::optional<Platform::Kind> Platform::parse(const std::string& text)
{
    if (text == "desktop")
    {
        return Kind::Desktop;
    }
    if (text == "android")
    {
        return Kind::Android;
    }
    if (text == "ios")
    {
        return Kind::Ios;
    }
    // The match is exact: "iOS" or an empty text gives no kind.
    return std::nullopt;
}

} // namespace ragbox::engine
