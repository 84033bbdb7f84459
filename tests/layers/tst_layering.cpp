/*
 * Checks the include rule of the layer table twice over: first as a plain question about two
 * paths, then as a scan of files on disk. The table-driven cases call include_allowed directly, or
 * plant one small file in a temporary tree and count what find_include_breaks reports. The last
 * test runs the same scan over the real src folder and wants no breaks at all. The cases hold no
 * state between them, so they can run in any order.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "layering.h"
#include "sourcefolders.h"

// The source tree keeps its layers: every include points down or stays in its own folder.
class TestLayering : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name: it calls rule_data() first, then rule() once for each row,
    // so the _data suffix must follow any renaming.
    void rule_data();
    void rule();
    void plantedBreakIsFound_data();
    void plantedBreakIsFound();
    void sourceTreeKeepsItsLayers();
};

// The paths are only names here; no such files need to exist. Only the part before the first slash
// picks the layer.
void TestLayering::rule_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("same folder") << "model/a.cpp"
                                 << "model/b.h" << true;
    QTest::newRow("model reads texts") << "model/a.cpp"
                                       << "texts/catalogue_texts.h" << true;
    QTest::newRow("archive reads storage") << "archive/a.cpp"
                                           << "storage/b.h" << true;
    // A deeper path ranks by its first folder: imageviews is 5 and shell is 6, so the include
    // points down.
    QTest::newRow("shell reads everything below") << "shell/a.cpp"
                                                  << "imageviews/lbiemv/b.h" << true;
    QTest::newRow("subsystem reads shell") << "fileservice/a.cpp"
                                           << "shell/b.h" << true;
    QTest::newRow("editing reads shell") << "editing/a.cpp"
                                         << "shell/b.h" << true;
    // The listedit folder has rank 8 and editing has 7, so a subsystem may use editing, while the
    // reverse is refused by a row below.
    QTest::newRow("subsystem reads editing") << "listedit/a.cpp"
                                             << "editing/referencepanel/b.h" << true;
    QTest::newRow("app reads editing") << "app/program.cpp"
                                       << "editing/b.h" << true;
    QTest::newRow("app reads a subsystem") << "app/program.cpp"
                                           << "fileservice/b.h" << true;
    QTest::newRow("app reads the shell") << "app/program.cpp"
                                         << "shell/mainwindow.h" << true;
    QTest::newRow("model up to storage") << "model/a.cpp"
                                         << "storage/b.h" << false;
    QTest::newRow("texts up to model") << "texts/a.cpp"
                                       << "model/b.h" << false;
    QTest::newRow("storage up to archive") << "storage/a.cpp"
                                           << "archive/b.h" << false;
    QTest::newRow("archive up to services") << "archive/a.cpp"
                                            << "services/b.h" << false;
    QTest::newRow("services up to imageviews") << "services/a.cpp"
                                               << "imageviews/b.h" << false;
    QTest::newRow("imageviews up to shell") << "imageviews/a.cpp"
                                            << "shell/b.h" << false;
    QTest::newRow("shell up to a subsystem") << "shell/a.cpp"
                                             << "albums/b.h" << false;
    QTest::newRow("shell up to editing") << "shell/a.cpp"
                                         << "editing/b.h" << false;
    QTest::newRow("editing up to a subsystem") << "editing/a.cpp"
                                               << "fileservice/b.h" << false;
    // Both folders have rank 8. Equal rank is allowed only inside one folder, so this is refused.
    QTest::newRow("sideways between subsystems") << "albums/a.cpp"
                                                 << "grapheditor/b.h" << false;
    QTest::newRow("file service sideways to the list editor") << "fileservice/a.cpp"
                                                              << "listedit/b.h" << false;
    QTest::newRow("subsystem up to app") << "fileservice/a.cpp"
                                         << "app/program.h" << false;
    QTest::newRow("shell up to app") << "shell/a.cpp"
                                     << "app/program.h" << false;
    // An unknown folder ranks -1, which would pass as below or above something in a bare
    // comparison; include_allowed refuses it before comparing.
    QTest::newRow("unknown folder") << "misc/a.cpp"
                                    << "model/b.h" << false;
}

void TestLayering::rule()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, allowed);
    QCOMPARE(include_allowed(from, to), allowed);
}

// Each row gives the planted file's path, its whole text and the number of breaks expected. The
// included files are never created, since the scan judges an include by its path alone.
void TestLayering::plantedBreakIsFound_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("breaks");
    QTest::newRow("downward include") << "storage/x.cpp"
                                      << "#include \"model/y.h\"\n"
                                      << 0;
    QTest::newRow("upward include") << "model/x.cpp"
                                    << "#include <QString>\n\n#include \"storage/y.h\"\n"
                                    << 1;
    // The space after the hash is deliberate: the pattern must accept it as the preprocessor does.
    QTest::newRow("upward include in a header") << "services/x.h"
                                                << "#pragma once\n# include \"shell/y.h\"\n"
                                                << 1;
    // A quoted name without a slash is resolved beside the includer, so "y.h" becomes model/y.h
    // and stays in its own layer.
    QTest::newRow("local include") << "model/x.cpp"
                                   << "#include \"y.h\"\n"
                                   << 0;
    QTest::newRow("relative include upward") << "model/x.cpp"
                                             << "#include \"../storage/y.h\"\n"
                                             << 1;
    QTest::newRow("file outside every layer") << "misc/x.cpp"
                                              << "\n"
                                              << 1;
    QTest::newRow("upward include in angle brackets") << "model/x.cpp"
                                                      << "#include <storage/archivefiles.h>\n"
                                                      << 1;
    QTest::newRow("sideways include in angle brackets") << "connect/x.cpp"
                                                        << "#include <fileservice/y.h>\n"
                                                        << 1;
    QTest::newRow("downward include in angle brackets") << "editing/x.cpp"
                                                        << "#include <shell/y.h>\n"
                                                        << 0;
    // The name sys/stat.h has a slash too, but sys is no folder of the table, so the scan takes it
    // for a system header and skips it.
    QTest::newRow("system headers in angle brackets") << "model/x.cpp"
                                                      << "#include <QString>\n#include <vector>\n"
                                                         "#include <sys/stat.h>\n"
                                                      << 0;
    QTest::newRow("editing sideways into a subsystem") << "editing/x.h"
                                                       << "#include \"albums/y.h\"\n"
                                                       << 1;
    QTest::newRow("sideways include between subsystems") << "fileservice/x.cpp"
                                                         << "#include \"listedit/y.h\"\n"
                                                         << 1;
    // From fileservice/connect the two steps up give albums/y.h. The includer counts as
    // fileservice, its first folder, although connect is also a layer's name.
    QTest::newRow("relative include sideways") << "fileservice/connect/x.cpp"
                                               << "#include \"../../albums/y.h\"\n"
                                               << 1;
    QTest::newRow("shell up to editing in angle brackets") << "shell/x.cpp"
                                                           << "#include <editing/y.h>\n"
                                                           << 1;
    QTest::newRow("subsystem up to the composition root") << "connect/x.cpp"
                                                          << "#include \"app/program.h\"\n"
                                                          << 1;
    // Archive has rank 3: model (1) and storage (2) lie below it, services (4) above, so only the
    // last include counts.
    QTest::newRow("one upward among downward includes") << "archive/x.cpp"
                                                        << "#include \"model/a.h\"\n#include <storage/b.h>\n"
                                                           "#include \"services/c.h\"\n"
                                                        << 1;
}

// Every row gets a fresh temporary folder, removed when the function returns, so a file planted by
// one row can't add to another's count.
void TestLayering::plantedBreakIsFound()
{
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(int, breaks);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // Opening a file for writing does not create its folders, so they must be made first.
    QVERIFY(QDir(root.path()).mkpath(QFileInfo(file).path()));
    QFile out(root.filePath(file));
    QVERIFY(out.open(QIODevice::WriteOnly));
    QVERIFY(out.write(text.toUtf8()) == text.toUtf8().size());
    // Closing flushes the buffered text to disk; the scan opens the file anew and could otherwise
    // find it empty.
    out.close();
    QCOMPARE(find_include_breaks(root.path()).size(), breaks);
}

void TestLayering::sourceTreeKeepsItsLayers()
{
    // A wrong root would give the scan no files and so no breaks, and the test would pass without
    // checking anything. Finding the model folder rules that out.
    QVERIFY(QDir(QStringLiteral(KELVARA_SOURCE_ROOT "/src")).exists(QStringLiteral("model")));
    // The root must be src itself, because the first folder of each relative path names the layer.
    // The macro must expand to a string literal, as it is joined to "/src" at compile time.
    const QList<IncludeBreak> breaks = find_include_breaks(QStringLiteral(KELVARA_SOURCE_ROOT "/src"));
    // Print each break before the comparison, which on failure shows just the two counts and
    // leaves the function.
    for (const IncludeBreak &b : breaks)
        qWarning().noquote()
            << QStringLiteral("%1:%2 includes \"%3\"").arg(b.file).arg(b.line).arg(b.included);
    QCOMPARE(breaks.size(), 0);
}

// The tests need files and strings but no widgets, so this main starts without a GUI application
// and needs no display.
QTEST_GUILESS_MAIN(TestLayering)
#include "tst_layering.moc"
