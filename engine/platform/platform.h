// Which platform the game runs as: a desktop development run, Android or iOS.
#pragma once

#include <optional>
#include <string>

namespace ragbox::engine
{

/// Identity of the running platform; the command line may override it.
class Platform
{
  public:
    enum class Kind
    {
        Desktop,
        Android,
        Ios
    };

    Platform() = default;
    explicit Platform(Kind kind) : m_kind(kind) {}

    /// The platform kind.
    Kind kind() const { return m_kind; }
    /// True for a desktop development run.
    bool isDesktop() const { return m_kind == Kind::Desktop; }
    /// "desktop", "android" or "ios".
    std::string name() const;
    /// Parses "desktop", "android" or "ios".
    static std::optional<Kind> parse(const std::string& text);

  private:
    Kind m_kind = Kind::Desktop;
};

} // namespace ragbox::engine
