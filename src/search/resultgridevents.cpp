// The result grid's mouse-down table and its key table.
#include "search/resultgridevents.h"

namespace qf {

GridMouseEffect GridMouseDownEffect(int mouseRow, int mouseCol, int columnCount, bool rightButton)
{
    if (mouseRow >= 1) return rightButton ? GridMouseEffect::HitListMenu : GridMouseEffect::None;
    if (mouseCol <= 0 || mouseCol >= columnCount) return GridMouseEffect::None;
    if (!rightButton) return GridMouseEffect::SortColumn;
    // The Data Group column stays last: it cannot be dragged.
    return mouseCol <= columnCount - 2 ? GridMouseEffect::DragColumn : GridMouseEffect::None;
}

GridKeyEffect GridKeyEffectFor(QChar typed)
{
    struct Key {
        char16_t character;
        GridKeyEffect effect;
    };
    static constexpr Key kKeys[] = {
        {u'+', GridKeyEffect::Display},
        {u' ', GridKeyEffect::Display},
        {u'I', GridKeyEffect::ShowIndexFields},
        {u'F', GridKeyEffect::FullTextPages},
    };
    for (const Key& k : kKeys)
        if (typed == QChar(k.character)) return k.effect;
    return GridKeyEffect::None;
}

} // namespace qf
