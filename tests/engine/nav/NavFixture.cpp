/*
 * Assembles a small world for navigation tests and advances it in fixed frames. Boxes become
 * children of the terrain, whose surface turns them into a mesh when Build is called; agents and
 * obstacles are separate objects outside the terrain. Boxes must therefore be added before Build,
 * while agents may come before or after it.
 */
#include "NavFixture.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine::testing {

void NavFixture::SetUp() {
    // The world takes ownership; `nav` only points at the module.
    nav = &world.AddModule(std::make_unique<NavigationSystem>());
    world.CreateEmptyScene("Nav");
    terrain = &world.CreateGameObject("TerrainParent");
    surface = &terrain->AddComponent<NavMeshSurface>();
}

GameObject& NavFixture::AddBox(const glm::vec3& center, const glm::vec3& size) {
    GameObject& box = terrain->CreateChild("Box");
    box.GetTransform().SetPosition(center);
    box.GetTransform().SetLocalScale(size);
    box.AddComponent<MeshRenderer>().SetPrimitive(PrimitiveType::Box);
    return box;
}

// The vec2's y is the world's z. From (-10, -10) to (10, 10) gives centre (0, -0.5, 0) and size
// (20, 1, 20).
GameObject& NavFixture::AddFloor(const glm::vec2& min, const glm::vec2& max) {
    const glm::vec2 c = (min + max) * 0.5f;
    const glm::vec2 s = max - min;
    return AddBox({c.x, -0.5f, c.y}, {s.x, 1.0f, s.y});
}

NavMesh& NavFixture::Build() {
    EXPECT_TRUE(surface->BuildNavMesh());
    NavMesh* mesh = surface->Mesh();
    // EXPECT_TRUE records a failure but carries on, so the throw is what keeps a null mesh from
    // being dereferenced.
    if (mesh == nullptr)
        throw std::runtime_error("no navigation mesh");
    return *mesh;
}

NavMeshAgent& NavFixture::AddAgent(const std::string& name, const glm::vec3& position,
                                   const std::function<void(NavMeshAgent&)>& configure) {
    GameObject& object = world.CreateGameObject(name);
    object.GetTransform().SetPosition(position);
    // Configured before it is enabled, as a template's fields are.
    object.SetActive(false);
    auto& agent = object.AddComponent<NavMeshAgent>();
    if (configure)
        configure(agent);
    object.SetActive(true);
    return agent;
}

NavMeshObstacle& NavFixture::AddObstacle(const glm::vec3& position, const glm::vec3& size) {
    GameObject& object = world.CreateGameObject("Crate");
    object.GetTransform().SetPosition(position);
    // Inactive while its fields are set, so the obstacle is first enabled with its final size and
    // carving on.
    object.SetActive(false);
    auto& obstacle = object.AddComponent<NavMeshObstacle>();
    obstacle.carving = true;
    obstacle.size = size;
    object.SetActive(true);
    return obstacle;
}

// Each frame is stepped before `done` is asked, so a condition that already holds still costs one
// frame. With `seconds` equal to kFrame exactly one step runs; with 0 none does and the result is
// false.
bool NavFixture::RunUntil(const std::function<bool()>& done, float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) {
        world.Step(kFrame);
        if (done())
            return true;
    }
    return false;
}

void NavFixture::Run(float seconds) {
    RunUntil([] { return false; }, seconds);
}

float Flat(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

}  // namespace engine::testing
