#pragma once

#include <QFileDialog>

// A file dialog that takes the chosen names as they are, also when several may be chosen: a
// typed name need not exist, and a name that is not valid UTF-8, which the dialog cannot find
// again from its text, is still taken. Every name typed is taken, also one that the filter
// does not show. A folder typed or chosen is opened, as always.
class PlayerFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

protected:
    void accept() override;
};
