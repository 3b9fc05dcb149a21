// A busy Box2D world, stepped and summed up in one line: built twice, against our patched Box2D and against
// Debian's unpatched shared library, whose lines must be the same (box2d_patch_check.cmake compares them).
// It uses Box2D alone, so that both builds run exactly the same code around the library.
//
// The world has what the patch touches: hundreds of bodies thrown fast at a static floor, walls and ramps
// (times of impact every step, new contacts found in the middle of them), bullets among them, a kinematic
// paddle, a sensor, sleeping bodies woken again, a chain of hinged links, and a short step as in slow motion.
// Now and then the program itself changes the world between steps as a game does: it destroys bodies, some
// asleep, turns bodies static and back, and wakes or puts bodies to sleep.
//
// Built against our patched Box2D it also checks, after every step and every change, that the world's list
// of awake bodies holds exactly the bodies that are awake (CHECK_AWAKE_LIST); it prints nothing more, so
// that both builds still print the same line.
#include <box2d/box2d.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

constexpr int kBodies = 600;
constexpr int kSteps = 400;
constexpr int kSlowStepsFrom = 250; // the later steps are short, as in slow motion
constexpr float kStep = 0.02f;
constexpr float kSlowStep = 0.005f;

// A fixed pseudo-random sequence, the same on every machine.
struct Sequence
{
    std::uint32_t state = 12345u;

    /// A number in [lo, hi).
    float next(float lo, float hi)
    {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / 16777216.0f;
    }
};

// FNV-1a over the bits of the numbers given.
struct Checksum
{
    std::uint64_t hash = 1469598103934665603ull;

    void add(float v)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 4; ++i)
        {
            hash = (hash ^ ((bits >> (8 * i)) & 0xffu)) * 1099511628211ull;
        }
    }
};

b2Body* staticBox(b2World& world, b2Vec2 at, float halfWidth, float halfHeight, float angle)
{
    b2BodyDef def;
    def.position = at;
    def.angle = angle;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(halfWidth, halfHeight);
    body->CreateFixture(&box, 0.0f);
    return body;
}

void build(b2World& world)
{
    staticBox(world, {0.0f, -1.0f}, 60.0f, 1.0f, 0.0f);   // the floor
    staticBox(world, {-35.0f, 20.0f}, 1.0f, 20.0f, 0.0f); // the walls
    staticBox(world, {35.0f, 20.0f}, 1.0f, 20.0f, 0.0f);
    staticBox(world, {-15.0f, 6.0f}, 6.0f, 0.2f, 0.4f); // two ramps
    staticBox(world, {15.0f, 6.0f}, 6.0f, 0.2f, -0.4f);

    b2BodyDef paddleDef; // a kinematic paddle turning above the floor
    paddleDef.type = b2_kinematicBody;
    paddleDef.position = {0.0f, 3.0f};
    paddleDef.angularVelocity = 3.0f;
    b2Body* paddle = world.CreateBody(&paddleDef);
    b2PolygonShape blade;
    blade.SetAsBox(4.0f, 0.2f);
    paddle->CreateFixture(&blade, 0.0f);

    b2BodyDef sensorDef; // a sensor that every thrown body passes through
    sensorDef.position = {0.0f, 10.0f};
    b2Body* sensor = world.CreateBody(&sensorDef);
    b2PolygonShape area;
    area.SetAsBox(30.0f, 1.0f);
    b2FixtureDef sensorFixture;
    sensorFixture.shape = &area;
    sensorFixture.isSensor = true;
    sensor->CreateFixture(&sensorFixture);

    Sequence random;
    for (int i = 0; i < kBodies; ++i)
    {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {random.next(-30.0f, 30.0f), random.next(2.0f, 30.0f)};
        def.angle = random.next(-3.0f, 3.0f);
        def.linearVelocity = {random.next(-80.0f, 80.0f), random.next(-100.0f, 20.0f)};
        def.angularVelocity = random.next(-10.0f, 10.0f);
        def.bullet = i % 10 == 0;
        def.awake = i % 7 != 0; // some start asleep, to be woken by what hits them
        b2Body* body = world.CreateBody(&def);
        b2FixtureDef fixture;
        fixture.density = 1.0f;
        fixture.friction = 0.5f;
        fixture.restitution = i % 3 == 0 ? 0.5f : 0.0f;
        b2CircleShape circle;
        b2PolygonShape box;
        if (i % 2 == 0)
        {
            circle.m_radius = random.next(0.05f, 0.4f);
            fixture.shape = &circle;
        }
        else
        {
            box.SetAsBox(random.next(0.05f, 0.5f), random.next(0.05f, 0.5f));
            fixture.shape = &box;
        }
        body->CreateFixture(&fixture);
    }

    // A chain of hinged links hanging from the left ramp's end, swung by what falls on it.
    b2Body* previous = world.GetBodyList(); // the last ramp made is as good an anchor as any static body
    b2PolygonShape link;
    link.SetAsBox(0.3f, 0.08f);
    for (int i = 0; i < 20; ++i)
    {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {-20.0f + 0.6f * static_cast<float>(i), 12.0f};
        b2Body* body = world.CreateBody(&def);
        body->CreateFixture(&link, 2.0f);
        b2RevoluteJointDef hinge;
        hinge.Initialize(previous, body, {-20.3f + 0.6f * static_cast<float>(i), 12.0f});
        world.CreateJoint(&hinge);
        previous = body;
    }
}

// Between some steps: destroys a few bodies, turns one static and another back dynamic, puts one to sleep
// and wakes another, each picked by its place in the body list.
void changeBetweenSteps(b2World& world, int step)
{
    if (step % 40 != 17)
    {
        return;
    }
    b2Body* picked[8] = {};
    int count = 0;
    int place = 0;
    for (b2Body* b = world.GetBodyList(); b && count < 8; b = b->GetNext(), ++place)
    {
        if (b->GetType() != b2_kinematicBody && b->GetJointList() == nullptr && place % 53 == step % 53)
        {
            picked[count++] = b;
        }
        else if (b->GetType() == b2_dynamicBody && place % 61 == step % 61)
        {
            picked[count++] = b;
        }
    }
    for (int i = 0; i < count; ++i)
    {
        b2Body* b = picked[i];
        switch (i % 4)
        {
        case 0:
            if (b->GetType() == b2_dynamicBody)
            {
                world.DestroyBody(b);
            }
            break;
        case 1:
            b->SetType(b->GetType() == b2_staticBody ? b2_dynamicBody : b2_staticBody);
            break;
        case 2:
            b->SetAwake(false);
            break;
        default:
            b->SetAwake(true);
            break;
        }
    }
}

#ifdef CHECK_AWAKE_LIST
// Exits with a message unless the awake list holds every awake body once and nothing else.
void checkAwakeList(const b2World& world, int step)
{
    int awake = 0;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    {
        awake += b->IsAwake() ? 1 : 0;
    }
    int listed = 0;
    for (const b2Body* b = world.GetAwakeBodyList(); b; b = b->GetNextAwake())
    {
        ++listed;
        if (!b->IsAwake() || listed > awake)
        {
            std::fprintf(stderr, "step %d: the awake list holds a sleeping or repeated body\n", step);
            std::exit(1);
        }
    }
    if (listed != awake)
    {
        std::fprintf(stderr, "step %d: %d bodies awake, %d in the awake list\n", step, awake, listed);
        std::exit(1);
    }
}
#else
void checkAwakeList(const b2World&, int) {}
#endif

} // namespace

int main()
{
    b2World world({0.0f, -9.81f});
    build(world);
    checkAwakeList(world, -1);
    for (int step = 0; step < kSteps; ++step)
    {
        world.Step(step < kSlowStepsFrom ? kStep : kSlowStep, 8, 3);
        checkAwakeList(world, step);
        changeBetweenSteps(world, step);
        checkAwakeList(world, step);
    }
    Checksum sum;
    int bodies = 0;
    int awake = 0;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    {
        sum.add(b->GetPosition().x);
        sum.add(b->GetPosition().y);
        sum.add(b->GetAngle());
        sum.add(b->GetLinearVelocity().x);
        sum.add(b->GetLinearVelocity().y);
        sum.add(b->GetAngularVelocity());
        ++bodies;
        awake += b->IsAwake() ? 1 : 0;
    }
    std::printf("bodies %d awake %d contacts %d checksum %016" PRIx64 "\n", bodies, awake,
                world.GetContactCount(), sum.hash);
    return 0;
}
