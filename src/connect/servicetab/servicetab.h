#pragma once

#include <QWidget>

class QTabWidget;

// The service tab of the connection editor (TabSheet11, "Сервис"): the tab control of its pages,
// which the window makes and hands over: the settings page (TS_setup) and the page of a coded
// file read with another access code (TS_next_code), offered only while such a file is marked.
class ServiceTab final : public QWidget
{
    Q_OBJECT

public:
    ServiceTab(QWidget *settings_page, QWidget *other_code_page, QWidget *parent = nullptr);

    void SetServiceTabTexts();
    // The tab was shown: without a coded file it opens on the settings page, and on its first
    // page the statistics are filled.
    void on_shown();
    void show_settings_page();
    // A page the window makes for the tab, after those above, under its title.
    void add_page(QWidget *page, const QString &title);
    void offer_other_code(bool offered);
    bool other_code_offered() const;
    void ShowStatistics() { } // the statistics page comes with the file tests
    void ClearSmallPhotoView() { } // the small-photo view comes with the small-photo test

private:
    QTabWidget *PageControlService = nullptr;
    QWidget *TS_setup = nullptr;
    QWidget *TS_next_code = nullptr;
};
