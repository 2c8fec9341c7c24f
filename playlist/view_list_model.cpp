#include "playlist/view_list_model.h"

#include "playlist/text_list.h"

ViewListModel::ViewListModel(const TextList& lines, QObject* parent)
    : QAbstractListModel(parent),
      lines_(lines),
      shownVersion_(lines.version()),
      shownCount_(lines.count()) {}

int ViewListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownCount_;
}

QVariant ViewListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= lines_.count()) {
        return {};
    }
    const std::string_view line = lines_.at(index.row());
    return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

bool ViewListModel::refresh() {
    if (lines_.version() == shownVersion_) {
        return false;
    }
    beginResetModel();
    shownVersion_ = lines_.version();
    shownCount_ = lines_.count();
    endResetModel();
    return true;
}
