#pragma once

#include <QString>

#include <memory>

#include "fakeservicehost.h"
#include "fakeuserinterface.h"
#include "fileservice/copypage/copypage.h"
#include "fixturealbum.h"

// The copy page over a fixture Album with one photo row, its files tab showing a folder beside
// the Album ("camera/"), the window and the person at the screen stood in for.
class CopyPageFixture
{
public:
    CopyPageFixture();
    ~CopyPageFixture();

    fixture::FixtureAlbum album;
    FileServiceState state;
    FakeServiceHost host{state};
    FakeUserInterface ui;
    std::unique_ptr<CopyPage> page;

    QString camera() const { return album.base() + QStringLiteral("camera/"); }
    // A file with a few bytes (or size bytes), its folders made; returns its path.
    static QString make_file(const QString &path, qint64 size = 0);
    // A photo row connected to the file at path (outside the Album: path kind 3). Returns the row.
    int connect_photo(const QString &path, const QString &title);
};

// Esc is pressed while a file is half copied: the first question to the wait window after a piece
// of a file answers 2.
class EscInsideAFile : public FakeUserInterface
{
public:
    int update_wait(const QString &text, int resize, int percent) override;
    int answered_at = -1; // the percentage at which Esc was given
};
