#pragma once
// Runs every tween of a world. A WorldModule: at the start of each frame (BeginFrame) it
// advances every playing tween by the frame's scaled delta, so a tween made during a frame
// takes its first step, and reads its start value, at the start of the next one.
//
// A tween bound to a scene object (every tween made from a transform or component) dies with
// it: once the object is destroyed the tween is dropped without another step or callback.
// Completion callbacks run after the tween's last step and may start or kill tweens freely.

#include "engine/scene/Object.h"
#include "engine/scene/WorldModule.h"
#include "engine/tween/Tween.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace engine {

class TweenSystem final : public WorldModule {
public:
    void BeginFrame(World& world) override;
    /// Advances every playing tween by `deltaSeconds` (the frame loop calls it; tests may too).
    void Update(float deltaSeconds);

    /// A tween from the value `get` reads when it starts to `end`, written through `set`.
    /// `owner` (may be null) is the object the tween dies with. V needs +, - and * float.
    /// `get` is called as V(), `set` as void(const V&).
    template <class V, class Get, class Set>
    Tween To(const Object* owner, Get get, Set set, V end, float duration) {
        if constexpr (FitsValues<V>) {
            // The values live in the tween's own record (records never move), so the steps hold a
            // pointer to them beside small accessors and make no allocation.
            const std::uint32_t index = Allocate();
            std::byte* values = states_[index].values;
            std::memcpy(values + 2 * kValueRoom, &end, sizeof(V));
            return Fill(
                index, owner, duration,
                [get = std::move(get), values](bool relative) {
                    const V first = get();
                    V last;
                    std::memcpy(&last, values + 2 * kValueRoom, sizeof(V));
                    if (relative)
                        last = first + last;
                    std::memcpy(values, &first, sizeof(V));
                    std::memcpy(values + kValueRoom, &last, sizeof(V));
                },
                [set = std::move(set), values](float e) {
                    V first, last;
                    std::memcpy(&first, values, sizeof(V));
                    std::memcpy(&last, values + kValueRoom, sizeof(V));
                    set(first + (last - first) * e);
                });
        } else {
            auto span = std::make_shared<std::pair<V, V>>();
            return Make(
                owner, duration,
                [get = std::move(get), span, end](bool relative) {
                    span->first = get();
                    span->second = relative ? span->first + end : end;
                },
                [set = std::move(set), span](float e) {
                    set(span->first + (span->second - span->first) * e);
                });
        }
    }
    /// A tween over custom steps: `start` once before the first step (told whether the tween is
    /// relative), `apply` with the eased progress (may leave 0..1) at every step.
    Tween Make(const Object* owner, float duration, std::function<void(bool relative)> start,
               std::function<void(float eased)> apply);
    /// As Make, with the steps' state `data` kept in the tween's own record, so that making one
    /// allocates nothing: `start(data, relative)` once before the first step, `apply(data, eased)`
    /// at every step. Data must be trivially copyable and small (FitsRecord).
    template <class Data>
    Tween MakeWith(const Object* owner, float duration, const Data& data, void (*start)(Data&, bool relative),
                   void (*apply)(Data&, float eased)) {
        static_assert(FitsRecord<Data>, "the steps' state does not fit a tween's record");
        const std::uint32_t index = Allocate();
        Data* stored = new (states_[index].values) Data(data);
        return Fill(
            index, owner, duration, [start, stored](bool relative) { start(*stored, relative); },
            [apply, stored](float e) { apply(*stored, e); });
    }
    /// An empty sequence; fill it with Append, Join and Insert before the next frame.
    Tween CreateSequence();

    /// Kills every tween bound to `owner` (sequences holding them keep playing the others).
    int KillAll(const Object& owner, bool complete = false);
    /// Tweens and sequences alive, children of sequences included.
    [[nodiscard]] int ActiveCount() const;

private:
    friend class Tween;
    // Room for one value of a tween To (its start, its end and the end asked for), up to a vec4.
    static constexpr std::size_t kValueRoom = 16;
    template <class V>
    static constexpr bool FitsValues = std::is_trivially_copyable_v<V> && sizeof(V) <= kValueRoom;

public:
    /// True when MakeWith can keep `Data` in a tween's record.
    template <class Data>
    static constexpr bool FitsRecord = std::is_trivially_copyable_v<Data> && sizeof(Data) <= 3 * kValueRoom &&
                                       alignof(Data) <= 16;

private:
    struct Child {
        std::uint32_t index;
        float start;
    };
    struct State {
        std::uint32_t generation = 1;
        bool used = false;
        bool sequence = false;
        bool paused = false;
        bool started = false;
        bool completedOnce = false;
        bool relative = false;
        bool hasOwner = false;
        float duration = 0.0f;
        float delay = 0.0f;
        Ease ease = Ease::OutQuad;
        float parameter = kDefaultOvershoot;
        float period = kDefaultElasticPeriod;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        double elapsed = 0.0;
        std::int64_t parent = -1;
        std::weak_ptr<const void> owner;
        std::function<void(bool)> start;
        std::function<void(float)> apply;
        std::function<void()> onComplete;
        std::vector<Child> children;
        float lastStart = 0.0f;
        alignas(16) std::byte values[3 * kValueRoom] = {};
    };

    /// Make, into the record `index` that Allocate gave.
    Tween Fill(std::uint32_t index, const Object* owner, float duration,
               std::function<void(bool relative)> start, std::function<void(float eased)> apply);
    State* Find(const Tween& handle);
    const State* Find(const Tween& handle) const;
    std::uint32_t Allocate();
    void Free(std::uint32_t index);
    void Kill(std::uint32_t index, bool complete);
    void AddChild(std::uint32_t sequence, Tween child, float start);
    [[nodiscard]] float Span(const State& s) const;
    [[nodiscard]] bool OwnerGone(const State& s) const { return s.hasOwner && s.owner.expired(); }
    /// Shows the tween `t` seconds into its loops (0..Span), delay excluded.
    void EvaluateAt(std::uint32_t index, float t);
    void EvaluateChildren(std::uint32_t index, float t);
    [[nodiscard]] bool Playing(const State& s) const;

    std::deque<State> states_;  // a deque: callbacks may add tweens while a step holds a reference
    std::vector<std::uint32_t> free_;
    std::vector<std::function<void()>> completed_;  // scratch of one step
};

}  // namespace engine
