// A scripted double of an advertising network: it records every call and reports the ads the test says
// have loaded.
#pragma once

#include "monetisation/ad_network.h"

#include <set>
#include <string>
#include <vector>

namespace ragbox::testing
{

/// Records calls as "load UNIT", "show UNIT", "init KEY USER", "createBanner UNIT", "loadBanner",
/// "showBanner", "hideBanner", "destroyBanner". An interstitial is ready while its unit is in `ready`;
/// showing it takes it out.
class ScriptedAdNetwork final : public engine::AdNetwork
{
  public:
    std::vector<std::string> calls;
    std::set<std::string> ready;

    void initialise(const engine::AdNetworkInit& init) override
    {
        calls.push_back("init " + init.sdkKey + " " + init.userId);
        if (init.onInitialised)
        {
            init.onInitialised();
        }
    }
    void loadInterstitial(const std::string& unitId, const engine::AdRequest&) override
    {
        calls.push_back("load " + unitId);
    }
    bool interstitialReady(const std::string& unitId) const override { return ready.count(unitId) > 0; }
    void showInterstitial(const std::string& unitId) override
    {
        calls.push_back("show " + unitId);
        ready.erase(unitId);
    }
    void createBanner(const std::string& unitId) override { calls.push_back("createBanner " + unitId); }
    void loadBanner(const engine::AdRequest&) override { calls.push_back("loadBanner"); }
    void showBanner() override { calls.push_back("showBanner"); }
    void hideBanner() override { calls.push_back("hideBanner"); }
    void destroyBanner() override { calls.push_back("destroyBanner"); }

    /// How many calls begin with `prefix`.
    int count(const std::string& prefix) const
    {
        int n = 0;
        for (const std::string& c : calls)
        {
            n += c.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return n;
    }
};

} // namespace ragbox::testing
