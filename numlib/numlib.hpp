// The numerical library. It knows no channel: equations reach it as callbacks.
#pragma once

#include "numlib/integrators.hpp"
#include "numlib/interpolation.hpp"
#include "numlib/iteration.hpp"
#include "numlib/linear.hpp"
#include "numlib/polynomials.hpp"
