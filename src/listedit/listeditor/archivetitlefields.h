#pragma once

#include <QObject>

class QLineEdit;

// The two fields of the list editor that show the archive's title: EditArchiveName on the lists
// page and EditBaseName1 on the service page. Whatever the user types or pastes into either
// becomes the title, counts a change and shows in the other field and in the program's title.
class ArchiveTitleFields : public QObject
{
    Q_OBJECT
public:
    ArchiveTitleFields(QLineEdit *lists_page_field, QLineEdit *service_page_field, QObject *parent = nullptr);

    // Both fields show the archive's title; nothing changes in the archive.
    void show_archive_title();

private:
    QLineEdit *EditArchiveName;
    QLineEdit *EditBaseName1;

    void title_edited(QLineEdit *field, QLineEdit *other);
};
