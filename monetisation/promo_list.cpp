/*
 * Turns the promotion text into fields and picks a slot, keeping no state between calls.
 * readPromoList drives the parsing: cutPromoField cuts each field, readPromoWeight converts the
 * weights, and the first failure stops the pass. chooseSlot then maps a draw to a slot and
 * avoidSelfPromotion may replace it; both count slots from 0.
 */
#include "monetisation/promo_list.h"

#include "engine/core/utf8.h"

#include <charconv>
#include <cstdint>

namespace ragbox
{

namespace
{

// The white space allowed around a weight: tab, line feed, vertical tab, form feed, carriage return, space.
bool whiteSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

std::optional<std::string> cutPromoField(std::string_view text, const PromoMarkers& markers)
{
    // Both searches begin at the start of the whole text, so fields may stand in any order in the
    // list.
    const std::size_t startMarker = text.find(markers.start);
    const std::size_t endMarker = text.find(markers.end);
    if (startMarker == std::string_view::npos || endMarker == std::string_view::npos)
    {
        return std::nullopt;
    }
    const std::size_t start = startMarker + std::string_view(markers.start).size();
    // Equal positions pass and give an empty field. In "START1!!!40END1!!!" the start is 9 and the
    // end marker is at 11, which cuts "40".
    if (endMarker < start)
    {
        return std::nullopt;
    }
    return std::string(text.substr(start, endMarker - start));
}

std::optional<int> readPromoWeight(std::string_view field)
{
    std::size_t first = 0;
    std::size_t last = field.size();
    while (first < last && whiteSpace(field[first]))
    {
        ++first;
    }
    while (last > first && whiteSpace(field[last - 1]))
    {
        --last;
    }
    std::string_view number = field.substr(first, last - first);
    // from_chars takes a minus sign but not a plus sign.
    if (!number.empty() && number.front() == '+')
    {
        number.remove_prefix(1);
        // Without this test "+-5" would lose its plus sign and be read as -5.
        if (!number.empty() && number.front() == '-')
        {
            return std::nullopt;
        }
    }
    if (number.empty())
    {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The second condition refuses trailing characters, as in "40%"; the first catches values
    // outside int, such as 2147483648.
    if (error != std::errc() || end != number.data() + number.size())
    {
        return std::nullopt;
    }
    return value;
}

PromoList readPromoList(std::string_view text, std::size_t textFields, std::size_t weightFields)
{
    // complete starts out false, so every early return hands back the fields cut so far marked as
    // unfinished.
    PromoList list;
    if (!engine::isValidUtf8(text))
    {
        return list; // refused whole, as a list with its first field broken
    }
    for (std::size_t i = 0; i < textFields && i < kPromoTextMarkers.size(); ++i)
    {
        std::optional<std::string> field = cutPromoField(text, kPromoTextMarkers[i]);
        if (!field)
        {
            return list;
        }
        list.texts.push_back(std::move(*field));
    }
    for (std::size_t i = 0; i < weightFields && i < kPromoWeightMarkers.size(); ++i)
    {
        const std::optional<std::string> field = cutPromoField(text, kPromoWeightMarkers[i]);
        const std::optional<int> weight = field ? readPromoWeight(*field) : std::nullopt;
        if (!weight)
        {
            return list;
        }
        list.weights.push_back(*weight);
    }
    list.complete = true;
    return list;
}

std::optional<std::size_t> chooseSlot(const std::array<int, 5>& weights, int z)
{
    // Summed in 64 bits: five weights of 32 bits each cannot overflow it.
    std::int64_t sum = 0;
    for (std::size_t slot = 0; slot < weights.size(); ++slot)
    {
        // With weights 40, 30, 20, 10, 0 a draw of 75 passes the sums 40 and 70 and stops at 90,
        // slot index 2. A slot of weight 0 is not picked by a draw of 0 or more.
        sum += weights[slot];
        if (z < sum)
        {
            return slot;
        }
    }
    return std::nullopt;
}

std::size_t avoidSelfPromotion(std::size_t slot, const std::array<std::string, 5>& links,
                               const std::string& ownStore)
{
    // An index beyond the links is returned unchanged. An empty ownStore matches a slot whose link
    // is empty.
    if (slot < links.size() && links[slot] == ownStore)
    {
        return slot == 0 ? 1 : 0;
    }
    return slot;
}

} // namespace ragbox
