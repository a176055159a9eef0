// The build runs per tile: triangles are rasterised into a height field, filtered, eroded by the
// agent radius and split into walkable layers; the layers go into the tile cache, which turns them
// into mesh tiles and marks carving obstacles into them whenever an obstacle changes. Layers are
// stored uncompressed: a level's layers take a few hundred kilobytes, and copying is free.

#include "engine/nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// Caps the layers BuildTile stores for one tile and sizes the tile pool in Reset. A tile whose
// surfaces split into more layers than this loses the rest.
constexpr int kMaxLayersPerTile = 8;
constexpr int kQueryNodes = 2048;
constexpr float kMaxAgentRadius = 2.0f;
constexpr int kMaxCorners = 64;
// A runaway loop guard: far more tile rebuilds than any frame needs.
constexpr int kMaxCacheUpdatesPerCall = 4096;

// Smallest power of two not below v: 800 gives 1024, and both 0 and 1 give 1.
unsigned NextPow2(unsigned v) {
    unsigned p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Rounds up between powers of two. Reset passes an exact power, so 1024 gives 10.
unsigned Log2(unsigned v) {
    unsigned r = 0;
    while ((1u << r) < v) ++r;
    return r;
}

// Tile layers are copied as they are (see the note at the top).
struct CopyCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        return Copy(buffer, bufferSize, compressed, maxCompressedSize, compressedSize);
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        return Copy(compressed, compressedSize, buffer, maxBufferSize, bufferSize);
    }
    // Serves both directions, so a layer comes back byte for byte as it went in. A target that is
    // too small is refused before anything is written.
    static dtStatus Copy(const unsigned char* from, int size, unsigned char* to, int room, int* written) {
        if (size > room)
            return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(to, from, static_cast<size_t>(size));
        *written = size;
        return DT_SUCCESS;
    }
};

// The tile cache asks for many small buffers per tile and frees them all at the end; a bump
// allocator reset per tile makes that free.
struct TileArena final : dtTileCacheAlloc {
    static constexpr size_t kSize = 1 << 20;
    std::vector<unsigned char> buffer = std::vector<unsigned char>(kSize);
    size_t top = 0;
    std::vector<void*> overflow;

    ~TileArena() override { reset(); }
    void reset() override {
        top = 0;
        for (void* p : overflow) std::free(p);
        overflow.clear();
    }
    void* alloc(const size_t size) override {
        // Rounding up to a multiple of 16 keeps each block at a 16-byte offset: a request for 20
        // bytes takes 32, and the next block begins 32 bytes further on.
        const size_t rounded = (size + 15) & ~size_t{15};
        if (top + rounded > buffer.size()) {
            // A request that no longer fits gets a heap block of its own, listed so that reset can
            // free it. Growing the buffer instead would move the blocks already handed out.
            overflow.push_back(std::malloc(size));
            return overflow.back();
        }
        void* p = buffer.data() + top;
        top += rounded;
        return p;
    }
    // Single blocks are not given back. Their memory returns at the next reset, which the tile
    // cache calls when it starts on a tile's mesh.
    void free(void* /*ptr*/) override {}
};

// Walkable cells become area 0; a polygon's flags carry one bit per area, so an area mask
// filters polygons directly.
struct AreaFlags final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA)
                polyAreas[i] = 0;
            // Area 0 gets flag 1 and area 3 gets flag 8. Areas from 16 up have no bit among the 16
            // flags; they get 0, which no include mask matches.
            polyFlags[i] = polyAreas[i] < 16 ? static_cast<unsigned short>(1u << polyAreas[i]) : 0;
        }
    }
};

// A polygon passes when its flags share a bit with the mask. Only the low 16 bits count, so -1
// becomes 0xffff and admits each polygon that has a flag at all.
dtQueryFilter FilterFor(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    return filter;
}

// The polygon whose closest point is nearest in straight-line distance (the library's own
// nearest search prefers polygons the point stands over, which a radius test must not).
struct NearestPoint final : dtPolyQuery {
    const dtNavMeshQuery& query;
    float center[3];
    float bestDistanceSq = std::numeric_limits<float>::max();
    dtPolyRef best = 0;
    float bestPoint[3] = {0, 0, 0};

    NearestPoint(const dtNavMeshQuery& q, const glm::vec3& c) : query(q), center{c.x, c.y, c.z} {}
    // The query may deliver its polygons in several batches, so the best one and its distance
    // carry over from call to call. On equal distances the first one found stays.
    void process(const dtMeshTile* /*tile*/, dtPoly** /*polys*/, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(query.closestPointOnPoly(refs[i], center, closest, nullptr)))
                continue;
            const float d = dtVdistSqr(center, closest);
            if (d < bestDistanceSq) {
                bestDistanceSq = d;
                best = refs[i];
                dtVcopy(bestPoint, closest);
            }
        }
    }
};

glm::vec3 ToVec(const float* v) {
    return {v[0], v[1], v[2]};
}

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A triangle with a corner that is not a number (a broken transform) is left out of the build.
bool FiniteTriangle(const NavGeometry& g, size_t first) {
    for (size_t k = 0; k < 3; ++k) {
        if (!Finite(g.vertices[static_cast<size_t>(g.indices[first + k])]))
            return false;
    }
    return true;
}

void FillParams(const NavAgentParams& in, dtCrowdAgentParams& out) {
    std::memset(&out, 0, sizeof(out));
    out.radius = in.radius;
    out.height = in.height;
    out.maxAcceleration = in.maxAcceleration;
    out.maxSpeed = in.maxSpeed;
    // A radius of 0.5 gives ranges of 6 and 15. The floor of 0.1 keeps them at 1.2 and 3 for an
    // agent without a radius, which would otherwise notice nothing around it.
    out.collisionQueryRange = std::max(in.radius, 0.1f) * 12.0f;
    out.pathOptimizationRange = std::max(in.radius, 0.1f) * 30.0f;
    out.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (in.avoidance > 0) {
        out.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        out.separationWeight = 2.0f;
        // Avoidance 1 to 4 selects the presets 0 to 3 that CreateCrowd fills in, and higher values
        // clamp to 3. At 0 or below, the agent steers without avoidance and separation.
        out.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(in.avoidance, 1, 4) - 1);
    }
    out.queryFilterType = 0;
}

}  // namespace

// The tile cache is given pointers to the first three helpers and keeps using them, so they must
// outlive it. The `false` turns off Recast's logging and timing.
struct NavMesh::Parts {
    CopyCompressor compressor;
    TileArena arena;
    AreaFlags areas;
    rcContext context{false};
};

NavMesh::NavMesh(const NavMeshBuildSettings& settings)
    : settings_(settings),
      parts_(std::make_unique<Parts>()),
      mesh_(nullptr, dtFreeNavMesh),
      cache_(nullptr, dtFreeTileCache),
      query_(nullptr, dtFreeNavMeshQuery),
      crowd_(nullptr, dtFreeCrowd) {}

NavMesh::~NavMesh() {
    // The crowd and the query point into the mesh, the mesh is filled by the cache.
    crowd_.reset();
    query_.reset();
    cache_.reset();
    mesh_.reset();
}

// ----- building -----

void NavMesh::Reset(const NavGeometry& geometry) {
    // Released users first, as in the destructor. On return the cache, mesh and query are either
    // all set or all empty, and the other methods rely on that when they test just one or two of
    // them.
    crowd_.reset();
    query_.reset();
    cache_.reset();
    mesh_.reset();
    built_ = false;
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    for (size_t t = 0; t + 2 < geometry.indices.size(); t += 3) {
        if (!FiniteTriangle(geometry, t))
            continue;
        for (size_t k = 0; k < 3; ++k) {
            lo = glm::min(lo, geometry.vertices[static_cast<size_t>(geometry.indices[t + k])]);
            hi = glm::max(hi, geometry.vertices[static_cast<size_t>(geometry.indices[t + k])]);
        }
    }
    // Without a finite triangle, lo still holds the largest float and hi the lowest, so the
    // comparison fails and both collapse to zero.
    if (!(lo.x <= hi.x))
        lo = hi = glm::vec3(0.0f);  // nothing usable: an empty build
    origin_ = lo;
    boundsMax_ = hi;
    const float tileWorld = static_cast<float>(settings_.tileSize) * settings_.cellSize;
    // With a tileSize of 32 and a cellSize of 0.25 a tile is 8 units wide, so geometry 20 units
    // wide needs ceil(2.5) = 3 tiles. Geometry without any width still gets one.
    tilesX_ = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / tileWorld)));
    tilesZ_ = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / tileWorld)));
    // 0 is also what HashTile returns for a tile without triangles, so Rebuild has nothing to do
    // for a tile that was empty and stays empty.
    tileHashes_.assign(static_cast<size_t>(tilesX_ * tilesZ_), 0);

    dtTileCacheParams tcp{};
    dtVcopy(tcp.orig, &origin_.x);
    tcp.cs = settings_.cellSize;
    tcp.ch = settings_.cellHeight;
    tcp.width = settings_.tileSize;
    tcp.height = settings_.tileSize;
    tcp.walkableHeight = settings_.agentHeight;
    tcp.walkableRadius = settings_.agentRadius;
    tcp.walkableClimb = settings_.agentClimb;
    tcp.maxSimplificationError = 1.3f;
    tcp.maxTiles = tilesX_ * tilesZ_ * kMaxLayersPerTile;
    tcp.maxObstacles = settings_.maxObstacles;
    cache_.reset(dtAllocTileCache());
    if (dtStatusFailed(cache_->init(&tcp, &parts_->arena, &parts_->compressor, &parts_->areas))) {
        cache_.reset();
        return;
    }

    dtNavMeshParams params{};
    dtVcopy(params.orig, &origin_.x);
    params.tileWidth = tileWorld;
    params.tileHeight = tileWorld;
    const unsigned maxTiles = NextPow2(static_cast<unsigned>(tcp.maxTiles));
    const unsigned tileBits = Log2(maxTiles);
    // Polygon references are 32 bits: tile, polygon and at least 10 bits of salt.
    const unsigned polyBits = std::min(16u, 22u - std::min(tileBits, 12u));
    params.maxTiles = static_cast<int>(maxTiles);
    params.maxPolys = 1 << polyBits;
    mesh_.reset(dtAllocNavMesh());
    query_.reset(dtAllocNavMeshQuery());
    if (dtStatusFailed(mesh_->init(&params)) || dtStatusFailed(query_->init(mesh_.get(), kQueryNodes))) {
        cache_.reset();
        query_.reset();
        mesh_.reset();
    }
}

void NavMesh::BucketTriangles(const NavGeometry& geometry,
                              std::vector<std::vector<std::int32_t>>& buckets) const {
    // Each bucket holds the position in `indices` of a triangle's first corner. A triangle goes
    // into each tile its padded box reaches, so neighbouring buckets share some.
    buckets.assign(static_cast<size_t>(tilesX_ * tilesZ_), {});
    const float tileWorld = static_cast<float>(settings_.tileSize) * settings_.cellSize;
    // Must equal the border BuildTile gives a tile. A radius of 0.5 with cells of 0.25 makes 2 + 3
    // = 5 cells, or 1.25 units. With less here, a tile would miss triangles just past its edge,
    // and Rebuild would not notice when those changed.
    const int border = static_cast<int>(std::ceil(settings_.agentRadius / settings_.cellSize)) + 3;
    const float pad = static_cast<float>(border) * settings_.cellSize;
    for (size_t t = 0; t + 2 < geometry.indices.size(); t += 3) {
        if (!FiniteTriangle(geometry, t))
            continue;
        glm::vec3 lo = geometry.vertices[static_cast<size_t>(geometry.indices[t])];
        glm::vec3 hi = lo;
        for (size_t k = 1; k < 3; ++k) {
            lo = glm::min(lo, geometry.vertices[static_cast<size_t>(geometry.indices[t + k])]);
            hi = glm::max(hi, geometry.vertices[static_cast<size_t>(geometry.indices[t + k])]);
        }
        // A triangle wholly outside the grid ends up with x0 > x1 or z0 > z1 and lands in no
        // bucket. Rebuild can meet such triangles, since it keeps the grid of the last Build.
        const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - pad - origin_.x) / tileWorld)));
        const int x1 =
            std::min(tilesX_ - 1, static_cast<int>(std::floor((hi.x + pad - origin_.x) / tileWorld)));
        const int z0 = std::max(0, static_cast<int>(std::floor((lo.z - pad - origin_.z) / tileWorld)));
        const int z1 =
            std::min(tilesZ_ - 1, static_cast<int>(std::floor((hi.z + pad - origin_.z) / tileWorld)));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x)
                buckets[static_cast<size_t>(x + z * tilesX_)].push_back(static_cast<std::int32_t>(t));
        }
    }
}

// The result depends on the order of the triangles and on the exact bits of their corners, so the
// same surface listed in another order counts as changed. That costs a needless tile rebuild but
// leaves the mesh right.
std::uint64_t NavMesh::HashTile(const NavGeometry& geometry,
                                const std::vector<std::int32_t>& triangles) const {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the corners' bits
    for (std::int32_t t : triangles) {
        for (int k = 0; k < 3; ++k) {
            const glm::vec3& v =
                geometry.vertices[static_cast<size_t>(geometry.indices[static_cast<size_t>(t + k)])];
            std::uint32_t bits[3];
            std::memcpy(bits, &v.x, sizeof(bits));
            for (std::uint32_t b : bits) {
                h ^= b;
                h *= 1099511628211ull;
            }
        }
    }
    // Setting the lowest bit keeps the hash of a tile with triangles apart from the 0 of an empty
    // one, so gaining the first triangle or losing the last one shows up as a change.
    return triangles.empty() ? 0 : h | 1;
}

// Puts the tile's layers into the cache only; its polygons appear when the caller then runs
// buildNavMeshTilesAt. False means that a step failed, and layers added before that step stay in
// the cache.
bool NavMesh::BuildTile(const NavGeometry& geometry, const std::vector<std::int32_t>& triangles, int tx,
                        int tz) {
    if (triangles.empty())
        return true;
    rcContext& ctx = parts_->context;
    rcConfig cfg{};
    cfg.cs = settings_.cellSize;
    cfg.ch = settings_.cellHeight;
    cfg.walkableSlopeAngle = settings_.agentSlope;
    // Height and radius round up and climb rounds down, so the agent is taken as slightly larger
    // and less able, not the reverse. With cells of 0.25, a height of 1.8 gives 8, a climb of 0.4
    // gives 1 and a radius of 0.6 gives 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings_.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings_.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings_.agentRadius / cfg.cs));
    cfg.tileSize = settings_.tileSize;
    // The extra ring lets erosion and the links between cells see past the tile's edge, so
    // neighbouring tiles agree along their seam; the layer step cuts it off again. A radius of 3
    // cells makes a border of 6, and a tile of 32 is rasterised as 32 + 12 = 44 cells.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = origin_.x + static_cast<float>(tx) * tileWorld - pad;
    // The vertical range is the same for all tiles, so heights count from one common floor.
    // Surfaces outside it are clipped away.
    cfg.bmin[1] = origin_.y;
    cfg.bmin[2] = origin_.z + static_cast<float>(tz) * tileWorld - pad;
    cfg.bmax[0] = cfg.bmin[0] + tileWorld + 2 * pad;
    cfg.bmax[1] = boundsMax_.y;
    cfg.bmax[2] = cfg.bmin[2] + tileWorld + 2 * pad;

    std::vector<int> tris;
    tris.reserve(triangles.size() * 3);
    // Only this tile's triangles are listed, but their indices still refer to the whole vertex
    // array, which is passed along unchanged. Reading that array as plain floats below relies on
    // glm::vec3 being three packed floats.
    for (std::int32_t t : triangles) {
        for (int k = 0; k < 3; ++k) tris.push_back(geometry.indices[static_cast<size_t>(t + k)]);
    }
    const int nt = static_cast<int>(triangles.size());
    std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
    const auto* verts = reinterpret_cast<const float*>(geometry.vertices.data());
    const int nv = static_cast<int>(geometry.vertices.size());

    // Owned by smart pointers because each step below can fail and return early.
    std::unique_ptr<rcHeightfield, void (*)(rcHeightfield*)> solid(rcAllocHeightfield(), rcFreeHeightField);
    std::unique_ptr<rcCompactHeightfield, void (*)(rcCompactHeightfield*)> compact(
        rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    std::unique_ptr<rcHeightfieldLayerSet, void (*)(rcHeightfieldLayerSet*)> layers(
        rcAllocHeightfieldLayerSet(), rcFreeHeightfieldLayerSet);
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    // A triangle is walkable when its normal points up within the slope limit, which is why
    // NavGeometry keeps the winding outward. The others are rasterised as well and block the space
    // they fill.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, tris.data(), areas.data(), nt, *solid, cfg.walkableClimb))
        return false;
    // The order matters. The first pass opens low steps such as kerbs; the next two then close
    // spans beside a drop and spans without headroom, including any just opened. The compact field
    // copies the result, so filtering after it would have no effect.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
        return false;
    // Takes the agent's radius off the walkable edges, so that path finding can treat the agent as
    // a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact))
        return false;
    if (!rcBuildHeightfieldLayers(&ctx, *compact, cfg.borderSize, cfg.walkableHeight, *layers))
        return false;

    for (int i = 0; i < std::min(layers->nlayers, kMaxLayersPerTile); ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        // The library's tile y is the world's z, here and in miny and maxy.
        header.ty = tz;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // The header keeps the width in one byte, and the layer is as wide as the tile without its
        // border, so tileSize must not exceed 255.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&parts_->compressor, &header, layer.heights, layer.areas,
                                                 layer.cons, &data, &size)))
            return false;
        // With this flag the cache takes over `data` once addTile succeeds and frees it along with
        // the tile. After a failure it still belongs to this function.
        if (dtStatusFailed(cache_->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
            dtFree(data);
    }
    return true;
}

void NavMesh::RemoveTileLayers(int tx, int tz) {
    // Cache layers and mesh tiles are both removed. buildNavMeshTilesAt replaces polygons only for
    // layers the cache still holds, so a layer that disappeared would otherwise leave its old
    // polygons walkable.
    dtCompressedTileRef refs[kMaxLayersPerTile * 2];
    const int n = cache_->getTilesAt(tx, tz, refs, kMaxLayersPerTile * 2);
    for (int i = 0; i < n; ++i) cache_->removeTile(refs[i], nullptr, nullptr);
    const dtMeshTile* tiles[kMaxLayersPerTile * 2];
    const int m = static_cast<const dtNavMesh&>(*mesh_).getTilesAt(tx, tz, tiles, kMaxLayersPerTile * 2);
    for (int i = 0; i < m; ++i) mesh_->removeTile(mesh_->getTileRef(tiles[i]), nullptr, nullptr);
}

bool NavMesh::Build(const NavGeometry& geometry) {
    // Agents do not survive this, as Reset drops the crowd that holds them. Obstacles live in
    // obstacles_ and are carried over to the new cache further down.
    Reset(geometry);
    ++version_;
    if (geometry.Empty() || !cache_ || !mesh_)
        return false;
    std::vector<std::vector<std::int32_t>> buckets;
    BucketTriangles(geometry, buckets);
    for (int tz = 0; tz < tilesZ_; ++tz) {
        for (int tx = 0; tx < tilesX_; ++tx) {
            const auto& tris = buckets[static_cast<size_t>(tx + tz * tilesX_)];
            // Kept so that Rebuild can tell which tiles changed since. The layers have to be in
            // the cache before its mesh tiles are built from them.
            tileHashes_[static_cast<size_t>(tx + tz * tilesX_)] = HashTile(geometry, tris);
            BuildTile(geometry, tris, tx, tz);
            cache_->buildNavMeshTilesAt(tx, tz, mesh_.get());
        }
    }
    // The new cache knows no obstacles yet; ids stay as they were.
    for (Obstacle& o : obstacles_) {
        // The old reference belonged to the dropped cache. At 0 the obstacle counts as pending
        // again and UpdateObstacles submits it, even one that failed before. One that waited for
        // its removal has nothing left to be removed from, so its slot is freed.
        o.ref = 0;
        o.failed = false;
        if (o.removing)
            o.live = o.removing = false;
    }
    UpdateObstacles();
    CreateCrowd();
    // Marks that agent indices and polygon references handed out earlier belong to a crowd and
    // mesh that are gone. Rebuild leaves it alone, because it keeps both.
    ++generation_;
    built_ = PolygonCount() > 0;
    return built_;
}

int NavMesh::Rebuild(const NavGeometry& geometry) {
    // Without a mesh there is no grid to compare against, so this becomes a full build, and
    // success counts as all tiles rebuilt.
    if (!cache_ || !mesh_)
        return Build(geometry) ? tilesX_ * tilesZ_ : 0;
    // Height may grow (a block stood on the floor); the tile grid and the floor of the volume stay.
    for (std::int32_t i : geometry.indices)
        boundsMax_.y = std::max(boundsMax_.y, geometry.vertices[static_cast<size_t>(i)].y);
    std::vector<std::vector<std::int32_t>> buckets;
    BucketTriangles(geometry, buckets);
    const float tileWorld = static_cast<float>(settings_.tileSize) * settings_.cellSize;
    int rebuilt = 0;
    std::vector<glm::vec4> changed;  // x0, z0, x1, z1 of each rebuilt tile
    for (int tz = 0; tz < tilesZ_; ++tz) {
        for (int tx = 0; tx < tilesX_; ++tx) {
            const size_t i = static_cast<size_t>(tx + tz * tilesX_);
            const std::uint64_t hash = HashTile(geometry, buckets[i]);
            if (hash == tileHashes_[i])
                continue;
            tileHashes_[i] = hash;
            // The old layers go first, so that those of the new build can take their places in the
            // grid. A tile that lost all its triangles simply stays empty.
            RemoveTileLayers(tx, tz);
            BuildTile(geometry, buckets[i], tx, tz);
            cache_->buildNavMeshTilesAt(tx, tz, mesh_.get());
            const float x0 = origin_.x + static_cast<float>(tx) * tileWorld;
            const float z0 = origin_.z + static_cast<float>(tz) * tileWorld;
            changed.emplace_back(x0, z0, x0 + tileWorld, z0 + tileWorld);
            ++rebuilt;
        }
    }
    if (rebuilt == 0)
        return 0;
    // Obstacles remember the tile layers they carved; new layers need them carved again.
    for (Obstacle& o : obstacles_) {
        if (!o.live || o.removing || o.ref == 0)
            continue;
        // The radius of the circle around the box, which covers it at any yaw: half extents of 3
        // and 4 give 5. An obstacle that only comes near a changed tile may thus be carved again
        // needlessly. In `r`, x and z hold the tile's x range, y and w its z range.
        const float reach = glm::length(glm::vec2(o.halfExtents.x, o.halfExtents.z));
        const bool touches = std::any_of(changed.begin(), changed.end(), [&](const glm::vec4& r) {
            return o.center.x + reach >= r.x && o.center.x - reach <= r.z && o.center.z + reach >= r.y &&
                   o.center.z - reach <= r.w;
        });
        // Queues the removal and forgets the reference, so UpdateObstacles adds the obstacle as a
        // new one and cuts it into the fresh layers. Its id is its slot in obstacles_ and does not
        // change.
        if (touches && dtStatusSucceed(cache_->removeObstacle(o.ref)))
            o.ref = 0;
    }
    UpdateObstacles();
    // Comes on top of a step UpdateObstacles may have made, so compare version_ for a difference
    // and do not count rebuilds with it.
    ++version_;
    built_ = PolygonCount() > 0;
    return rebuilt;
}

int NavMesh::PolygonCount() const {
    if (!mesh_)
        return 0;
    const dtNavMesh& mesh = *mesh_;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // The mesh has a fixed number of tile slots; those not in use have no header.
        if (tile != nullptr && tile->header != nullptr)
            count += tile->header->polyCount;
    }
    return count;
}

// ----- obstacles -----

int NavMesh::AddObstacle(const glm::vec3& center, const glm::vec3& halfExtents, float yawRadians) {
    // Grown by the radius, so agents' centres keep clear of it; reaching down by the climb, so a
    // box resting on the floor carves it whatever the rounding of the floor's height.
    const glm::vec3 grown =
        halfExtents + glm::vec3(settings_.agentRadius, settings_.agentClimb, settings_.agentRadius);
    // Reference 0 and live: the obstacle is only noted here and carves nothing until the next
    // UpdateObstacles submits it.
    Obstacle o{center, grown, yawRadians, 0, true, false};
    auto free = std::find_if(obstacles_.begin(), obstacles_.end(), [](const Obstacle& s) { return !s.live; });
    int id;
    if (free != obstacles_.end()) {
        *free = o;
        id = static_cast<int>(free - obstacles_.begin());
    } else {
        // Reached when no slot is free, so the whole list is live. Growing it only below the limit
        // keeps it within maxObstacles, and a reused slot therefore needs no check.
        const auto live =
            std::count_if(obstacles_.begin(), obstacles_.end(), [](const Obstacle& s) { return s.live; });
        if (live >= settings_.maxObstacles)
            return -1;
        obstacles_.push_back(o);
        id = static_cast<int>(obstacles_.size()) - 1;
    }
    return id;
}

void NavMesh::RemoveObstacle(int id) {
    if (id < 0 || id >= static_cast<int>(obstacles_.size()) || !obstacles_[static_cast<size_t>(id)].live)
        return;
    Obstacle& o = obstacles_[static_cast<size_t>(id)];
    // Reference 0 means the cache does not hold this obstacle, so its slot is free at once.
    // Otherwise the slot stays taken until the removal has been passed on, so its id cannot go to
    // a new obstacle while the reference is still needed.
    if (o.ref == 0) {
        o.live = false;
        return;
    }
    o.removing = true;
}

bool NavMesh::ObstaclesPending() const {
    // Failed obstacles are left out; counted as pending, they would keep UpdateObstacles looping
    // until its guard stops it.
    return std::any_of(obstacles_.begin(), obstacles_.end(),
                       [](const Obstacle& o) { return o.live && !o.failed && (o.ref == 0 || o.removing); });
}

void NavMesh::FlushObstacleRequests() {
    if (!cache_)
        return;
    for (Obstacle& o : obstacles_) {
        if (!o.live)
            continue;
        if (o.removing) {
            const dtStatus s = cache_->removeObstacle(o.ref);
            if (dtStatusDetail(s, DT_BUFFER_TOO_SMALL))
                return;  // the request queue is full: the rest goes next time
            o.live = false;
            o.removing = false;
            o.ref = 0;
        } else if (o.ref == 0 && !o.failed) {
            dtObstacleRef ref = 0;
            // A full request queue is no failure: the obstacle keeps reference 0 and is sent on a
            // later pass. Other errors mark it failed, and it is then not tried again until the
            // next Build.
            const dtStatus s = cache_->addBoxObstacle(&o.center.x, &o.halfExtents.x, o.yaw, &ref);
            if (dtStatusDetail(s, DT_BUFFER_TOO_SMALL))
                return;
            o.ref = ref;
            o.failed = dtStatusFailed(s);
        }
    }
}

void NavMesh::UpdateObstacles() {
    if (!cache_ || !mesh_)
        return;
    bool changed = ObstaclesPending();
    for (int i = 0; i < kMaxCacheUpdatesPerCall; ++i) {
        FlushObstacleRequests();
        bool upToDate = false;
        // One call rebuilds at most one tile and takes up queued requests only when no tile is
        // waiting, hence the loop. As the queue empties, the next pass can send what did not fit
        // before.
        cache_->update(0.0f, mesh_.get(), &upToDate);
        if (upToDate && !ObstaclesPending())
            break;
        changed = true;
    }
    // Obstacles that were pending at the start count as a change even when a single pass settles
    // them.
    if (changed)
        ++version_;
}

// ----- queries -----

std::optional<NavPoint> NavMesh::SamplePosition(const glm::vec3& position, float maxDistance,
                                                int areaMask) const {
    // The negated comparison also refuses a distance that is not a number, and the sum stops being
    // finite as soon as one coordinate is infinite or not a number.
    if (!query_ || !(maxDistance >= 0.0f) || !std::isfinite(position.x + position.y + position.z))
        return std::nullopt;
    const dtQueryFilter filter = FilterFor(areaMask);
    NearestPoint nearest(*query_, position);
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    query_->queryPolygons(&position.x, extents, &filter, &nearest);
    // The query searches a box whose corners lie about 1.73 times maxDistance away, so the true
    // distance still has to be tested. Reference 0 means nothing was found.
    if (nearest.best == 0 || nearest.bestDistanceSq > maxDistance * maxDistance)
        return std::nullopt;
    return NavPoint{nearest.best, ToVec(nearest.bestPoint)};
}

std::optional<NavPoint> NavMesh::FindNearest(const glm::vec3& position, const glm::vec3& halfExtents) const {
    if (!query_ || !std::isfinite(position.x + position.y + position.z))
        return std::nullopt;
    const dtQueryFilter filter = FilterFor(-1);
    dtPolyRef ref = 0;
    float nearest[3];
    // A search that finds nothing still reports success, with reference 0, so both are tested.
    // Unlike SamplePosition, this uses the library's own search, with its preference for polygons
    // the point stands over.
    if (dtStatusFailed(query_->findNearestPoly(&position.x, &halfExtents.x, &filter, &ref, nearest)) ||
        ref == 0)
        return std::nullopt;
    return NavPoint{ref, ToVec(nearest)};
}

void NavMesh::CollectEdges(std::vector<glm::vec3>& into) const {
    if (!mesh_)
        return;
    // Read through a const reference, since the mesh offers its tile access publicly only for
    // const use.
    const dtNavMesh& mesh = *mesh_;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (tile == nullptr || tile->header == nullptr)
            continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
                continue;
            for (int j = 0; j < poly.vertCount; ++j) {
                // 0 marks an outer edge, DT_EXT_LINK an edge towards another tile, and other
                // values are the neighbour's index plus one. Between polygons 2 and 5, polygon 5
                // reads 3, and 3 - 1 < 5 skips the edge; polygon 2 reads 6, and 5 < 2 fails, so it
                // draws it.
                const unsigned short nei = poly.neis[j];
                // Inner edges are shared by two polygons: draw them from the lower one only.
                if (nei != 0 && (nei & DT_EXT_LINK) == 0 && nei - 1 < p)
                    continue;
                into.push_back(ToVec(&tile->verts[poly.verts[j] * 3]));
                into.push_back(ToVec(&tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3]));
            }
        }
    }
}

// ----- crowd -----

void NavMesh::CreateCrowd() {
    crowd_.reset(dtAllocCrowd());
    // After a failure crowd_ stays empty: AddAgent then answers -1 and Update moves only
    // obstacles.
    if (!crowd_->init(settings_.maxAgents, kMaxAgentRadius, mesh_.get())) {
        crowd_.reset();
        return;
    }
    // Four avoidance qualities: more sample rings and depth cost more and steer better.
    static constexpr unsigned char kDivs[4] = {5, 5, 7, 7};
    static constexpr unsigned char kRings[4] = {2, 2, 2, 3};
    static constexpr unsigned char kDepth[4] = {1, 2, 3, 3};
    for (int i = 0; i < 4; ++i) {
        // Each preset starts from a copy of preset 0. The first pass changes preset 0 itself, but
        // the four changed fields are set anew on each pass, so the later copies are unaffected.
        dtObstacleAvoidanceParams p = *crowd_->getObstacleAvoidanceParams(0);
        p.velBias = i == 0 ? 0.5f : 0.4f;
        p.adaptiveDivs = kDivs[i];
        p.adaptiveRings = kRings[i];
        p.adaptiveDepth = kDepth[i];
        crowd_->setObstacleAvoidanceParams(i, &p);
    }
    dtQueryFilter* filter = crowd_->getEditableFilter(0);
    filter->setIncludeFlags(0xffff);
    filter->setExcludeFlags(0);
}

int NavMesh::AddAgent(const NavPoint& at, const NavAgentParams& params) {
    if (!crowd_)
        return -1;
    dtCrowdAgentParams p;
    FillParams(params, p);
    // The crowd looks up a nearest polygon by itself, which need not be the one the caller chose,
    // for example between two close floors. PlaceAgent then puts the agent on the caller's. A full
    // crowd gives -1.
    const int index = crowd_->addAgent(&at.position.x, &p);
    if (index >= 0)
        PlaceAgent(index, at);
    return index;
}

void NavMesh::RemoveAgent(int agent) {
    if (crowd_ && agent >= 0)
        crowd_->removeAgent(agent);
}

void NavMesh::SetAgentParams(int agent, const NavAgentParams& params) {
    if (!crowd_ || agent < 0)
        return;
    dtCrowdAgentParams p;
    FillParams(params, p);
    crowd_->updateAgentParameters(agent, &p);
}

bool NavMesh::SetAgentTarget(int agent, const NavPoint& target) {
    if (!crowd_ || agent < 0)
        return false;
    // Asked again for the target it is already bound for (game code sets it every frame), the
    // agent keeps its path: a new request would plan it anew and drop the walls it knows, every
    // step. The crowd replans a path that becomes invalid by itself; a partial one is asked anew.
    if (const dtCrowdAgent* ag = crowd_->getAgent(agent); ag != nullptr && ag->active) {
        const unsigned char t = ag->targetState;
        const bool bound = t != DT_CROWDAGENT_TARGET_NONE && t != DT_CROWDAGENT_TARGET_FAILED &&
                           t != DT_CROWDAGENT_TARGET_VELOCITY && !ag->partial;
        // The position is compared exactly, so a target that moved even slightly is requested
        // anew.
        if (bound && ag->targetRef == target.polygon && ToVec(ag->targetPos) == target.position)
            return true;
    }
    return crowd_->requestMoveTarget(agent, target.polygon, &target.position.x);
}

void NavMesh::ClearAgentTarget(int agent) {
    if (crowd_ && agent >= 0)
        crowd_->resetMoveTarget(agent);
}

glm::vec3 NavMesh::MoveAgentAlongSurface(int agent, const glm::vec3& position) {
    // The agent must be an index from the current crowd. The move slides along the surface and
    // stops at its edges, so the returned position can differ from the one asked for. An agent
    // that is not in the walking state stays where it is.
    dtCrowdAgent* ag = crowd_->getEditableAgent(agent);
    const dtQueryFilter* filter = crowd_->getFilter(ag->params.queryFilterType);
    if (ag->state == DT_CROWDAGENT_STATE_WALKING &&
        ag->corridor.movePosition(&position.x, query_.get(), filter))
        dtVcopy(ag->npos, ag->corridor.getPos());
    return ToVec(ag->npos);
}

void NavMesh::PlaceAgent(int agent, const NavPoint& at) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(agent);
    // The corridor shrinks to the one polygon under the new position, and walls, neighbours and
    // corners known from the old place are dropped with it. The velocities are zeroed below so
    // that the agent does not carry its old motion along.
    ag->corridor.reset(at.polygon, &at.position.x);
    ag->boundary.reset();
    ag->partial = false;
    ag->topologyOptTime = 0;
    ag->nneis = 0;
    ag->ncorners = 0;
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    dtVcopy(ag->npos, &at.position.x);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->vel, 0, 0, 0);
    if (ag->targetState != DT_CROWDAGENT_TARGET_NONE && ag->targetState != DT_CROWDAGENT_TARGET_FAILED &&
        ag->targetState != DT_CROWDAGENT_TARGET_VELOCITY && ag->targetRef != 0) {
        // The corridor just reset no longer leads to the target, so the path is requested again.
        // The position is copied out first, as the request writes to the same agent's target. A
        // newly added agent has no target and skips this.
        const float target[3] = {ag->targetPos[0], ag->targetPos[1], ag->targetPos[2]};
        crowd_->requestMoveTarget(agent, ag->targetRef, target);
    }
}

NavAgentState NavMesh::AgentState(int agent) const {
    NavAgentState s;
    const dtCrowdAgent* ag = crowd_ ? crowd_->getAgent(agent) : nullptr;
    // An unknown or inactive agent, or a missing crowd, yields the default state.
    if (ag == nullptr || !ag->active)
        return s;
    s.position = ToVec(ag->npos);
    // This is the velocity after obstacle avoidance; the crowd keeps the one before it in dvel.
    s.desiredVelocity = ToVec(ag->nvel);
    s.velocity = ToVec(ag->vel);
    const unsigned char t = ag->targetState;
    s.hasTarget = t != DT_CROWDAGENT_TARGET_NONE && t != DT_CROWDAGENT_TARGET_FAILED &&
                  t != DT_CROWDAGENT_TARGET_VELOCITY;
    s.pathPending = t == DT_CROWDAGENT_TARGET_REQUESTING || t == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                    t == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    s.partial = ag->partial;
    s.lost = ag->state == DT_CROWDAGENT_STATE_INVALID;
    // The crowd keeps just the next few corners. Only when the last of them is the end of the path
    // does their summed length cover the whole rest: from (0,0) over (3,0) to an end at (3,4) it
    // is 3 + 4 = 7. Otherwise nearEndDistance keeps its default.
    if (ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) != 0) {
        float length = 0.0f;
        const float* from = ag->npos;
        for (int i = 0; i < ag->ncorners; ++i) {
            length += dtVdist(from, &ag->cornerVerts[i * 3]);
            from = &ag->cornerVerts[i * 3];
        }
        s.nearEndDistance = length;
    } else if (ag->ncorners == 0 && t == DT_CROWDAGENT_TARGET_VALID) {
        s.nearEndDistance = dtVdist(ag->npos, ag->corridor.getTarget());  // standing on the end
    }
    return s;
}

float NavMesh::RemainingDistance(int agent) const {
    dtCrowdAgent* ag = crowd_ ? crowd_->getEditableAgent(agent) : nullptr;
    if (ag == nullptr || !ag->active)
        return 0.0f;
    const NavAgentState s = AgentState(agent);
    if (!s.hasTarget)
        return 0.0f;
    // While the path is still being planned, the straight line to the target stands in for its
    // length, which may be an underestimate.
    if (s.pathPending || ag->corridor.getPathCount() == 0)
        return dtVdist(ag->npos, ag->targetPos);
    float corners[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    const dtQueryFilter* filter = crowd_->getFilter(ag->params.queryFilterType);
    // Asks for up to 64 corners instead of the few the crowd keeps, so the length follows the path
    // round its bends.
    const int n = ag->corridor.findCorners(corners, flags, polys, kMaxCorners, query_.get(), filter);
    float length = 0.0f;
    const float* from = ag->npos;
    for (int i = 0; i < n; ++i) {
        length += dtVdist(from, &corners[i * 3]);
        from = &corners[i * 3];
    }
    // Without the end among the corners, the rest is added as a straight line from the last
    // corner, or from the agent when there are none. It leads to the corridor's end, which on a
    // partial path is not the requested target.
    if (n == 0 || (flags[n - 1] & DT_STRAIGHTPATH_END) == 0)
        length += dtVdist(from, ag->corridor.getTarget());
    return length;
}

int NavMesh::AgentCount() const {
    if (!crowd_)
        return 0;
    int count = 0;
    // getAgentCount gives the crowd's capacity, so free slots have to be skipped.
    for (int i = 0; i < crowd_->getAgentCount(); ++i) count += crowd_->getAgent(i)->active ? 1 : 0;
    return count;
}

void NavMesh::Update(float deltaSeconds) {
    // Obstacles go first, so that agents steer on the mesh as it is now. They are handled even
    // when the time step is zero and the crowd stands still.
    UpdateObstacles();
    if (crowd_ && deltaSeconds > 0.0f)
        crowd_->update(deltaSeconds, nullptr);
}

}  // namespace engine
