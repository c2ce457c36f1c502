// IRREGSEC: area, wetted perimeter and top width of a surveyed section at 26 levels.
#include "sections/irregular/section_record.hpp"

namespace thalweg {

void irregsec_main() { build_section_table(); }

} // namespace thalweg
