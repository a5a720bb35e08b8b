/*
 * Compile-time checks of the cell formulas: 5 + 128 × 6 = 773.
 */
#include "view/cell_math.h"

static_assert(vesk::CellNumber(5, 6) == 773);
static_assert(vesk::CellColumn(773) == 5 && vesk::CellRow(773) == 6);
