/*
 * Small builders shared by the file service pages: tab controls, their sheets, box layouts with
 * one margin for four sides, and the docking of a panel that moves between pages. A layout made
 * here installs itself on the panel passed in, so the panel must not have one yet.
 */
#include "fileservice/fileservicecontrols.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

QTabWidget *fs_pages(QWidget *parent, const QString &name)
{
    auto *pages = new QTabWidget(parent);
    pages->setObjectName(name);
    // Every sheet's tab shows whole: the tab bar never scrolls its tabs away.
    pages->setUsesScrollButtons(false);
    return pages;
}

QWidget *fs_sheet(QTabWidget *pages, const QString &name, const QString &caption)
{
    // Made without a parent: addTab puts the sheet into the tab control, which then owns it.
    auto *sheet = new QWidget;
    sheet->setObjectName(name);
    pages->addTab(sheet, caption);
    return sheet;
}

QVBoxLayout *fs_column(QWidget *panel, int margin, int spacing)
{
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    return layout;
}

QHBoxLayout *fs_row(QWidget *panel, int margin, int spacing)
{
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    return layout;
}

void host_panel(QWidget *host, QWidget *panel)
{
    if (!host || !panel)
        return;
    // A panel already in this host is not added to the layout a second time.
    if (panel->parentWidget() != host) {
        panel->setParent(host);
        if (host->layout())
            host->layout()->addWidget(panel);
    }
    // setParent hides a widget, so a panel that has moved must be shown again.
    panel->show();
}
