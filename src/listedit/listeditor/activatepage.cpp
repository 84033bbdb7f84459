/*
 * Asks the tab widget to switch only when another page is current.
 */
#include "listedit/listeditor/activatepage.h"

#include <QTabWidget>

void activate_page(QTabWidget *pages, QWidget *sheet)
{
    if (pages->currentWidget() != sheet)
        pages->setCurrentWidget(sheet);
}
