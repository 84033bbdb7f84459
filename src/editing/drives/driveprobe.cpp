/*
 * Reads a volume's information with statvfs in a detached thread for each probe and hands the
 * outcome back through atomics shared by thread and map.
 */
#include "editing/drives/driveprobe.h"

#include <sys/statvfs.h>

#include <thread>

void ThreadDriveProbe::start(const QString &root)
{
    if (probes.count(root))
        return;
    auto result = std::make_shared<Result>();
    probes[root] = result;
    const QByteArray path = root.toLocal8Bit();
    std::thread([result, path] {
        QElapsedTimer taken;
        taken.start();
        struct statvfs info;
        const bool read = ::statvfs(path.constData(), &info) == 0;
        // Stored before the answer, so whoever sees an answer also finds its time.
        result->milliseconds.store(taken.elapsed());
        result->answer.store(read ? ready : not_ready);
    }).detach();
}

int ThreadDriveProbe::answer(const QString &root)
{
    const auto it = probes.find(root);
    return it == probes.end() ? pending : it->second->answer.load();
}

qint64 ThreadDriveProbe::milliseconds_taken(const QString &root)
{
    const auto it = probes.find(root);
    return it == probes.end() ? 0 : it->second->milliseconds.load();
}

void ThreadDriveProbe::forget(const QString &root)
{
    // A running thread holds its own share of the result, so it can still finish.
    probes.erase(root);
}
