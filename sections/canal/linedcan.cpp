// LINEDCAN: the lined canal of least cost, in metres.
#include "sections/canal/dialogue.hpp"

namespace thalweg {

void linedcan_main() { design_one_canal(ask_profile_coefficient(), SI); }

} // namespace thalweg
