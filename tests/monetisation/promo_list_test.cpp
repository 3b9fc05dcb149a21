// The promotion list's format: exact cuts, markers in any order, the pass ending at a broken field, the
// weights; then the weighted draw and the rule that the game never promotes itself.
#include "monetisation/promo_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ragbox;

namespace
{

// A list with every marker, slot by slot, and the given weights.
std::string fullList(const std::vector<std::string>& weights)
{
    std::string list;
    for (std::size_t i = 0; i < kPromoTextMarkers.size(); ++i)
    {
        list += std::string(kPromoTextMarkers[i].start) + "field" + std::to_string(i + 1) +
                kPromoTextMarkers[i].end;
    }
    for (std::size_t i = 0; i < kPromoWeightMarkers.size(); ++i)
    {
        list += std::string(kPromoWeightMarkers[i].start) + weights[i] + kPromoWeightMarkers[i].end;
    }
    return list;
}

struct CutCase
{
    const char* name;
    std::string text;
    const char* expected; // nullptr: the cut fails
};

TEST(PromoList, AFieldIsTheExactTextBetweenTheFirstOccurrencesOfItsMarkers)
{
    const CutCase cases[] = {
        {"plain", "POCETAK!!!https://a.example/xKRAJ!!!", "https://a.example/x"},
        {"line breaks are kept", "POCETAK!!!\nhttps://a.example/x\r\nKRAJ!!!", "\nhttps://a.example/x\r\n"},
        {"spaces are kept", "POCETAK!!!  a b  KRAJ!!!", "  a b  "},
        {"not at the start of the text", "list of games\nPOCETAK!!!abcKRAJ!!!\ntrailer", "abc"},
        {"empty value", "POCETAK!!!KRAJ!!!", ""},
        {"only the first occurrences count", "POCETAK!!!oneKRAJ!!!POCETAK!!!twoKRAJ!!!", "one"},
        {"other fields in between", "POCETAK2!!!picKRAJ2!!!POCETAK!!!linkKRAJ!!!", "link"},
        {"end marker missing", "POCETAK!!!abc", nullptr},
        {"start marker missing", "abcKRAJ!!!", nullptr},
        {"end marker before the start marker", "KRAJ!!!POCETAK!!!abcKRAJ!!!", nullptr},
        {"empty text", "", nullptr},
    };
    for (const CutCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> cut = cutPromoField(c.text, kPromoTextMarkers[0]);
        if (c.expected)
        {
            ASSERT_TRUE(cut.has_value());
            EXPECT_EQ(*cut, c.expected);
        }
        else
        {
            EXPECT_FALSE(cut.has_value());
        }
    }
}

TEST(PromoList, MarkerLengthsGiveTheFieldStarts)
{
    // 10 for the first link marker, 11 for markers 2 to 9, 12 for the tenth, 9 for every weight marker.
    EXPECT_EQ(std::string(kPromoTextMarkers[0].start).size(), 10u);
    for (std::size_t i = 1; i < 9; ++i)
    {
        EXPECT_EQ(std::string(kPromoTextMarkers[i].start).size(), 11u);
    }
    EXPECT_EQ(std::string(kPromoTextMarkers[9].start).size(), 12u);
    for (const PromoMarkers& m : kPromoWeightMarkers)
    {
        EXPECT_EQ(std::string(m.start).size(), 9u);
    }
    // No marker holds another, so a value never ends early on a longer marker.
    EXPECT_EQ(*cutPromoField("POCETAK10!!!tenthKRAJ10!!!POCETAK!!!firstKRAJ!!!", kPromoTextMarkers[0]),
              "first");
    EXPECT_EQ(*cutPromoField("POCETAK!!!firstKRAJ!!!POCETAK10!!!tenthKRAJ10!!!", kPromoTextMarkers[9]),
              "tenth");
}

struct WeightCase
{
    const char* text;
    std::optional<int> expected;
};

TEST(PromoList, AWeightIsASignedDecimalIntegerWithWhiteSpaceAround)
{
    const WeightCase cases[] = {
        {"50", 50},
        {" 50 ", 50},
        {"\n30\r\n", 30},
        {"\t7", 7},
        {"-5", -5},
        {"+5", 5},
        {"0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"5 0", std::nullopt},
        {"5.0", std::nullopt},
        {"1e2", std::nullopt},
        {"0x10", std::nullopt},
        {"fifty", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {"+", std::nullopt},
    };
    for (const WeightCase& c : cases)
    {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        EXPECT_EQ(readPromoWeight(c.text), c.expected);
    }
}

TEST(PromoList, APassCutsEveryFieldInOrderAndEndsAtTheFirstBrokenOne)
{
    const PromoList whole = readPromoList(fullList({"50", " 30", "20\n", "0", "0"}), 10, 5);
    EXPECT_TRUE(whole.complete);
    ASSERT_EQ(whole.texts.size(), 10u);
    EXPECT_EQ(whole.texts[0], "field1");
    EXPECT_EQ(whole.texts[9], "field10");
    EXPECT_EQ(whole.weights, (std::vector<int>{50, 30, 20, 0, 0}));

    // Slot 3's link has no end marker: the two slots before it are kept, nothing after.
    std::string broken = fullList({"1", "2", "3", "4", "5"});
    broken.erase(broken.find("KRAJ5!!!"), 8);
    const PromoList early = readPromoList(broken, 10, 5);
    EXPECT_FALSE(early.complete);
    EXPECT_EQ(early.texts, (std::vector<std::string>{"field1", "field2", "field3", "field4"}));
    EXPECT_TRUE(early.weights.empty());

    // A weight that is not an integer ends the pass there: every text and the weights before it are kept.
    const PromoList badWeight = readPromoList(fullList({"60", "x", "20", "0", "0"}), 10, 5);
    EXPECT_FALSE(badWeight.complete);
    EXPECT_EQ(badWeight.texts.size(), 10u);
    EXPECT_EQ(badWeight.weights, (std::vector<int>{60}));

    // The older form asks for four text fields and no weights: the rest of the list does not matter.
    const PromoList old =
        readPromoList("POCETAK!!!aKRAJ!!!POCETAK2!!!bKRAJ2!!!POCETAK3!!!cKRAJ3!!!POCETAK4!!!dKRAJ4!!!", 4, 0);
    EXPECT_TRUE(old.complete);
    EXPECT_EQ(old.texts, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(PromoList, TheDrawPicksSlotsByRunningSumsOfTheWeights)
{
    const std::array<int, 5> weights{50, 30, 20, 0, 0};
    for (int z = 0; z < 100; ++z)
    {
        SCOPED_TRACE(z);
        const std::size_t expected = z < 50 ? 0 : z < 80 ? 1 : 2;
        EXPECT_EQ(chooseSlot(weights, z), expected);
    }
    const std::array<int, 5> sixty{20, 20, 10, 5, 5};
    for (int z = 0; z < 100; ++z)
    {
        SCOPED_TRACE(z);
        EXPECT_EQ(chooseSlot(sixty, z).has_value(), z < 60);
    }
    EXPECT_EQ(chooseSlot(sixty, 59), 4u);
    EXPECT_EQ(chooseSlot({0, 0, 0, 0, 0}, 0), std::nullopt);
    // Huge weights do not overflow: the first one already covers every draw.
    EXPECT_EQ(chooseSlot({2147483647, 2147483647, 2147483647, 2147483647, 2147483647}, 99), 0u);
    // A negative weight lowers the running sum like any other.
    EXPECT_EQ(chooseSlot({-10, 50, 0, 0, 0}, 39), 1u);
    EXPECT_EQ(chooseSlot({-10, 50, 0, 0, 0}, 40), std::nullopt);
}

TEST(PromoList, TheGameNeverPromotesItself)
{
    const std::string self = "https://play.example.com/store/apps/details?id=me";
    const std::array<std::string, 5> links{self, "b", self, "d", "e"};
    EXPECT_EQ(avoidSelfPromotion(0, links, self), 1u); // slot 1 gives way to slot 2
    EXPECT_EQ(avoidSelfPromotion(2, links, self), 0u); // any other slot to slot 1, not tested again
    EXPECT_EQ(avoidSelfPromotion(1, links, self), 1u);
    EXPECT_EQ(avoidSelfPromotion(3, links, self), 3u);
    // Exactly equal only: a line break around the link keeps it.
    const std::array<std::string, 5> spaced{self + "\n", "b", "c", "d", "e"};
    EXPECT_EQ(avoidSelfPromotion(0, spaced, self), 0u);
}

} // namespace
