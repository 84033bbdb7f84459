#pragma once

#include <QString>

#include <memory>

#include "connectingalbum.h"
#include "editing/referencepanel/referencepanel.h"
#include "fakeservicehost.h"
#include "fileservice/connect/connectpage.h"
#include "fileservice/connect/filepropertiespage.h"

// The reference panel the properties page fills, recording which lists it was asked for.
class ListRecordingPanel : public ReferencePanel
{
public:
    QList<int> filled;
    void bind(const ReferencePanelControls &) override { }
    int ref_panel_add_target(int, int, bool) override { return 1; }
    void ref_panel_fill_rows(int list) override { filled.append(list); }
    void ref_panel_refill() override { }
    void ref_panel_select_list(int) override { }
    void ref_panel_update_buttons() override { }
    void ref_panel_toggle_reference(int) override { }
    void ref_panel_show_row_info() override { }
    void ref_panel_add_checked_to_possible() override { }
    void ref_panel_add_row_to_possible() override { }
    void ref_panel_clear_possible() override { }
    void ref_panel_create_row() override { }
    void ref_panel_create_possible() override { }
    void ref_panel_set_captions() override { }
    void ref_panel_layout() override { }
    void ref_panel_set_split_switch(bool on) override { split = on; }
    bool ref_panel_split_switch() const override { return split; }
    void close_set_reference_window() override { }
    bool split = false;
};

// The connect page and the file properties over a fixture Album with real pictures, the files tab
// showing a folder inside the Album ("camera/"), the window and the person at the screen stood in
// for. A click in the strip runs the pages' click handling.
class ConnectFixture : public ConnectingAlbum
{
public:
    explicit ConnectFixture(int persons = 0);
    ~ConnectFixture();

    FileServiceState state;
    FakeServiceHost host{state};
    ListRecordingPanel panel;
    std::unique_ptr<ConnectPage> page;
    std::unique_ptr<FilePropertiesPage> properties;

    // The files tab shows the folder; the named file is marked and clicked (also the others).
    void show(const QString &folder);
    void click(const QString &name);
    void click_also(const QString &name);
};
