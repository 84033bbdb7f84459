#include "listedit/listeditor/archivetitlefields.h"

#include <QLineEdit>

#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/currentarchive.h"

ArchiveTitleFields::ArchiveTitleFields(QLineEdit *lists_page_field, QLineEdit *service_page_field,
                                       QObject *parent)
    : QObject(parent)
    , EditArchiveName(lists_page_field)
    , EditBaseName1(service_page_field)
{
    // textEdited comes from the user alone (typing, pasting, cutting, undo), never from setText.
    connect(EditArchiveName, &QLineEdit::textEdited, this,
            [this] { title_edited(EditArchiveName, EditBaseName1); });
    connect(EditBaseName1, &QLineEdit::textEdited, this,
            [this] { title_edited(EditBaseName1, EditArchiveName); });
}

void ArchiveTitleFields::show_archive_title()
{
    const QString &title = current_archive().name;
    EditArchiveName->setText(title);
    EditBaseName1->setText(title);
}

void ArchiveTitleFields::title_edited(QLineEdit *field, QLineEdit *other)
{
    const QString text = field->text();
    current_archive().name = text;
    // Every change the user makes is one, whatever the counter stood at.
    mark_archive_changed();
    other->setText(text);
    // The program's title is the archive's own while it has one, else the album kind's.
    set_application_title();
}
