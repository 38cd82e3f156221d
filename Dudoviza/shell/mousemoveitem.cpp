/*
 * Supplies an empty Draw, so drawing such an item changes nothing.
 */
#include "Dudoviza/shell/mousemoveitem.h"

void CMouseMoveItem::Draw(CDC* /*pDC*/) {}
