// Speed of the archive stream: encoding, storing, loading and decoding a stream of the size a
// large archive gives (many rows with texts, references and dates).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include "storage/archivestream.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Text that is not a number gives 0 here, and both loops then run no rows.
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.klv"));
    const QString title = QStringLiteral("Выпускник школы номер %1, класс 11 «Б»");
    const QList<int> refs{1, 17, 350, -3, 4096, 99999};

    QElapsedTimer timer;
    timer.start();
    // The write calls append to one shared stream, so bytes left in it would be counted and stored
    // too.
    clear_output_stream();
    for (int i = 0; i < rows; ++i) {
        write_number(i);
        write_text(title.arg(i));
        write_int_list(refs);
    }
    const qint64 bytes = output_stream.size();
    // restart() returns the time so far and starts again at once, so each step's figure begins
    // where the last one ended.
    const qint64 encode_ms = timer.restart();
    if (!flush_output_stream(path)) {
        out << "store failed, code " << stream_error << "\n";
        return 1;
    }
    const qint64 store_ms = timer.restart();
    if (!load_stream(path, false)) {
        out << "load failed, code " << stream_error << "\n";
        return 1;
    }
    const qint64 load_ms = timer.restart();
    // The read calls share this position, and decoding has to begin at the first byte of the
    // loaded stream.
    read_position = 0;
    QString text;
    QList<int> list;
    qint64 check = 0;
    // The reads follow the order of the writes: number, text, list. The sum takes in every row
    // number (three rows add 0 + 1 + 2) and what read_int_list returns, and is printed below.
    for (int i = 0; i < rows; ++i) {
        check += read_number();
        read_text(text);
        check += read_int_list(list);
    }
    const qint64 decode_ms = timer.elapsed();

    out << "rows " << rows << ", stream " << bytes / 1024 << " KB\n"
        << "encode " << encode_ms << " ms, store " << store_ms << " ms, load " << load_ms << " ms, decode "
        << decode_ms << " ms (check " << check << ")\n";
    return 0;
}
