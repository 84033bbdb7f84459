#pragma once

#include <QString>
#include <QStringList>

// Shared set-up of the start-up tests: a recording message backend, and an Album folder with
// an information file written by the program's own writer.

extern QStringList shown_messages;
void record_messages();

// Writes an Album's information file at path: a title row, persons referenced by photos.
// Returns the number of person rows written.
int write_fixture_archive(const QString &path, const QString &title, int persons);
