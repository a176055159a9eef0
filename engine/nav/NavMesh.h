#pragma once
// One navigation mesh for one agent type, with its carving obstacles and its crowd of agents.
//
// The surface is cut into square tiles. Each tile's walkable layers are kept, so a carving
// obstacle rebuilds only the tiles it overlaps, and a change of geometry only the tiles whose
// triangles changed. The crowd plans and steers the agents on this mesh; it knows nothing of
// scene objects (NavigationSystem ties agents to their objects).
//
// Every call is for the frame thread. Failures return false, -1 or none; the caller logs.

#include "engine/nav/NavGeometry.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;
class dtCrowd;

namespace engine {

/// How the surface is made. Lengths in metres, the slope in degrees.
struct NavMeshBuildSettings {
    int agentTypeId = 0;
    /// The characters' capsules are 0.25 to 0.26 m wide and up to 1.9 m tall.
    float agentRadius = 0.3f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    /// Tile edge in cells.
    int tileSize = 64;
    int maxObstacles = 1024;
    int maxAgents = 256;

    friend bool operator==(const NavMeshBuildSettings&, const NavMeshBuildSettings&) = default;
};

/// A point on the mesh: the polygon it lies in and where.
struct NavPoint {
    std::uint32_t polygon = 0;
    glm::vec3 position{0.0f};
};

/// Parameters of one crowd agent.
struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float maxSpeed = 3.5f;
    float maxAcceleration = 8.0f;
    /// 0: no avoidance (agents pass through each other); 1 to 4: low to high quality.
    int avoidance = 3;
};

/// What one crowd agent is doing after an update.
struct NavAgentState {
    glm::vec3 position{0.0f};
    /// Where it wants to go along its path this step, avoidance included; zero without a target.
    glm::vec3 desiredVelocity{0.0f};
    /// The velocity the crowd gave it (limited by its acceleration).
    glm::vec3 velocity{0.0f};
    bool hasTarget = false;
    bool pathPending = false;
    /// The path ends short of the target (it cannot be reached).
    bool partial = false;
    /// The crowd lost its polygon (carved away under it).
    bool lost = false;
    /// Distance along the next few corners when they reach the end of the path, else infinity.
    float nearEndDistance = std::numeric_limits<float>::infinity();
};

class NavMesh {
public:
    explicit NavMesh(const NavMeshBuildSettings& settings);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    [[nodiscard]] const NavMeshBuildSettings& Settings() const { return settings_; }

    // ----- building -----
    /// Builds every tile from `geometry`. False (and an empty mesh) when there is nothing
    /// walkable in it; obstacles and agents are kept either way.
    bool Build(const NavGeometry& geometry);
    /// Rebuilds only the tiles whose triangles differ from the last build. The tiles stay those of
    /// the full build: geometry beyond its ground plan or below its lowest point is cut off.
    /// Returns the number of tiles rebuilt.
    int Rebuild(const NavGeometry& geometry);
    [[nodiscard]] bool IsBuilt() const { return built_; }
    /// Tiles (columns x rows) and polygons of the mesh as it stands.
    [[nodiscard]] glm::ivec2 TileGrid() const { return {tilesX_, tilesZ_}; }
    [[nodiscard]] int PolygonCount() const;
    /// Changes whenever any tile of the mesh changes.
    [[nodiscard]] std::uint64_t Version() const { return version_; }
    /// Changes with every full build, which starts a new crowd: agent indices of an older
    /// generation are gone.
    [[nodiscard]] std::uint64_t Generation() const { return generation_; }

    // ----- obstacles -----
    /// A box that carves the mesh (grown by the agent radius), turned `yawRadians` about +Y.
    /// Returns its id, or -1 when the obstacle list is full. The tiles follow on the next Update
    /// or UpdateObstacles.
    int AddObstacle(const glm::vec3& center, const glm::vec3& halfExtents, float yawRadians);
    void RemoveObstacle(int id);
    /// Obstacles waiting for their tiles to be rebuilt.
    [[nodiscard]] bool ObstaclesPending() const;

    // ----- queries -----
    /// The nearest point of the mesh within `maxDistance` of `position` (straight-line distance)
    /// on polygons whose area is in `areaMask` (bit i: area i; -1: all). None beyond it.
    [[nodiscard]] std::optional<NavPoint> SamplePosition(const glm::vec3& position, float maxDistance,
                                                         int areaMask = -1) const;
    /// The nearest point within a box of `halfExtents` around `position`.
    [[nodiscard]] std::optional<NavPoint> FindNearest(const glm::vec3& position,
                                                      const glm::vec3& halfExtents) const;
    /// Every polygon edge once, as pairs of points (for drawing the mesh).
    void CollectEdges(std::vector<glm::vec3>& into) const;

    // ----- crowd -----
    /// A new agent at `at`; -1 when the crowd is full.
    int AddAgent(const NavPoint& at, const NavAgentParams& params);
    void RemoveAgent(int agent);
    void SetAgentParams(int agent, const NavAgentParams& params);
    /// Starts planning to `target`; false when the crowd refuses it.
    bool SetAgentTarget(int agent, const NavPoint& target);
    void ClearAgentTarget(int agent);
    /// Follows a position the agent was moved to from outside, along the surface; returns where
    /// it ended (clamped to the mesh).
    glm::vec3 MoveAgentAlongSurface(int agent, const glm::vec3& position);
    /// Puts the agent at `at` at once, keeping its target.
    void PlaceAgent(int agent, const NavPoint& at);
    [[nodiscard]] NavAgentState AgentState(int agent) const;
    /// Length of the path left to the target; 0 without one.
    [[nodiscard]] float RemainingDistance(int agent) const;
    [[nodiscard]] int AgentCount() const;

    /// Applies pending obstacles to their tiles, then moves the crowd by `deltaSeconds`.
    void Update(float deltaSeconds);
    /// Only the tile rebuilds of pending obstacles.
    void UpdateObstacles();

    /// The library's own objects, for measuring against the library alone; null before a build.
    [[nodiscard]] dtCrowd* Crowd() const { return crowd_.get(); }
    [[nodiscard]] dtNavMesh* Detour() const { return mesh_.get(); }

private:
    struct Parts;  // tile cache helpers
    struct Obstacle {
        glm::vec3 center;
        glm::vec3 halfExtents;
        float yaw;
        std::uint32_t ref = 0;  // in the tile cache; 0 while it waits for room in its queue
        bool live = false;
        bool removing = false;
        bool failed = false;  // the tile cache refused it (out of room): never retried
    };

    void Reset(const NavGeometry& geometry);
    bool BuildTile(const NavGeometry& geometry, const std::vector<std::int32_t>& triangles, int tx, int tz);
    void RemoveTileLayers(int tx, int tz);
    void BucketTriangles(const NavGeometry& geometry, std::vector<std::vector<std::int32_t>>& buckets) const;
    std::uint64_t HashTile(const NavGeometry& geometry, const std::vector<std::int32_t>& triangles) const;
    void FlushObstacleRequests();
    void CreateCrowd();

    NavMeshBuildSettings settings_;
    std::unique_ptr<Parts> parts_;
    std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh_;
    std::unique_ptr<dtTileCache, void (*)(dtTileCache*)> cache_;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_;
    glm::vec3 origin_{0.0f};
    glm::vec3 boundsMax_{0.0f};
    int tilesX_ = 0;
    int tilesZ_ = 0;
    std::vector<std::uint64_t> tileHashes_;
    std::vector<Obstacle> obstacles_;
    bool built_ = false;
    std::uint64_t version_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
