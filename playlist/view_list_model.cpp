#include "playlist/view_list_model.h"

#include <exception>

#include "playlist/view_lines.h"

namespace {
// Far more than the view's width can show in its font.
constexpr std::size_t kShownBytes = 1024;
}  // namespace

ViewListModel::ViewListModel(const ViewLines& lines, QObject* parent)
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
    std::string_view line;
    try {
        line = lines_.at(index.row());
    } catch (const std::exception&) {
        // A line is made as the view paints, outside the dispatcher; a line that cannot be made
        // shows empty rather than ending the player in Qt's paint.
        return QString();
    }
    // A line of a play list may be megabytes long; laying all of it out would stall the view for
    // seconds, and the view shows only its beginning anyway.
    if (line.size() > kShownBytes) {
        std::size_t cut = kShownBytes;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        line = line.substr(0, cut);
    }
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
