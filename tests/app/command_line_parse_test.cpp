// The command line: every option and every way of getting one wrong.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

using namespace ragbox;

namespace
{

// Takes its list by value because it puts a program name in front, so the tests list only what
// follows argv[0]. The count passed on includes that name.
CommandLine parse(std::vector<const char*> args)
{
    args.insert(args.begin(), "ragbox");
    return parseCommandLine(static_cast<int>(args.size()), args.data());
}

} // namespace

TEST(CommandLineParse, EveryOptionIsRead)
{
    const CommandLine c =
        parse({"--headless", "--script", "s.txt", "--dump-on-exit", "d.json", "--assets", "a", "--size",
               "320x200", "--seed", "4294967295", "--platform", "ios", "--record", "r.txt"});
    // Stops the test here on a parse error, since the options below would then mean little.
    ASSERT_EQ(c.error, "");
    EXPECT_TRUE(c.options.headless);
    EXPECT_EQ(c.options.script, "s.txt");
    EXPECT_EQ(c.options.dumpOnExit, "d.json");
    EXPECT_EQ(c.options.assets, "a");
    EXPECT_EQ(c.options.width, 320);
    EXPECT_EQ(c.options.height, 200);
    // The largest 32-bit unsigned value, 2^32 - 1; one more is refused in the next test.
    EXPECT_EQ(c.options.seed, 4294967295u);
    EXPECT_EQ(c.options.platform, engine::Platform::Kind::Ios);
    EXPECT_EQ(c.options.record, "r.txt");
    EXPECT_TRUE(parse({"-h"}).options.help);
}

TEST(CommandLineParse, BadValuesAreRefusedNamingTheOption)
{
    // Each case pairs arguments with text the error must contain. Several are forms that the C
    // library's number parsers would let through: a leading space, a plus sign, trailing
    // characters. 18446744073709551615 is 2^64 - 1, which cut to 32 bits would pass as 4294967295.
    const std::vector<std::pair<std::vector<const char*>, std::string>> cases{
        {{"--size", "0x0"}, "--size"},
        {{"--size", "0x10"}, "--size"},
        {{"--size", "16385x10"}, "--size"},
        {{"--size", "99999999999999999999x5"}, "--size"},
        {{"--size", " 12x12"}, "--size"},
        {{"--size", "+12x12"}, "--size"},
        {{"--size", "12x12x"}, "--size"},
        {{"--size", "1e3x5"}, "--size"},
        {{"--size", "12"}, "--size"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--seed", "18446744073709551615"}, "--seed"},
        {{"--seed", "7.5"}, "--seed"},
        {{"--seed", " 7"}, "--seed"},
        {{"--platform", "mars"}, "--platform"},
        {{"--script"}, "--script needs a value"},
        {{"--script", ""}, "--script needs a value"},
        {{"--assets", ""}, "--assets needs a value"},
        {{"--dump-on-exit", ""}, "--dump-on-exit needs a value"},
        {{"--record", ""}, "--record needs a value"},
        {{"--bogus"}, "unknown argument '--bogus'"},
    };
    for (const auto& [args, expected] : cases)
    {
        const CommandLine c = parse(args);
        // A lone option has no second argument, so the message checks the size before reading
        // args[1].
        EXPECT_NE(c.error.find(expected), std::string::npos)
            << args[0] << " " << (args.size() > 1 ? args[1] : "") << " gave '" << c.error << "'";
    }
    // With 16385 refused above, this pins the largest width at exactly 16384.
    EXPECT_EQ(parse({"--size", "16384x1"}).error, "");
}

TEST(CommandLineParse, AScriptMustBeAReadableFile)
{
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                      ("ragbox_script_file_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before it is read.
    std::ofstream(dir / "s.txt") << "frames 1\n";
    EXPECT_EQ(readScriptFile((dir / "s.txt").string()).text, "frames 1\n");
    const ScriptFile folder = readScriptFile(dir.string());
    EXPECT_FALSE(folder.text);
    EXPECT_NE(folder.error.find("is a folder"), std::string::npos) << folder.error;
    EXPECT_FALSE(readScriptFile((dir / "none.txt").string()).text);
    // The checks above are EXPECTs, which carry on after a failure, so the folder is still
    // removed.
    std::filesystem::remove_all(dir);
}
