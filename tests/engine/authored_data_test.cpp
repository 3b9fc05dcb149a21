// Authored data that is broken, absurd or hostile is refused at load with the file and the JSON path,
// and never crashes, hangs or exhausts the machine.
#include "engine/engine.h"
#include "engine/io/asset_files.h"
#include "engine/physics/physics.h"
#include "engine/scene/behaviour.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

using namespace ragbox::engine;
using nlohmann::json;

namespace
{

// Feeds broken templates, scenes, WAV files and SVG pictures to the loaders and checks that the
// error names the file and the fault. The component defined here offers a number, a colour, a
// template and an operation for authored data to get wrong. Templates are added to the fixture's
// assets first and are checked when start builds the engine; scene text is loaded into an engine
// already running. The WAV and SVG tests need no engine and call the reading functions directly.
// Valid input is tested beside the broken, so that a loader refusing everything would fail too.
class holder : public Behaviour
{
  public:
    static constexpr const char* kTypeName = "holder";
    int count = 0;
    float amount = 0.0f;
    Color tint;
    const Template* item = nullptr;
    void describe(FieldVisitor& f) override
    {
        f.field("count", count);
        f.field("amount", amount);
        f.field("tint", tint);
        f.field("item", item);
    }
    void operations(OperationTable& ops) override
    {
        // Gives buttons an operation to bind to. The name also appears in the expected error text,
        // which lists what the component has to offer.
        ops.add("poke", [this] { ++count; });
    }
};

struct LoadFixture : ::testing::Test
{
    Assets assets;
    ComponentRegistry registry;
    std::unique_ptr<Engine> engine;

    // Registered before any engine exists, so that "holder" is already a known component type when
    // start has the templates checked.
    LoadFixture() { registry.add<holder>(holder::kTypeName); }

    // Building the engine is the step that checks the templates, so they must be added before this
    // call, and a bad one makes it throw. The engine is kept in the fixture, so the returned
    // reference holds until the test ends or start is called again.
    Engine& start()
    {
        EngineDef def;
        def.assets = &assets;
        def.registry = &registry;
        engine = std::make_unique<Engine>(def);
        return *engine;
    }

    // The message of the AssetError that `run` throws, or "" when it throws none.
    template <class F> static std::string errorOf(F&& run)
    {
        try
        {
            // Other exceptions are not caught here and fail the test, so a loader that lets a JSON
            // library error escape does not pass as a proper refusal.
            run();
        }
        catch (const AssetError& e)
        {
            return e.what();
        }
        return "";
    }
};

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// ---- numbers ---------------------------------------------------------------------------------------------

struct BadNumber
{
    const char* what;
    json object;
    // Searched for in the message, and it may hold more than the path: several rows go on with the
    // wording of the error.
    const char* path;
};

void PrintTo(const BadNumber& c, std::ostream* os)
{
    *os << c.what;
}

// The fixture is already a GoogleTest test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AbsurdNumbersAreRefused : public LoadFixture, public ::testing::WithParamInterface<BadNumber>
{
};

TEST_P(AbsurdNumbersAreRefused, NamingFileAndPath)
{
    // The last argument is the file name that the error must repeat.
    assets.addTemplate("bad", GetParam().object, "bad.json");
    const std::string error = errorOf([&] { start(); });
    EXPECT_TRUE(contains(error, "bad.json")) << GetParam().what << ": " << error;
    EXPECT_TRUE(contains(error, GetParam().path)) << GetParam().what << ": " << error;
}

json holderWith(const char* field, json value)
{
    // The component is the only one in its object, so a bad field is always reported under
    // "/components/0/".
    return {{"name", "x"}, {"components", json::array({{{"type", "holder"}, {field, std::move(value)}}})}};
}

// The value 4294967296 is 2 to the power 32 and becomes 0 when cut to 32 bits, which would pass as
// a valid layer, so the range must be checked before the number is narrowed. A float ends near
// 3.4e38, so 1e300 does not fit, and 1e-300 would turn into 0. The position 1e30 does fit into a
// float and is refused all the same: positions have a tighter limit.
INSTANTIATE_TEST_SUITE_P(
    AuthoredData, AbsurdNumbersAreRefused,
    ::testing::Values(
        BadNumber{"a layer that wraps to 0", {{"name", "x"}, {"layer", 4294967296ull}}, "/layer"},
        BadNumber{"a negative layer", {{"name", "x"}, {"layer", -1}}, "/layer"},
        BadNumber{"a position beyond float", {{"name", "x"}, {"position", {1e300, 0}}}, "/position"},
        BadNumber{"an absurd position", {{"name", "x"}, {"position", {0, 1e30}}}, "/position"},
        BadNumber{"a scale beyond float", {{"name", "x"}, {"scale", {1, 1e300}}}, "/scale"},
        BadNumber{"a rotation beyond float", {{"name", "x"}, {"rotation", -1e300}}, "/rotation"},
        BadNumber{"a depth beyond float", {{"name", "x"}, {"z", 1e300}}, "/z"},
        BadNumber{"a whole number beyond int", holderWith("count", 4294967296ull), "/components/0/count"},
        BadNumber{"a float beyond float", holderWith("amount", 1e300), "/components/0/amount"},
        BadNumber{"a float that vanishes", holderWith("amount", 1e-300), "/components/0/amount"},
        BadNumber{"a colour beyond 1", holderWith("tint", {2, 0, 0}), "/components/0/tint"},
        BadNumber{"a vector beyond float",
                  {{"name", "x"}, {"components", json::array({{{"type", "box"}, {"size", {1, 1e300}}}})}},
                  "/components/0/size"}),
    ::ragbox::testing::PrintedCaseName());

TEST_F(LoadFixture, NumbersInRangeLoadAsWritten)
{
    // The accepted side of the same checks. The smallest int is written as a subtraction because
    // 2147483648 is not an int literal, and infinity is written as text because JSON has no number
    // for it.
    assets.addTemplate(
        "fine",
        {{"name", "x"},
         {"layer", 31},
         {"position", {-40, 12.5}},
         {"components",
          json::array(
              {{{"type", "holder"}, {"count", -2147483647 - 1}, {"amount", "inf"}, {"tint", {0, 0.5, 1}}}})}},
        "fine.json");
    Object& o = start().scene().spawn(*assets.findTemplate("fine"), {0, 0});
    EXPECT_EQ(o.layer, 31);
    EXPECT_EQ(o.getComponent<holder>()->count, -2147483647 - 1);
    EXPECT_TRUE(std::isinf(o.getComponent<holder>()->amount));
    // A colour written with three numbers gets an alpha of 1.
    EXPECT_EQ(o.getComponent<holder>()->tint, (Color{0, 0.5f, 1, 1}));
}

// ---- bindings and outlines -----------------------------------------------------------------------------

json button(const char* behaviourName, const char* operation)
{
    return {{"type", "button"}, {"behaviour", behaviourName}, {"operation", operation}};
}

json polygon(json points)
{
    return {{"type", "polygon"}, {"points", std::move(points)}};
}

// Reuses the test above with faults in bindings and outlines. In the concave outline the path
// turns right at (1, 0.5), while a valid one turns left at every corner. The star does turn left
// at every corner but goes round twice, so checking the turns alone would let it through. Three
// points on a line do not turn at all. The misnamed button stands second in its list, hence
// "/components/1/".
INSTANTIATE_TEST_SUITE_P(
    Bindings, AbsurdNumbersAreRefused,
    ::testing::Values(
        BadNumber{
            "a button naming a behaviour that is not there",
            {{"name", "x"}, {"components", json::array({{{"type", "holder"}}, button("holdr", "poke")})}},
            "/components/1/behaviour: no behaviour 'holdr'"},
        BadNumber{
            "a button naming an operation that is not there",
            {{"name", "x"}, {"components", json::array({{{"type", "holder"}}, button("holder", "pok")})}},
            "/components/1/operation: 'holder' has no operation 'pok' (it has poke)"},
        BadNumber{"a button whose behaviour sits on another object",
                  {{"name", "x"},
                   {"components", json::array({button("holder", "poke")})},
                   {"children",
                    json::array({{{"name", "y"}, {"components", json::array({{{"type", "holder"}}})}}})}},
                  "/components/0/behaviour"},
        BadNumber{"a button bound to nothing",
                  {{"name", "x"}, {"components", json::array({{{"type", "button"}}})}},
                  "/components/0/behaviour"},
        BadNumber{"a misspelt template", holderWith("item", "crte"),
                  "/components/0/item: no template named 'crte'"},
        BadNumber{"a concave outline",
                  {{"name", "x"},
                   {"components", json::array({polygon({{0, 0}, {2, 0}, {1, 0.5}, {2, 2}, {0, 2}})})}},
                  "/components/0/points: the outline is not convex"},
        BadNumber{"a clockwise outline",
                  {{"name", "x"}, {"components", json::array({polygon({{0, 0}, {0, 1}, {1, 1}, {1, 0}})})}},
                  "/components/0/points"},
        BadNumber{"a star whose corners all turn left",
                  {{"name", "x"},
                   {"components",
                    json::array({polygon(
                        {{0, 1}, {-0.588, -0.809}, {0.951, 0.309}, {-0.951, 0.309}, {0.588, -0.809}})})}},
                  "/components/0/points: the outline crosses itself"},
        BadNumber{"points on a line",
                  {{"name", "x"}, {"components", json::array({polygon({{0, 0}, {1, 0}, {2, 0}})})}},
                  "/components/0/points: the outline is not convex"},
        BadNumber{"two points",
                  {{"name", "x"}, {"components", json::array({polygon({{0, 0}, {1, 0}})})}},
                  "/components/0/points: a polygon has 3 to 8 points, got 2"},
        BadNumber{"twin points",
                  {{"name", "x"}, {"components", json::array({polygon({{0, 0}, {1, 0}, {1, 0}, {0, 1}})})}},
                  "/components/0/points: points 1 and 2"}),
    ::ragbox::testing::PrintedCaseName());

TEST_F(LoadFixture, ABoundButtonAConvexOutlineAndAKnownTemplateLoad)
{
    assets.addTemplate("item", {{"name", "item"}}, "item.json");
    json hundred = json::array();
    // The steps of 0.0628 add up to just under one full turn, so the points run once round a
    // circle without crossing. That leaves their number as the fault.
    for (int i = 0; i < 100; ++i)
    {
        hundred.push_back({std::cos(i * 0.0628), std::sin(i * 0.0628)});
    }
    // The button finds the behaviour because both sit on the same object; the rows above show it
    // refused when the behaviour is on a child.
    assets.addTemplate("good",
                       {{"name", "x"},
                        {"components", json::array({{{"type", "holder"}, {"item", "item"}},
                                                    button("holder", "poke"),
                                                    polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}})})}},
                       "good.json");
    Engine& e = start();
    Object& o = e.scene().spawn(*assets.findTemplate("good"), {0, 0});
    EXPECT_EQ(o.getComponent<holder>()->item, assets.findTemplate("item"));
    // An empty text means that the outline has no problem.
    EXPECT_EQ(PolygonCollider::outlineProblem({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), "");
    std::vector<Vec2> circle;
    for (const auto& p : hundred)
    {
        circle.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    EXPECT_NE(PolygonCollider::outlineProblem(circle), "")
        << "a hundred points are more than a polygon holds";
}

// ---- limits ----------------------------------------------------------------------------------------------

TEST_F(LoadFixture, ADeeplyNestedSceneIsRefusedWithoutExhaustingTheStack)
{
    // Written as text: the JSON library itself would recurse to print such a tree.
    constexpr int kDepth = 20000;
    std::string text = R"({"name": "Deep", "objects": [)";
    // Each round opens one object and its list of children. The second loop closes as many of them
    // around the leaf, and the last "]}" closes the scene's own list and object.
    for (int i = 0; i < kDepth; ++i)
    {
        text += R"({"name": "n", "children": [)";
    }
    text += R"({"name": "leaf"})";
    for (int i = 0; i < kDepth; ++i)
    {
        text += "]}";
    }
    text += "]}";
    Engine& e = start();
    // The refusal has to arrive as an ordinary AssetError; running out of stack would end the
    // whole test program instead.
    const std::string error = errorOf([&] { e.scene().loadText(text, "deep.json"); });
    EXPECT_TRUE(contains(error, "deep.json")) << error;
    EXPECT_TRUE(contains(error, "nested more than")) << error;
    EXPECT_TRUE(e.scene().objects().empty()) << "nothing of a refused scene joins the game";
}

TEST_F(LoadFixture, TemplatesThatMultiplyEachOtherAreRefusedQuickly)
{
    // Each level places the one below eight times: eight levels would make millions of objects.
    assets.addTemplate("t0", {{"name", "t0"}}, "t0.json");
    // Each level holds itself and eight copies of the one below: 1, 9, 73, 585, 4681, then 37449
    // objects at level 5, the first above 10000. Level 8 would come to about 19 million, so the
    // count has to be stopped early and not taken after everything is expanded.
    for (int level = 1; level <= 8; ++level)
    {
        json children = json::array();
        for (int k = 0; k < 8; ++k)
        {
            children.push_back(
                {{"template", "t" + std::to_string(level - 1)}, {"name", "c" + std::to_string(k)}});
        }
        assets.addTemplate("t" + std::to_string(level), {{"name", "t"}, {"children", children}},
                           "t" + std::to_string(level) + ".json");
    }
    // A steady clock is not moved by changes to the system time. The limit of 20 s is loose on
    // purpose, to catch an explosion of work and not a slow machine.
    const auto began = std::chrono::steady_clock::now();
    const std::string error = errorOf([&] { start(); });
    EXPECT_TRUE(contains(error, "more than 10000 objects")) << error;
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(20)) << "no start-up hang";
}

TEST_F(LoadFixture, AnEmptySceneLoads)
{
    Engine& e = start();
    // An empty list of objects is valid, and the scene still takes its name.
    e.scene().loadText(R"({"name": "Empty", "objects": []})", "empty.json");
    EXPECT_EQ(e.scene().name(), "Empty");
    EXPECT_TRUE(e.scene().objects().empty());
}

TEST_F(LoadFixture, SceneTextThatIsNotJsonIsAnAssetError)
{
    Engine& e = start();
    // The text breaks off after the colon. The parser's own exception must reach the caller as an
    // AssetError with the file name.
    const std::string error = errorOf([&] { e.scene().loadText("{\"name\": ", "broken.json"); });
    EXPECT_TRUE(contains(error, "broken.json: not valid JSON")) << error;
}

// ---- WAV -------------------------------------------------------------------------------------------------

std::string le32(std::uint32_t v)
{
    // WAV numbers are stored lowest byte first: 8000, which is 0x1F40, becomes 40 1F 00 00. The
    // list of characters keeps the zero bytes, where building the string from a C string would
    // stop at the first one.
    return {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
}

std::string le16(std::uint16_t v)
{
    return {char(v & 0xff), char((v >> 8) & 0xff)};
}

// A WAV file: a fmt chunk of `format` and a data chunk that claims `dataClaim` bytes and holds `dataBytes`.
std::string wav(std::uint16_t format, std::uint32_t dataClaim, std::uint32_t dataBytes,
                std::uint32_t sampleRate = 8000)
{
    // One channel of 16 bits makes 2 bytes for each sample, so at 8000 Hz a second of sound takes
    // 16000 bytes.
    const std::uint16_t channels = 1, bits = 16;
    std::string fmt = le16(format) + le16(channels) + le32(sampleRate) +
                      le32(sampleRate * channels * bits / 8) + le16(channels * bits / 8) + le16(bits);
    // The claimed size goes only into the data chunk's header. The RIFF size below is taken from
    // the bytes really there, so a false claim is the file's single lie.
    std::string body = "WAVEfmt " + le32(16) + fmt + "data" + le32(dataClaim) + std::string(dataBytes, '\0');
    return "RIFF" + le32(static_cast<std::uint32_t>(body.size())) + body;
}

TEST(WavLength, APcmFileLastsItsSamples)
{
    // 8000 bytes at 16000 bytes a second last 0.5 s.
    EXPECT_FLOAT_EQ(wavLength(wav(1, 8000, 8000), "half.wav"), 0.5f);
    // A pad byte may follow an odd chunk; a chunk of our own kind before the data is skipped.
    std::string withList = wav(1, 16000, 16000);
    // Offset 36 is where the data chunk begins: 12 bytes of RIFF header, 8 of the format chunk's
    // header and 16 of its content. The inserted chunk claims 3 bytes but takes 4 with its
    // padding, so a reader that skips only 3 would look for the next chunk one byte too early.
    withList.insert(36, "LIST" + le32(3) + "abc" + std::string(1, '\0'));
    EXPECT_FLOAT_EQ(wavLength(withList, "list.wav"), 1.0f);
}

struct BadWav
{
    const char* what;
    std::string bytes;
    const char* expected;
};

void PrintTo(const BadWav& c, std::ostream* os)
{
    *os << c.what;
}

class BrokenWavsAreRefused : public ::testing::TestWithParam<BadWav>
{
};

TEST_P(BrokenWavsAreRefused, NamingTheFile)
{
    // Stays empty when nothing is thrown, and then both checks below fail.
    std::string error;
    try
    {
        wavLength(GetParam().bytes, "bad.wav");
    }
    catch (const AssetError& e)
    {
        error = e.what();
    }
    EXPECT_TRUE(contains(error, "bad.wav")) << GetParam().what << ": " << error;
    EXPECT_TRUE(contains(error, GetParam().expected)) << GetParam().what << ": " << error;
}

// The 28-byte file has 20 bytes up to the format chunk's content and then 8 of the 16 it claims.
// The claim of 4294967295 bytes is the largest a 32-bit size can hold, so adding anything to it in
// 32 bits would wrap round. A rate of 0 would leave the length to a division by zero. Keeping the
// first 36 bytes cuts the file off exactly where the data chunk starts.
INSTANTIATE_TEST_SUITE_P(
    AuthoredData, BrokenWavsAreRefused,
    ::testing::Values(
        // "RIFF", size 20, "WAVEfmt ", 16, then 8 bytes: the format chunk is cut short.
        BadWav{"a 28-byte file", "RIFF" + le32(20) + "WAVEfmt " + le32(16) + std::string(8, '\1'),
               "16 bytes"},
        BadWav{"a 30-byte file", "RIFF" + le32(22) + "WAVEfmt " + le32(16) + std::string(10, '\1'),
               "16 bytes"},
        BadWav{"a format chunk shorter than PCM's",
               "RIFF" + le32(24) + "WAVEfmt " + le32(4) + std::string(4, '\1') + "data" + le32(0),
               "too short"},
        BadWav{"a data chunk that claims 4 GiB", wav(1, 0xffffffffu, 100), "4294967295 bytes"},
        BadWav{"floating-point samples", wav(3, 100, 100), "not in PCM"},
        BadWav{"a compressed format", wav(2, 100, 100), "not in PCM"},
        BadWav{"no samples", wav(1, 0, 0), "without samples"},
        BadWav{"a sample rate of 0", wav(1, 100, 100, 0), "0 Hz"},
        BadWav{"no data chunk", wav(1, 100, 100).substr(0, 36), "without a format or data chunk"},
        BadWav{"not RIFF", "RIFX" + wav(1, 100, 100).substr(4), "not a WAV file"},
        BadWav{"too short for a header", std::string("RIFF"), "not a WAV file"}),
    ::ragbox::testing::PrintedCaseName());

// ---- SVG -------------------------------------------------------------------------------------------------

std::string svg(const std::string& sizeAttributes,
                const std::string& body = R"(<rect width="5" height="5"/>)")
{
    // The attributes go into the opening tag as they are, so a row can leave them out or spoil
    // them. The default body holds a rectangle, so that a picture with a valid size also draws
    // something.
    return R"(<svg xmlns="http://www.w3.org/2000/svg" )" + sizeAttributes + ">" + body + "</svg>";
}

TEST(SvgSize, TheDeclaredSizeIsRead)
{
    // A size may be written with or without "px".
    EXPECT_EQ(svgPixelSize(svg(R"(width="120" height="60px")"), "a.svg"), Vec2(120, 60));
    // Without width and height, the last two numbers of the viewBox give the size, and a comma
    // separates them as well as a space.
    EXPECT_EQ(svgPixelSize(svg(R"(viewBox="0 0 40,80")"), "b.svg"), Vec2(40, 80));
    // The attribute's whole name must match: a plain search for "width" would find stroke-width
    // first and read 3. Single quotes are accepted too.
    EXPECT_EQ(svgPixelSize(svg(R"(stroke-width="3" width='7' height='9')"), "c.svg"), Vec2(7, 9));
    EXPECT_NO_THROW(checkSvgDraws(svg(R"(width="120" height="60")"), "a.svg"));
}

struct BadSvg
{
    const char* what;
    std::string text;
    const char* expected;
};

void PrintTo(const BadSvg& c, std::ostream* os)
{
    *os << c.what;
}

class BrokenSvgsAreRefused : public ::testing::TestWithParam<BadSvg>
{
};

TEST_P(BrokenSvgsAreRefused, NamingTheFile)
{
    std::string error;
    try
    {
        // The size is read first, so the rows with a bad size end here. The rows expecting "draws
        // nothing" declare a valid size and have to get past this call to reach the drawing check.
        svgPixelSize(GetParam().text, "bad.svg");
        checkSvgDraws(GetParam().text, "bad.svg");
    }
    catch (const AssetError& e)
    {
        error = e.what();
    }
    EXPECT_TRUE(contains(error, "bad.svg")) << GetParam().what << ": " << error;
    EXPECT_TRUE(contains(error, GetParam().expected)) << GetParam().what << ": " << error;
}

// 1e39 is too big for a float, while 100000 fits easily and is refused as too large for a picture.
// A width alone is not completed by a guess at the height. The last two rows have a valid size and
// fail because of their bodies.
INSTANTIATE_TEST_SUITE_P(
    AuthoredData, BrokenSvgsAreRefused,
    ::testing::Values(BadSvg{"a width of nan", svg(R"(width="nan" height="10")"), "width 'nan'"},
                      BadSvg{"a height of inf", svg(R"(width="10" height="inf")"), "height 'inf'"},
                      BadSvg{"a width beyond float", svg(R"(width="1e39" height="10")"), "width '1e39'"},
                      BadSvg{"a huge picture", svg(R"(width="100000" height="10")"), "width '100000'"},
                      BadSvg{"a negative viewBox", svg(R"(viewBox="0 0 -4 10")"), "viewBox width"},
                      BadSvg{"a viewBox of nan", svg(R"(viewBox="0 0 nan 10")"), "viewBox width"},
                      BadSvg{"only a width", svg(R"(width="10")"), "only one of width and height"},
                      BadSvg{"no size", svg(""), "declares no size"},
                      BadSvg{"no svg element", "<html></html>", "no <svg> element"},
                      BadSvg{"a garbage body",
                             svg(R"(width="10" height="10")", "\x01\x02 %%% <<<>>> garbage"),
                             "draws nothing"},
                      BadSvg{"an empty body", svg(R"(width="10" height="10")", ""), "draws nothing"}),
    ::ragbox::testing::PrintedCaseName());

} // namespace
