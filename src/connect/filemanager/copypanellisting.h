#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class FolderListing;
class QElapsedTimer;
class LBIEMV;
struct AttachedFileLookup;

// The copy panel's list of what the target folder already holds, filled a little at a time: the
// folder is read in short steps between which the window's events go on, and each step's files
// go into the list, a connected file by its row's title, any other by its name. Files of the skip
// list and of excluded kinds are left out. A new listing stops the one still running.
class CopyPanelListing final : public QObject
{
    Q_OBJECT

public:
    // A step reads for about this long before the events go on.
    static constexpr int step_milliseconds = 15;
    static constexpr int step_entries = 500;

    explicit CopyPanelListing(LBIEMV &list);
    ~CopyPanelListing() override;

    void start(const QString &folder);
    void stop();
    bool running() const { return listing != nullptr; }
    // One step; true once the folder is listed (also when nothing runs).
    bool step();

signals:
    void finished();

private:
    void add_files(const QElapsedTimer &clock);

    LBIEMV &list;
    std::unique_ptr<FolderListing> listing;
    std::unique_ptr<AttachedFileLookup> lookup; // the mount table and each folder's place, read once
    int added = 0; // the listing's paths already looked at
    QTimer ticks;
};
