#include "connect/servicetab/servicetab.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "texts/catalogue_texts.h"

ServiceTab::ServiceTab(QWidget *settings_page, QWidget *other_code_page, QWidget *parent)
    : QWidget(parent)
    , TS_setup(settings_page)
    , TS_next_code(other_code_page)
{
    setObjectName(QStringLiteral("TabSheet11"));
    PageControlService = new QTabWidget(this);
    PageControlService->setObjectName(QStringLiteral("PageControlService"));
    (new QVBoxLayout(this))->addWidget(PageControlService);
    PageControlService->addTab(TS_setup, QString());
    PageControlService->addTab(TS_next_code, QString());
    PageControlService->setTabVisible(PageControlService->indexOf(TS_next_code), false);
}

void ServiceTab::SetServiceTabTexts()
{
    PageControlService->setTabText(PageControlService->indexOf(TS_setup), t_nastrojki_podklyucheniya);
    PageControlService->setTabText(PageControlService->indexOf(TS_next_code), t_drugoj_kod_dostupa);
}

void ServiceTab::on_shown()
{
    if (!other_code_offered())
        PageControlService->setCurrentWidget(TS_setup);
    // The tab opens on its statistics.
    if (PageControlService->currentIndex() == 0)
        ShowStatistics();
}

void ServiceTab::show_settings_page()
{
    PageControlService->setCurrentWidget(TS_setup);
}

void ServiceTab::add_page(QWidget *page, const QString &title)
{
    PageControlService->addTab(page, title);
}

void ServiceTab::offer_other_code(bool offered)
{
    PageControlService->setTabVisible(PageControlService->indexOf(TS_next_code), offered);
}

bool ServiceTab::other_code_offered() const
{
    return PageControlService->isTabVisible(PageControlService->indexOf(TS_next_code));
}
