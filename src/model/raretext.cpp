/*
 * Supplies one shared empty text, so text() can return a reference.
 */
#include "model/raretext.h"

const QString &RARE_TEXT::empty_text()
{
    static const QString none;
    return none;
}
