// Written by tools/device_buttons.py from assets/devices.txt: edit the table and run the tool.
#include "devices/device_rows.h"

#include "devices/lampa.h"
#include "devices/magnet.h"
#include "devices/zvucnik.h"

namespace ragbox
{

namespace
{

// clang-format off
constexpr DeviceRow kRows[] = {
    {"bomb1(Clone)", &display::globalDetonate, &display::detonateButton, nullptr, nullptr},
    {"bomb2(Clone)", &display::globalDetonate2, &display::detonate2Button, nullptr, nullptr},
    {"vatromet1(Clone)", &display::globalVatromet, &display::vatrometButton, nullptr, nullptr},
    {"sanke1(Clone)", &display::globalautoGo, &display::autoButton, nullptr, nullptr},
    {"magnet1(Clone)", &display::globalmagnetGo, &display::magnetButton, &display::magnetOn, deviceFlag<magnet, &magnet::magnetOn>},
    {"kisaMasina1(Clone)", &display::globalKisaGo, &display::kisaButton, &display::magnetOn, worldFlag<&display::kis>},
    {"top1(Clone)", &display::globaltenkFire, &display::tenkButton, nullptr, nullptr},
    {"minobacac1(Clone)", &display::globalminobacacFire, &display::minobacacButton, nullptr, nullptr},
    {"lampa1(Clone)", &display::globallampaGo, &display::lampaButton, &display::lampaOn, deviceFlag<lampa, &lampa::lampaOn>},
    {"zvucnik1(Clone)", &display::globalzvucnikGo, &display::zvucnikButton, &display::magnetOn, deviceFlag<zvucnik, &zvucnik::musicOn>},
};
// clang-format on

} // namespace

// The span views an array of static storage, so it and pointers to its rows stay valid for the
// whole run. Rows hold member pointers, not objects, so one table serves whichever display they
// are applied to.
std::span<const DeviceRow> deviceRows()
{
    // The span takes its length from the array, so a new row needs no count changed here. The
    // magnet, rain and loudspeaker rows share the pictures in display::magnetOn but each reads its
    // own state flag.
    return kRows;
}

} // namespace ragbox
