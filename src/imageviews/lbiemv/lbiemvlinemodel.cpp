#include "imageviews/lbiemv/lbiemvlinemodel.h"

#include <iterator>

LbiemvLineModel::LbiemvLineModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int LbiemvLineModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant LbiemvLineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return lines[std::size_t(index.row())];
    return {};
}

Qt::ItemFlags LbiemvLineModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

QString LbiemvLineModel::text(int row) const
{
    return row >= 0 && row < count() ? lines[std::size_t(row)] : QString();
}

void LbiemvLineModel::set_text(int row, const QString &text)
{
    if (row < 0 || row >= count() || lines[std::size_t(row)] == text)
        return;
    lines[std::size_t(row)] = text;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

void LbiemvLineModel::append(const QString &text)
{
    beginInsertRows(QModelIndex(), count(), count());
    lines.push_back(text);
    endInsertRows();
}

void LbiemvLineModel::append(std::vector<QString> &&texts)
{
    if (texts.empty())
        return;
    beginInsertRows(QModelIndex(), count(), count() + int(texts.size()) - 1);
    lines.insert(lines.end(), std::make_move_iterator(texts.begin()), std::make_move_iterator(texts.end()));
    endInsertRows();
    texts.clear();
}

void LbiemvLineModel::remove(int row)
{
    if (row < 0 || row >= count())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    lines.erase(lines.begin() + row);
    endRemoveRows();
}

void LbiemvLineModel::keep_first(int keep)
{
    if (keep < 0 || keep >= count())
        return;
    beginRemoveRows(QModelIndex(), keep, count() - 1);
    lines.resize(std::size_t(keep));
    endRemoveRows();
}

void LbiemvLineModel::clear()
{
    if (lines.empty())
        return;
    beginResetModel();
    cleared_lines.take(lines);
    endResetModel();
}
