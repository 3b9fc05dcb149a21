/*
 * Imitates an advertising network by drawing labelled placeholder ads as UI objects in the scene.
 * Loading only records the time at which an ad becomes ready, and the queries compare that with
 * the clock. Each ad has its own canvas, referred to by m_interstitial or m_banner, and a
 * testAdView on it or below it: that view closes the interstitial on a tap and, at each update,
 * switches the banner strip to match bannerVisible. A banner must be created before it is loaded.
 */
#include "monetisation/test_ad_network.h"

#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace ragbox
{

namespace
{

// The standard banner is 320 x 50 device points; at the canvas's 1080 reference pixels of height that is
// about this size on a phone held sideways.
constexpr engine::Vec2 kBannerSize{640.0f, 100.0f};
constexpr engine::Color kBannerColour{1.0f, 0.86f, 0.35f, 1.0f};
constexpr engine::Color kInterstitialColour{0.12f, 0.13f, 0.2f, 0.97f};
constexpr engine::Color kDarkText{0.1f, 0.1f, 0.1f, 1.0f};
constexpr engine::Color kLightText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kBannerFontSize = 40.0f;
constexpr float kTitleFontSize = 96.0f;
constexpr float kHintFontSize = 48.0f;

engine::UIRect& addRect(engine::Scene& scene, engine::Object& o, engine::Vec2 anchorMin,
                        engine::Vec2 anchorMax, engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size)
{
    engine::UIRect& rect = scene.addComponent<engine::UIRect>(o);
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// A line of centred text filling its parent.
void addLabel(engine::Scene& scene, engine::Object& parent, const std::string& name, const std::string& text,
              float fontSize, engine::Color colour, engine::Vec2 anchorMin, engine::Vec2 anchorMax)
{
    engine::Object& o = scene.createObject(name, &parent);
    addRect(scene, o, anchorMin, anchorMax, {0.5f, 0.5f}, {}, {});
    engine::Text& label = scene.addComponent<engine::Text>(o);
    label.text = text;
    label.fontSize = fontSize;
    label.color = colour;
    label.centered = true;
}

} // namespace

TestAdNetwork::TestAdNetwork(const TestAdNetworkDef& def) : m_def(def) {}

double TestAdNetwork::now() const
{
    // Unscaled time keeps loads running to their end while the game's time scale is zero.
    return m_def.engine->time().unscaledTime();
}

void TestAdNetwork::initialise(const engine::AdNetworkInit& init)
{
    if (init.onInitialised)
    {
        // Runs before initialise returns, so the caller's state must be ready for it by then.
        init.onInitialised(); // nothing to start: the test network is ready at once
    }
}

void TestAdNetwork::loadInterstitial(const std::string& unitId, const engine::AdRequest& request)
{
    (void)request;
    if (unitId.empty())
    {
        return; // no unit configured: nothing can load
    }
    // With loadSeconds at 2, a load at 10.0 is ready from 12.0. Loading the same unit again
    // overwrites the time, so an ad that was ready has to wait anew.
    m_readyAt[unitId] = now() + m_def.loadSeconds;
}

bool TestAdNetwork::interstitialReady(const std::string& unitId) const
{
    // A unit that was not loaded, or whose ad has been shown since, has no entry and is not ready.
    const auto it = m_readyAt.find(unitId);
    return it != m_readyAt.end() && now() >= it->second;
}

void TestAdNetwork::showInterstitial(const std::string& unitId)
{
    // Tested before the entry is erased, so a call refused because another interstitial is open
    // keeps the loaded ad for later.
    if (!interstitialReady(unitId) || interstitialShowing())
    {
        return;
    }
    m_readyAt.erase(unitId); // an ad is shown once
    engine::Scene& scene = m_def.engine->scene();
    engine::Object& canvas = makeCanvas(kInterstitialName);
    engine::Object& cover = scene.createObject("TestAdInterstitialView", &canvas);
    // The anchors run from corner to corner with no extra size, so the cover and its button fill
    // the canvas and a tap anywhere closes the ad.
    addRect(scene, cover, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {});
    engine::Image& backdrop = scene.addComponent<engine::Image>(cover);
    backdrop.color = kInterstitialColour;
    testAdView& view = scene.addComponent<testAdView>(cover);
    // A weak pointer, so a view still in the scene does not keep the network alive. It is empty
    // unless a shared_ptr owns the network.
    view.network = weak_from_this();
    engine::Button& button = scene.addComponent<engine::Button>(cover);
    button.behaviour = testAdView::kTypeName;
    // Must match the name that testAdView registers in operations.
    button.operation = "close";
    addLabel(scene, cover, "TestAdInterstitialTitle", "Test interstitial (" + m_def.label + ")",
             kTitleFontSize, kLightText, {0.0f, 0.5f}, {1.0f, 0.7f});
    addLabel(scene, cover, "TestAdInterstitialHint", "Tap anywhere to close", kHintFontSize, kLightText,
             {0.0f, 0.3f}, {1.0f, 0.45f});
    m_interstitial.reset(&canvas);
}

bool TestAdNetwork::interstitialShowing() const
{
    // A canvas whose destruction has been requested no longer counts, so another ad can be shown
    // without waiting for it to be gone.
    return m_interstitial.get() != nullptr && !m_interstitial->destroyRequested();
}

void TestAdNetwork::createBanner(const std::string& unitId)
{
    (void)unitId;
    // There is at most one banner; creating another replaces it, whatever the unit.
    destroyBanner();
    engine::Scene& scene = m_def.engine->scene();
    engine::Object& canvas = makeCanvas(kBannerName);
    engine::Object& strip = scene.createObject("TestAdBannerView", &canvas);
    addRect(scene, strip, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {}, kBannerSize);
    engine::Image& backdrop = scene.addComponent<engine::Image>(strip);
    backdrop.color = kBannerColour;
    backdrop.raycastTarget = false; // a test banner has nothing to open: taps reach the game
    addLabel(scene, strip, "TestAdBannerLabel", "Test banner (" + m_def.label + ")", kBannerFontSize,
             kDarkText, {0.0f, 0.0f}, {1.0f, 1.0f});
    strip.setActive(false);
    // The view sits on the canvas and not on the strip it switches, so its own object stays active
    // while the strip is off.
    testAdView& view = scene.addComponent<testAdView>(canvas);
    view.network = weak_from_this();
    view.banner.reset(&strip);
    m_banner.reset(&canvas);
    m_bannerReadyAt = -1.0;
    m_bannerHidden = false;
}

void TestAdNetwork::loadBanner(const engine::AdRequest& request)
{
    (void)request;
    // Only the first load after createBanner sets the time. Later ones change nothing, so a
    // visible banner does not vanish for another loadSeconds.
    if (m_banner && m_bannerReadyAt < 0.0)
    {
        m_bannerReadyAt = now() + m_def.loadSeconds;
    }
}

void TestAdNetwork::showBanner()
{
    // Only the wish is recorded; the strip follows at the view's next update, and not before the
    // load time is over.
    m_bannerHidden = false;
}

void TestAdNetwork::hideBanner()
{
    m_bannerHidden = true;
}

void TestAdNetwork::destroyBanner()
{
    if (engine::Object* banner = m_banner.get())
    {
        m_def.engine->scene().destroy(*banner);
    }
    m_banner.reset();
    m_bannerReadyAt = -1.0;
}

bool TestAdNetwork::bannerVisible() const
{
    // The test against 0 is needed because -1 marks a banner not yet loaded, and the clock would
    // already be past that value.
    return m_banner && !m_bannerHidden && m_bannerReadyAt >= 0.0 && now() >= m_bannerReadyAt;
}

engine::Object& TestAdNetwork::makeCanvas(const std::string& name)
{
    engine::Scene& scene = m_def.engine->scene();
    engine::Object& canvas = scene.createObject(name);
    scene.addComponent<engine::Canvas>(canvas); // made after the game's canvas, so drawn over it
    return canvas;
}

void testAdView::operations(engine::OperationTable& ops)
{
    ops.add("close", [this] { close(); });
}

void testAdView::onUpdate()
{
    const std::shared_ptr<TestAdNetwork> owner = network.lock();
    if (engine::Object* strip = banner.get())
    {
        // Once the network is gone the strip is switched off. An interstitial's view has no strip
        // and skips this block.
        const bool visible = owner && owner->bannerVisible();
        if (strip->activeSelf() != visible)
        {
            strip->setActive(visible);
        }
    }
}

void testAdView::close()
{
    // The button is on the cover, so its parent, the canvas, is destroyed. Removing the cover
    // alone would leave the canvas in place and interstitialShowing true, which blocks the next
    // ad.
    engine::Object* root = object().parent() ? object().parent() : &object();
    scene().destroy(*root);
}

} // namespace ragbox
