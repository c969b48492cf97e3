#pragma once
// The two building blocks of every record: arrays numbered as the operator sees them (slots 1..1550, runs
// 1..3000), checked on every access, and text fields of fixed capacity that cut on assignment.

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// A broken invariant (an index outside its array, a full pool, a damaged list). The guard of the operation
// that hit it reports it; nothing has been written by then.
class RangeError : public std::runtime_error {
public:
    explicit RangeError(const std::string& what) : std::runtime_error(what) {}
};

template <typename T, int Lo, int Hi> class Array1 {
    static_assert(Hi >= Lo);

public:
    static constexpr int Low = Lo;
    static constexpr int High = Hi;
    static constexpr std::size_t Count = static_cast<std::size_t>(Hi - Lo + 1);

    T& operator[](int i) { return items_[Slot(i)]; }
    const T& operator[](int i) const { return items_[Slot(i)]; }

    static bool InRange(int i) { return i >= Lo && i <= Hi; }

    T* begin() { return items_.data(); }
    T* end() { return items_.data() + Count; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + Count; }

    void Fill(const T& value) { items_.fill(value); }

    bool operator==(const Array1&) const = default;

private:
    static std::size_t Slot(int i) {
        if (!InRange(i))
            throw RangeError("Range check error: index " + std::to_string(i) + " outside " + std::to_string(Lo) + ".." +
                             std::to_string(Hi));
        return static_cast<std::size_t>(i - Lo);
    }
    std::array<T, Count> items_{};
};

// Text of at most N characters (Windows-1252 bytes). A longer text is cut to its first N characters.
template <std::size_t N> class FixedText {
public:
    static constexpr std::size_t Capacity = N;

    FixedText() = default;
    FixedText(std::string_view s) : text_(s.substr(0, N)) {}
    FixedText(const char* s) : FixedText(std::string_view(s)) {}
    FixedText(const std::string& s) : FixedText(std::string_view(s)) {}

    FixedText& operator=(std::string_view s) {
        text_.assign(s.substr(0, N));
        return *this;
    }
    FixedText& operator=(const std::string& s) { return *this = std::string_view(s); }
    FixedText& operator=(const char* s) { return *this = std::string_view(s); }

    operator const std::string&() const { return text_; }
    const std::string& str() const { return text_; }
    const char* c_str() const { return text_.c_str(); }
    std::size_t size() const { return text_.size(); }
    bool empty() const { return text_.empty(); }
    char operator[](std::size_t i) const { return text_[i]; }
    void clear() { text_.clear(); }

    bool operator==(const FixedText&) const = default;
    friend bool operator==(const FixedText& a, std::string_view b) { return a.text_ == b; }
    friend std::string operator+(const FixedText& a, std::string_view b) { return a.text_ + std::string(b); }
    friend std::string operator+(std::string_view a, const FixedText& b) { return std::string(a) + b.text_; }

private:
    std::string text_;
};
