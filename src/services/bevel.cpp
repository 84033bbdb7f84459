/*
 * Sets up a thin panel frame that lets mouse events through.
 */
#include "services/bevel.h"

Bevel::Bevel(QWidget *parent, QFrame::Shadow shadow)
    : QFrame(parent)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(shadow);
    setLineWidth(1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}
