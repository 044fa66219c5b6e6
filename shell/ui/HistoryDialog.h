#pragma once
// "История": the undo steps by caption, newest first; choosing one undoes back to it.
#include <QDialog>
#include <QStringList>

class QListWidget;

namespace shell {

class HistoryDialog : public QDialog {
    Q_OBJECT
public:
    HistoryDialog(const QStringList &captions, QWidget *parent = nullptr);

    // How many steps the choice undoes: the chosen one and all after it; 0 for none.
    int stepsToUndo() const;

private:
    QListWidget *m_list = nullptr;
};

} // namespace shell
