// FORCEIN2: force on a curved face, by Simpson's rule, following the curve afresh to every point of the quadrature.
#include "numdemo/curved_face.hpp"
#include "platform/console.hpp"

namespace thalweg {

void forcein2_main() {
    const CurvedFace face = CurvedFace::asked_with(" Give: X1,X2,H,YO,GAMMA,ERR,MAX");

    const auto integrand = [&](real t) {
        const real y = std::abs(t - face.Xb) > 1.0E-5F ? follow_face(face.Xb, face.Yo, t, 1.0E-5F) : face.Yo;
        return t * s45 + face.H - y;
    };
    const real area = face.area(integrand);
    write(screen, "' Area=',F10.3/' Force =',F10.3", area, face.Gamma * area);
}

} // namespace thalweg
