// The statistics page: the Album's name, its rows by list and its files by where they lie.

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>

#include "connect/servicetab/servicetab.h"
#include "model/accessors.h"
#include "model/rowrecords.h"
#include "services/screenarea.h"
#include "texts/catalogue_texts.h"

// Writes one indented line, name first: a list named X with 12 rows reads "   X - 12".
void ServiceTab::show_list_count(QLabel *label, int list)
{
    label->setText(QStringLiteral("   ") + list_name(list) + QStringLiteral(" - ")
                   + QString::number(row_count(list)));
}

// Everything is recounted from the rows at each call, so a change in the lists shows here only
// after the next call.
void ServiceTab::ShowStatistics()
{
    LabelSTAT[0]->setText(t_albom_3);
    const QString name = archive_name();
    LabelSTAT[1]->setText(name.isEmpty() ? t_bez_nazvaniya : name);
    LabelSTAT[2]->setText(t_obschee_kolichestvo_podklyuchennyh_istochnikov);
    int rows = 0;
    // The total takes in list 5, which gets no line of its own below, so the four list lines can
    // add up to less than the total.
    for (int list = 1; list <= 5; ++list)
        rows += row_count(list);
    LabelSTAT[3]->setText(QString::number(rows));
    // Lists 1 to 4 go to labels 4 to 7; label 8 is left empty.
    for (int list = 1; list <= 4; ++list)
        show_list_count(LabelSTAT[std::size_t(list + 3)], list);
    LabelSTAT[8]->clear();

    int inside = 0;
    int beside = 0;
    int outside = 0;
    int removable = 0;
    for (int list = 1; list <= 5; ++list) {
        const int count = row_count(list);
        for (int row = 0; row < count; ++row) {
            switch (row_file_location(list, row)) {
            case path_kind_in_album:
                ++inside;
                break;
            case path_kind_in_album_parent:
                ++beside;
                break;
            // Such a file counts under outside as well, because label 12 is a part of label 11:
            // with 2 of these and 3 from the default case the page shows 5 outside, 2 of them
            // removable.
            case path_kind_other_removable:
                ++removable;
                ++outside;
                break;
            default:
                ++outside;
                break;
            }
        }
    }
    LabelSTAT[9]->setText(t_fajly_v_papke_alboma + QString::number(inside));
    LabelSTAT[10]->setText(t_fajly_v_papkah_parallelnyh_papke_alboma + QString::number(beside));
    LabelSTAT[11]->setText(t_fajly_za_predelami_papki_alboma_2 + QString::number(outside));
    LabelSTAT[12]->setText(
        removable != 0 ? t_v_tom_chisle_na_smennyh_nositelyah_cd + QString::number(removable) : QString());

    const QScreen *screen = QApplication::primaryScreen();
    // 96 stands in when there is no primary screen.
    Label_dpi_2->setText(QString::number(screen ? qRound(screen->logicalDotsPerInch()) : 96) + t_dpi);
    ensure_work_area_measured();
    const QRect area = available_work_area();
    Label_dpi_3->setText(QString::number(area.width()) + QStringLiteral(" x ")
                         + QString::number(area.height()) + QStringLiteral(" (S.W.A.R.)"));
    Label_dpi_4->clear();
}

void ServiceTab::SpeedButton9Click()
{
    // TabSheet13 sits in a scroll area, so it is found through tab_of; the two inner pages were
    // added directly.
    PageControlService->setCurrentWidget(tab_of(TabSheet13));
    PageControl4->setCurrentWidget(TabSheet15);
    PageControl5->setCurrentWidget(TabSheet18);
}
