// PROJDRAG: the flight of a projectile with air drag, by the Runge-Kutta-Fehlberg integrator.
#include "numdemo/projectile.hpp"

namespace thalweg {

void projdrag_main() { follow_projectile("Give Projectile W,drag K,g,Initial V,angle,& DELt"); }

} // namespace thalweg
