// The promotion list: a plain text cut into fields by marker strings, and the weighted choice of a slot.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ragbox
{

/// A field's start and end markers.
struct PromoMarkers
{
    const char* start;
    const char* end;
};

/// The markers of the ten text fields, in the order they are cut: link and picture of slot 1, then of
/// slot 2, and so on to slot 5.
inline constexpr std::array<PromoMarkers, 10> kPromoTextMarkers{{
    {"POCETAK!!!", "KRAJ!!!"},
    {"POCETAK2!!!", "KRAJ2!!!"},
    {"POCETAK3!!!", "KRAJ3!!!"},
    {"POCETAK4!!!", "KRAJ4!!!"},
    {"POCETAK5!!!", "KRAJ5!!!"},
    {"POCETAK6!!!", "KRAJ6!!!"},
    {"POCETAK7!!!", "KRAJ7!!!"},
    {"POCETAK8!!!", "KRAJ8!!!"},
    {"POCETAK9!!!", "KRAJ9!!!"},
    {"POCETAK10!!!", "KRAJ10!!!"},
}};

/// The markers of the five weights, slot 1 to 5, cut after the text fields.
inline constexpr std::array<PromoMarkers, 5> kPromoWeightMarkers{{
    {"START1!!!", "END1!!!"},
    {"START2!!!", "END2!!!"},
    {"START3!!!", "END3!!!"},
    {"START4!!!", "END4!!!"},
    {"START5!!!", "END5!!!"},
}};

/// The text from just after the first occurrence of `markers.start` up to the first occurrence of
/// `markers.end`, character for character. Nothing when either marker is missing or the end marker's first
/// occurrence does not come after the start marker's text begins.
std::optional<std::string> cutPromoField(std::string_view text, const PromoMarkers& markers);

/// A weight: a signed decimal integer of 32 bits, white space around it allowed; nothing otherwise.
std::optional<int> readPromoWeight(std::string_view field);

/// What one pass over a list yielded: the fields cut before the first one that failed.
struct PromoList
{
    std::vector<std::string> texts; ///< the text fields cut, in marker order
    std::vector<int> weights;       ///< the weights read, slot 1 first
    bool complete = false;          ///< every field asked for was cut
};

/// Cuts the first `textFields` text fields, then the first `weightFields` weights, stopping at the first
/// field that fails. A text that is not UTF-8 yields no field.
PromoList readPromoList(std::string_view text, std::size_t textFields, std::size_t weightFields);

/// The slot (0 to 4) that the draw z (0 to 99) picks: the first whose running sum of weights exceeds z.
/// Nothing when z is at or beyond the sum of all weights.
std::optional<std::size_t> chooseSlot(const std::array<int, 5>& weights, int z);

/// Never the game itself: when the chosen slot's link equals `ownStore`, slot 1 gives way to slot 2 and any
/// other slot to slot 1 (the replacement is not tested again).
std::size_t avoidSelfPromotion(std::size_t slot, const std::array<std::string, 5>& links,
                               const std::string& ownStore);

} // namespace ragbox
