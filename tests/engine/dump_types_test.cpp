// The dump tells tools what they can drive: each object's components, and per component type the kinds of
// its declared fields and its operations.
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/dump.h"
#include "engine/script/script.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ragbox::engine;
using nlohmann::json;

namespace
{

class lever : public Behaviour
{
  public:
    static constexpr const char* kTypeName = "lever";
    enum class Mode
    {
        Up,
        Down
    };
    float angle = 0.0f;
    Ref<RigidBody> body;
    std::vector<Ref<Object>> others;
    Mode mode = Mode::Up;
    void describe(FieldVisitor& f) override
    {
        f.field("angle", angle);
        f.field("body", body);
        f.field("others", others);
        f.enumOf("mode", mode, {"up", "down"});
    }
    void operations(OperationTable& ops) override
    {
        ops.add("pull", [this] { angle += 1.0f; });
        ops.add("push", [this] { angle -= 1.0f; });
    }
};

} // namespace

TEST(DumpTypes, ListComponentsPerObjectAndWhatEachTypeAccepts)
{
    Assets assets;
    ComponentRegistry registry;
    registry.add<lever>(lever::kTypeName);
    EngineDef def;
    def.assets = &assets;
    def.registry = &registry;
    Engine engine(def);
    engine.scene().load(
        {{"name", "TestScene"},
         {"objects",
          json::array({{{"name", "l"},
                        {"components", json::array({{{"type", "rigidbody"}}, {{"type", "lever"}}})}}})}},
        "test.json");

    const json dump = dumpState(engine);
    EXPECT_EQ(dump["objects"][0]["components"], json::array({"rigidbody", "lever"}));
    const json& type = dump["types"]["lever"];
    EXPECT_EQ(type["operations"], json::array({"pull", "push"}));
    EXPECT_EQ(type["fields"]["angle"], json({{"kind", "float"}}));
    EXPECT_EQ(type["fields"]["body"], json({{"kind", "ref"}, {"target", "rigidbody"}}));
    EXPECT_EQ(type["fields"]["others"], json({{"kind", "refList"}, {"target", "object"}}));
    EXPECT_EQ(type["fields"]["mode"], json({{"kind", "enum"}, {"names", {"up", "down"}}}));
    EXPECT_EQ(dump["types"]["rigidbody"]["fields"]["mass"], json({{"kind", "float"}}));
    EXPECT_EQ(dump["types"]["rigidbody"]["operations"], json::array());
}
