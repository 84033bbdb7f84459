#pragma once

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

// An X server of its own (Xvfb) of the given size with a window manager (openbox) that keeps
// top_margin pixels of the screen's top for a panel (none at 0), with the openbox settings given in
// more (as its rc.xml writes them). start() is false where Xvfb or openbox is not installed or does
// not start; reason then says which. start_server() starts the X server alone.
class DisplayWithWindowManager
{
public:
    DisplayWithWindowManager(int width, int height, int top_margin, const QString &more = QString())
        : width(width)
        , height(height)
        , top_margin(top_margin)
        , more(more)
    {
    }

    bool start()
    {
        if (!installed("Xvfb") || !installed("openbox"))
            return false;
        reason = QStringLiteral("Xvfb and openbox could not be started");
        if (!config.isValid())
            return false;
        QFile rc(config.filePath(QStringLiteral("rc.xml")));
        if (!rc.open(QIODevice::WriteOnly))
            return false;
        rc.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                                "  <margins><top>%1</top><bottom>0</bottom><left>0</left><right>0</right></margins>\n"
                                "  <desktops><number>1</number></desktops>\n"
                                "  %2\n"
                                "</openbox_config>\n")
                     .arg(top_margin)
                     .arg(more)
                     .toUtf8());
        rc.close();
        if (!start_server())
            return false;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        manager.setProcessEnvironment(environment);
        manager.start(QStringLiteral("openbox"), {QStringLiteral("--config-file"), rc.fileName()});
        if (!manager.waitForStarted()) {
            reason = QStringLiteral("openbox could not be started");
            return false;
        }
        return true;
    }

    // The X server alone, for a test that is the window manager itself.
    bool start_server()
    {
        if (!installed("Xvfb"))
            return false;
        reason = QStringLiteral("Xvfb could not be started");
        // The server names the free display it took on its standard output.
        server.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("%1x%2x24").arg(width).arg(height), QStringLiteral("-nolisten"),
                      QStringLiteral("tcp")});
        if (!server.waitForStarted())
            return false;
        QByteArray number;
        while (!number.contains('\n') && server.waitForReadyRead(30000))
            number += server.readAllStandardOutput();
        if (!number.contains('\n'))
            return false;
        display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        reason.clear();
        return true;
    }

    ~DisplayWithWindowManager()
    {
        for (QProcess *process : {&manager, &server}) {
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
            process->waitForFinished();
        }
    }

    QString display; // ":<number>" once started
    QString reason; // why start() failed

private:
    bool installed(const char *program)
    {
        if (!QStandardPaths::findExecutable(QLatin1String(program)).isEmpty())
            return true;
        reason = QStringLiteral("%1 is not installed").arg(QLatin1String(program));
        return false;
    }

    const int width;
    const int height;
    const int top_margin;
    const QString more;
    QTemporaryDir config;
    QProcess server;
    QProcess manager;
};
