#include "shell/ui/HistoryDialog.h"

#include "shell/ShellTexts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

HistoryDialog::HistoryDialog(const QStringList &captions, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HistoryDialog"));
    setWindowTitle(texts::kHistoryTitle);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(captions.isEmpty() ? texts::kHistoryEmpty : texts::kHistoryHint, this));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("HistoryList"));
    m_list->addItems(captions);
    if (!captions.isEmpty())
        m_list->setCurrentRow(0);
    layout->addWidget(m_list);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *undoTo = buttons->addButton(texts::kHistoryUndoTo, QDialogButtonBox::AcceptRole);
    undoTo->setObjectName(QStringLiteral("HistoryUndoTo"));
    undoTo->setEnabled(!captions.isEmpty());
    buttons->addButton(texts::kClose, QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemActivated, this, &QDialog::accept);
    resize(420, 320);
}

int HistoryDialog::stepsToUndo() const
{
    return m_list->currentRow() + 1;
}

} // namespace shell
