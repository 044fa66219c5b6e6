#pragma once
// "Менеджер шаблонов": the templates of one kind and group in a grid, with
// "Удалить шаблон" and "Удалить группу" (decoration/ManTempa does the deleting and
// its safety checks). The main window's grids are not refreshed from here.
#include <QDialog>
#include <QStringList>

class QComboBox;
class QPushButton;

namespace page {
class PageEnvironment;
}
namespace platform {
class ThumbnailGrid;
}

namespace decoration {

enum class TemplateKind;

class TManage : public QDialog {
    Q_OBJECT
public:
    TManage(page::PageEnvironment &env, QWidget *parent = nullptr);

    // Controls, by their names.
    platform::ThumbnailGrid *MV = nullptr;
    QComboBox *TempKind = nullptr;
    QComboBox *SubTemp = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *DelGroup = nullptr;
    QPushButton *Button2 = nullptr;

    // Refills the groups (kinds with groups) and the grid; also on every showing.
    void showKind();
    // Refills the grid only.
    void showGroupTemplates();
    void deleteSelectedTemplate();
    void deleteGroup(); // `DelGroup`

    // The catalogue roots listed; catalogueRoots() unless a test sets them.
    void setCatalogueRoots(const QStringList &roots) { m_roots = roots; }
    QStringList catalogueRoots() const;

    TemplateKind kind() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    page::PageEnvironment &m_env;
    QStringList m_roots;
};

// The main window's "Менеджер шаблонов": made once as a child of env.dialogParent(),
// shown modally; nothing happens without a window.
void showTemplateManager(page::PageEnvironment &env);

} // namespace decoration
