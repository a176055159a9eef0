// Tweens live in slots that handles address by index and generation, so a stale handle finds
// nothing instead of another tween. Only root tweens are stepped; a sequence shows its
// children by their place on its timeline, rewinding those it has moved back past (yoyo).

#include "engine/tween/TweenSystem.h"

#include "engine/scene/World.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

void TweenSystem::BeginFrame(World& world) {
    Update(world.GetClock().DeltaTime());
}

Tween TweenSystem::Make(const Object* owner, float duration, std::function<void(bool)> start,
                        std::function<void(float)> apply) {
    return Fill(Allocate(), owner, duration, std::move(start), std::move(apply));
}

// Completes a record fresh from Allocate and gives out its handle. hasOwner is kept beside the
// weak token because an expired token looks the same as one never set, and only the former may end
// the tween.
Tween TweenSystem::Fill(std::uint32_t index, const Object* owner, float duration,
                        std::function<void(bool)> start, std::function<void(float)> apply) {
    State& s = states_[index];
    s.duration = std::max(0.0f, duration);
    s.start = std::move(start);
    s.apply = std::move(apply);
    if (owner != nullptr) {
        s.hasOwner = true;
        s.owner = owner->LifeToken();
    }
    return Tween(this, index, s.generation);
}

// A sequence has no steps and no owner of its own; its duration starts at 0 and grows as AddChild
// places children. Linear keeps the children at their own pace.
Tween TweenSystem::CreateSequence() {
    const std::uint32_t index = Allocate();
    State& s = states_[index];
    s.sequence = true;
    s.ease = Ease::Linear;
    return Tween(this, index, s.generation);
}

// Reuses the slot freed last, or appends one. The reset spares the generation, which must survive:
// it tells handles to the slot's earlier tweens from handles to the new one.
std::uint32_t TweenSystem::Allocate() {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(states_.size());
        states_.emplace_back();
        // Room to free every record without growing the list in the middle of a frame.
        if (free_.capacity() < states_.size())
            free_.reserve(2 * states_.size());
    }
    State& s = states_[index];
    const std::uint32_t generation = s.generation;
    // The children's storage stays with the record (Free emptied it): a pulse restarted every few
    // frames makes no allocation for its sequence.
    std::vector<Child> children = std::move(s.children);
    s = State{};
    s.generation = generation;
    s.used = true;
    s.children = std::move(children);
    return index;
}

// Ends a tween and, for a sequence, its children, down through nested sequences. A slot already
// free is left alone, so it is not listed twice in free_.
void TweenSystem::Free(std::uint32_t index) {
    State& s = states_[index];
    if (!s.used)
        return;
    s.used = false;
    // From here on, handles to this tween fail the check in Find.
    ++s.generation;
    std::vector<Child> children = std::move(s.children);
    const std::uint32_t generation = s.generation;
    s = State{};
    s.generation = generation;
    free_.push_back(index);
    for (const Child& c : children) Free(c.index);
    children.clear();
    states_[index].children = std::move(children);
}

TweenSystem::State* TweenSystem::Find(const Tween& h) {
    if (h.system_ != this || h.index_ >= states_.size())
        return nullptr;
    State& s = states_[h.index_];
    return s.used && s.generation == h.generation_ ? &s : nullptr;
}

const TweenSystem::State* TweenSystem::Find(const Tween& h) const {
    return const_cast<TweenSystem*>(this)->Find(h);
}

// Seconds over all loops: 0.5 with 3 loops is 1.5. An endless tween (-1) counts as a single loop.
float TweenSystem::Span(const State& s) const {
    return s.duration * static_cast<float>(std::max(s.loops, 1));
}

// A child of a paused sequence is not playing either, so the check climbs through the parents.
bool TweenSystem::Playing(const State& s) const {
    if (s.paused)
        return false;
    return s.parent < 0 || Playing(states_[static_cast<size_t>(s.parent)]);
}

// Puts a tween under the sequence's control; setting its parent is what stops Update from stepping
// it directly. The sequence's length is worked out here from the child as it is now, so set the
// child's delay and loops, and fill a nested sequence, before adding it. A child of 0.5 seconds
// with 2 loops and a delay of 0.2, placed at 1.0, stretches the sequence to at least 2.2.
void TweenSystem::AddChild(std::uint32_t sequence, Tween child, float start) {
    State* c = Find(child);
    if (c == nullptr)
        return;
    assert(c->parent < 0 && !c->started && "a tween joins one sequence, before it has started");
    assert(child.index_ != sequence);
    c->parent = sequence;
    State& seq = states_[sequence];
    seq.children.push_back({child.index_, start});
    seq.lastStart = start;
    seq.duration = std::max(seq.duration, start + c->delay + Span(*c));
}

// Starts the tween on its first showing, then splits t into a loop number and a fraction of that
// loop. Because the start comes this late, a child appended after another reads the value the
// first one left.
void TweenSystem::EvaluateAt(std::uint32_t index, float t) {
    State& s = states_[index];
    if (!s.started) {
        s.started = true;
        if (s.start)
            s.start(s.relative);
    }
    float fraction = 1.0f;
    int loop = 0;
    if (s.duration > 0.0f) {
        const float loops = t / s.duration;
        loop = static_cast<int>(std::floor(loops));
        fraction = loops - static_cast<float>(loop);
        // With 0.5 seconds and 3 loops, t = 1.5 would open a fourth loop at fraction 0; this pins
        // it to the end of the third.
        if (s.loops > 0 && loop >= s.loops) {
            loop = s.loops - 1;
            fraction = 1.0f;
        }
    } else if (s.loops > 0) {
        // Without a length the tween goes straight to its last loop, so a yoyo of 2 loops still
        // ends on its start value.
        loop = s.loops - 1;
    }
    if (s.loopType == LoopType::Yoyo && loop % 2 == 1)
        fraction = 1.0f - fraction;
    const float eased = Evaluate(s.ease, fraction, s.parameter, s.period);
    if (s.sequence) {
        // Back and elastic eases leave 0..1, but the timeline has nothing outside it.
        EvaluateChildren(index, std::clamp(eased, 0.0f, 1.0f) * s.duration);
    } else if (s.apply) {
        s.apply(eased);
    }
}

void TweenSystem::EvaluateChildren(std::uint32_t index, float t) {
    const std::vector<Child>& children = states_[index].children;
    // Rewinds started children that now lie ahead of t. Going backwards matters when several drive
    // the same value: the one added first is written last, so its start value stands.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        State& c = states_[it->index];
        if (c.used && c.started && t < it->start + c.delay && !OwnerGone(c))
            EvaluateAt(it->index, 0.0f);
    }
    for (const Child& child : children) {
        State& c = states_[child.index];
        if (!c.used || OwnerGone(c) || t < child.start + c.delay)
            continue;
        const float span = Span(c);
        const float local = std::min(t - child.start - c.delay, span);
        EvaluateAt(child.index, local);
        // Queued instead of called, since the children are still being walked. The flag keeps a
        // looping sequence from queueing it again on each round.
        if (local >= span && !c.completedOnce) {
            c.completedOnce = true;
            if (c.onComplete)
                completed_.push_back(c.onComplete);
        }
    }
}

void TweenSystem::Update(float delta) {
    // Records that callbacks append during the pass lie beyond count and wait for the next update.
    const size_t count = states_.size();
    for (size_t i = 0; i < count; ++i) {
        const auto index = static_cast<std::uint32_t>(i);
        State& s = states_[i];
        if (!s.used || s.parent >= 0 || s.paused)
            continue;
        if (OwnerGone(s)) {
            Free(index);
            continue;
        }
        s.elapsed += delta;
        if (s.elapsed < s.delay)
            continue;
        const float t = static_cast<float>(s.elapsed) - s.delay;
        const bool done = s.loops > 0 && t >= Span(s);
        // The last step shows exactly Span, however far the frame ran past it.
        EvaluateAt(index, done ? Span(s) : t);
        std::function<void()> finished;
        if (done) {
            // Moved out first because Free wipes the record. When the callback runs, this tween's
            // handles already read as ended.
            finished = std::move(states_[i].onComplete);
            Free(index);
        }
        // Callbacks last: they may add, kill or restart tweens, this one included.
        for (auto& call : completed_) call();
        completed_.clear();
        if (finished)
            finished();
    }
}

// Completing shows the final moment even if the delay has not run out, and EvaluateAt starts the
// tween if need be. A child must already be out of its sequence's list, since Free does not remove
// it there.
void TweenSystem::Kill(std::uint32_t index, bool complete) {
    if (complete) {
        State& s = states_[index];
        const float end = Span(s);
        if (!OwnerGone(s))
            EvaluateAt(index, end);
        std::function<void()> finished = std::move(states_[index].onComplete);
        Free(index);
        for (auto& call : completed_) call();
        completed_.clear();
        if (finished)
            finished();
        return;
    }
    Free(index);
}

int TweenSystem::KillAll(const Object& owner, bool complete) {
    const std::shared_ptr<const void>& life = owner.Life();
    int killed = 0;
    for (size_t i = 0; i < states_.size(); ++i) {
        State& s = states_[i];
        if (!s.used || !s.hasOwner)
            continue;
        const std::shared_ptr<const void> target = s.owner.lock();
        if (target == nullptr || target != life)
            continue;
        if (s.parent >= 0) {
            auto& siblings = states_[static_cast<size_t>(s.parent)].children;
            // Detached before the slot is freed: a later tween may reuse the index, and the
            // sequence would then drive that one. The sequence keeps its length, so the child's
            // time becomes a gap.
            std::erase_if(siblings, [&](const Child& c) { return c.index == i; });
        }
        Kill(static_cast<std::uint32_t>(i), complete);
        ++killed;
    }
    return killed;
}

int TweenSystem::ActiveCount() const {
    return static_cast<int>(
        std::count_if(states_.begin(), states_.end(), [](const State& s) { return s.used; }));
}

// ----- Tween -----

bool Tween::IsPlaying() const {
    if (system_ == nullptr)
        return false;
    const auto* s = system_->Find(*this);
    return s != nullptr && system_->Playing(*s);
}

// A child that has played to its end still counts as active, because its record is freed along
// with the sequence.
bool Tween::IsActive() const {
    return system_ != nullptr && system_->Find(*this) != nullptr;
}

void Tween::Kill(bool complete) {
    if (system_ == nullptr)
        return;
    auto* s = system_->Find(*this);
    if (s == nullptr)
        return;
    if (s->parent >= 0) {
        auto& siblings = system_->states_[static_cast<size_t>(s->parent)].children;
        std::erase_if(siblings, [&](const TweenSystem::Child& c) { return c.index == index_; });
    }
    system_->Kill(index_, complete);
}

void Tween::Pause() {
    if (auto* s = system_ != nullptr ? system_->Find(*this) : nullptr)
        s->paused = true;
}

void Tween::Play() {
    if (auto* s = system_ != nullptr ? system_->Find(*this) : nullptr)
        s->paused = false;
}

Tween& Tween::SetEase(Ease ease, float parameter, float period) {
    if (auto* s = system_ != nullptr ? system_->Find(*this) : nullptr) {
        s->ease = ease;
        s->parameter = parameter;
        s->period = period;
    }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto* s = system_ != nullptr ? system_->Find(*this) : nullptr) {
        // Any negative count means endless, and 0 plays once.
        s->loops = count < 0 ? -1 : std::max(count, 1);
        s->loopType = type;
    }
    return *this;
}

// Read once, when the tween starts; a change after that has no effect.
Tween& Tween::SetRelative(bool relative) {
    if (auto* s = system_ != nullptr ? system_->Find(*this) : nullptr)
        s->relative = relative;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* s = system_ != nullptr ? system_->Find(*this) : nullptr)
        s->delay = std::max(0.0f, seconds);
    return *this;
}

// There is room for one callback, so a second call replaces the first.
Tween& Tween::OnComplete(std::function<void()> call) {
    if (auto* s = system_ != nullptr ? system_->Find(*this) : nullptr)
        s->onComplete = std::move(call);
    return *this;
}

Tween& Tween::Append(Tween tween) {
    if (auto* s = system_ != nullptr ? system_->Find(*this) : nullptr; s != nullptr && s->sequence)
        system_->AddChild(index_, tween, s->duration);
    return *this;
}

// In an empty sequence lastStart is 0, so the tween lands at the beginning. A tween placed by
// Insert counts as the last one too.
Tween& Tween::Join(Tween tween) {
    if (auto* s = system_ != nullptr ? system_->Find(*this) : nullptr; s != nullptr && s->sequence)
        system_->AddChild(index_, tween, s->lastStart);
    return *this;
}

Tween& Tween::Insert(float time, Tween tween) {
    if (auto* s = system_ != nullptr ? system_->Find(*this) : nullptr; s != nullptr && s->sequence)
        system_->AddChild(index_, tween, std::max(0.0f, time));
    return *this;
}

float Tween::Duration() const {
    const auto* s = system_ != nullptr ? system_->Find(*this) : nullptr;
    return s != nullptr ? s->duration : 0.0f;
}

float Tween::Elapsed() const {
    const auto* s = system_ != nullptr ? system_->Find(*this) : nullptr;
    // The difference is negative while the delay runs (0.2 elapsed of a 0.5 delay gives -0.3) and
    // reads as 0.
    return s != nullptr ? std::max(0.0f, static_cast<float>(s->elapsed) - s->delay) : 0.0f;
}

}  // namespace engine
