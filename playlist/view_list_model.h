#pragma once

#include <QAbstractListModel>
#include <cstdint>

class ViewLines;

// ViewList as an item model. Lines are decoded for display only, on demand: the list itself keeps
// its bytes, and invalid UTF-8 shows replacement characters.
class ViewListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit ViewListModel(const ViewLines& lines, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Reloads the view when the lines have changed since the last refresh; returns whether it did.
    bool refresh();

private:
    const ViewLines& lines_;
    std::uint64_t shownVersion_;
    int shownCount_;
};
