#pragma once
// The awaited sequence of the addressed template store: one element per template a bulk load
// delivered, in delivery order. Nothing is made until an element is asked for, and each request
// makes it anew; an element whose creation takes a load of its own is given through a request
// that is done once that creation has finished:
//
//     for (size_t i = 0; i < weapons.Count(); ++i) {
//         AssetRequest<engine::Handle<engine::GameObject>> weapon = weapons.At(i);
//         co_await weapon.Wait();
//         use(weapon.Result());
//     }

#include "core/assets/AssetRequest.h"

#include <cstddef>
#include <functional>
#include <utility>

namespace tarnwell::core {

template <class T>
class AddressedSequence {
public:
    using Maker = std::function<AssetRequest<T>(std::size_t index)>;

    /// Empty.
    AddressedSequence() = default;
    AddressedSequence(std::size_t count, Maker make) : count_(count), make_(std::move(make)) {}

    [[nodiscard]] std::size_t Count() const { return count_; }
    /// Makes element `index` (below Count()).
    [[nodiscard]] AssetRequest<T> At(std::size_t index) const { return make_(index); }

private:
    std::size_t count_ = 0;
    Maker make_;
};

}  // namespace tarnwell::core
