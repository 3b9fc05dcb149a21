// Fuzzes the script parser: any text either parses into commands whose values are in range, or is refused
// with a ScriptError naming the line.
#include "engine/core/utf8.h"
#include "engine/script/script.h"
#include "tests/fuzz/fuzz_support.h"

#include <cmath>
#include <cstdlib>
#include <variant>

namespace
{

// A script line runs at most ten million frames.
constexpr long long kMostFramesPerLine = 10'000'000;

/// What the parser promises of the commands it lets through; anything else is a fault.
void checkValues(const ragbox::engine::ScriptCommand& command)
{
    using namespace ragbox::engine::script;
    const auto& a = command.action;
    bool good = true;
    if (const auto* dt = std::get_if<FrameTime>(&a))
    {
        good = dt->seconds > 0.0f && dt->seconds <= 1.0f;
    }
    else if (const auto* f = std::get_if<Frames>(&a))
    {
        good = f->count >= 0 && f->count <= kMostFramesPerLine;
    }
    else if (const auto* s = std::get_if<Seconds>(&a))
    {
        good = std::isfinite(s->seconds) && s->seconds >= 0.0;
    }
    else if (const auto* p = std::get_if<Pointer>(&a))
    {
        good = std::isfinite(p->at.value.x) && std::isfinite(p->at.value.y);
    }
    else if (const auto* t = std::get_if<TouchEvent>(&a))
    {
        good = t->id >= 0 && std::isfinite(t->at.value.x) && std::isfinite(t->at.value.y);
    }
    else if (const auto* sp = std::get_if<Spawn>(&a))
    {
        good = std::isfinite(sp->at.x) && std::isfinite(sp->at.y);
    }
    else if (const auto* set = std::get_if<Set>(&a))
    {
        good = ragbox::engine::isValidUtf8(set->value); // every text the game holds goes into the dump
    }
    if (!good)
    {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try
    {
        for (const auto& command : ragbox::engine::parseScript(ragbox::fuzz::textOf(data, size), "fuzz.txt"))
        {
            checkValues(command);
        }
    }
    catch (const ragbox::engine::ScriptError&)
    {
    }
    return 0;
}
