/*
 * Builds a tab widget with one sub-page for each service task and decides when each page gets its
 * data. Callers name a sub-page by its enum value and sheet() turns that into the widget, so no
 * tab number appears in the code. A change of tab runs the handler connected in the constructor,
 * which fills the page being entered, winds up the add-references page when it is left and then
 * emits sub_page_changed. The tabs carry no text until set_captions runs.
 */
#include "listedit/listeditor/servicepage.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

#include "listedit/listeditor/activatepage.h"
#include "listedit/listeditor/albumservicepage.h"
#include "listedit/listeditor/editorwidgets.h"
#include "listedit/listeditor/loadsettingspage.h"
#include "listedit/listeditor/newarchivepage.h"
#include "listedit/referencetools/addreferencespage.h"
#include "listedit/referencetools/findreferencespage.h"
#include "services/namedwidgets.h"
#include "texts/catalogue_texts.h"

ListEditorServicePage::ListEditorServicePage(ListEditorState &state, QWidget *parent)
    : QWidget(parent)
    , state(state)
{
    setObjectName(QStringLiteral("TabSheetService"));
    PageControlService = new QTabWidget(this);
    PageControlService->setObjectName(QStringLiteral("PageControlService"));
    (new QVBoxLayout(this))->addWidget(PageControlService);
    // The pages are made without a parent. addTab below hands them to the tab widget, and from
    // then on Qt's object tree deletes them with it.
    album_page = new ListEditorAlbumPage;
    TS_list_of_service_functions = album_page;
    new_archive_page = new ListEditorNewArchivePage;
    TS_Create_New_Archive = new_archive_page;
    TS_service_SORT = make_holder(nullptr, QStringLiteral("TS_service_SORT"));
    TS_move_lines = make_holder(nullptr, QStringLiteral("TS_move_lines"));
    find_references_page = new ListEditorFindReferencesPage;
    TS_set_auto_references = find_references_page;
    add_references_page = new ListEditorAddReferencesPage;
    TS_Add_References = add_references_page;
    TS_SET_Status_SRC = make_holder(nullptr, QStringLiteral("TS_SET_Status_SRC"));
    load_page = new ListEditorLoadPage;
    TS_load = load_page;
    for (QWidget *sub_page :
         {TS_list_of_service_functions, TS_Create_New_Archive, TS_service_SORT, TS_move_lines,
          TS_set_auto_references, TS_Add_References, TS_SET_Status_SRC, TS_load})
        PageControlService->addTab(sub_page, QString());
    // Connected after the tabs are added, because adding the first tab already changes the current
    // page. Connected earlier, the handler would run during construction.
    connect(PageControlService, &QTabWidget::currentChanged, this, [this] {
        if (sub_page_shown(ServiceSubPage::load))
            load_page->fill_load_page();
        follow_reference_sub_pages();
        // Emitted last, so listeners find the load or reference page already filled.
        emit sub_page_changed();
    });
}

// Going from TS_Add_References to TS_load, for example, calls leave_add_references_page and fills
// neither reference page here.
void ListEditorServicePage::follow_reference_sub_pages()
{
    QWidget *shown = PageControlService->currentWidget();
    if (last_sub_page == TS_Add_References && shown != TS_Add_References)
        add_references_page->leave_add_references_page();
    // Overwritten only after the test above, which still needs the page being left.
    last_sub_page = shown;
    if (shown == TS_Add_References)
        add_references_page->fill_add_references_page(state.editor_list);
    if (shown == TS_set_auto_references)
        find_references_page->fill_find_references_page();
}

QWidget *ListEditorServicePage::sheet(ServiceSubPage sub_page) const
{
    switch (sub_page) {
    case ServiceSubPage::album:
        return TS_list_of_service_functions;
    case ServiceSubPage::new_album:
        return TS_Create_New_Archive;
    case ServiceSubPage::sort:
        return TS_service_SORT;
    case ServiceSubPage::move_rows:
        return TS_move_lines;
    case ServiceSubPage::find_references:
        return TS_set_auto_references;
    case ServiceSubPage::add_references:
        return TS_Add_References;
    case ServiceSubPage::reference_status:
        return TS_SET_Status_SRC;
    case ServiceSubPage::load:
        return TS_load;
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new sub-page lacks its case.
    return TS_list_of_service_functions;
}

// Each tab is found through its widget, so the order of these pairs need not match the order of
// the tabs.
void ListEditorServicePage::set_captions()
{
    const std::pair<QWidget *, QString> captions[] = {{TS_list_of_service_functions, t_albom_3},
                                                      {TS_Create_New_Archive, t_novyj_albom},
                                                      {TS_service_SORT, t_sortirovka},
                                                      {TS_move_lines, t_peremeschenie_strok},
                                                      {TS_set_auto_references, t_poisk_dopolnitelnyh_ssylok},
                                                      {TS_Add_References, t_dobavlenie_ssylok},
                                                      {TS_SET_Status_SRC, t_status_ssylok},
                                                      {TS_load, t_zagruzka}};
    for (const auto &[sub_page, caption] : captions)
        PageControlService->setTabText(PageControlService->indexOf(sub_page), caption);
}

// The hidden tab keeps its index, so sheet and indexOf go on working for it.
void ListEditorServicePage::hide_reference_status_tab()
{
    PageControlService->setTabVisible(PageControlService->indexOf(TS_SET_Status_SRC), false);
}

void ListEditorServicePage::show_album_tab()
{
    PageControlService->setTabVisible(PageControlService->indexOf(TS_list_of_service_functions), true);
}

void ListEditorServicePage::open_service_page()
{
    if (state.being_prepared)
        return;
    show_album_tab();
    activate_page(PageControlService, TS_list_of_service_functions);
    // Called here because the tab handler does not fill the album page, and would not run at all
    // if that page were already the current one.
    album_page->fill_service_page();
}

void ListEditorServicePage::show_sub_page(ServiceSubPage sub_page)
{
    activate_page(PageControlService, sheet(sub_page));
}

bool ListEditorServicePage::sub_page_shown(ServiceSubPage sub_page) const
{
    return PageControlService->currentWidget() == sheet(sub_page);
}

// Meant for one call per sheet: a widget takes only one layout. The sheet becomes the parent of
// the content and so owns it.
void ListEditorServicePage::place_in_sub_page(ServiceSubPage sub_page, QWidget *content)
{
    auto *column = new QVBoxLayout(sheet(sub_page));
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(content);
}
