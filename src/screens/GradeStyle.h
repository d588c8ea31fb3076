#pragma once

// How the review shows a move's grade: its colour (the list's marks and the
// curve's) and its words in the language pack.

#include <array>
#include <string>

#include "engine/MoveGrade.h"
#include "runtime/Geometry.h"

class Language;

rt::Color4B gradeColor(MoveGrade grade);

// "review_grade_best" ... "review_grade_blunder".
std::string gradeKey(MoveGrade grade);

// One side's weak moves, worst first: "red: 2 mistakes, 1 blunder", or
// "red: no mistakes" when it played none below good.
std::string gradeCountsText(const Language& language, const std::string& sideKey,
                            const GradeCounts& counts);
