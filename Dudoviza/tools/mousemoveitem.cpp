/*
 * Lets a plain figure be drawn or erased without effect.
 */
#include "Dudoviza/tools/mousemoveitem.h"

void CMouseMoveItem::Draw(CDC* /*pDC*/) {}
