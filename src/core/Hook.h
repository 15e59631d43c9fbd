// One slot through which a lower folder calls up into a higher one. The
// composition root fills it once, before V24Thread runs. A slot that is not
// filled is unset: calling it does nothing and returns the value-initialised
// result. A slot whose caller needs more than that has a named default,
// given where its struct is defined.
#pragma once
#include <functional>
#include <utility>

namespace qv {

template <class Signature>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> {
  public:
    Hook() = default;
    template <class F>
    Hook(F f) : f_(std::move(f)) {}  // NOLINT: a slot is assigned a plain function or lambda

    R operator()(Args... args) const {
        if (!f_) return R();
        return f_(std::forward<Args>(args)...);
    }
    bool IsSet() const { return static_cast<bool>(f_); }

  private:
    std::function<R(Args...)> f_;
};

}  // namespace qv
