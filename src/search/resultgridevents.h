// What the result grid's mouse presses and typed keys do, by where the mouse is, which button is
// pressed and which character is typed; the window carries the effect out.
#pragma once
#include <QChar>

namespace qf {

enum class GridMouseEffect {
    None,        // nothing beyond the grid's own handling
    HitListMenu, // the hit-list popup menu, for the current row
    DragColumn,  // a drag of the field column under the mouse
    SortColumn,  // a sort of the rows by the column under the mouse
};

// A press of the right button or another at `mouseRow` (0 the header row, below 0 where no row
// lies) and `mouseCol` (below 0 where no column lies) of a grid of `columnCount` columns: on a
// data row the right button opens the menu; on the header row, or where no row lies, the right
// button drags a field column and any other button sorts by any column but the id column.
GridMouseEffect GridMouseDownEffect(int mouseRow, int mouseCol, int columnCount, bool rightButton);

enum class GridKeyEffect { None, Display, ShowIndexFields, FullTextPages };

// "+" and the space display the current row's document; the capital letters "I" and "F" run Show
// Index Fields and Full Text Pages; every other character, small letters included, does nothing.
GridKeyEffect GridKeyEffectFor(QChar typed);

} // namespace qf
