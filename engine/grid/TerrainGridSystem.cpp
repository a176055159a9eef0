// Coloured cells are drawn by one flat child tile each, made the first time the cell is coloured
// and hidden when it is cleared, so colouring in the editor makes no new objects after the first
// time. A template may give any row and column counts; negative ones count as 0.

#include "engine/grid/TerrainGridSystem.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

// Above the ground, so a tile is not hidden in it.
constexpr float kTileLift = 0.02f;
// The plane primitive is 10 units a side.
constexpr float kPlaneSide = 10.0f;
// A tile leaves a thin seam to each neighbour, so that coloured cells read as a grid.
constexpr float kTileFill = 0.92f;
// Must not exceed the length of pressedAt_, which Update indexes by button.
constexpr int kMouseButtons = 3;

}  // namespace

// Tiles already made are moved and resized here, hidden ones included; a cell coloured later gets
// the new scale from SetCellColor.
void TerrainGridSystem::SetGridScale(glm::vec2 scale) {
    gridScale_ = scale;
    for (int index = 0; index < static_cast<int>(tiles_.size()); ++index) {
        if (tiles_[static_cast<std::size_t>(index)].visual.Get() != nullptr)
            PlaceTile(index);
    }
}

glm::vec2 TerrainGridSystem::GridCenter() const {
    const glm::vec3 position = GetTransform().Position();
    return {position.x, position.z};
}

// The corner of cell 0, at the lowest x and z. With 29 columns 10 units wide the grid spans 290,
// so the corner lies 145 below the centre in x.
glm::vec3 TerrainGridSystem::Origin() const {
    const glm::vec2 size = CellWorldSize();
    return GetTransform().Position() - glm::vec3(size.x * static_cast<float>(std::max(columnCount, 0)), 0.0f,
                                                 size.y * static_cast<float>(std::max(rowCount, 0))) *
                                           0.5f;
}

int TerrainGridSystem::CellIndex(int row, int column, bool clamp) const {
    // Comes before the clamp, since std::clamp needs an upper bound no lower than its lower one,
    // and an empty grid would give -1.
    if (rowCount <= 0 || columnCount <= 0)
        return -1;
    if (clamp) {
        row = std::clamp(row, 0, rowCount - 1);
        column = std::clamp(column, 0, columnCount - 1);
    } else if (row < 0 || row >= rowCount || column < 0 || column >= columnCount) {
        return -1;
    }
    // With 29 columns, row 2 and column 3 give 2 * 29 + 3 = 61; CellRow and CellColumn undo this
    // by division and remainder.
    return row * columnCount + column;
}

int TerrainGridSystem::CellRow(int index) const {
    // With no columns CellCount() is 0, so Contains fails before the division by zero is reached.
    return Contains(index) ? index / columnCount : -1;
}

int TerrainGridSystem::CellColumn(int index) const {
    return Contains(index) ? index % columnCount : -1;
}

std::optional<glm::vec3> TerrainGridSystem::CellPosition(int index) const {
    if (!Contains(index))
        return std::nullopt;
    const glm::vec2 size = CellWorldSize();
    // The half steps from the cell's corner to its middle: for cells 10 units wide, cell 0 is
    // centred 5 units in from the origin on both axes.
    return Origin() + glm::vec3((static_cast<float>(CellColumn(index)) + 0.5f) * size.x, 0.0f,
                                (static_cast<float>(CellRow(index)) + 0.5f) * size.y);
}

int TerrainGridSystem::CellAtPoint(const glm::vec3& world) const {
    const glm::vec2 size = CellWorldSize();
    if (size.x <= 0.0f || size.y <= 0.0f)
        return -1;
    const glm::vec3 local = world - Origin();
    // Floor rather than a plain cast, which would round -0.3 to 0 and count a point just outside
    // as in the first column.
    const float column = std::floor(local.x / size.x);
    const float row = std::floor(local.z / size.y);
    // Compared as floats, because casting a float too large for an int is undefined. The far edges
    // are outside: a point exactly on one belongs to no cell.
    if (column < 0.0f || row < 0.0f || column >= static_cast<float>(columnCount) ||
        row >= static_cast<float>(rowCount))
        return -1;
    return static_cast<int>(row) * columnCount + static_cast<int>(column);
}

int TerrainGridSystem::CellAtRay(const Ray& ray) const {
    const float height = GetTransform().Position().y;
    // A ray almost parallel to the grid's plane has no usable crossing.
    if (std::fabs(ray.direction.y) < 1e-6f)
        return -1;
    // From height 10 above the plane with direction y of -0.5, the distance is -10 / -0.5 = 20. A
    // negative one means the plane lies behind the ray.
    const float distance = (height - ray.origin.y) / ray.direction.y;
    if (distance < 0.0f)
        return -1;
    return CellAtPoint(ray.GetPoint(distance));
}

void TerrainGridSystem::EnsureTiles() {
    // The tiles are sized on the first colouring, not at start, and made anew when the cell count
    // differs. The old objects are destroyed before assign drops the handles that lead to them.
    if (tiles_.size() != static_cast<std::size_t>(std::max(CellCount(), 0))) {
        for (Tile& tile : tiles_) {
            if (GameObject* visual = tile.visual.Get())
                GetWorld().Destroy(*visual);
        }
        tiles_.assign(static_cast<std::size_t>(std::max(CellCount(), 0)), Tile{});
    }
}

// The index must be in the grid and its visual alive: both are used unchecked.
void TerrainGridSystem::PlaceTile(int index) {
    GameObject* visual = tiles_[static_cast<std::size_t>(index)].visual.Get();
    const glm::vec2 size = CellWorldSize();
    const glm::vec3 parentScale = GetTransform().LossyScale();
    Transform& transform = visual->GetTransform();
    transform.SetPosition(*CellPosition(index) + glm::vec3(0.0f, kTileLift, 0.0f));
    // A cell 10 units wide gives 10 * 0.92 / 10 = 0.92, a tile 9.2 units wide. The tile is a
    // child, so the parent's scale is divided out: under a parent scaled by 2 it becomes 0.46.
    const glm::vec2 tile = size * kTileFill / kPlaneSide;
    transform.SetLocalScale({parentScale.x != 0.0f ? tile.x / parentScale.x : 0.0f, 1.0f,
                             parentScale.z != 0.0f ? tile.y / parentScale.z : 0.0f});
}

void TerrainGridSystem::SetCellColor(int index, const glm::vec4& color) {
    if (!Contains(index))
        return;
    EnsureTiles();
    Tile& tile = tiles_[static_cast<std::size_t>(index)];
    tile.color = color;
    tile.colored = true;
    GameObject* visual = tile.visual.Get();
    if (visual == nullptr) {
        visual = &Owner().CreateChild("Cell " + std::to_string(index));
        visual->AddComponent<MeshRenderer>().SetPrimitive(PrimitiveType::Plane);
        tile.visual = visual;
    }
    Material material;
    material.SetShader("Unlit");
    material.SetColor(color);
    visual->GetComponent<MeshRenderer>()->SetMaterials({material});
    // Brings back a tile that ClearCell has hidden.
    visual->SetActive(true);
    PlaceTile(index);
}

std::optional<glm::vec4> TerrainGridSystem::CellColor(int index) const {
    // Until a first cell is coloured tiles_ is empty, so an index inside the grid is not enough to
    // read from it.
    if (!Contains(index) || tiles_.size() != static_cast<std::size_t>(CellCount()))
        return std::nullopt;
    const Tile& tile = tiles_[static_cast<std::size_t>(index)];
    return tile.colored ? std::optional<glm::vec4>(tile.color) : std::nullopt;
}

void TerrainGridSystem::ClearCell(int index) {
    if (!Contains(index) || tiles_.size() != static_cast<std::size_t>(CellCount()))
        return;
    Tile& tile = tiles_[static_cast<std::size_t>(index)];
    // The old colour stays in the tile, but CellColor reports none while this flag is off.
    tile.colored = false;
    if (GameObject* visual = tile.visual.Get())
        visual->SetActive(false);
}

void TerrainGridSystem::ClearAll() {
    for (int index = 0; index < static_cast<int>(tiles_.size()); ++index) ClearCell(index);
}

void TerrainGridSystem::AddCellClickListener(CellClick listener) {
    listeners_.push_back(std::move(listener));
}

void TerrainGridSystem::RaiseCellClick(int index, int mouseButton) {
    // A listener may add another; the new one hears the next click.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) listeners_[i](index, mouseButton);
}

bool TerrainGridSystem::OverInterface(glm::vec2 pointer) const {
    auto* ui = GetWorld().FindModule<UiSystem>();
    // A world without a UiSystem has no interface to block the pointer.
    return ui != nullptr && ui->IsPointerOverUi(pointer);
}

// Follows each button on its own: a press stores its position, too much movement or a second
// button forgets it, and a release that still finds it becomes a click.
void TerrainGridSystem::Update() {
    const Input* input = GetWorld().FindModule<Input>();
    if (input == nullptr)
        return;
    const glm::vec2 pointer = input->MousePosition();
    int held = 0;
    // Counted before the loop, so that every button is judged by the same total.
    for (int button = 0; button < kMouseButtons; ++button) held += input->GetMouseButton(button) ? 1 : 0;
    for (int button = 0; button < kMouseButtons; ++button) {
        std::optional<glm::vec2>& pressed = pressedAt_[button];
        // A press over the interface stores nothing, so its release cannot click the grid. From a
        // press at (100, 100), a pointer at (106, 108) is exactly 10 pixels away and still taps;
        // once beyond that the press is forgotten, even if the pointer comes back.
        if (input->GetMouseButtonDown(button))
            pressed = OverInterface(pointer) ? std::nullopt : std::optional<glm::vec2>(pointer);
        // A second button held turns the gesture into a pan or a pinch: no tap.
        if (held > 1 || (pressed && glm::length(pointer - *pressed) > kTapSlop))
            pressed.reset();
        if (!input->GetMouseButtonUp(button) || !pressed)
            continue;
        // Cleared before the checks below, so that a refused tap leaves no press behind.
        pressed.reset();
        const Camera* camera = Camera::Main(GetWorld());
        if (camera == nullptr || listeners_.empty() || OverInterface(pointer))
            continue;
        const int index = CellAtRay(camera->ScreenPointToRay({pointer.x, pointer.y, 0.0f}));
        if (index >= 0)
            RaiseCellClick(index, button);
    }
}

}  // namespace engine
