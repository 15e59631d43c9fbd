// A text of at most N characters in a fixed array, as the channel table and
// the settings keep them: never allocates, silently cut at N.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace qv {

template <size_t N>
class FixedText {
  public:
    static constexpr size_t kCapacity = N;
    FixedText() { buf_[0] = '\0'; }
    FixedText(std::string_view s) { assign(s); }  // NOLINT: implicit by design
    FixedText& operator=(std::string_view s) {
        assign(s);
        return *this;
    }
    void assign(std::string_view s) {
        len_ = std::min(s.size(), N);
        if (len_) std::memmove(buf_, s.data(), len_);
        buf_[len_] = '\0';
    }
    void clear() { assign({}); }
    void append(std::string_view s) {
        size_t n = std::min(s.size(), N - len_);
        if (n) std::memmove(buf_ + len_, s.data(), n);
        len_ += n;
        buf_[len_] = '\0';
    }
    void push_back(char c) {
        if (len_ < N) {
            buf_[len_++] = c;
            buf_[len_] = '\0';
        }
    }
    const char* c_str() const { return buf_; }
    size_t size() const { return len_; }
    bool empty() const { return len_ == 0; }
    std::string_view view() const { return {buf_, len_}; }
    std::string str() const { return std::string(buf_, len_); }
    operator std::string_view() const { return view(); }  // NOLINT
    bool operator==(std::string_view s) const { return view() == s; }

  private:
    char buf_[N + 1];
    size_t len_ = 0;
};

}  // namespace qv
