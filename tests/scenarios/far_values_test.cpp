// The running game survives what a player's hand or a script can throw at it: things spawned or dragged
// very far away, touches far off the screen, extreme zoom. It keeps drawing, and the camera stays usable.
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace ragbox;
using namespace ragbox::testing;
using nlohmann::json;

namespace
{

bool finiteCamera(const json& dump)
{
    const json& c = dump["camera"];
    return std::isfinite(c["x"].get<double>()) && std::isfinite(c["y"].get<double>()) &&
           std::isfinite(c["orthographicSize"].get<double>());
}

TEST(FarValues, TheGameKeepsDrawingWhateverThePlayerDid)
{
    const char* scripts[] = {
        "spawn zombie2 0 1e8\nframes 1",                         // a turned figure far above
        "spawn zombie2 1e30 -1e30\nframes 1",                    // and very much further
        "press moveButton\ntouch begin 0 1e37 1e37\nframes 18",  // a pan touch that overflows the screen
        "set MainCamera camera orthographicSize 0.01\nframes 1", // the closest zoom there can be
        "set MainCamera camera orthographicSize 1e30\nframes 1", // and the farthest
    };
    for (const char* script : scripts)
    {
        SCOPED_TRACE(script);
        TestWorld game = TestWorldBuilder().gameScene().build();
        engine::HeadlessCanvas canvas(1280, 720);
        game.run(script);
        canvas.renderer().draw(game.engine());
        game.run("frames 2");
        canvas.renderer().draw(game.engine());
        EXPECT_TRUE(finiteCamera(game.dump()));
    }
}

TEST(FarValues, AViewSizeThatIsNoSizeIsAScriptError)
{
    for (const char* size : {"0", "-3", "nan", "inf"})
    {
        TestWorld game = TestWorldBuilder().gameScene().build();
        EXPECT_THROW(game.run(std::string("set MainCamera camera orthographicSize ") + size),
                     engine::ScriptError)
            << size;
    }
}

TEST(FarValues, ThingsSpawnedFarOutsideTheWorldAreRemovedTheGameWay)
{
    TestWorld game = TestWorldBuilder().gameScene().build();
    game.run("frames 1"); // the world as it plays: the advertising banner is made before the first frame
    const std::size_t before = game.dump()["objects"].size();
    // A figure far above: its body parts leave the world, and each takes the figure along as in the bin.
    game.run(
        "spawn Stick 0 1e8\nspawn blood 3.4e38 0\nspawn crate 1e30 -1e30\nspawn zombie2 2000 0\nframes 2");
    const json dump = game.dump();
    for (const json& o : dump["objects"])
    {
        const std::string name = o["name"];
        EXPECT_NE(name, "Stick(Clone)");
        EXPECT_NE(name, "zombie2(Clone)");
        EXPECT_NE(name, "crate(Clone)");
        EXPECT_EQ(name.rfind("Drop", 0), std::string::npos) << "a blood drop stays at " << o["x"];
    }
    // The blood effect itself has no body; it ends by its own timer.
    game.run("seconds 3");
    EXPECT_EQ(game.dump()["objects"].size(), before);
    // The scene's own figure is where it was.
    EXPECT_NE(TestWorld::object(game.dump(), "Stick"), nullptr);
}

TEST(FarValues, AFigureThrownAbsurdlyHardStaysFinite)
{
    TestWorld game = TestWorldBuilder().gameScene().build();
    game.run("spawn Stick 0 0\nframes 1\nset Stick(Clone) stick health 10");
    for (engine::Object* part : game.find("Stick(Clone)")->children())
    {
        if (auto* body = part->getComponent<engine::RigidBody>())
        {
            body->setVelocity({3e38f, 3e38f});
            body->addForce({-3e38f, 3e38f});
        }
    }
    game.run("frames 30");
    const json dump = game.dump();
    for (const json& o : dump["objects"])
    {
        EXPECT_TRUE(std::isfinite(o["x"].get<double>()) && std::isfinite(o["y"].get<double>())) << o["name"];
        if (o.contains("body"))
        {
            EXPECT_TRUE(std::isfinite(o["body"]["vx"].get<double>())) << o["name"];
        }
    }
}

TEST(FarValues, AButtonSetToAbsurdSizesStaysSomewhereOnTheScreenPlane)
{
    const char* settings[] = {
        "pivot 1e-30,3.4e38",       // the rectangle's own corner near the float limit
        "sizeDelta 3.4e38,-3.4e38", // and its size
        "anchoredPosition -3.4e38,3.4e38",
        "anchorMin -3.4e38,3.4e38",
    };
    for (const char* setting : settings)
    {
        SCOPED_TRACE(setting);
        TestWorld game = TestWorldBuilder().gameScene().build();
        engine::HeadlessCanvas canvas(1280, 720);
        game.run(std::string("set deleteAllButton rect ") + setting + "\nframes 2");
        canvas.renderer().draw(game.engine());
        const json dump = game.dump();
        const json* button = TestWorld::object(dump, "deleteAllButton");
        ASSERT_NE(button, nullptr);
        for (const auto& [key, value] : (*button)["screen"].items())
        {
            EXPECT_TRUE(value.is_number() && std::isfinite(value.get<double>())) << key << " is " << value;
        }
    }
}

} // namespace
