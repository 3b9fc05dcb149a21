/*
 * Builds the services, then the scene on top of them, and moves the whole game on by one frame per
 * call of frame(). Input and button presses collect between frames and take effect inside the next
 * one. Objects remembered from one call to the next, such as the hovered object, the pressed
 * button and the found camera, are held as Ref and checked before use, since scripts may destroy
 * them in between.
 */
#include "engine/engine.h"

#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/template_links.h"
#include "engine/ui/ui.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ragbox::engine
{

Engine::Engine(const EngineDef& def)
    : m_assets(def.assets), m_registry(def.registry), m_platform(def.platform), m_random(def.seed),
      m_browser(BrowserDef{def.systemBrowser, def.platform.isDesktop()}), m_viewPixels(def.viewPixels)
{
    m_routines = std::make_unique<Routines>(m_time);
    m_audio = std::make_unique<Audio>(def.audioDevice);
    m_http = std::make_unique<Http>();
    m_pictures = std::make_unique<PictureDecoder>();
    m_physics = std::make_unique<PhysicsWorld>();
    // Built last: the scene is handed the engine itself, whose accessors dereference the services
    // made above.
    m_scene = std::make_unique<Scene>(*this);
    // Broken templates stop the game before it starts, not when a player first spawns one; so does a
    // template that would spawn itself without end.
    TemplateLinks links;
    for (const auto& [name, tmpl] : m_assets->templates())
    {
        links[tmpl.get()] = m_scene->validate(*tmpl);
    }
    // Needs the finished map: a loop such as A spawns B, B spawns A shows only when the links of
    // both are known.
    refuseTemplateCycles(links);
}

// Members declared after m_scene, such as m_drawnPoses and the Ref fields, would by default be
// destroyed before it; the explicit reset ends the scene while they still exist.
Engine::~Engine()
{
    m_scene.reset(); // components detach from the physics world and the mixer while both still exist
}

void Engine::loadScene(const std::string& name)
{
    const std::string file =
        (std::filesystem::path(m_assets->rootDir()) / "scenes" / (name + ".json")).string();
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        throw AssetError(file + ": cannot be read");
    }
    std::stringstream text;
    text << in.rdbuf();
    m_scene->loadText(text.str(), file);
}

const Sprite& Engine::addRuntimeSprite(Sprite sprite)
{
    // Each sprite has its own allocation, so the returned reference stays good when later calls
    // make the vector grow.
    m_runtimeSprites.push_back(std::make_unique<Sprite>(std::move(sprite)));
    return *m_runtimeSprites.back();
}

Camera* Engine::mainCamera()
{
    Object* o = m_scene->mainCameraObject();
    Camera* camera = m_mainCamera.get();
    // Asked many times a frame: the camera found last stands while it is still the first on that object
    // (components are only ever added after it, so it stays first until it goes).
    if (!camera || camera->destroyRequested() || &camera->object() != o)
    {
        camera = o ? o->getComponent<Camera>() : nullptr;
        m_mainCamera.reset(camera);
    }
    // Compared on every call, so a camera that appears after the view changed gets the current
    // size when it is first asked for.
    if (camera && !(camera->pixelSize() == m_viewPixels))
    {
        camera->setPixelSize(m_viewPixels);
    }
    return camera;
}

void Engine::setViewPixels(Vec2 pixels)
{
    m_viewPixels = pixels;
    // Called for its side effect: it hands the new size to the present camera at once.
    mainCamera();
}

void Engine::queueButtonPress(Object& buttonObject)
{
    if (m_recorder)
    {
        m_recorder->buttonPress(buttonObject);
    }
    m_queuedPresses.emplace_back(&buttonObject);
}

void Engine::setRecorder(GameRecorder* recorder)
{
    m_recorder = recorder;
    if (recorder)
    {
        m_input.setObserver([recorder](const InputEvent& e) { recorder->inputEvent(e); });
    }
    else
    {
        m_input.setObserver(nullptr);
    }
}

void Engine::frame(float realSeconds)
{
    if (m_recorder)
    {
        m_recorder->frame(realSeconds);
    }
    m_input.beginFrame();
    const int steps = m_time.beginFrame(realSeconds);

    // UI trigger areas follow their rectangles before the physics sees them.
    updateUiTriggerAreas(*this);
    for (int i = 0; i < steps; ++i)
    {
        m_time.setInFixedStep(true);
        m_scene->callAll(&Behaviour::onFixedUpdate);
        // Drawing blends the last two poses, so with 3 steps only the one at i == 2 is recorded.
        // This comes after onFixedUpdate, so that whatever those callbacks changed is in place
        // before the step.
        if (i == steps - 1)
        {
            m_physics->awakeBodyObjects(m_moving);
            m_drawnPoses.recordBeforeStep(m_moving);
        }
        m_physics->step(m_time.fixedDeltaTime());
        m_time.setInFixedStep(false);
    }
    if (steps > 0)
    {
        m_drawnPoses.recordAfterSteps(*m_scene);
    }

    pointerOverTest();
    pressButtons();
    m_scene->callAll(&Behaviour::onUpdate);
    m_routines->resumeDue();
    m_scene->flushDestroys();
}

namespace
{
template <class F> void forBehaviours(Object* o, F&& f)
{
    // The object that had the pointer may be gone by now, and there may be no new one; both cases
    // simply send nothing.
    if (!o || !o->alive())
    {
        return;
    }
    for (Behaviour* b : o->getComponents<Behaviour>())
    {
        f(*b);
    }
}
} // namespace

void Engine::pointerOverTest()
{
    Object* target = nullptr;
    if (Camera* camera = mainCamera())
    {
        const Vec2 screen = m_input.pointerPosition();
        target = uiElementAt(*this, screen);
        // UI wins over the world: colliders are tried only where no element lies under the
        // pointer. Without a camera the target stays null, which sends an exit to the previous
        // object.
        if (!target)
        {
            if (Collider* c = overlapPoint(*m_physics, camera->screenToWorld(screen)))
            {
                target = &c->object();
            }
        }
    }
    Object* previous = m_over.get();
    if (target != previous)
    {
        forBehaviours(previous, [](Behaviour& b) { b.onPointerExit(); });
        m_over.reset(target);
        forBehaviours(target, [](Behaviour& b) { b.onPointerEnter(); });
    }
    else
    {
        forBehaviours(target, [](Behaviour& b) { b.onPointerOver(); });
    }
}

void Engine::pressButtons()
{
    auto pressIfShown = [](Object* o)
    {
        if (!o || !o->alive() || !o->activeInHierarchy())
        {
            return;
        }
        if (Button* button = o->getComponent<Button>(); button && button->interactable)
        {
            button->press();
        }
    };
    const Vec2 screen = m_input.pointerPosition();
    if (m_input.pointerDown())
    {
        Object* at = uiElementAt(*this, screen);
        m_buttonDown.reset(at && at->getComponent<Button>() ? at : nullptr);
    }
    // A click needs press and release on the same element; sliding off before release cancels it.
    // Since the down case ran first, both may fall in one frame.
    if (m_input.pointerUp())
    {
        Object* down = m_buttonDown.get();
        m_buttonDown.reset();
        if (down && uiElementAt(*this, screen) == down)
        {
            pressIfShown(down);
        }
    }
    // Taken out before running, so a press queued by a button's own handler waits for the next
    // frame instead of growing the list being walked.
    auto queued = std::move(m_queuedPresses);
    m_queuedPresses.clear();
    for (auto& ref : queued)
    {
        pressIfShown(ref.get());
    }
}

} // namespace ragbox::engine
