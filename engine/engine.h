// The engine: owns the scene and the services, and runs the frame loop in its fixed order.
#pragma once

#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/io/assets.h"
#include "engine/io/picture_decoder.h"
#include "engine/net/http.h"
#include "engine/physics/physics.h"
#include "engine/platform/audio.h"
#include "engine/platform/browser.h"
#include "engine/platform/input.h"
#include "engine/platform/platform.h"
#include "engine/render/drawn_poses.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "engine/services.h"
#include "engine/ui/ui.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ragbox::engine
{

class Camera;

/// Settings for a new engine.
struct EngineDef
{
    const Assets* assets = nullptr;              ///< loaded assets; must outlive the engine
    const ComponentRegistry* registry = nullptr; ///< component types; must outlive the engine
    Platform platform;                           ///< which platform the game runs as
    std::uint32_t seed = 1;                      ///< seed of the random source
    bool audioDevice = false;                    ///< open a real audio device
    Vec2 viewPixels{1280.0f, 720.0f};            ///< size of the view in pixels
    bool systemBrowser = false;                  ///< hand opened links to the system browser (window runs)
};

/// Hears what drives a game, in the order it comes, so that it can be written down and played again: every
/// input event as it is queued, every queued button press, and each frame's real time as the frame starts.
class GameRecorder
{
  public:
    virtual ~GameRecorder() = default;
    /// An input event queued for the next frame.
    virtual void inputEvent(const InputEvent& event) = 0;
    /// A button press queued for the next frame (a script's `press`).
    virtual void buttonPress(const Object& button) = 0;
    /// A frame of `realSeconds` starts, applying what was queued before it.
    virtual void frame(float realSeconds) = 0;
};

/// One running game. Call frame() once per displayed frame.
///
/// Frame order: input; physics steps (per-step callbacks, Box2D, events); the pointer-over test;
/// UI button presses; per-frame callbacks; routines; deferred destroys. Drawing is the caller's.
class Engine
{
  public:
    explicit Engine(const EngineDef& def);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Loads the authored scene of that name from the assets (scenes/<name>.json).
    void loadScene(const std::string& name);

    /// Runs one frame of `realSeconds` real time.
    void frame(float realSeconds);

    Scene& scene() { return *m_scene; }
    PhysicsWorld& physics() { return *m_physics; }
    Time& time() { return m_time; }
    Random& random() { return m_random; }
    Input& input() { return m_input; }
    Routines& routines() { return *m_routines; }
    Audio& audio() { return *m_audio; }
    Http& http() { return *m_http; }
    /// Decodes downloaded pictures away from the frame.
    PictureDecoder& pictures() { return *m_pictures; }
    const Platform& platform() const { return m_platform; }
    /// Opens links; on the desktop platform it also remembers them for the dump.
    Browser& browser() { return m_browser; }
    /// Keeps a sprite made while the game runs (a downloaded picture) for as long as the engine lives.
    const Sprite& addRuntimeSprite(Sprite sprite);
    const Assets& assets() const { return *m_assets; }
    const ComponentRegistry& registry() const { return *m_registry; }
    /// Where bodies and lines are drawn this frame, between the last two physics steps.
    const DrawnPoses& drawnPoses() const { return m_drawnPoses; }
    DrawnPoses& drawnPoses() { return m_drawnPoses; }
    /// The UI elements, kept until the UI trees change.
    UiElements& uiElements() { return m_uiElements; }
    /// Services the game installed for its behaviours (hooks into later subsystems); the engine uses none.
    Services& services() { return m_services; }

    /// The main camera (on the object tagged "MainCamera"), or nullptr.
    Camera* mainCamera();
    /// Size of the view in pixels; sets every camera's aspect.
    Vec2 viewPixels() const { return m_viewPixels; }
    void setViewPixels(Vec2 pixels);

    /// The object the pointer is over now (a collider's object or a UI element), or nullptr.
    Object* pointerOver() const { return m_over.get(); }
    /// Queues a UI button press by object, run in the next frame's button step.
    void queueButtonPress(Object& buttonObject);
    /// Tells `recorder` (nullptr for none) what drives the game from now on; it must outlive the engine or
    /// be taken off first.
    void setRecorder(GameRecorder* recorder);

  private:
    void pointerOverTest();
    void pressButtons();

    const Assets* m_assets;
    const ComponentRegistry* m_registry;
    Services m_services; // before the scene, so that behaviours destroyed with it can still reach services
    Platform m_platform;
    Time m_time;
    Random m_random;
    Input m_input;
    std::unique_ptr<Routines> m_routines;
    std::unique_ptr<Audio> m_audio;
    std::unique_ptr<Http> m_http;
    std::unique_ptr<PictureDecoder> m_pictures;
    Browser m_browser;
    std::vector<std::unique_ptr<Sprite>> m_runtimeSprites;
    std::unique_ptr<PhysicsWorld> m_physics;
    std::unique_ptr<Scene> m_scene;
    Vec2 m_viewPixels;
    DrawnPoses m_drawnPoses;
    UiElements m_uiElements;
    std::vector<const Object*> m_moving; // the objects of awake bodies, filled before each frame's last step
    Ref<Camera> m_mainCamera;            // the camera component mainCamera found last
    Ref<Object> m_over;
    Ref<Object> m_buttonDown; // UI element where the pointer went down
    std::vector<Ref<Object>> m_queuedPresses;
    GameRecorder* m_recorder = nullptr;
};

} // namespace ragbox::engine
