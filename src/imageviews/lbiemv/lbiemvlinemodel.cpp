/*
 * Serves lines to a view from two parallel vectors, one of texts and one of prefixes, which must
 * keep the same length and order. Readers go through made_line, which joins a prefix to its text
 * at the first reading. Each change of the number of rows is made between the matching begin and
 * end calls, so that an attached view never sees a count it was not told of.
 */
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
        return made_line(std::size_t(index.row()));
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
    return row >= 0 && row < count() ? made_line(std::size_t(row)) : QString();
}

// Joins in place, which is why the vectors are mutable. Setting the prefix to none makes it happen
// once: "[+]" and "Abc" become "[+]Abc", and the next reading returns that as it is. The reference
// lasts until lines is changed.
const QString &LbiemvLineModel::made_line(std::size_t row) const
{
    if (prefixes[row] != LbiemvLinePrefix::none) {
        lines[row] = line_prefix_text(prefixes[row]) + lines[row];
        prefixes[row] = LbiemvLinePrefix::none;
    }
    return lines[row];
}

void LbiemvLineModel::set_text(int row, const QString &text)
{
    // The comparison makes the line first, which also sets its prefix to none; the new text is
    // therefore never given the old prefix.
    if (row < 0 || row >= count() || made_line(std::size_t(row)) == text)
        return;
    lines[std::size_t(row)] = text;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

void LbiemvLineModel::append(const QString &text)
{
    beginInsertRows(QModelIndex(), count(), count());
    lines.push_back(text);
    prefixes.push_back(LbiemvLinePrefix::none);
    endInsertRows();
}

void LbiemvLineModel::append(LbiemvLinePrefix prefix, const QString &title)
{
    beginInsertRows(QModelIndex(), count(), count());
    lines.push_back(title);
    prefixes.push_back(prefix);
    endInsertRows();
}

void LbiemvLineModel::append(std::vector<QString> &&texts, std::vector<LbiemvLinePrefix> &&text_prefixes)
{
    if (texts.empty())
        return;
    // Missing prefixes become none and surplus ones are dropped, so both vectors grow by the same
    // number.
    text_prefixes.resize(texts.size(), LbiemvLinePrefix::none);
    // The last row is inclusive: 3 texts added to 10 lines are rows 10 to 12.
    beginInsertRows(QModelIndex(), count(), count() + int(texts.size()) - 1);
    if (lines.empty()) {
        lines = std::move(texts);
        prefixes = std::move(text_prefixes);
    } else {
        lines.insert(lines.end(), std::make_move_iterator(texts.begin()), std::make_move_iterator(texts.end()));
        prefixes.insert(prefixes.end(), text_prefixes.begin(), text_prefixes.end());
    }
    endInsertRows();
    texts.clear();
    text_prefixes.clear();
}

void LbiemvLineModel::remove(int row)
{
    if (row < 0 || row >= count())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    lines.erase(lines.begin() + row);
    prefixes.erase(prefixes.begin() + row);
    endRemoveRows();
}

void LbiemvLineModel::remove_sorted(const std::vector<int> &rows)
{
    // Runs are taken from the end, so that a removal leaves the rows still to come in place: 2, 3,
    // 7 removes 7 first, then 2 to 3 together. A run that reaches outside the list is skipped
    // whole.
    for (std::size_t end = rows.size(); end > 0;) {
        std::size_t begin = end - 1;
        while (begin > 0 && rows[begin - 1] == rows[begin] - 1)
            --begin;
        const int first = rows[begin];
        const int last = rows[end - 1];
        end = begin;
        if (first < 0 || last >= count())
            continue;
        beginRemoveRows(QModelIndex(), first, last);
        lines.erase(lines.begin() + first, lines.begin() + last + 1);
        prefixes.erase(prefixes.begin() + first, prefixes.begin() + last + 1);
        endRemoveRows();
    }
}

void LbiemvLineModel::keep_first(int keep)
{
    if (keep < 0 || keep >= count())
        return;
    beginRemoveRows(QModelIndex(), keep, count() - 1);
    lines.resize(std::size_t(keep));
    prefixes.resize(std::size_t(keep));
    endRemoveRows();
}

void LbiemvLineModel::clear()
{
    if (lines.empty())
        return;
    beginResetModel();
    cleared_lines.take(lines);
    // Assigning a new vector gives back the capacity too, which clear() would keep.
    prefixes = std::vector<LbiemvLinePrefix>();
    endResetModel();
}
