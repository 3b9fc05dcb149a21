// The engine's services: one owned value per type, found by type, absent until installed.
#include "engine/services.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using ragbox::engine::Services;

namespace
{

// Two unlike value types and a shared pointer go into Services, to check lookup by type,
// replacement, removal and the lifetime of what is stored.
struct Greeting
{
    std::string text;
};

struct Counter
{
    int value = 0;
};

TEST(Services, AreAbsentUntilInstalledAndFoundByType)
{
    Services services;
    EXPECT_EQ(services.find<Greeting>(), nullptr);

    Greeting& stored = services.install(Greeting{"hello"});
    services.install(Counter{3});
    // Comparing addresses shows that find returns the stored value itself, not a copy.
    ASSERT_EQ(services.find<Greeting>(), &stored);
    EXPECT_EQ(services.find<Greeting>()->text, "hello");
    EXPECT_EQ(services.find<Counter>()->value, 3);

    services.install(Greeting{"again"}); // replaces the first
    EXPECT_EQ(services.find<Greeting>()->text, "again");

    services.remove<Greeting>();
    EXPECT_EQ(services.find<Greeting>(), nullptr);
    EXPECT_NE(services.find<Counter>(), nullptr);
}

TEST(Services, OwnTheirValuesAndDestroyThemWithTheirOwner)
{
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    {
        Services services;
        services.install(alive);
        // Leaves the copy inside services as the only owner, so watch now follows that copy's
        // lifetime.
        alive.reset();
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired());
}

} // namespace
