#pragma once

#include <QImage>
#include <QString>

#include <memory>

#include "exifpictures.h"
#include "fakeservicehost.h"
#include "fakeuserinterface.h"
#include "fileservice/connect/connectpage.h"
#include "fileservice/connect/filepropertiespage.h"
#include "fileservice/referencetab/referencepanel.h"
#include "fixturealbum.h"

// The reference panel the properties page fills, recording which lists it was asked for.
class ListRecordingPanel : public ReferencePanel
{
public:
    QList<int> filled;
    void bind(const ReferencePanelControls &) override { }
    void fill_rows(int list) override { filled.append(list); }
    void update_buttons() override { }
    void toggle_reference(int) override { }
    void add_row_to_possible() override { }
    void create_possible() override { }
    void add_checked_to_possible() override { }
    void clear_possible() override { }
    void create_row() override { }
    void show_row_info() override { }
    void set_captions() override { }
    void layout() override { }
};

// The connect page and the file properties over a fixture Album with real pictures, the files tab
// showing a folder inside the Album ("camera/"), the window and the person at the screen stood in
// for. A click in the strip runs the pages' click handling.
class ConnectFixture
{
public:
    explicit ConnectFixture(int persons = 0);
    ~ConnectFixture();

    fixture::FixtureAlbum album;
    FileServiceState state;
    FakeServiceHost host{state};
    FakeUserInterface ui;
    ListRecordingPanel panel;
    std::unique_ptr<ConnectPage> page;
    std::unique_ptr<FilePropertiesPage> properties;

    QString camera() const { return album.album() + QStringLiteral("camera/"); }
    // A JPEG drawn in a colour, with the EXIF fields given (none: no EXIF block).
    static bool make_photo(const QString &path, const ExifFields &fields = {},
                           const QColor &colour = Qt::darkCyan);
    static ExifFields shot_at(const QString &date_time); // "2004:05:17 10:30:00"
    static QString make_file(const QString &path);
    // The files tab shows the folder; the named file is marked and clicked (also the others).
    void show(const QString &folder);
    void click(const QString &name);
    void click_also(const QString &name);
    // Every message text shown so far.
    QStringList texts() const { return ui.message_texts(); }
};
