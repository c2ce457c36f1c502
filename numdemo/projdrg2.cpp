// PROJDRG2: PROJDRAG with a blank before its prompt.
#include "numdemo/projectile.hpp"

namespace thalweg {

void projdrg2_main() { follow_projectile(" Give Projectile W,drag K,g,Initial V,angle,& DELt"); }

} // namespace thalweg
