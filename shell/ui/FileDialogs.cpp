#include "shell/ui/FileDialogs.h"

#include <QDateTime>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QTreeView>

namespace shell {

void prepareFileDialog(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.resize(980, 620);
    auto *tree = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!tree)
        return;
    QHeaderView *header = tree->header();
    const QFontMetrics fm(header->font());
    const auto fit = [&](int section, const QString &sample) {
        const QString title = tree->model() ? tree->model()->headerData(section, Qt::Horizontal).toString() : QString();
        header->resizeSection(section, std::max(fm.horizontalAdvance(sample), fm.horizontalAdvance(title)) + 36);
    };
    fit(1, QLocale().formattedDataSize(999 * 1024 * 1024));
    fit(2, QStringLiteral("JPEG image file"));
    fit(3, QLocale::system().toString(QDateTime(QDate(2026, 12, 28), QTime(23, 59)), QLocale::ShortFormat));
    header->resizeSection(0, std::max(320, dialog.width() - 40 - header->sectionSize(1) - header->sectionSize(2)
                                               - header->sectionSize(3) - 240));
}

} // namespace shell
