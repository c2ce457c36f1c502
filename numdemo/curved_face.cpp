/*
 * Reads the data of a curved face, integrates a distance over it by Simpson's rule, and traces the
 * face itself from its slope.
 */
#include "numdemo/curved_face.hpp"

#include "numlib/integrators.hpp"
#include "platform/console.hpp"

namespace thalweg {

CurvedFace CurvedFace::asked_with(std::string_view prompt) {
    CurvedFace face;
    ask(prompt, face.Xb, face.Xe, face.H, face.Yo, face.Gamma, face.ERR, face.MAX);
    require_not_negative("ERR", face.ERR);
    require_at_least("MAX", face.MAX, 1);
    return face;
}

real CurvedFace::area(Integrand distance) const {
    real s = 0;
    integrate_simpson(distance, Xb, Xe, s, ERR, MAX);
    return s;
}

real follow_face(real x1, real y1, real x2, real err) {
    const auto slope = [](real x, real y) { return x + y / 2; };
    // The slope is linear in y, so the curve has no pole at a finite x.
    return odesol(y1, x1, x2, {.err = err, .h1 = 0.01F, .hmin = 1.0E-8F, .nfirst = true, .pole_free = true}, slope);
}

} // namespace thalweg
