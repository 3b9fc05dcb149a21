// Fuzzes the promotion list's reader: any text gives fields that are exactly the text between their markers,
// stops at the first field that fails, and a draw over its weights picks a slot whose running sum covers it.
#include "engine/core/utf8.h"
#include "monetisation/promo_list.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ragbox;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const PromoList list = readPromoList(text, kPromoTextMarkers.size(), kPromoWeightMarkers.size());
    // A list that is not UTF-8 gives nothing: the game never holds such text.
    if (!engine::isValidUtf8(text) && (!list.texts.empty() || list.complete))
    {
        std::abort();
    }
    if (list.texts.size() > kPromoTextMarkers.size() || list.weights.size() > kPromoWeightMarkers.size() ||
        (!list.weights.empty() && list.texts.size() != kPromoTextMarkers.size()) ||
        list.complete != (list.weights.size() == kPromoWeightMarkers.size()))
    {
        std::abort();
    }
    for (std::size_t i = 0; i < list.texts.size(); ++i)
    {
        // Each field is a piece of the text that starts right after its start marker's first occurrence.
        const std::size_t start =
            text.find(kPromoTextMarkers[i].start) + std::string(kPromoTextMarkers[i].start).size();
        if (text.compare(start, list.texts[i].size(), list.texts[i]) != 0 ||
            text.find(kPromoTextMarkers[i].end) != start + list.texts[i].size())
        {
            std::abort();
        }
    }
    for (std::size_t i = 0; i < list.weights.size(); ++i)
    {
        if (readPromoWeight(std::to_string(list.weights[i])) != list.weights[i])
        {
            std::abort();
        }
    }
    if (list.complete)
    {
        const std::array<int, 5> weights{list.weights[0], list.weights[1], list.weights[2], list.weights[3],
                                         list.weights[4]};
        for (int z = 0; z < 100; ++z)
        {
            const std::optional<std::size_t> slot = chooseSlot(weights, z);
            long long sum = 0;
            for (std::size_t s = 0; slot && s <= *slot; ++s)
            {
                sum += weights[s];
            }
            if (slot && (*slot >= weights.size() || z >= sum))
            {
                std::abort();
            }
        }
    }
    return 0;
}
