/*
 * Holds a survey to 2 to 20 points, and reads the pairs in their order on the unit.
 */
#include "sections/irregular/survey.hpp"

#include "platform/console.hpp"

namespace thalweg {

void check_point_count(std::string_view name, int count) {
    constexpr int most_points = 20;
    // A count of 21 stops here; 20 goes on, and 1 is refused below.
    if (count > most_points) {
        say(" Program dimension to allow only 20 coordinate pairs");
        stop_after_failure();
    }
    require_at_least(name, count, 2);
}

std::vector<SurveyPoint> read_survey(int count) {
    std::vector<SurveyPoint> points(count);
    ListReader list(survey_unit);
    for (SurveyPoint& point : points)
        list.take(point.x, point.z);
    return points;
}

} // namespace thalweg
