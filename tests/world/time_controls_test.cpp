// The time controls of the toolbar: pause, slow and normal speed, one step while paused. While paused the
// player still drags, and what is dragged hangs where it is put until play resumes.
#include "tests/world/world_scene.h"

#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "world/time_button.h"

#include <gtest/gtest.h>

#include <string>

using namespace ragbox;
using namespace ragbox::testing;

namespace
{

// Coordinates without a suffix are world units, as object positions are; a script point in window
// pixels needs " px" after it.
std::string at(engine::Vec2 p)
{
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

// One row of the table: a script, and the state expected two frames after it. The fixed step
// shrinks with the speed, 0.02 * 0.25 = 0.005, and a pause leaves the step of the speed it
// interrupted.
struct SpeedCase
{
    const char* name;
    const char* presses; // script lines
    float timeScale;
    float fixedStep;
    bool paused;
};

class TimeControlChoices : public ::testing::TestWithParam<SpeedCase>
{
};

TEST_P(TimeControlChoices, SetTheTimeScaleAndTheStep)
{
    const SpeedCase& c = GetParam();
    auto game = gameWithHooks();
    // The newline is added here, so a row's script must not end with one. The two frames let the
    // last press take effect before anything is read.
    game->run(std::string(c.presses) + "\nframes 2");
    const engine::Time& time = game->engine().time();
    EXPECT_FLOAT_EQ(time.timeScale(), c.timeScale);
    EXPECT_FLOAT_EQ(time.fixedDeltaTime(), c.fixedStep);
    EXPECT_EQ(controllerOf(*game).paused, c.paused);
    // The step button shows, and takes presses, only while paused.
    EXPECT_EQ(game->get<engine::Image>("stepButton")->enabled, c.paused);
    EXPECT_EQ(game->get<engine::Button>("stepButton")->interactable, c.paused);
}

// The rows cover each button alone and the pairs where order matters: slow pressed during a pause
// also ends the pause, while pause pressed in slow keeps the 0.005 step. The last row sets the
// controller's playSpeed directly, so the result must follow from that field and not from a button
// press.
INSTANTIATE_TEST_SUITE_P(
    Presses, TimeControlChoices,
    ::testing::Values(
        SpeedCase{"Nothing", "frames 1", 1.0f, 0.02f, false},
        SpeedCase{"Pause", "press pauseButton", 0.0f, 0.02f, true},
        SpeedCase{"PauseTwiceResumes", "press pauseButton\nframes 1\npress pauseButton", 1.0f, 0.02f, false},
        SpeedCase{"Slow", "press slowButton", 0.25f, 0.005f, false},
        SpeedCase{"PauseInSlow", "press slowButton\nframes 1\npress pauseButton", 0.0f, 0.005f, true},
        SpeedCase{"SlowResumesAPause", "press pauseButton\nframes 1\npress slowButton", 0.25f, 0.005f, false},
        SpeedCase{"NormalAfterSlow", "press slowButton\nframes 1\npress normalButton", 1.0f, 0.02f, false},
        SpeedCase{"ScriptedSpeed", "set MainCamera display playSpeed 0.25", 0.25f, 0.005f, false}),
    [](const ::testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.name); });

TEST(TimeControls, PausedTimeStandsStillAndOneStepRunsOnePhysicsStep)
{
    auto game = gameWithHooks();
    game->run("spawn crate 0 4\nframes 10\npress pauseButton\nframes 1");
    const engine::Object& crate = *game->find("crate(Clone)");
    const engine::Time& time = game->engine().time();
    // Copied by value, because the crate and time references follow the running game.
    const double stoppedAt = time.time();
    const float y = crate.position().y;
    const float vy = crate.getComponent<engine::RigidBody>()->velocity().y;
    // The crate must already be moving, or standing still under pause would prove nothing. At 9.81
    // it passes 0.5 on the third step of 0.02 s: 3 * 0.02 * 9.81 = 0.59.
    ASSERT_LT(vy, -0.5f) << "the crate was falling";

    game->run("frames 120");
    // Compared exactly: even one tiny step in the 120 frames would show.
    EXPECT_EQ(time.time(), stoppedAt) << "game time stands still";
    EXPECT_EQ(crate.position().y, y);
    EXPECT_EQ(crate.getComponent<engine::RigidBody>()->velocity().y, vy) << "it keeps its fall for later";

    // One step, in the frame after the press: a normal step of 0.02 s, falling by its velocity.
    game->run("press stepButton\nframes 2");
    EXPECT_NEAR(time.time() - stoppedAt, 0.02, 1e-6);
    // Gravity is added to the velocity before the position moves. That adds 9.81 * 0.02 * 0.02 =
    // 0.0039 to the fall, more than the tolerance, so a step that left gravity out would fail
    // here.
    EXPECT_NEAR(crate.position().y, y + (vy - 9.81f * 0.02f) * 0.02f, 1e-3f);
    game->run("frames 30");
    EXPECT_NEAR(time.time() - stoppedAt, 0.02, 1e-6) << "and stands still again";

    // A step asked while playing does nothing more than play.
    game->run("press pauseButton\nframes 1\ncall MainCamera display stepOnce\nframes 1");
    EXPECT_EQ(game->engine().time().timeScale(), 1.0f);
}

TEST(TimeControls, AFigureDraggedUpWhilePausedHangsThereAndFallsOnResume)
{
    auto game = gameWithHooks();
    // In the open middle of the floor: at x 4 the figure would stand behind the inventory panel.
    game->run("spawn Stick 0 -2\nframes 90");
    engine::Object& figure = *game->find("Stick(Clone)");
    engine::Object& head = *figure.child(0);
    ASSERT_EQ(head.tag, "glava");
    const engine::Vec2 standing = head.position();
    // The scene has a figure of its own named "Stick"; the spawned one is "Stick(Clone)". The
    // scene's figure serves as the control that must not move.
    const engine::Object& sceneFigure = *game->find("Stick");
    const engine::Vec2 otherBefore = sceneFigure.child(0)->position();

    // The grab is given two frames while time is paused, and the head must be the held object
    // before the drag means anything.
    game->run("press pauseButton\nframes 1\npointer down " + at(standing) + "\nframes 2");
    ASSERT_EQ(controllerOf(*game).pressedInst.get(), &head);
    const engine::Vec2 lifted{standing.x + 1.0f, standing.y + 4.0f};
    // The finger goes up in two moves, then the figure gets 30 frames after release in which it
    // could drop if it did not hang.
    game->run("pointer move " + at({standing.x + 0.5f, standing.y + 2.0f}) + "\nframes 3\npointer move " +
              at(lifted) + "\nframes 3\npointer up " + at(lifted) + "\nframes 30");

    // The whole figure is carried up by the finger's offset, at rest; nothing else moved.
    EXPECT_NEAR(head.position().x, lifted.x, 0.05f);
    EXPECT_NEAR(head.position().y, lifted.y, 0.05f);
    const engine::Object& foot = *figure.children().back();
    // Only the head is held, so the last child's height shows whether the rest of the body
    // followed.
    EXPECT_GT(foot.position().y, -4.0f) << "the feet came along";
    EXPECT_EQ(head.getComponent<engine::RigidBody>()->velocity().y, 0.0f);
    EXPECT_EQ(sceneFigure.child(0)->position().x, otherBefore.x);
    EXPECT_EQ(sceneFigure.child(0)->position().y, otherBefore.y);

    // Play resumes: it falls back to the floor.
    game->run("press pauseButton\nframes 120");
    // It was left 4 units above its standing height, so ending less than 1 above means it really
    // fell.
    EXPECT_LT(head.position().y, standing.y + 1.0f);
}

TEST(TimeControls, TheBinStillTakesWhatIsDraggedOntoItWhilePaused)
{
    auto game = gameWithHooks();
    game->run("spawn crate 0 -4\nframes 60\npress pauseButton\nframes 1");
    const engine::Object& crate = *game->find("crate(Clone)");
    game->run("pointer down " + at(crate.position()) + "\nframes 2");
    const engine::UIRect::ScreenRect bin = game->get<engine::UIRect>("bin")->screenRect();
    const std::string onBin =
        std::to_string(bin.x + bin.w / 2) + " " + std::to_string(bin.y + bin.h / 2) + " px";
    // There is no pointer up: the crate goes while the finger still holds it, and the hold must
    // end with it.
    game->run("pointer move " + onBin + "\nframes 2");
    EXPECT_EQ(game->find("crate(Clone)"), nullptr);
    EXPECT_EQ(controllerOf(*game).pressedInst.get(), nullptr);
}

TEST(TimeControls, APoisonedFiguresTimerStandsStillWhilePaused)
{
    auto game = gameWithHooks();
    game->run(
        "spawn Stick 4 -2\nframes 30\nset Stick(Clone) stick deathing true\nframes 20\npress pauseButton\n"
        "frames 1");
    // Each call takes a new dump and returns its own copy of the figure's state, so earlier
    // readings stay as they were for comparison.
    auto poison = [&]
    {
        const nlohmann::json d = game->dump();
        return TestWorld::object(d, "Stick(Clone)")->at("behaviours").at("stick");
    };
    const nlohmann::json before = poison();
    // The timer must have left zero before the pause, or a timer that never ran would pass the
    // equal checks below.
    ASSERT_GT(before.at("deathingTimer").get<float>(), 0.0f);
    game->run("frames 300");
    const nlohmann::json paused = poison();
    EXPECT_EQ(paused.at("deathingTimer"), before.at("deathingTimer"));
    EXPECT_EQ(paused.at("deathingCount"), before.at("deathingCount"));
    EXPECT_EQ(paused.at("health"), before.at("health"));

    // Resumes with the normal speed button instead of a second press on pause.
    game->run("press normalButton\nframes 150");
    EXPECT_LT(poison().at("health").get<int>(), before.at("health").get<int>()) << "the poison works on";
}

} // namespace
