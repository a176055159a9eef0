/*
 * Replaces the global operator new and delete with versions over malloc and free that count each
 * allocation in an atomic. When the environment asks for it, TraceFrom raises a flag and Record
 * files the call stack of each allocation in a fixed hash table; TraceTo lowers the flag, and the
 * stacks add up over all spans. PrintTrace, registered by the first traced span, runs at exit and
 * turns the most frequent stacks into source lines with addr2line. A run traces either operator
 * new or the physics library, not both.
 */
#include "bench/AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

std::atomic<long> allocations{0};

// ----- the opt-in tracer: fixed tables, so that recording allocates nothing itself -----

constexpr int kDepth = 32;
// Must stay a power of two: Record reduces hashes and wraps its probing with the mask kSites - 1,
// here 8191.
constexpr std::size_t kSites = 1 << 13;
constexpr int kDefaultShown = 10;
// Frames of a stack shown, not counting the standard library's own.
constexpr int kShownFrames = 8;

// A count of zero marks a free slot. Slots are not released, so a filled one keeps its stack until
// exit.
struct Site {
    void* frames[kDepth];
    int depth = 0;
    long count = 0;
};

Site sites[kSites];
// Allocations whose stack found no slot because the table was full; they still enter the printed
// total.
long untabled = 0;
long spans = 0;
std::atomic<bool> tracing{false};
std::atomic_flag tableLock = ATOMIC_FLAG_INIT;
// Set while this thread is inside Record, so that an allocation made by the unwinder returns at
// once instead of recursing or waiting on a lock its own thread holds.
thread_local bool recording = false;

// The environment's ask: how many stacks to show, and whether the physics library's allocations
// are traced instead of operator new's. Read before the first span, so never while allocating.
const char* TraceAsk() {
    static const char* ask = [] {
        const char* own = std::getenv("TARNWELL_TRACE_ALLOCATIONS");
        return own != nullptr ? own : std::getenv("TARNWELL_TRACE_PHYSICS_ALLOCATIONS");
    }();
    return ask;
}

bool TracingPhysics() {
    static const bool physics = std::getenv("TARNWELL_TRACE_ALLOCATIONS") == nullptr &&
                                std::getenv("TARNWELL_TRACE_PHYSICS_ALLOCATIONS") != nullptr;
    return physics;
}

std::size_t HashOf(void* const* frames, int depth) {
    std::uintptr_t h = 1469598103934665603ull;
    for (int i = 0; i < depth; ++i) h = (h ^ reinterpret_cast<std::uintptr_t>(frames[i])) * 1099511628211ull;
    return static_cast<std::size_t>(h);
}

void Record() {
    if (recording)
        return;
    recording = true;
    void* frames[kDepth];
    const int depth = ::backtrace(frames, kDepth);
    while (tableLock.test_and_set(std::memory_order_acquire)) {
    }
    std::size_t at = HashOf(frames, depth) & (kSites - 1);
    bool tabled = false;
    // Linear probing: a stack starting at slot 8191 moves on to slot 0. The search ends at the
    // same stack or at the first free slot, and gives up after one full round.
    for (std::size_t probe = 0; probe < kSites; ++probe, at = (at + 1) & (kSites - 1)) {
        Site& site = sites[at];
        if (site.count == 0) {
            std::memcpy(site.frames, frames, sizeof(void*) * static_cast<std::size_t>(depth));
            site.depth = depth;
        } else if (site.depth != depth || std::memcmp(site.frames, frames, sizeof(void*) * depth) != 0) {
            continue;
        }
        ++site.count;
        tabled = true;
        break;
    }
    if (!tabled)
        ++untabled;
    tableLock.clear(std::memory_order_release);
    recording = false;
}

// The source lines of the return addresses `addresses` in `module`, inlined callers included.
std::vector<std::vector<std::string>> SourceLines(const std::string& module,
                                                  const std::vector<std::uintptr_t>& addresses) {
    std::string command = "addr2line -C -f -i -p -e '" + module + "'";
    char hex[32];
    for (std::uintptr_t a : addresses) {
        std::snprintf(hex, sizeof hex, " 0x%jx", static_cast<std::uintmax_t>(a));
        command += hex;
    }
    std::vector<std::vector<std::string>> lines;
    if (FILE* out = ::popen(command.c_str(), "r")) {
        char line[4096];
        while (std::fgets(line, sizeof line, out) != nullptr) {
            std::string text(line);
            if (!text.empty() && text.back() == '\n')
                text.pop_back();
            // addr2line marks the callers of an inlined function with this 14-character prefix, so
            // such a line joins the entry of the address before it instead of starting a new one.
            if (text.rfind(" (inlined by) ", 0) == 0 && !lines.empty())
                lines.back().push_back(text.substr(14));
            else
                lines.push_back({text});
        }
        ::pclose(out);
    }
    // Gives each address an entry, empty if the command failed or printed too little, because
    // PrintTrace indexes the result by address.
    lines.resize(addresses.size());
    return lines;
}

struct Place {
    std::string module;
    std::uintptr_t offset = 0;
    bool operator<(const Place& o) const { return std::tie(module, offset) < std::tie(o.module, o.offset); }
};

// The program's own file (its name in dladdr's answer may be relative to a folder since left).
std::string ProgramPath() {
    static const std::string path = [] {
        char buffer[4096];
        const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string("?");
    }();
    return path;
}

Place PlaceOf(void* frame) {
    // A return address: the call is the byte before it.
    const auto address = reinterpret_cast<std::uintptr_t>(frame) - 1;
    Dl_info info{};
    Dl_info self{};
    if (::dladdr(reinterpret_cast<void*>(address), &info) == 0 || info.dli_fname == nullptr)
        return {"?", address};
    ::dladdr(reinterpret_cast<void*>(&bench::Allocations), &self);
    // The frame belongs to the program itself when its module has the same load base as
    // bench::Allocations.
    const std::string module = info.dli_fbase == self.dli_fbase ? ProgramPath() : info.dli_fname;
    return {module, address - reinterpret_cast<std::uintptr_t>(info.dli_fbase)};
}

bool OwnOrLibrary(const std::string& line) {
    return line.rfind("operator new", 0) == 0 || line.find("AllocationCounter.cpp") != std::string::npos ||
           line.find("/usr/include/") != std::string::npos;
}

void PrintTrace() {
    // The report allocates through the same operator new, so tracing has to stop before the table
    // is walked.
    tracing = false;
    std::vector<const Site*> used;
    long total = untabled;
    for (const Site& site : sites) {
        if (site.count > 0) {
            used.push_back(&site);
            total += site.count;
        }
    }
    std::sort(used.begin(), used.end(), [](const Site* a, const Site* b) { return a->count > b->count; });
    const char* asked = TraceAsk();
    // A value of 25 shows 25 stacks; text such as "yes", zero or a negative number gives the
    // default 10.
    const int shownSites = std::max(1, std::atoi(asked) > 0 ? std::atoi(asked) : kDefaultShown);
    used.resize(std::min<std::size_t>(used.size(), static_cast<std::size_t>(shownSites)));

    std::map<Place, std::vector<std::string>> lines;
    std::map<std::string, std::vector<std::uintptr_t>> wanted;
    for (const Site* site : used)
        for (int i = 0; i < site->depth; ++i) {
            const Place place = PlaceOf(site->frames[i]);
            // Stacks share many frames. Only the first sight of a place queues its offset, so
            // addr2line runs once per module and resolves each place once.
            if (lines.emplace(place, std::vector<std::string>{}).second)
                wanted[place.module].push_back(place.offset);
        }
    for (const auto& [module, offsets] : wanted) {
        const auto found = SourceLines(module, offsets);
        for (std::size_t i = 0; i < offsets.size(); ++i) lines[{module, offsets[i]}] = found[i];
    }

    std::fprintf(stderr, "\n%sallocations traced: %ld in %ld spans (%.2f a span)\n",
                 TracingPhysics() ? "physics " : "", total, spans,
                 spans > 0 ? static_cast<double>(total) / static_cast<double>(spans) : 0.0);
    for (const Site* site : used) {
        std::fprintf(stderr, "%ld (%.3f a span):\n", site->count,
                     spans > 0 ? static_cast<double>(site->count) / static_cast<double>(spans) : 0.0);
        int shown = 0;
        // The limit of eight counts printed lines, inlined callers included, so one frame can use
        // up several.
        for (int i = 0; i < site->depth && shown < kShownFrames; ++i)
            for (const std::string& line : lines[PlaceOf(site->frames[i])]) {
                if (OwnOrLibrary(line) || shown >= kShownFrames)
                    continue;
                std::fprintf(stderr, "    %s\n", line.c_str());
                ++shown;
            }
    }
}

}  // namespace

// The replaced operators pair malloc with free; GCC cannot see that new and delete are both ours.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (tracing.load(std::memory_order_relaxed) && !TracingPhysics())
        Record();
    // malloc may return null for zero bytes, while operator new must give a non-null pointer, so a
    // request for 0 takes 1.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace bench {

long Allocations() {
    return allocations.load(std::memory_order_relaxed);
}

void TraceFrom() {
    if (TraceAsk() == nullptr)
        return;
    // Runs once, on the first traced span, and before the flag is raised, so what the preparation
    // allocates is not recorded.
    static const bool prepared = [] {
        // The first unwinding loads its library; that is not the measured code's allocation.
        void* frames[2];
        ::backtrace(frames, 2);
        (void)TracingPhysics();
        std::atexit(PrintTrace);
        return true;
    }();
    (void)prepared;
    ++spans;
    tracing = true;
}

void TraceTo() {
    tracing = false;
}

void TracePhysicsAllocation() {
    if (tracing.load(std::memory_order_relaxed) && TracingPhysics())
        Record();
}

}  // namespace bench
