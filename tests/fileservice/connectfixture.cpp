/*
 * Ties the connect page and the properties page to a fake host, so that marking a file and firing
 * the strip callback runs their shared click handling.
 */
#include "connectfixture.h"

#include "fileservice/connect/stripclick.h"

ConnectFixture::ConnectFixture(int persons)
    : ConnectingAlbum(persons)
{
    page = std::make_unique<ConnectPage>(state, host);
    properties = std::make_unique<FilePropertiesPage>(state, host, panel);
    page->resize(1000, 700);
    state.file_service_mode = 2;
    host.on_strip_click = [this] { Panel_IEMV_SE_mainClick(state, host, *page, *properties); };
}

ConnectFixture::~ConnectFixture()
{
    // The callback refers to both pages, so it is dropped before they are destroyed.
    host.on_strip_click = nullptr;
    properties.reset();
    page.reset();
}

void ConnectFixture::show(const QString &folder)
{
    host.show_folder(folder);
}

void ConnectFixture::click(const QString &name)
{
    host.mark(name);
    host.on_strip_click();
}

void ConnectFixture::click_also(const QString &name)
{
    host.mark_also(name);
    host.on_strip_click();
}
