/*
 * Turns one survey record into a LevelTable: the header first, then the points, then the printout.
 */
#include "sections/irregular/section_record.hpp"

#include "platform/console.hpp"
#include "sections/irregular/survey.hpp"

namespace thalweg {

LevelTable build_section_table(std::string_view heading) {
    int N{}, IOUT{};
    bool LIN{};
    read(survey_unit, N, IOUT, LIN);
    // N must pass before read_survey sizes its vector by it.
    check_point_count("N", N);
    const LevelTable table(read_survey(N), LIN ? Banks::linear : Banks::three_point);

    if (!heading.empty())
        write(IOUT, "A", heading);
    for (int i = 0; i < LevelTable::level_count; ++i)
        write(IOUT, "I4,4F10.3", i + 1, table[i].Y, table[i].A, table[i].P, table[i].T());
    return table;
}

} // namespace thalweg
