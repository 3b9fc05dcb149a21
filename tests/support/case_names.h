// Names for the cases of table-driven tests, so that every test of a table has a name of its own.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace ragbox::testing
{

/// A test name from a case's description: letters and digits stay, a minus before a digit reads "minus",
/// and every other run of characters becomes one underscore ("disk1 at (4, -4)" is "disk1_at_4_minus4").
inline std::string caseName(const std::string& description)
{
    std::string name;
    for (std::size_t i = 0; i < description.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(description[i]);
        const bool digitNext =
            i + 1 < description.size() && std::isdigit(static_cast<unsigned char>(description[i + 1]));
        if (std::isalnum(c))
        {
            name += static_cast<char>(c);
        }
        else if (c == '-' && digitNext)
        {
            name += (name.empty() || name.back() == '_') ? "minus" : "_minus";
        }
        else if (!name.empty() && name.back() != '_')
        {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_')
    {
        name.pop_back();
    }
    return name;
}

/// Names each case of a table by how it prints (its PrintTo, or the value itself), made a valid test name:
/// INSTANTIATE_TEST_SUITE_P(Prefix, Suite, values, PrintedCaseName()).
struct PrintedCaseName
{
    template <class Param> std::string operator()(const ::testing::TestParamInfo<Param>& info) const
    {
        return caseName(::testing::PrintToString(info.param));
    }
};

} // namespace ragbox::testing
