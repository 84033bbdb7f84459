#pragma once

#include <QAbstractListModel>
#include <QString>

#include "imageviews/lbiemv/stepwiserelease.h"

#include <algorithm>
#include <vector>

// The text lines of a list widget's list: one string per entry and nothing else, so that a list
// of many thousand entries costs a string each. Lines can be appended one by one or many at
// once (one insertion for the view to take in).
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
    void reserve(int n) { lines.reserve(std::size_t(std::max(0, n))); }
    void append(std::vector<QString> &&texts);
    void remove(int row);
    void keep_first(int keep); // the lines from keep on are removed
    void clear();
    const std::vector<QString> &texts() const { return lines; }

private:
    std::vector<QString> lines;
    StepwiseRelease cleared_lines; // a long list's lines, freed after it is cleared
};
