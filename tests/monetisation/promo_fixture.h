// What the promotion tests serve: lists in the game's marker format and real pictures.
#pragma once

#include "engine/io/png_file.h"
#include "tests/window/test_process.h"

#include <SDL.h>

#include <array>
#include <filesystem>
#include <string>

namespace ragbox::testing
{

/// One promoted game of a list: its store link, its picture address and its weight.
struct PromoSlot
{
    std::string link;
    std::string picture;
    std::string weight = "0";
};

/// A list with the five slots, each field between its markers, with line breaks between the fields.
inline std::string promoListText(const std::array<PromoSlot, 5>& slots)
{
    std::string list = "Promoted games\n";
    for (int i = 0; i < 5; ++i)
    {
        const std::string linkStart = i == 0 ? "POCETAK!!!" : "POCETAK" + std::to_string(2 * i + 1) + "!!!";
        const std::string linkEnd = i == 0 ? "KRAJ!!!" : "KRAJ" + std::to_string(2 * i + 1) + "!!!";
        list += linkStart + slots[i].link + linkEnd + "\n";
        list += "POCETAK" + std::to_string(2 * i + 2) + "!!!" + slots[i].picture + "KRAJ" +
                std::to_string(2 * i + 2) + "!!!\n";
    }
    for (int i = 0; i < 5; ++i)
    {
        list += "START" + std::to_string(i + 1) + "!!!" + slots[i].weight + "END" + std::to_string(i + 1) +
                "!!!\n";
    }
    return list;
}

/// The bytes of a PNG picture of that size, one colour.
inline std::string pngPicture(int width, int height, const std::filesystem::path& scratch)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 60, 140, 220, 255));
    const std::filesystem::path file = scratch / "picture.png";
    engine::writePng(*s, file.string());
    SDL_FreeSurface(s);
    return readText(file);
}

} // namespace ragbox::testing
