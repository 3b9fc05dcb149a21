// The world controller: the camera's zoom and pan, slow motion and ropes, and the world's shared record.
// The world controller: the one shared record of the world, on the main camera's object. It runs the camera
// (zoom, pan, view size), the banner by height, the end of slow motion, the interstitial pace and the rope
// lines, and holds the lists, handles and authored assets that the other behaviours share.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/io/assets.h"
#include "engine/platform/audio.h"
#include "engine/platform/input.h"
#include "engine/scene/behaviour.h"
#include "world/two_finger_gesture.h"

#include <string>
#include <vector>

namespace ragbox
{

/// The world controller. Exactly one sits on the main camera's object; every behaviour reaches it through
/// findDisplay().
class display : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "display";

    // Pointer and camera state.

    /// The pointer anchor (carries MouseHinge, a rigid body and a hinge joint). Authored.
    engine::Ref<engine::Object> mouseHinge;
    /// True while the camera zooms in towards orthSize.
    bool zoomIn = false;
    /// True while the camera zooms out towards orthSize.
    bool zoomOut = false;
    /// Pan mode: a touch drags the camera while true.
    bool move = false;
    /// A pan drag is in progress.
    bool pressedMove = false;
    /// World point under the touch when the pan drag began, world units.
    engine::Vec2 pressedPos;
    /// Kept for the authored data; nothing uses it.
    engine::Vec2 pressedPosDiff;
    /// Camera position (x, y) when the pan drag began, world units.
    engine::Vec2 cameraPos;
    /// Address of the game's own store page; set when created from the build setting.
    std::string globalGame;
    /// The object the pointer pressed last and still holds; absent when nothing is held.
    engine::Ref<engine::Object> pressedInst;

    // World lists and inventory.

    /// Everything that the delete-all button destroys. Entries are never removed one by one.
    std::vector<engine::Ref<engine::Object>> globalList;
    /// Kept for the authored data; nothing uses it.
    std::vector<engine::Ref<engine::Object>> inventoryList;
    /// The inventory page shown, 1 to 3.
    int invPage = 1;
    /// True while the inventory panel is expanded.
    bool inventoryIsEnabled = true;

    // Ropes.

    /// 0 off, 1 tie, 2 cut.
    int ropeMode = 0;
    /// The pending first end of the next rope; absent when none is pending.
    engine::Ref<engine::Object> preesedInstRope1;
    /// The second end, set only while a rope is being tied.
    engine::Ref<engine::Object> preesedInstRope2;
    /// The first end of every rope.
    std::vector<engine::Ref<engine::Object>> ropeList;
    /// The second end of every rope, at the same index as its first end.
    std::vector<engine::Ref<engine::Object>> ropeList2;
    /// Material of the rope lines. Authored.
    const engine::Material* lineMaterial = nullptr;

    // Zoom target and shared sound.

    /// Orthographic size that the running zoom heads for, world units.
    float orthSize = 0.0f;
    /// Shared clips; entry 0 is the eating sound. Authored.
    std::vector<const engine::SoundClip*> sounds;
    /// Plays the inventory's spawn sound. Authored.
    engine::Ref<engine::SoundSource> audioSource;

    // Advertising pace.

    /// Game seconds counted towards the next interstitial.
    float adTimer = 0.0f;
    /// True when an interstitial may be shown.
    bool adReady = false;
    /// Kept for the authored data; nothing uses it.
    float adTimerForShowing = 0.0f;
    /// Kept for the authored data; nothing uses it.
    bool timerForAdShowing = false;

    // Global devices: the copy of each kind that the pointer selected last.

    /// The selected small bomb.
    engine::Ref<engine::Object> globalDetonate;
    /// The selected big bomb.
    engine::Ref<engine::Object> globalDetonate2;
    /// The selected fireworks rocket.
    engine::Ref<engine::Object> globalVatromet;
    /// The selected car.
    engine::Ref<engine::Object> globalautoGo;
    /// The selected magnet.
    engine::Ref<engine::Object> globalmagnetGo;
    /// The selected rain machine.
    engine::Ref<engine::Object> globalKisaGo;
    /// The selected tank.
    engine::Ref<engine::Object> globaltenkFire;
    /// The selected mortar.
    engine::Ref<engine::Object> globalminobacacFire;
    /// The selected lamp.
    engine::Ref<engine::Object> globallampaGo;
    /// The selected loudspeaker.
    engine::Ref<engine::Object> globalzvucnikGo;
    /// Device button of the small bomb. Authored.
    engine::Ref<engine::Object> detonateButton;
    /// Device button of the big bomb. Authored.
    engine::Ref<engine::Object> detonate2Button;
    /// Device button of the fireworks rocket. Authored.
    engine::Ref<engine::Object> vatrometButton;
    /// Device button of the car. Authored.
    engine::Ref<engine::Object> autoButton;
    /// Device button of the magnet. Authored.
    engine::Ref<engine::Object> magnetButton;
    /// Device button of the rain machine. Authored.
    engine::Ref<engine::Object> kisaButton;
    /// Device button of the tank. Authored.
    engine::Ref<engine::Object> tenkButton;
    /// Device button of the mortar. Authored.
    engine::Ref<engine::Object> minobacacButton;
    /// Device button of the lamp. Authored.
    engine::Ref<engine::Object> lampaButton;
    /// Device button of the loudspeaker. Authored.
    engine::Ref<engine::Object> zvucnikButton;

    // Shared assets.

    /// Off (0) and on (1) pictures of the magnet, loudspeaker and rain machine buttons. Authored.
    std::vector<const engine::Sprite*> magnetOn;
    /// Off (0) and on (1) pictures of the lamp button. Authored.
    std::vector<const engine::Sprite*> lampaOn;
    /// Spark pictures of the electric coil. Authored.
    std::vector<const engine::Sprite*> strujaEffects;
    /// Death cries of the figures. Authored.
    std::vector<const engine::SoundClip*> stickDead;
    /// The loudspeaker's music. Authored.
    std::vector<const engine::SoundClip*> musicZvucnik;
    /// Figures whose body-part sprites a figure copies when it turns into a zombie. Authored.
    engine::Ref<engine::Object> zombie1Real;
    /// The second zombie look. Authored.
    engine::Ref<engine::Object> zombie2Real;
    /// The third zombie look. Authored.
    engine::Ref<engine::Object> zombie3Real;

    // Slow motion.

    /// True while slow motion runs; set by the blasts, cleared here.
    bool slowMotionGo = false;
    /// Game seconds since slow motion began.
    float slowMotionTimer = 0.0f;

    // More shared assets.

    /// Pictures of the mortar. Authored.
    std::vector<const engine::Sprite*> spritesMinobacacRaketa;
    /// The lamp's own pictures, lit and dark. Authored.
    std::vector<const engine::Sprite*> lampaLight;
    /// Pictures of the jump pad. Authored.
    std::vector<const engine::Sprite*> skakaonica;
    /// Pictures of the loudspeaker. Authored.
    std::vector<const engine::Sprite*> zvucnik;
    /// The blood template. Authored.
    const engine::Template* krvObject = nullptr;
    /// The zoom-in button; its cameraButton's `over` keeps touches on it from panning. Authored.
    engine::Ref<engine::Object> zoomI;
    /// The zoom-out button. Authored.
    engine::Ref<engine::Object> zoomO;

    // Inventory layout numbers in reference pixels, set when created; the inventory cells read them.

    /// Horizontal line of the cells.
    int createWidthLine = 0;
    /// Vertical line of the cells of page 1.
    int createHeightLine1 = 0;
    /// Vertical line of the cells of page 2.
    int createHeightLine2 = 0;
    /// Vertical line of the cells of page 3.
    int createHeightLine3 = 0;

    // Rain, bottles, view size, overlay.

    /// The keyboard-key template. Authored.
    const engine::Template* tastaturaDugme = nullptr;
    /// The rain effect object, active while it rains. Authored.
    engine::Ref<engine::Object> kisaParticle;
    /// True while it rains.
    bool kis = false;
    /// Every sound source on this object, in order; entry 2 plays the rain. Set when created.
    std::vector<engine::Ref<engine::SoundSource>> sources;
    /// Looks of the juice bottles. Authored.
    std::vector<const engine::Sprite*> sokFlasicaSprite;
    /// Visible width of the view, world units.
    float camWidth = 0.0f;
    /// Visible height of the view (twice the orthographic size), world units.
    float camHeight = 0.0f;
    /// True while the banner is kept hidden because the view is raised.
    bool bannerHiden = false;
    /// The things list overlay; while it is shown nothing in the world can be pressed. Authored.
    engine::Ref<engine::Object> invList;
    /// The two line objects of the things list. Authored.
    std::vector<engine::Ref<engine::Object>> invLines;
    /// The background of the things list. Authored.
    engine::Ref<engine::Object> invBG;
    /// The button that closes the things list. Authored.
    engine::Ref<engine::Object> xButton;

    // The player's time controls.

    /// True while the player has paused the game: game time stands still, whatever slow motion asks.
    bool paused = false;
    /// The speed the player chose: 1 normal, 0.25 slow. A blast's slow motion ends at it.
    float playSpeed = 1.0f;
    /// The undo button (carries undoButton), offered after a deletion. Authored.
    engine::Ref<engine::Object> undoButton;

    void describe(engine::FieldVisitor& fields) override;
    void operations(engine::OperationTable& ops) override;
    void onCreated() override;
    void onStart() override;
    void onUpdate() override;

    /// The body part (an object tagged "telo1") nearest to a world point, or nullptr when there is none.
    /// On equal distances the one the tag search lists first wins.
    engine::Object* getNearestStick(engine::Vec2 currentPos) const;
    /// Hides the ten device buttons.
    void otherButtonsOff();
    /// Shows an interstitial and requests the next one at once.
    void showAd();

    /// Starts a blast's slow motion at `scale` (0.25), unless it runs already; its 0.5 s of game time then
    /// end it at the player's speed. A paused game stays paused and plays the slow motion on resume.
    void startSlowMotion(float scale);
    /// Pauses or resumes the game.
    void setPaused(bool pause);
    /// Chooses the speed the game plays at (1 or kSlowPlaySpeed) and resumes it.
    void setPlaySpeed(float speed);
    /// In a paused game, runs one physics step in the next frame.
    void stepOnce();
    /// Sets the time scale and the fixed step from the pause, the chosen speed and the slow motion: the
    /// scale is 0 while paused, else the chosen speed, or the slow motion's when that is slower; the fixed
    /// step is 0.02 s times the speed that would play, so a single step of a paused game is a normal one.
    void applyGameSpeed();

    /// The lower edge of the view at or below which the banner is shown, world units.
    static constexpr float kBannerEdge = -7.53f;
    /// Edges this close to kBannerEdge count as on it: authored positions such as -2.53 are not exact in
    /// single precision, and the default view must keep the banner shown.
    static constexpr float kBannerEdgeTolerance = 1e-4f;
    /// Orthographic size below which a zoom in takes no further step, world units.
    static constexpr float kMinZoomSize = 3.0f;
    /// Orthographic size above which a zoom out takes no further step, world units.
    static constexpr float kMaxZoomSize = 10.0f;
    /// Orthographic size change per frame of a running zoom, world units.
    static constexpr float kZoomStep = 0.075f;
    /// The rectangle the camera's position pans in, world units.
    static constexpr float kPanMinX = -25.0f;
    static constexpr float kPanMaxX = 25.0f;  ///< see kPanMinX
    static constexpr float kPanMinY = -5.72f; ///< see kPanMinX
    static constexpr float kPanMaxY = 17.72f; ///< see kPanMinX
    /// Depth of the camera while it pans.
    static constexpr float kCameraDepth = -10.0f;
    /// Game seconds of play between two interstitials.
    static constexpr float kAdInterval = 50.0f;
    /// Game seconds that slow motion lasts.
    static constexpr float kSlowMotionLength = 0.5f;
    /// The physics step at normal speed, game seconds.
    static constexpr float kNormalFixedStep = 0.02f;
    /// The slow speed the player can choose: a quarter of normal.
    static constexpr float kSlowPlaySpeed = 0.25f;
    /// The slowest speed the controller plays at (a chosen speed is kept from 0.01 to 1).
    static constexpr float kMinPlaySpeed = 0.01f;

    /// True when a view whose lower edge is at `lowerEdge` is raised high enough to hide the banner.
    static bool viewRaised(float lowerEdge);

  private:
    engine::Camera* viewCamera() const;
    void bannerByHeight();
    void measureView();
    void endSlowMotion();
    void keepChosenSpeed();
    void advertisingPace();
    void viewMotion();
    void pan(const engine::Touch& touch);
    void twoFingers();
    bool pointerOverZoomButton() const;

    TwoFingerGesture m_gesture;
    float m_slowMotionScale = 0.25f;
    bool m_appliedPaused =
        false; // the pause and speed that applyGameSpeed last set, to see a scripted change
    float m_appliedSpeed = 1.0f;
};

/// The world controller on the main camera's object, or nullptr when the scene has none.
display* findDisplay(const engine::Behaviour& from);

} // namespace ragbox
