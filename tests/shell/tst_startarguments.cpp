#include <QApplication>
#include <QtTest>

#include "storage/archivefiles.h"

// The program is started as "kelvara -platform offscreen -style Fusion -reverse /x/A /x/B/MY.klv":
// the application takes its own options away, so the start folder rule sees two arguments,
// not seven, and the named information file counts.
class TestStartArguments : public QObject
{
    Q_OBJECT
private slots:
    void qtOptionsNeverCountAsArguments()
    {
        QCOMPARE(QCoreApplication::arguments().mid(1),
                 (QStringList{QStringLiteral("/x/A"), QStringLiteral("/x/B/MY.klv")}));
        const StartFolders folders = start_folders_from_command_line();
        QCOMPARE(folders.start_folder, QStringLiteral("/x/A/"));
        QCOMPARE(folders.info_file_named, 1);
        QCOMPARE(folders.named_info_folder, QStringLiteral("/x/B/"));
        QCOMPARE(folders.info_file_name, QStringLiteral("MY.klv"));
    }
};

int main(int argc, char *argv[])
{
    char program[] = "kelvara";
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    char style[] = "-style";
    char fusion[] = "Fusion";
    char reverse[] = "-reverse";
    char folder[] = "/x/A";
    char file[] = "/x/B/MY.klv";
    char *program_arguments[] = {program, platform, offscreen, style, fusion, reverse, folder, file, nullptr};
    int count = 8;
    QApplication app(count, program_arguments);
    TestStartArguments test;
    // The test's own options (a test function, an output format) come from the real command line.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startarguments.moc"
