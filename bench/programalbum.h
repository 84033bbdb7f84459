#pragma once

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

#include "app/program.h"
#include "shell/splashwindow.h"

// What the benchmarks that time the program's own windows do first: choose the offscreen screen
// unless another one is asked for, read their count from the command line, and start the program
// as build_program makes it in an empty Album of a temporary folder.

inline void use_offscreen_screen_unless_set()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The number after name on the command line, at least 1; fallback when it is not given.
inline int count_argument(const QStringList &args, const QString &name, int fallback)
{
    const qsizetype at = args.indexOf(name);
    return std::max(1, at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback);
}

// An Album folder with its library folders, removed at the end unless kept.
class ProgramAlbum
{
public:
    explicit ProgramAlbum(bool keep = false)
    {
        temporary.setAutoRemove(!keep);
        path = QDir(temporary.path()).canonicalPath() + QStringLiteral("/Album/");
        made = temporary.isValid() && QDir().mkpath(small_photos()) && QDir().mkpath(path + QStringLiteral("___Lib/_STD_"));
    }

    bool is_valid() const { return made; }
    QString small_photos() const { return path + QStringLiteral("___Lib/_SPH_"); }
    QString temporary_path() const { return temporary.path(); }

    // The program started on this Album with its splash closed.
    std::unique_ptr<Program> start_program() const
    {
        std::unique_ptr<Program> program = build_program({QStringLiteral("kelvara"), path});
        program->splash->close_splash();
        return program;
    }

    QString path;

private:
    QTemporaryDir temporary;
    bool made = false;
};
