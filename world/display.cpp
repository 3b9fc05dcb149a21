/*
 * Keeps the view, the game speed, the banner and the interstitial timer up to date once per frame,
 * and ends the frame with the rope refresh. Handlers mostly just set shared fields such as zoomIn,
 * orthSize, move or paused, and the steps of onUpdate act on them in a fixed order. Every change
 * of speed goes through applyGameSpeed, which derives the time scale and the physics step
 * together. The camera is moved by a running zoom, a one-finger pan or the two-finger gesture, and
 * a gesture that begins cancels the other two.
 */
#include "world/display.h"

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "world/camera_button.h"
#include "world/device_buttons.h"
#include "world/rope_tool.h"
#include "world/world_hooks.h"

#include <algorithm>
#include <cmath>
#include <limits>

#ifndef RAGBOX_STORE_ADDRESS
#error "RAGBOX_STORE_ADDRESS (the game's own store page) is a build setting"
#endif

namespace ragbox
{

namespace
{

// Figures whose physics layers are 9 and 10 never collide with each other.
constexpr int kNoCollisionLayerA = 9;
// The droplets share this layer, so they also pass through whatever is on layer 9.
constexpr int kNoCollisionLayerB = 10;
// Blood droplets sit on layer 10 and fly through each other: thousands of them after a chain of blasts would
// otherwise meet each other in every step, and a splash looks the same without.
constexpr int kBloodDropLayer = 10;

} // namespace

// Looks the controller up anew on each call. Callers must handle nullptr, which also comes back
// when there is no main camera.
display* findDisplay(const engine::Behaviour& from)
{
    engine::Camera* camera = from.mainCamera();
    return camera ? camera->object().getComponent<display>() : nullptr;
}

// The private members are not listed. A pause or speed written through these fields therefore
// differs from the last applied values, and keepChosenSpeed picks it up in the next update.
void display::describe(engine::FieldVisitor& fields)
{
    fields.field("mouseHinge", mouseHinge);
    fields.field("zoomIn", zoomIn);
    fields.field("zoomOut", zoomOut);
    fields.field("move", move);
    fields.field("pressedMove", pressedMove);
    fields.field("pressedPos", pressedPos);
    fields.field("pressedPosDiff", pressedPosDiff);
    fields.field("cameraPos", cameraPos);
    fields.field("globalGame", globalGame);
    fields.field("pressedInst", pressedInst);
    fields.field("globalList", globalList);
    fields.field("inventoryList", inventoryList);
    fields.field("invPage", invPage);
    fields.field("inventoryIsEnabled", inventoryIsEnabled);
    fields.field("ropeMode", ropeMode);
    fields.field("preesedInstRope1", preesedInstRope1);
    fields.field("preesedInstRope2", preesedInstRope2);
    fields.field("ropeList", ropeList);
    fields.field("ropeList2", ropeList2);
    fields.field("lineMaterial", lineMaterial);
    fields.field("orthSize", orthSize);
    fields.field("sounds", sounds);
    fields.field("audioSource", audioSource);
    fields.field("adTimer", adTimer);
    fields.field("adReady", adReady);
    fields.field("adTimerForShowing", adTimerForShowing);
    fields.field("timerForAdShowing", timerForAdShowing);
    fields.field("globalDetonate", globalDetonate);
    fields.field("globalDetonate2", globalDetonate2);
    fields.field("globalVatromet", globalVatromet);
    fields.field("globalautoGo", globalautoGo);
    fields.field("globalmagnetGo", globalmagnetGo);
    fields.field("globalKisaGo", globalKisaGo);
    fields.field("globaltenkFire", globaltenkFire);
    fields.field("globalminobacacFire", globalminobacacFire);
    fields.field("globallampaGo", globallampaGo);
    fields.field("globalzvucnikGo", globalzvucnikGo);
    fields.field("detonateButton", detonateButton);
    fields.field("detonate2Button", detonate2Button);
    fields.field("vatrometButton", vatrometButton);
    fields.field("autoButton", autoButton);
    fields.field("magnetButton", magnetButton);
    fields.field("kisaButton", kisaButton);
    fields.field("tenkButton", tenkButton);
    fields.field("minobacacButton", minobacacButton);
    fields.field("lampaButton", lampaButton);
    fields.field("zvucnikButton", zvucnikButton);
    fields.field("magnetOn", magnetOn);
    fields.field("lampaOn", lampaOn);
    fields.field("strujaEffects", strujaEffects);
    fields.field("stickDead", stickDead);
    fields.field("musicZvucnik", musicZvucnik);
    fields.field("zombie1Real", zombie1Real);
    fields.field("zombie2Real", zombie2Real);
    fields.field("zombie3Real", zombie3Real);
    fields.field("slowMotionGo", slowMotionGo);
    fields.field("slowMotionTimer", slowMotionTimer);
    fields.field("spritesMinobacacRaketa", spritesMinobacacRaketa);
    fields.field("lampaLight", lampaLight);
    fields.field("skakaonica", skakaonica);
    fields.field("zvucnik", zvucnik);
    fields.field("krvObject", krvObject);
    fields.field("zoomI", zoomI);
    fields.field("zoomO", zoomO);
    fields.field("createWidthLine", createWidthLine);
    fields.field("createHeightLine1", createHeightLine1);
    fields.field("createHeightLine2", createHeightLine2);
    fields.field("createHeightLine3", createHeightLine3);
    fields.field("tastaturaDugme", tastaturaDugme);
    fields.field("kisaParticle", kisaParticle);
    fields.field("kis", kis);
    fields.field("sources", sources);
    fields.field("sokFlasicaSprite", sokFlasicaSprite);
    fields.field("camWidth", camWidth);
    fields.field("camHeight", camHeight);
    fields.field("bannerHiden", bannerHiden);
    fields.field("invList", invList);
    fields.field("invLines", invLines);
    fields.field("invBG", invBG);
    fields.field("xButton", xButton);
    fields.field("paused", paused);
    fields.field("playSpeed", playSpeed);
    fields.field("undoButton", undoButton);
}

void display::operations(engine::OperationTable& ops)
{
    ops.add("otherButtonsOff", [this] { otherButtonsOff(); });
    ops.add("showAd", [this] { showAd(); });
    ops.add("stepOnce", [this] { stepOnce(); });
}

// Falls back to a camera on this object when the scene reports no main camera; the result can
// still be null.
engine::Camera* display::viewCamera() const
{
    engine::Camera* camera = mainCamera();
    return camera ? camera : object().getComponent<engine::Camera>();
}

void display::onCreated()
{
    // sources is also a described field, so it is emptied first; leftover entries would shift the
    // indexes that users of the list rely on.
    sources.clear();
    for (engine::SoundSource* source : object().getComponents<engine::SoundSource>())
    {
        sources.emplace_back(source);
    }
    createWidthLine = -330;
    createHeightLine1 = -96;
    createHeightLine2 = -490;
    createHeightLine3 = -490;
    globalGame = RAGBOX_STORE_ADDRESS;
    physics().setLayerCollision(kNoCollisionLayerA, kNoCollisionLayerB, false);
    physics().setLayerCollision(kBloodDropLayer, kBloodDropLayer, false);
    // The first bannerByHeight reads camHeight before onUpdate measures it. With a height of 0 the
    // lower edge would be the camera's own y, and a normal view would count as raised.
    measureView();
}

void display::onStart()
{
    if (scene().name() != "SampleScene")
    {
        return;
    }
    // Figures already placed in this scene were not spawned by a cell, so they are registered here
    // for the delete-all button.
    for (engine::Object* figure : scene().findWithTag("stick"))
    {
        globalList.emplace_back(figure);
    }
}

// The order matters: slow motion ends before the speed is checked, and twoFingers runs before
// viewMotion so that a gesture starting in this frame stops the zoom or pan in the same frame.
void display::onUpdate()
{
    bannerByHeight();
    measureView();
    endSlowMotion();
    keepChosenSpeed();
    advertisingPace();
    twoFingers();
    viewMotion();
    ropeRefreshStep(*this);
}

bool display::viewRaised(float lowerEdge)
{
    // A lower edge of -7.52995 is within the tolerance and keeps the banner, while -7.5 is raised.
    return lowerEdge > kBannerEdge + kBannerEdgeTolerance;
}

void display::bannerByHeight()
{
    engine::Camera* camera = viewCamera();
    if (!camera)
    {
        return;
    }
    // camHeight is still the previous frame's: the banner follows the view one frame late.
    const float lowerEdge = camera->object().position().y - camHeight / 2.0f;
    // bannerHiden remembers the last request, so the hooks are called only when the view crosses
    // the edge, not in every frame.
    if (viewRaised(lowerEdge))
    {
        if (!bannerHiden)
        {
            bannerHiden = true;
            hideBanner(*this);
        }
    }
    else if (bannerHiden)
    {
        bannerHiden = false;
        showBanner(*this);
    }
}

void display::measureView()
{
    if (engine::Camera* camera = viewCamera())
    {
        // The orthographic size is half the height: size 5 with aspect 1.5 gives a view 10 high
        // and 15 wide.
        camHeight = 2.0f * camera->orthographicSize;
        camWidth = camHeight * camera->aspect();
    }
}

void display::endSlowMotion()
{
    if (!slowMotionGo)
    {
        return;
    }
    // This counts game time, so at a scale of 0.25 the half second lasts about two real seconds.
    slowMotionTimer += time().deltaTime();
    if (slowMotionTimer > kSlowMotionLength)
    {
        // Back to the speed the player chose (normal unless they chose slow), or still paused.
        slowMotionGo = false;
        // Reset at the end rather than in startSlowMotion, so a further blast during slow motion
        // does not prolong it.
        slowMotionTimer = 0.0f;
        applyGameSpeed();
    }
}

void display::keepChosenSpeed()
{
    // A script may set the pause or the speed directly; and nothing else may start time while paused.
    const bool changed = paused != m_appliedPaused || playSpeed != m_appliedSpeed;
    if (changed || (paused && time().timeScale() != 0.0f))
    {
        applyGameSpeed();
    }
}

void display::applyGameSpeed()
{
    // std::clamp would pass NaN on to the time settings, so a speed that is not finite plays as 1.
    // A playSpeed of 0 becomes 0.01 and 3 becomes 1.
    const float chosen = std::isfinite(playSpeed) ? std::clamp(playSpeed, kMinPlaySpeed, 1.0f) : 1.0f;
    // Slow motion can only slow the game down. A chosen 1 with a scale of 0.25 gives 0.25 and a
    // step of 0.02 * 0.25 = 0.005, while a chosen 0.1 stays 0.1.
    const float motion = slowMotionGo ? std::min(m_slowMotionScale, chosen) : chosen;
    // The step follows the speed that would play even while paused: a scale of 0 times 0.02 would make it
    // the engine's smallest step instead.
    time().setFixedDeltaTime(kNormalFixedStep * motion);
    time().setTimeScale(paused ? 0.0f : motion);
    m_appliedPaused = paused;
    // Stores the raw speed, not the clamped one, because keepChosenSpeed compares it with
    // playSpeed; an out-of-range speed would otherwise look changed in every frame.
    m_appliedSpeed = playSpeed;
}

void display::startSlowMotion(float scale)
{
    // The first blast sets the scale; later calls while it runs leave it alone.
    if (!slowMotionGo)
    {
        m_slowMotionScale = scale;
    }
    slowMotionGo = true;
    applyGameSpeed();
}

void display::setPaused(bool pause)
{
    paused = pause;
    applyGameSpeed();
}

void display::setPlaySpeed(float speed)
{
    playSpeed = speed;
    // The pause is cleared before the speed is applied, so one call sets both.
    paused = false;
    applyGameSpeed();
}

void display::stepOnce()
{
    // Outside a pause the request is dropped, not kept for the next pause.
    if (paused)
    {
        time().requestStep();
    }
}

void display::advertisingPace()
{
    // The timer runs only while no interstitial is ready; readiness comes the frame after it passed.
    if (adTimer < kAdInterval)
    {
        if (!adReady)
        {
            adTimer += time().deltaTime();
        }
    }
    else if (!adReady)
    {
        // The timer then waits at 0 for as long as adReady stays true; this method never clears
        // it, so the next 50 seconds begin once the flag is cleared elsewhere.
        adTimer = 0.0f;
        adReady = true;
    }
}

void display::viewMotion()
{
    engine::Camera* camera = viewCamera();
    if (!camera)
    {
        return;
    }
    float& size = camera->orthographicSize;
    if (zoomIn)
    {
        // Fixed steps may pass the target by less than one step: from 5 towards 3.7 the size takes
        // 18 steps to about 3.65, and the next frame clears the flag. The limit is tested as well,
        // because orthSize may lie below it.
        if (size > orthSize && size > kMinZoomSize)
        {
            size -= kZoomStep;
        }
        else
        {
            zoomIn = false;
        }
    }
    else if (zoomOut)
    {
        // Mirrors the zoom in. From 9.5 towards 10.8 the upper limit ends the zoom first, at about
        // 10.025.
        if (size < orthSize && size < kMaxZoomSize)
        {
            size += kZoomStep;
        }
        else
        {
            zoomOut = false;
        }
    }
    else if (move && input().touchCount() > 0 && !m_gesture.active())
    {
        // Reached only when no zoom flag is set and no gesture is active, so only one of them
        // moves the camera in a frame. The touch count test guarantees a first touch.
        pan(input().touches().front());
    }
}

void display::twoFingers()
{
    engine::Camera* camera = viewCamera();
    if (!camera)
    {
        return;
    }
    // The gesture gets the same limits as the zoom buttons and the one-finger pan, so the ways of
    // moving the view agree on its range.
    const TwoFingerGesture::Limits limits{
        kMinZoomSize, kMaxZoomSize, {kPanMinX, kPanMinY}, {kPanMaxX, kPanMaxY}};
    engine::Engine& game = object().engine();
    const bool began =
        m_gesture.update(input(), *camera, !pressedInst.get(), limits,
                         [&game](engine::Vec2 p) { return engine::uiElementAt(game, p) != nullptr; });
    if (began)
    {
        // The fingers take the view over from a running zoom or a one-finger pan.
        zoomIn = false;
        // Clearing pressedMove below also keeps a finger that stays down after the gesture from
        // resuming the drag with its old start point; panning needs a new Began.
        zoomOut = false;
        pressedMove = false;
    }
}

bool display::pointerOverZoomButton() const
{
    // Each button carries its own cameraButton, so the flag must be read from both objects. A
    // missing object or component counts as not hovered.
    for (const engine::Ref<engine::Object>* button : {&zoomI, &zoomO})
    {
        if (engine::Object* o = button->get())
        {
            if (const cameraButton* b = o->getComponent<cameraButton>(); b && b->over)
            {
                return true;
            }
        }
    }
    return false;
}

void display::pan(const engine::Touch& touch)
{
    // Used without a null check: viewMotion, the caller, has already returned when there is no
    // camera.
    engine::Camera* camera = viewCamera();
    engine::Object& view = camera->object();
    // A touch that begins on a zoom button leaves pressedMove unset, so its later movement does
    // not pan either.
    if (touch.phase == engine::TouchPhase::Began && !pointerOverZoomButton())
    {
        pressedPos = camera->screenToWorld(touch.position);
        cameraPos = view.position();
        pressedMove = true;
    }
    if (touch.phase == engine::TouchPhase::Ended)
    {
        pressedMove = false;
    }
    else if (pressedMove)
    {
        // D is how far the touch's offset from the view centre changed since the drag began; the world
        // follows the finger, so the camera moves the other way.
        const engine::Vec2 w = camera->screenToWorld(touch.position);
        const engine::Vec2 c = view.position();
        // Offsets from the view centre are used because the world point under a still finger moves
        // with the camera. Start with the camera at 0 and the finger at 2, then move the finger to
        // 3: d is 1 and the target -1. In the next frame the finger reads 2 and the camera -1, so
        // d is 1 again and the view does not drift.
        const engine::Vec2 d = (w - c) - (pressedPos - cameraPos);
        const engine::Vec2 target = cameraPos - d;
        // std::clamp lets NaN through, and a camera at NaN never draws the world again.
        if (!std::isfinite(target.x) || !std::isfinite(target.y))
        {
            return;
        }
        // The target is worked out from the drag's start, not from the clamped position. A finger
        // that has pulled past the edge must come back by that excess before the camera moves
        // again.
        view.setPosition(
            {std::clamp(target.x, kPanMinX, kPanMaxX), std::clamp(target.y, kPanMinY, kPanMaxY)});
        view.z = kCameraDepth;
    }
}

engine::Object* display::getNearestStick(engine::Vec2 currentPos) const
{
    engine::Object* nearest = nullptr;
    // Starting at infinity lets the first finite distance win. A NaN distance fails the comparison
    // and is skipped.
    float best = std::numeric_limits<float>::infinity();
    for (engine::Object* part : scene().findWithTag("telo1"))
    {
        const float d = engine::distance(part->position(), currentPos);
        if (d < best)
        {
            best = d;
            nearest = part;
        }
    }
    return nearest;
}

void display::otherButtonsOff()
{
    // The table of member pointers decides which buttons are hidden, so this loop needs no change
    // when the table does. Empty references are skipped.
    for (DeviceButtonField button : deviceButtonFields())
    {
        if (engine::Object* o = (this->*button).get())
        {
            o->setActive(false);
        }
    }
}

void display::showAd()
{
    showInterstitial(*this);
    loadNewInterstitial(*this);
}

} // namespace ragbox
