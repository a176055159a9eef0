#pragma once
// A sequence whose elements are made only while it is iterated, anew on every iteration: each
// begin() asks the source for a fresh generator, which yields elements until it returns nullopt.

#include <functional>
#include <iterator>
#include <optional>
#include <utility>

namespace tarnwell::core {

template <class T>
class LazySequence {
public:
    using Generator = std::function<std::optional<T>()>;

    explicit LazySequence(std::function<Generator()> source) : source_(std::move(source)) {}

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        Iterator() = default;
        explicit Iterator(Generator generator) : generator_(std::move(generator)) { ++*this; }

        const T& operator*() const { return *current_; }
        const T* operator->() const { return &*current_; }
        Iterator& operator++() {
            current_ = generator_();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& a, const Iterator& b) {
            return a.current_.has_value() == b.current_.has_value() && !a.current_.has_value();
        }

    private:
        Generator generator_;
        std::optional<T> current_;
    };

    [[nodiscard]] Iterator begin() const { return Iterator(source_()); }
    [[nodiscard]] Iterator end() const { return Iterator(); }

private:
    std::function<Generator()> source_;
};

}  // namespace tarnwell::core
