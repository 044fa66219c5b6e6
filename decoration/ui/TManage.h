#pragma once
// "Менеджер шаблонов": the templates of one kind and group folder in a grid, each
// shown over its mask, with "Удалить шаблон" and "Удалить группу", both asked first
// (decoration/ManTempa does the deleting and its safety checks). Shipped groups are
// marked "(встроенная)". After a delete the pages under env.dialogParent() re-read
// the catalogue.
#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

class QComboBox;
class QPushButton;

namespace page {
class PageEnvironment;
}
namespace platform {
class ThumbnailGrid;
}

namespace decoration {

// Declared here only: ImpTemp.h and the pages' TemplatePreview.h each have a TemplateKind.
enum class TemplateKind;
struct ManagerGroup;

class TManage : public QDialog {
    Q_OBJECT
public:
    TManage(page::PageEnvironment &env, QWidget *parent = nullptr);
    ~TManage() override;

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
    // The roots whose groups are shipped; shippedCatalogueRoots() unless a test sets them.
    void setShippedRoots(const QStringList &roots) { m_shippedRoots = roots; }
    // Who answers the questions before a delete; a Да / Нет box with Нет the default
    // unless a test sets another.
    void setAsk(std::function<bool(const QString &)> ask) { m_ask = std::move(ask); }

    TemplateKind kind() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The group folder chosen in SubTemp; nullptr for masks or without groups.
    const ManagerGroup *currentGroup() const;
    void catalogueChanged();

    page::PageEnvironment &m_env;
    QStringList m_roots;
    QStringList m_shippedRoots;
    std::vector<ManagerGroup> m_groups; // the rows of SubTemp
    std::function<bool(const QString &)> m_ask;
};

// The main window's "Менеджер шаблонов": made once as a child of env.dialogParent(),
// shown modally; nothing happens without a window.
void showTemplateManager(page::PageEnvironment &env);

} // namespace decoration
