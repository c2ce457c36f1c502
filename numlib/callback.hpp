// How the library calls back into a program.
#pragma once

#include "platform/real.hpp"

#include <span>
#include <type_traits>

namespace thalweg {

template <class Signature>
class Callback;

/// Refers to a lambda or a function without copying it. It is meant for arguments: do not keep one.
template <class Result, class... Arguments>
class Callback<Result(Arguments...)> {
public:
    template <class Callable>
    requires(std::is_class_v<Callable>&& std::is_invocable_r_v<Result, const Callable&, Arguments...>)
        Callback(const Callable& callable)
        : object_(&callable), call_([](const Callback& self, Arguments... arguments) -> Result {
              return (*static_cast<const Callable*>(self.object_))(arguments...);
          }) {}

    Callback(Result (*function)(Arguments...))
        : function_(function),
          call_([](const Callback& self, Arguments... arguments) { return self.function_(arguments...); }) {}

    Result operator()(Arguments... arguments) const { return call_(*this, arguments...); }

private:
    const void* object_ = nullptr;
    Result (*function_)(Arguments...) = nullptr;
    Result (*call_)(const Callback&, Arguments...);
};

/// slope(x, y, dydx) writes the derivatives of a system of equations.
using Slope = Callback<void(real, std::span<const real>, std::span<real>)>;

/// slope_n(n, x, y, yprime): the same with the number of equations.
using SlopeN = Callback<void(int, real, std::span<const real>, std::span<real>)>;

/// slope_xy(x, y) returns the derivative of a single equation.
using SlopeXY = Callback<real(real, real)>;

using Integrand = Callback<real(real)>;

/// A single equation as a system of one.
inline auto as_system(SlopeXY slope_xy) {
    return [slope_xy](real x, std::span<const real> y, std::span<real> dydx) { dydx[0] = slope_xy(x, y[0]); };
}

} // namespace thalweg
