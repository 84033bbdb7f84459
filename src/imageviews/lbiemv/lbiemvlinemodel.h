#pragma once

#include <QAbstractListModel>
#include <QString>

#include "imageviews/lbiemv/lbiemvlineprefix.h"
#include "imageviews/lbiemv/stepwiserelease.h"

#include <algorithm>
#include <vector>

// The text lines of a list widget's list: one string per entry and nothing else, so that a list
// of many thousand entries costs a string each. Lines can be appended one by one or many at
// once (one insertion for the view to take in). A line can be given as a prefix and the entry's
// title: it is made the first time it is read (painted, measured, searched) and kept then, so
// that a long fill makes no line that is never shown.
class LbiemvLineModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit LbiemvLineModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    int count() const { return int(lines.size()); }
    QString text(int row) const;
    void set_text(int row, const QString &text);
    void append(const QString &text);
    void append(LbiemvLinePrefix prefix, const QString &title);
    void reserve(int n)
    {
        lines.reserve(std::size_t(std::max(0, n)));
        prefixes.reserve(std::size_t(std::max(0, n)));
    }
    // Titles with their prefixes (none: whole lines).
    void append(std::vector<QString> &&texts, std::vector<LbiemvLinePrefix> &&text_prefixes);
    void remove(int row);
    // The lines at the rows (ascending, each once): each run of neighbouring rows leaves as one
    // removal for the view, the last run first.
    void remove_sorted(const std::vector<int> &rows);
    void keep_first(int keep); // the lines from keep on are removed
    void clear();
    // A line as it is kept: its prefix (none once made) and its title or whole text.
    LbiemvLinePrefix kept_prefix(int row) const { return prefixes[std::size_t(row)]; }
    const QString &kept_text(int row) const { return lines[std::size_t(row)]; }

private:
    const QString &made_line(std::size_t row) const;

    mutable std::vector<QString> lines;
    mutable std::vector<LbiemvLinePrefix> prefixes;
    StepwiseRelease cleared_lines; // a long list's lines, freed after it is cleared
};
