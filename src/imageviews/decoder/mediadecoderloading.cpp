#include "imageviews/mediadecoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

#include <utility>

// Compiled apart from the library's batches: only this file knows the build's module folder.
#ifndef KELVARA_MODULE_FOLDER
#define KELVARA_MODULE_FOLDER ""
#endif

namespace {

// Next to the program first, then where an install puts it (lib/kelvara beside bin/), then where
// the build puts the module.
MediaDecoder *load_media_decoder()
{
    const QString name = QStringLiteral("kelvara_mediadecoder");
    const QString program_folder = QCoreApplication::applicationDirPath();
    QStringList folders{program_folder, QDir(program_folder).filePath(QStringLiteral("../lib/kelvara"))};
    const QString built = QStringLiteral(KELVARA_MODULE_FOLDER);
    if (!built.isEmpty())
        folders.append(built);
    for (const QString &folder : std::as_const(folders)) {
        // Never unloaded: the frames and the decoder's objects live as long as the program.
        QPluginLoader loader(QDir(folder).filePath(name));
        if (auto *decoder = qobject_cast<MediaDecoder *>(loader.instance()))
            return decoder;
    }
    qWarning("The video and sound decoder module (%s) was not found: videos and sounds are not decoded",
             qPrintable(name));
    return nullptr;
}

} // namespace

MediaDecoder *media_decoder()
{
    static MediaDecoder *const decoder = load_media_decoder();
    return decoder;
}
