#include "screens/GradeStyle.h"

#include "ui/Language.h"

namespace {

// Worst first, as a player reads the summary.
constexpr std::array<MoveGrade, 3> kCountedGrades = {MoveGrade::Blunder, MoveGrade::Mistake,
                                                     MoveGrade::Inaccuracy};

}  // namespace

rt::Color4B gradeColor(MoveGrade grade) {
    switch (grade) {
        case MoveGrade::Best:
            return {46, 125, 50, 255};
        case MoveGrade::Good:
            return {124, 179, 66, 255};
        case MoveGrade::Inaccuracy:
            return {232, 160, 0, 255};
        case MoveGrade::Mistake:
            return {230, 100, 10, 255};
        case MoveGrade::Blunder:
            return {190, 20, 30, 255};
    }
    return {0, 0, 0, 255};
}

std::string gradeKey(MoveGrade grade) {
    return std::string("review_grade_") + moveGradeName(grade);
}

std::string gradeCountsText(const Language& language, const std::string& sideKey,
                            const GradeCounts& counts) {
    std::string parts;
    for (MoveGrade grade : kCountedGrades) {
        const int count = counts.of(grade);
        if (count == 0) continue;
        const std::string key = gradeKey(grade) + (count > 1 ? "_many" : "");
        parts += (parts.empty() ? "" : language.string("review_list_separator")) +
                 std::to_string(count) + " " + language.string(key);
    }
    if (parts.empty()) parts = language.string("review_no_mistakes");
    return language.string(sideKey) + parts;
}
