// The running game survives what a player's hand or a script can throw at it: things spawned or dragged
// very far away, touches far off the screen, extreme zoom. It keeps drawing, and the camera stays usable.
#include "engine/renderer.h"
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

} // namespace
