/*
 * Turns parsed JSON into an AnimatorController in which conditions, transitions and default states
 * refer to parameters and states by index, not by name. FromJson reads the parameters first, then
 * passes each layer to LayerReader, which reads a layer's states before its default state and
 * transitions. That order matters because names are looked up at once, in the lists filled so far.
 * An entry that cannot be used is logged and dropped before it is appended, so it never takes up
 * an index. CollectClips runs last, over the finished layers.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {
namespace {

// Spellings are matched exactly, case included: "Float" is accepted and "float" is not.
constexpr std::array<std::pair<std::string_view, AnimatorParameterType>, 4> kTypes = {{
    {"Float", AnimatorParameterType::Float},
    {"Int", AnimatorParameterType::Int},
    {"Bool", AnimatorParameterType::Bool},
    {"Trigger", AnimatorParameterType::Trigger},
}};
constexpr std::array<std::pair<std::string_view, ConditionMode>, 6> kModes = {{
    {"If", ConditionMode::If},
    {"IfNot", ConditionMode::IfNot},
    {"Greater", ConditionMode::Greater},
    {"Less", ConditionMode::Less},
    {"Equals", ConditionMode::Equals},
    {"NotEqual", ConditionMode::NotEqual},
}};

// Writes `out` only on a match, so after a false return it still holds what the caller put there.
// A value that is not a string counts as no match.
template <class T, size_t N>
bool Lookup(const std::array<std::pair<std::string_view, T>, N>& table, const nlohmann::json& name, T& out) {
    if (!name.is_string())
        return false;
    for (const auto& [text, value] : table) {
        if (text == name.get<std::string>()) {
            out = value;
            return true;
        }
    }
    return false;
}

// Booleans count as 1 or 0, so a Bool parameter may give its default as true and a flag such as
// "canTransitionToSelf" can be read as a number. A missing key or a value of another type gives
// the fallback.
float Number(const nlohmann::json& object, const char* key, float fallback) {
    const auto it = object.find(key);
    if (it == object.end())
        return fallback;
    if (it->is_boolean())
        return it->get<bool>() ? 1.0f : 0.0f;
    return it->is_number() ? it->get<float>() : fallback;
}

// A list member, or an empty list when it is missing or not a list.
const nlohmann::json& List(const nlohmann::json& object, const char* key) {
    // Static because the function returns a reference, which must stay valid after the call.
    static const nlohmann::json none = nlohmann::json::array();
    const auto it = object.find(key);
    return it != object.end() && it->is_array() ? *it : none;
}

std::string Text(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Reads one layer; every problem is logged with `where` (controller and layer) and skipped.
class LayerReader {
public:
    LayerReader(const AnimatorController& controller, const AnimatorController::ClipSource& clips,
                const AnimatorController::MaskSource& masks)
        : controller_(controller), clips_(clips), masks_(masks) {}

    AnimatorLayer Read(const nlohmann::json& data, size_t index) {
        AnimatorLayer layer;
        layer.name = Text(data, "name");
        // Set before anything in the layer is read, since every message below starts with it. An
        // unnamed layer is named by its position in the JSON: the third one in controller "Hero"
        // gives "controller Hero: layer 2".
        where_ = "controller " + controller_.Name() + ": layer " +
                 (layer.name.empty() ? std::to_string(index) : layer.name);
        // Without a "weight" only the layer at position 0 is fully on; later ones start at 0.
        // Values are clamped, so 1.5 becomes 1. The position counts skipped layers too, so a layer
        // at position 1 still defaults to 0 when entry 0 was dropped.
        layer.defaultWeight = std::clamp(Number(data, "weight", index == 0 ? 1.0f : 0.0f), 0.0f, 1.0f);
        if (Text(data, "blending") == "Additive")
            layer.blending = LayerBlending::Additive;
        if (const std::string mask = Text(data, "mask"); !mask.empty()) {
            // Calling an empty std::function throws, so an unset source is treated as one that
            // finds nothing.
            layer.mask = masks_ ? masks_(mask) : nullptr;
            if (layer.mask == nullptr)
                Log::Error("Animator {0}: no avatar mask {1}; the layer drives every bone", where_, mask);
        }
        for (const nlohmann::json& s : List(data, "states")) ReadState(s, layer);
        if (const std::string first = Text(data, "defaultState"); !first.empty()) {
            // An unknown name gives -1, which is raised to 0: the layer then starts in its first
            // state, the same as when no default is given.
            layer.defaultState = std::max(0, layer.FindState(first));
            if (layer.FindState(first) < 0)
                Log::Error("Animator {0}: no default state {1}", where_, first);
        }
        for (const nlohmann::json& t : List(data, "transitions")) ReadTransition(t, layer);
        return layer;
    }

private:
    void ReadState(const nlohmann::json& data, AnimatorLayer& layer) {
        AnimatorState state;
        state.name = Text(data, "name");
        if (state.name.empty()) {
            Log::Error("Animator {0}: a state has no name", where_);
            return;
        }
        state.speed = Number(data, "speed", 1.0f);
        if (const std::string clip = Text(data, "clip"); !clip.empty()) {
            // A state whose clip is not found is still kept, with a null clip, so that transitions
            // naming it continue to resolve.
            state.clip = clips_ ? clips_(clip) : nullptr;
            if (state.clip == nullptr)
                Log::Error("Animator {0}: state {1}: no clip {2}", where_, state.name, clip);
        }
        if (const std::string speed = Text(data, "speedParameter"); !speed.empty()) {
            // An unknown parameter leaves -1 here, which means that no parameter scales the speed.
            state.speedParameter = controller_.FindParameter(speed);
            if (state.speedParameter < 0)
                Log::Error("Animator {0}: state {1}: no parameter {2}", where_, state.name, speed);
        }
        layer.states.push_back(std::move(state));
    }

    void ReadTransition(const nlohmann::json& data, AnimatorLayer& layer) {
        AnimatorTransition t;
        const std::string from = Text(data, "from");
        const std::string to = Text(data, "to");
        // "Any" and a failed lookup both give -1, so the check below compares the text again to
        // tell them apart. "Any" is tested first, so a state of that name cannot be picked as a
        // source.
        t.from = from == "Any" ? -1 : layer.FindState(from);
        t.to = layer.FindState(to);
        if ((t.from < 0 && from != "Any") || t.to < 0) {
            Log::Error("Animator {0}: transition {1} -> {2} names a state that does not exist", where_, from,
                       to);
            return;
        }
        t.duration = std::max(0.0f, Number(data, "duration", 0.0f));
        // The key's presence alone turns the exit time on; if its value is not a number, the time
        // is 1, the end of the first pass.
        t.hasExitTime = data.contains("exitTime");
        t.exitTime = Number(data, "exitTime", 1.0f);
        t.canTransitionToSelf = Number(data, "canTransitionToSelf", 0.0f) != 0.0f;
        for (const nlohmann::json& c : List(data, "conditions")) {
            AnimatorCondition condition;
            const std::string parameter = Text(c, "parameter");
            condition.parameter = controller_.FindParameter(parameter);
            condition.threshold = Number(c, "threshold", 0.0f);
            // A condition without "mode" is read as If; a mode that is present but unknown rejects
            // the whole transition.
            if (condition.parameter < 0 ||
                !Lookup(kModes, c.value("mode", nlohmann::json("If")), condition.mode)) {
                Log::Error("Animator {0}: transition {1} -> {2}: condition on {3} cannot be used", where_,
                           from, to, parameter);
                return;  // a transition missing a condition would fire when it must not
            }
            t.conditions.push_back(condition);
        }
        layer.transitions.push_back(std::move(t));
    }

    // Held by reference: the controller and both sources must outlive the reader. FromJson keeps
    // it as a local for that reason.
    const AnimatorController& controller_;
    const AnimatorController::ClipSource& clips_;
    const AnimatorController::MaskSource& masks_;
    std::string where_;
};

}  // namespace

// With duplicate names the first state wins, so a later one cannot be reached by name.
int AnimatorLayer::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    parameters_.push_back({std::move(name), type, defaultValue});
    return static_cast<int>(parameters_.size()) - 1;
}

// The reference points into the layer vector, so a later AddLayer may invalidate it.
AnimatorLayer& AnimatorController::AddLayer(AnimatorLayer layer) {
    layers_.push_back(std::move(layer));
    return layers_.back();
}

// Rebuilds the list from scratch, so it may be called again after layers change. Clips are
// compared by pointer: two states sharing one clip object add it once, while equal clips in
// separate objects are both listed. States without a clip add nothing.
void AnimatorController::CollectClips() {
    clips_.clear();
    for (const AnimatorLayer& layer : layers_) {
        for (const AnimatorState& state : layer.states) {
            if (state.clip != nullptr && std::find(clips_.begin(), clips_.end(), state.clip) == clips_.end())
                clips_.push_back(state.clip);
        }
    }
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(std::string name,
                                                                       const nlohmann::json& parameters,
                                                                       const nlohmann::json& layers,
                                                                       const ClipSource& clips,
                                                                       const MaskSource& masks) {
    auto controller = std::make_shared<AnimatorController>(std::move(name));
    // Anything other than an array is read as an empty list, giving a controller without
    // parameters.
    for (const nlohmann::json& p : parameters.is_array() ? parameters : nlohmann::json::array()) {
        AnimatorParameterType type{};
        const std::string parameter = Text(p, "name");
        const auto typeName = p.find("type");
        if (parameter.empty() || typeName == p.end() || !Lookup(kTypes, *typeName, type)) {
            Log::Error(
                "Animator controller {0}: parameter {1} needs a name and a type (Float, Int, Bool, Trigger)",
                controller->Name(), parameter);
            continue;
        }
        controller->AddParameter(parameter, type, Number(p, "default", 0.0f));
    }
    // Created after the parameters are in place, because conditions and speed parameters are
    // looked up in the controller while layers are read.
    LayerReader reader(*controller, clips, masks);
    for (size_t i = 0; layers.is_array() && i < layers.size(); ++i) {
        if (!layers[i].is_object()) {
            Log::Error("Animator controller {0}: layer {1} is not an object", controller->Name(), i);
            continue;
        }
        controller->AddLayer(reader.Read(layers[i], i));
    }
    controller->CollectClips();
    return controller;
}

}  // namespace engine
